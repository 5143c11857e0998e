#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace soundgen {

// A mono sound built by adding voices into a sample buffer, then written as 16-bit PCM WAV.
class Synth {
public:
    static constexpr int kRate = 44100;

    // A sine voice starting at `start` seconds, gliding from `from` to `to` Hz, with a linear attack and an
    // exponential decay (`decay` = seconds to fall to about a third). `partials` adds overtones at these
    // multiples of the frequency, each weaker and shorter than the last: 0 for a pure tone.
    void Tone(double start, double duration, double from, double to, double amplitude, double attack, double decay,
              const std::vector<double>& partials = {});
    // Band-passed white noise whose centre sweeps from `from` to `to` Hz; `attack` and `decay` as for Tone.
    void Noise(double start, double duration, double from, double to, double amplitude, double attack, double decay,
               double resonance = 1.5);
    // A chime: a bell-like tone with slightly inharmonic overtones.
    void Bell(double start, double frequency, double amplitude, double decay);

    // Scales the loudest sample to `peak` (of full scale) and fades the last milliseconds out.
    void Normalize(double peak);
    double seconds() const { return static_cast<double>(samples_.size()) / kRate; }
    // False, with the reason on stderr, when the file cannot be written.
    bool WriteWav(const std::string& file) const;

private:
    float& At(size_t index);
    std::vector<float> samples_;
    uint32_t noiseState_ = 0x2545F491;
};

}  // namespace soundgen
