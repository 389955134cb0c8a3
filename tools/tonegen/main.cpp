// Build-time generator of the alarm sounds: plain musical tones, written as
// 16-bit PCM WAV or as an MPEG-1 audio stream, so that the program ships a
// distinct sound for each alarm sound without any recording.
//
//   qalbenta_tonegen <adzan|bedug|alarm|chime|beep> <out.wav|out.mp3>
#include "mpeg_audio.h"
#include "tones.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

namespace {

// Least significant byte first, the order WAV fields use: 48000 (0xBB80) in four bytes comes out
// as 80 BB 00 00.
void putLe(std::string &out, unsigned value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

std::string wav(const std::vector<float> &samples, int rate) {
    std::string out;
    const auto dataBytes = static_cast<unsigned>(samples.size() * 2);
    out += "RIFF";
    // The RIFF size leaves out its own eight leading bytes: 4 for "WAVE", 24 for the format chunk
    // and 8 for the data chunk's header make 36.
    putLe(out, 36 + dataBytes, 4);
    out += "WAVEfmt ";
    putLe(out, 16, 4);
    putLe(out, 1, 2); // PCM
    putLe(out, 1, 2); // mono
    putLe(out, static_cast<unsigned>(rate), 4);
    putLe(out, static_cast<unsigned>(rate * 2), 4);
    putLe(out, 2, 2);
    putLe(out, 16, 2);
    out += "data";
    putLe(out, dataBytes, 4);
    for (float s : samples) {
        const float clamped = s > 1.f ? 1.f : (s < -1.f ? -1.f : s);
        // The cast cuts towards zero, so half a step is added away from zero first to round to the
        // nearest value. Full scale gives 32767.5 and so 32767, and -1 gives -32767.
        const auto v = static_cast<short>(clamped * 32767.f + (clamped >= 0 ? 0.5f : -0.5f));
        putLe(out, static_cast<unsigned short>(v), 2);
    }
    return out;
}

// The length test comes first because the unsigned subtraction would wrap for a string shorter
// than the suffix. Case counts.
bool endsWith(const std::string &s, const char *suffix) {
    const size_t n = std::strlen(suffix);
    return s.size() >= n && s.compare(s.size() - n, n, suffix) == 0;
}

} // namespace

int main(int argc, char **argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <adzan|bedug|alarm|chime|beep> <out.wav|out.mp3>\n", argv[0]);
        return 2;
    }
    const std::string kind = argv[1];
    const std::string path = argv[2];
    const std::vector<float> samples = tonegen::render(kind, tonegen::kRate);
    if (samples.empty()) {
        std::fprintf(stderr, "unknown sound: %s\n", kind.c_str());
        return 2;
    }
    std::string bytes;
    if (endsWith(path, ".wav")) {
        bytes = wav(samples, tonegen::kRate);
    } else if (endsWith(path, ".mp3")) {
        // The encoder throws for a rate or bit rate outside its tables. 192 kbit/s at 48 kHz makes
        // frames of exactly 192 bytes.
        bytes = tonegen::encodeMpegLayer1(samples, tonegen::kRate, 192);
    } else {
        std::fprintf(stderr, "unknown format: %s\n", path.c_str());
        return 2;
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // A failed open also ends here, since the stream stays in its failed state and the write does
    // nothing.
    if (!out) {
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
        return 1;
    }
    return 0;
}
