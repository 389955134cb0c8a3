#pragma once

#include <string>
#include <vector>

namespace tonegen {

// An MPEG-1 audio stream (layer I, single channel, no CRC) of the samples.
// The rate is 32000, 44100 or 48000; the bit rate one of layer I's, in
// kbit/s. Layer I needs no Huffman tables, and every MPEG audio decoder
// reads it.
std::string encodeMpegLayer1(const std::vector<float> &samples, int rate, int kbps);

} // namespace tonegen
