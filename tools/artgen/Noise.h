#pragma once

#include <cstdint>

namespace artgen {

// Smooth pseudo-random value noise in the plane, the same for the same seed: the grain of felt and wood.
class Noise {
public:
    explicit Noise(uint32_t seed) : seed_(seed) {}
    // In [0, 1], changing smoothly over a distance of about 1.
    float At(float x, float y) const;
    // Octaves of At, each twice as fine and half as strong; in [0, 1].
    float Fractal(float x, float y, int octaves) const;

private:
    float Lattice(int x, int y) const;
    uint32_t seed_;
};

}  // namespace artgen
