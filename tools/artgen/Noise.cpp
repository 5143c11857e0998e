/*
 * Hashes whole-number grid points with the seed and blends smoothly between the four around a
 * position; Fractal sums shifted, ever finer copies.
 */
#include "tools/artgen/Noise.h"

#include <cmath>

namespace artgen {

float Noise::Lattice(int x, int y) const {
    uint32_t h = seed_ ^ (static_cast<uint32_t>(x) * 374761393u) ^ (static_cast<uint32_t>(y) * 668265263u);
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    // Keeps 24 bits, which a float holds exactly.
    return static_cast<float>(h & 0xFFFFFF) / 0xFFFFFF;
}

float Noise::At(float x, float y) const {
    float fx = std::floor(x), fy = std::floor(y);
    // floor has already rounded down, so -0.5 falls in cell -1 and not 0.
    int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
    float tx = x - fx, ty = y - fy;
    tx = tx * tx * (3 - 2 * tx);
    ty = ty * ty * (3 - 2 * ty);
    float top = Lattice(ix, iy) + (Lattice(ix + 1, iy) - Lattice(ix, iy)) * tx;
    float bottom = Lattice(ix, iy + 1) + (Lattice(ix + 1, iy + 1) - Lattice(ix, iy + 1)) * tx;
    return top + (bottom - top) * ty;
}

float Noise::Fractal(float x, float y, int octaves) const {
    float sum = 0, weight = 1, total = 0;
    for (int i = 0; i < octaves; ++i) {
        // Each octave is shifted so that the lattice corners do not line up.
        sum += At(x + i * 17.3f, y - i * 9.1f) * weight;
        total += weight;
        x *= 2, y *= 2, weight /= 2;
    }
    // Three octaves weigh 1 + 0.5 + 0.25 = 1.75; octaves must be at least 1.
    return sum / total;
}

}  // namespace artgen
