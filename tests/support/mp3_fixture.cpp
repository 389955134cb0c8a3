#include "support/mp3_fixture.h"

namespace qalbenta::test {

QByteArray silentMp3(int durationMs) {
    constexpr int kFrameBytes = 417; // 144 * 128000 / 44100, no padding
    constexpr int kSamplesPerFrame = 1152;
    constexpr int kRate = 44100;
    const qint64 frames = std::max<qint64>(1, (qint64(durationMs) * kRate + qint64(kSamplesPerFrame) * 1000 - 1) /
                                                  (qint64(kSamplesPerFrame) * 1000));
    QByteArray frame(kFrameBytes, '\0');
    // Sync, MPEG-1, Layer III, no CRC; 128 kbit/s, 44.1 kHz, no padding;
    // joint stereo, original. The 32 bytes of side information stay zero.
    frame[0] = char(0xFF);
    frame[1] = char(0xFB);
    frame[2] = char(0x90);
    frame[3] = char(0x64);
    QByteArray stream;
    stream.reserve(frames * kFrameBytes);
    for (qint64 i = 0; i < frames; ++i)
        stream += frame;
    return stream;
}

} // namespace qalbenta::test
