#include "tones.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace tonegen {
namespace {

constexpr double kPi = 3.14159265358979323846;

struct Partial {
    double ratio;
    double amplitude;
    double decay; // seconds to fall to 1/e; 0 holds
};

class Score {
public:
    Score(int rate, double seconds) : rate_(rate), buffer_(static_cast<size_t>(rate * seconds), 0.0) {}

    // A note of summed partials: a linear attack, then each partial's own
    // decay, and a release that fades the note out by its end.
    void note(double start, double length, double frequency, const std::vector<Partial> &partials, double gain,
              double attack = 0.01, double release = 0.05) {
        const auto first = static_cast<size_t>(start * rate_);
        const auto count = static_cast<size_t>(length * rate_);
        for (size_t i = 0; i < count && first + i < buffer_.size(); ++i) {
            const double t = static_cast<double>(i) / rate_;
            double env = std::min(1.0, t / attack);
            const double left = length - t;
            if (left < release)
                env *= left / release;
            double v = 0;
            for (const Partial &p : partials) {
                const double decay = p.decay > 0 ? std::exp(-t / p.decay) : 1.0;
                v += p.amplitude * decay * std::sin(2 * kPi * frequency * p.ratio * t);
            }
            buffer_[first + i] += gain * env * v;
        }
    }

    // A struck drum skin: a low sine whose pitch falls as it dies away, with
    // a short thud of filtered noise.
    void drum(double start, double gain) {
        const auto first = static_cast<size_t>(start * rate_);
        const auto count = static_cast<size_t>(1.4 * rate_);
        double phase = 0;
        double noise = 0;
        for (size_t i = 0; i < count && first + i < buffer_.size(); ++i) {
            const double t = static_cast<double>(i) / rate_;
            const double frequency = 58 + 64 * std::exp(-t / 0.09);
            phase += 2 * kPi * frequency / rate_;
            const double body = std::sin(phase) * std::exp(-t / 0.38) + 0.35 * std::sin(2.1 * phase) * std::exp(-t / 0.12);
            noise += 0.08 * (random() - noise);
            const double thud = 3.0 * noise * std::exp(-t / 0.025);
            const double attack = std::min(1.0, t / 0.002);
            buffer_[first + i] += gain * attack * (body + thud);
        }
    }

    // Peak-normalised samples.
    std::vector<float> mix(double peak) const {
        double max = 0;
        for (double v : buffer_)
            max = std::max(max, std::abs(v));
        std::vector<float> out(buffer_.size());
        const double scale = max > 0 ? peak / max : 0;
        for (size_t i = 0; i < buffer_.size(); ++i)
            out[i] = static_cast<float>(buffer_[i] * scale);
        return out;
    }

private:
    // The same noise on every build.
    double random() {
        seed_ = seed_ * 1664525u + 1013904223u;
        return static_cast<double>(seed_ >> 8) / static_cast<double>(1u << 24) * 2 - 1;
    }

    int rate_;
    std::vector<double> buffer_;
    std::uint32_t seed_ = 12345;
};

double midi(int note) { return 440.0 * std::pow(2.0, (note - 69) / 12.0); }

// Soft organ pipes: a calm rising phrase over three chords that comes to
// rest on the first. A plain musical tone, nothing more.
std::vector<float> adzan(int rate) {
    Score s(rate, 11.0);
    const std::vector<Partial> pipe{{1, 1, 0}, {2, 0.32, 0}, {3, 0.12, 0}, {4, 0.05, 0}};
    const std::vector<Partial> warm{{1.0015, 0.5, 0}, {2.003, 0.12, 0}};
    auto chord = [&](double start, std::initializer_list<int> notes, double step, double length) {
        double t = start;
        for (int n : notes) {
            s.note(t, length - (t - start), midi(n), pipe, 0.22, 0.12, 0.9);
            s.note(t, length - (t - start), midi(n), warm, 0.22, 0.12, 0.9);
            t += step;
        }
    };
    chord(0.0, {62, 66, 69, 74}, 0.45, 3.2);  // D
    chord(3.0, {67, 71, 74, 79}, 0.45, 3.2);  // G
    chord(6.0, {69, 73, 76, 81}, 0.35, 2.0);  // A
    chord(7.8, {62, 66, 69, 74, 78}, 0.12, 3.2); // D, at rest
    return s.mix(0.7);
}

// A drum: three slow strokes, a quickening roll, and one last full stroke.
std::vector<float> bedug(int rate) {
    Score s(rate, 6.5);
    for (double t : {0.0, 0.9, 1.8})
        s.drum(t, 0.9);
    for (double t : {2.7, 3.0, 3.25, 3.45, 3.62, 3.78})
        s.drum(t, 0.6);
    s.drum(4.4, 1.0);
    return s.mix(0.85);
}

// The familiar alarm: quick bright two-tone pulses in groups.
std::vector<float> alarm(int rate) {
    Score s(rate, 5.2);
    const std::vector<Partial> bright{{1, 1, 0}, {3, 0.3, 0}, {5, 0.12, 0}};
    for (int group = 0; group < 4; ++group) {
        const double start = group * 1.3;
        for (int k = 0; k < 4; ++k)
            s.note(start + k * 0.22, 0.16, k % 2 ? midi(84) : midi(81), bright, 0.5, 0.005, 0.02);
    }
    return s.mix(0.8);
}

// A soft bell: three falling notes with bell partials, heard twice.
std::vector<float> chime(int rate) {
    Score s(rate, 6.0);
    const std::vector<Partial> bell{{1, 1, 1.4}, {2.76, 0.35, 0.5}, {5.4, 0.12, 0.25}, {0.5, 0.18, 1.8}};
    for (double repeat : {0.0, 2.8}) {
        s.note(repeat + 0.0, 3.0, midi(88), bell, 0.4, 0.004, 0.4); // E6
        s.note(repeat + 0.55, 3.0, midi(84), bell, 0.4, 0.004, 0.4); // C6
        s.note(repeat + 1.1, 3.0, midi(79), bell, 0.45, 0.004, 0.4); // G5
    }
    return s.mix(0.65);
}

// Short pure beeps in pairs, once a second.
std::vector<float> beep(int rate) {
    Score s(rate, 3.2);
    const std::vector<Partial> pure{{1, 1, 0}, {2, 0.08, 0}};
    for (int k = 0; k < 3; ++k) {
        s.note(k * 1.0, 0.12, 1000, pure, 0.6, 0.006, 0.02);
        s.note(k * 1.0 + 0.2, 0.12, 1000, pure, 0.6, 0.006, 0.02);
    }
    return s.mix(0.7);
}

} // namespace

std::vector<float> render(const std::string &kind, int rate) {
    if (kind == "adzan")
        return adzan(rate);
    if (kind == "bedug")
        return bedug(rate);
    if (kind == "alarm")
        return alarm(rate);
    if (kind == "chime")
        return chime(rate);
    if (kind == "beep")
        return beep(rate);
    return {};
}

} // namespace tonegen
