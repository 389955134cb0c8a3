#include "mpeg_audio.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <stdexcept>

namespace tonegen {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr int kBands = 32;
constexpr int kTaps = 512;
constexpr int kSamplesPerBand = 12; // a layer I frame: 12 x 32 samples

// Packs values with the highest bit first. Only whole bytes reach out_, so padTo must run before
// take, or the last started byte would be lost.
class BitWriter {
public:
    void put(std::uint32_t value, int bits) {
        for (int i = bits - 1; i >= 0; --i) {
            byte_ = static_cast<std::uint8_t>((byte_ << 1) | ((value >> i) & 1u));
            if (++filled_ == 8) {
                out_.push_back(static_cast<char>(byte_));
                byte_ = 0;
                filled_ = 0;
            }
        }
    }
    // Pads the frame to its length with zero bits.
    void padTo(size_t bytes) {
        // A started byte has to be completed before whole zero bytes may follow: with 3 bits
        // waiting, 5 zeros are put.
        if (filled_)
            put(0, 8 - filled_);
        while (out_.size() < bytes)
            out_.push_back('\0');
    }
    [[nodiscard]] size_t size() const { return out_.size(); }
    std::string take() { return std::move(out_); }

private:
    std::string out_;
    std::uint8_t byte_ = 0;
    int filled_ = 0;
};

// Sums the power series of the modified Bessel function, getting each term from the one before,
// which avoids large factorials. Forty terms are ample for the arguments used here, at most 11.
double besselI0(double x) {
    double sum = 1;
    double term = 1;
    for (int k = 1; k < 40; ++k) {
        term *= (x / (2 * k)) * (x / (2 * k));
        sum += term;
    }
    return sum;
}

// The analysis window: a Kaiser-windowed lowpass prototype whose response
// at the band edge (fs/128) is -3 dB, so that neighbouring bands add up to a
// flat whole, with the sign of every other block of 64 turned for the
// folding into 64 values.
std::array<double, kTaps> analysisWindow() {
    // The window's shape that lands closest to the decoders' own synthesis
    // window: tones come back about 55 dB above the error.
    const double beta = 11.0;
    // A windowed sinc centred on tap 256, with the cutoff as a fraction of the sampling rate. At
    // the centre the quotient would be 0/0, so its limit, twice the cutoff, is used.
    auto prototype = [beta](double cutoff) {
        std::array<double, kTaps> h{};
        double sum = 0;
        for (int n = 0; n < kTaps; ++n) {
            const double m = n - kTaps / 2;
            const double sinc = m == 0 ? 2 * cutoff : std::sin(2 * kPi * cutoff * m) / (kPi * m);
            const double r = m / (kTaps / 2.0);
            const double window = besselI0(beta * std::sqrt(std::max(0.0, 1 - r * r))) / besselI0(beta);
            h[static_cast<size_t>(n)] = sinc * window;
            sum += h[static_cast<size_t>(n)];
        }
        // A full-scale tone in the middle of a band gives subband samples of
        // full scale.
        for (double &v : h)
            v *= 2 / sum;
        return h;
    };
    // Magnitude of the response at fs/128 relative to that at zero frequency. The ratio makes the
    // result independent of how the taps are scaled.
    auto edgeGain = [](const std::array<double, kTaps> &h) {
        double re = 0;
        double im = 0;
        double dc = 0;
        for (int n = 0; n < kTaps; ++n) {
            re += h[static_cast<size_t>(n)] * std::cos(2 * kPi * n / 128.0);
            im += h[static_cast<size_t>(n)] * std::sin(2 * kPi * n / 128.0);
            dc += h[static_cast<size_t>(n)];
        }
        return std::hypot(re, im) / dc;
    };
    // Bisection: a higher cutoff raises the gain at the band edge, and these bounds lie on either
    // side of the wanted one. Sixty halvings narrow the gap to the limit of double precision.
    double low = 1.0 / 256;
    double high = 1.0 / 64;
    for (int i = 0; i < 60; ++i) {
        const double mid = (low + high) / 2;
        if (edgeGain(prototype(mid)) < std::sqrt(0.5))
            low = mid;
        else
            high = mid;
    }
    std::array<double, kTaps> c = prototype((low + high) / 2);
    for (int i = 0; i < kTaps; ++i) {
        if ((i / 64) % 2)
            c[static_cast<size_t>(i)] = -c[static_cast<size_t>(i)];
    }
    return c;
}

// Returns the table position, which is also the code the frame header carries: 192 gives 6. The
// search starts at 1, so a rate of 0 is refused.
int bitrateIndex(int kbps) {
    static constexpr int rates[] = {0, 32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448};
    for (int i = 1; i < 15; ++i) {
        if (rates[i] == kbps)
            return i;
    }
    throw std::invalid_argument("not a layer I bit rate");
}

int rateIndex(int rate) {
    switch (rate) {
    case 44100: return 0;
    case 48000: return 1;
    case 32000: return 2;
    default: throw std::invalid_argument("not an MPEG-1 sampling rate");
    }
}

} // namespace

// Unsupported rates throw before any work is done. Empty input still gives two frames, because the
// 512 flushing zeros are rounded up to 768 samples.
std::string encodeMpegLayer1(const std::vector<float> &samples, int rate, int kbps) {
    const int bitrate = bitrateIndex(kbps);
    const int rateBits = rateIndex(rate);
    const std::array<double, kTaps> window = analysisWindow();

    // Moving i on by 64 adds an odd multiple of pi and so only flips the cosine's sign. The window
    // already carries that flip, which is why 64 columns serve all 512 taps.
    std::array<std::array<double, 64>, kBands> matrix{};
    for (int k = 0; k < kBands; ++k) {
        for (int i = 0; i < 64; ++i)
            matrix[static_cast<size_t>(k)][static_cast<size_t>(i)] = std::cos((2 * k + 1) * (i - 16) * kPi / 64);
    }
    // Each step lowers the factor by about 2 dB, and three steps halve it: index 0 is 2.0, index 3
    // is 1.0, index 6 is 0.5.
    std::array<double, 63> scale{};
    for (int i = 0; i < 63; ++i)
        scale[static_cast<size_t>(i)] = 2.0 * std::pow(2.0, -i / 3.0);

    // The filter bank's delay is flushed out with silence.
    std::vector<double> input(samples.begin(), samples.end());
    input.resize(input.size() + kTaps, 0.0);
    const size_t frameSamples = kBands * kSamplesPerBand;
    // Rounding up to whole frames keeps the unchecked input[pos++] below within bounds, as each
    // frame reads exactly 384 samples.
    input.resize((input.size() + frameSamples - 1) / frameSamples * frameSamples, 0.0);

    std::string stream;
    // The last 512 samples, newest first. It lives outside the frame loop because the filter
    // reaches back over earlier frames.
    std::array<double, kTaps> x{};
    size_t pos = 0;
    double padAccumulator = 0;
    while (pos < input.size()) {
        // Subband samples of this frame.
        std::array<std::array<double, kBands>, kSamplesPerBand> sub{};
        for (int s = 0; s < kSamplesPerBand; ++s) {
            // Runs from the top down so that no sample is overwritten before it has been moved.
            for (int i = kTaps - 1; i >= kBands; --i)
                x[static_cast<size_t>(i)] = x[static_cast<size_t>(i - kBands)];
            for (int i = kBands - 1; i >= 0; --i)
                x[static_cast<size_t>(i)] = input[pos++];
            std::array<double, 64> y{};
            for (int i = 0; i < 64; ++i) {
                double sum = 0;
                for (int j = 0; j < 8; ++j)
                    sum += window[static_cast<size_t>(i + 64 * j)] * x[static_cast<size_t>(i + 64 * j)];
                y[static_cast<size_t>(i)] = sum;
            }
            for (int k = 0; k < kBands; ++k) {
                double sum = 0;
                for (int i = 0; i < 64; ++i)
                    sum += matrix[static_cast<size_t>(k)][static_cast<size_t>(i)] * y[static_cast<size_t>(i)];
                sub[static_cast<size_t>(s)][static_cast<size_t>(k)] = sum;
            }
        }

        // The frame's length in four-byte slots; 44.1 kHz needs a padding
        // slot now and then.
        const double exactSlots = 12.0 * kbps * 1000 / rate;
        // At 44.1 kHz and 192 kbit/s the exact length is about 52.245 slots. The dropped fractions
        // add up until the fifth frame passes 1 and gets 53 slots, which holds the average bit
        // rate.
        int slots = static_cast<int>(exactSlots);
        padAccumulator += exactSlots - slots;
        const bool padding = padAccumulator >= 1.0;
        if (padding) {
            padAccumulator -= 1.0;
            ++slots;
        }
        const size_t frameBytes = static_cast<size_t>(slots) * 4;

        // A scale factor per band, and bits where the noise is loudest
        // against the signal until the frame is full.
        std::array<int, kBands> scaleIndex{};
        std::array<double, kBands> level{};
        for (int k = 0; k < kBands; ++k) {
            double peak = 0;
            for (int s = 0; s < kSamplesPerBand; ++s)
                peak = std::max(peak, std::abs(sub[static_cast<size_t>(s)][static_cast<size_t>(k)]));
            // Finds the smallest factor that still covers the peak: 0.9 takes index 3 (1.0), since
            // index 4 is about 0.79. A silent band ends at 62.
            int index = 0;
            while (index < 62 && scale[static_cast<size_t>(index + 1)] >= peak)
                ++index;
            scaleIndex[static_cast<size_t>(k)] = index;
            level[static_cast<size_t>(k)] = peak > 0 ? 20 * std::log10(peak) : -1000;
        }
        // 0 means the band is not sent; a value a from 1 to 14 means a + 1 bits per sample.
        std::array<int, kBands> allocation{};
        // The header takes 32 bits and the allocation table 128. A 192-byte frame thus leaves 1376
        // of its 1536 bits.
        long available = static_cast<long>(frameBytes) * 8 - 32 - 4 * kBands;
        for (;;) {
            int best = -1;
            double bestNoise = -100; // below this nothing is heard
            for (int k = 0; k < kBands; ++k) {
                const int a = allocation[static_cast<size_t>(k)];
                if (a == 14)
                    continue;
                // Opening a band costs its 6-bit scale factor plus two bits for each of 12
                // samples, 30 in all. Each later step adds one bit per sample, so 12.
                const long cost = a == 0 ? 6 + kSamplesPerBand * 2 : kSamplesPerBand;
                if (cost > available)
                    continue;
                // Each bit lowers the quantising noise by about 6.02 dB: a -20 dB band at two bits
                // is rated -32.04 dB. An unsent band counts its whole level as noise.
                const double noise = level[static_cast<size_t>(k)] - 6.02 * (a == 0 ? 0 : a + 1);
                if (noise > bestNoise) {
                    bestNoise = noise;
                    best = k;
                }
            }
            if (best < 0)
                break;
            available -= allocation[static_cast<size_t>(best)] == 0 ? 6 + kSamplesPerBand * 2 : kSamplesPerBand;
            ++allocation[static_cast<size_t>(best)];
        }

        BitWriter bits;
        bits.put(0xFFF, 12);
        bits.put(1, 1);  // MPEG-1
        bits.put(3, 2);  // layer I
        bits.put(1, 1);  // no CRC
        bits.put(static_cast<std::uint32_t>(bitrate), 4);
        bits.put(static_cast<std::uint32_t>(rateBits), 2);
        bits.put(padding ? 1 : 0, 1);
        bits.put(0, 1);  // private
        bits.put(3, 2);  // single channel
        bits.put(0, 2);  // mode extension
        bits.put(0, 1);  // copyright
        bits.put(1, 1);  // original
        bits.put(0, 2);  // no emphasis
        // A decoder needs all 32 allocations first: they tell which scale factors follow and how
        // wide each sample is.
        for (int k = 0; k < kBands; ++k)
            bits.put(static_cast<std::uint32_t>(allocation[static_cast<size_t>(k)]), 4);
        for (int k = 0; k < kBands; ++k) {
            if (allocation[static_cast<size_t>(k)])
                bits.put(static_cast<std::uint32_t>(scaleIndex[static_cast<size_t>(k)]), 6);
        }
        for (int s = 0; s < kSamplesPerBand; ++s) {
            for (int k = 0; k < kBands; ++k) {
                const int a = allocation[static_cast<size_t>(k)];
                if (!a)
                    continue;
                const int nb = a + 1;
                const double levels = std::ldexp(1.0, nb) - 1;
                const double v =
                    sub[static_cast<size_t>(s)][static_cast<size_t>(k)] / scale[static_cast<size_t>(scaleIndex[static_cast<size_t>(k)])];
                // Codes 0 .. 2^nb - 2 stand for the odd levels -1 .. 1; the
                // all-ones code is never written.
                long code = std::lround((v * levels + levels - 1) / 2);
                // With two bits there are three levels. A value of 1.0 gives 2.5, which rounds to
                // 3, the forbidden all-ones code, and is brought back to 2.
                code = std::clamp(code, 0L, static_cast<long>(levels) - 1);
                bits.put(static_cast<std::uint32_t>(code), nb);
            }
        }
        // Bits the allocation could not use are filled with zeros, so that the next header starts
        // where the frame length says.
        bits.padTo(frameBytes);
        stream += bits.take();
    }
    return stream;
}

} // namespace tonegen
