/*
 * Mixes decaying sine voices and filtered noise into one growing sample buffer, then scales it and
 * writes it as a WAV file. Voices add to what is there, so they may overlap. The noise generator's
 * state carries over between calls, so the order of the noise voices affects the exact samples.
 * Normalize belongs after the last voice and before WriteWav, which clips whatever exceeds full
 * scale.
 */
#include "tools/soundgen/Synth.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <numbers>

namespace soundgen {

namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;

double Envelope(double t, double attack, double decay) {
    double rise = attack > 0 ? std::min(1.0, t / attack) : 1.0;
    return rise * std::exp(-std::max(0.0, t - attack) / decay);
}

void PutLittleEndian(std::ofstream& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.put(static_cast<char>((value >> (8 * i)) & 0xFF));
}

}  // namespace

// Fills any gap with silence. The reference holds only until the buffer next grows.
float& Synth::At(size_t index) {
    if (index >= samples_.size()) samples_.resize(index + 1, 0.f);
    return samples_[index];
}

void Synth::Tone(double start, double duration, double from, double to, double amplitude, double attack, double decay,
                 const std::vector<double>& partials) {
    size_t first = static_cast<size_t>(start * kRate), count = static_cast<size_t>(duration * kRate);
    std::vector<double> ratios = {1.0};
    ratios.insert(ratios.end(), partials.begin(), partials.end());
    std::vector<double> phases(ratios.size(), 0.0);
    for (size_t i = 0; i < count; ++i) {
        double t = static_cast<double>(i) / kRate;
        // An exponential glide sounds even to the ear, unlike a linear one.
        double frequency = from * std::pow(to / from, t / duration);
        double sum = 0;
        for (size_t k = 0; k < ratios.size(); ++k) {
            // The phase is summed step by step because the frequency changes; sin(2πft) with a
            // gliding f would sound the wrong pitch.
            phases[k] += kTwoPi * frequency * ratios[k] / kRate;
            sum += std::sin(phases[k]) * Envelope(t, attack, decay / (1 + k)) / (1 + k);
        }
        At(first + i) += static_cast<float>(amplitude * sum);
    }
}

void Synth::Noise(double start, double duration, double from, double to, double amplitude, double attack,
                  double decay, double resonance) {
    size_t first = static_cast<size_t>(start * kRate), count = static_cast<size_t>(duration * kRate);
    // A state-variable band-pass filter over white noise.
    double low = 0, band = 0;
    for (size_t i = 0; i < count; ++i) {
        double t = static_cast<double>(i) / kRate;
        double centre = from * std::pow(to / from, t / duration);
        // The cap at kRate / 6 (7350 Hz) keeps f at or below 2 * sin(π/6) = 1; this filter can
        // blow up with larger coefficients.
        double f = 2 * std::sin(std::numbers::pi * std::min(centre, kRate / 6.0) / kRate);
        // Xorshift: a nonzero state never becomes zero, but a zero one would stay zero.
        noiseState_ ^= noiseState_ << 13, noiseState_ ^= noiseState_ >> 17, noiseState_ ^= noiseState_ << 5;
        double white = static_cast<double>(noiseState_) / 0xFFFFFFFFu * 2 - 1;
        double high = white - low - band / resonance;
        band += f * high;
        low += f * band;
        At(first + i) += static_cast<float>(amplitude * band * Envelope(t, attack, decay));
    }
}

void Synth::Bell(double start, double frequency, double amplitude, double decay) {
    // Five decays, at most 1.2 s: a decay of 0.12 lasts 0.6 s, one of 0.3 is cut to 1.2 s.
    Tone(start, std::min(decay * 5, 1.2), frequency, frequency, amplitude, 0.003, decay, {2.0, 2.76, 4.07});
}

void Synth::Normalize(double peak) {
    float loudest = 0;
    for (float s : samples_) loudest = std::max(loudest, std::abs(s));
    // Silence has no gain that reaches the peak, and dividing by it would fail.
    if (loudest <= 0) return;
    float gain = static_cast<float>(peak / loudest);
    // The fade covers 441 samples, or the whole sound if shorter.
    size_t fade = std::min(samples_.size(), static_cast<size_t>(0.01 * kRate));
    for (size_t i = 0; i < samples_.size(); ++i) {
        size_t left = samples_.size() - i;
        samples_[i] *= gain * (left < fade ? static_cast<float>(left) / fade : 1.f);
    }
}

bool Synth::WriteWav(const std::string& file) const {
    std::filesystem::create_directories(std::filesystem::path(file).parent_path());
    std::ofstream out(file, std::ios::binary);
    uint32_t dataBytes = static_cast<uint32_t>(samples_.size() * 2);
    out.write("RIFF", 4);
    // 36 counts the header bytes after this field: 4 for "WAVE", 24 for the format chunk, 8 for
    // the data chunk's header.
    PutLittleEndian(out, 36 + dataBytes, 4);
    out.write("WAVEfmt ", 8);
    PutLittleEndian(out, 16, 4);          // format chunk size
    PutLittleEndian(out, 1, 2);           // PCM
    PutLittleEndian(out, 1, 2);           // mono
    PutLittleEndian(out, kRate, 4);
    PutLittleEndian(out, kRate * 2, 4);   // bytes per second
    PutLittleEndian(out, 2, 2);           // bytes per frame
    PutLittleEndian(out, 16, 2);          // bits per sample
    out.write("data", 4);
    PutLittleEndian(out, dataBytes, 4);
    for (float s : samples_) {
        auto value = static_cast<int16_t>(std::lround(std::clamp(s, -1.f, 1.f) * 32767));
        PutLittleEndian(out, static_cast<uint16_t>(value), 2);
    }
    if (!out) {
        std::cerr << "soundgen: cannot write " << file << "\n";
        return false;
    }
    return true;
}

}  // namespace soundgen
