#pragma once

#include <QByteArray>

namespace qalbenta::test {

// A valid, silent MPEG-1 Layer III stream of about this length: 128 kbit/s,
// 44.1 kHz, joint stereo, 417-byte frames whose side information is zero, so
// every granule decodes to silence.
[[nodiscard]] QByteArray silentMp3(int durationMs);

} // namespace qalbenta::test
