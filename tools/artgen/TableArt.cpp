#include "tools/artgen/TableArt.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <filesystem>
#include <thread>

#include "tools/artgen/ColorMath.h"
#include "tools/artgen/Noise.h"

namespace artgen {

namespace {

constexpr int kLongSide = 1920, kShortSide = 1080;

// Points in units of the picture's short side, 1080 across, so that a pattern keeps its size in
// either orientation and in thumbnails.
Vec2 Design(Vec2 p, Vec2 size) { return p * (kShortSide / std::min(size.x, size.y)); }

// 0 at the centre, about 1 in the corners.
float FromCentre(Vec2 p, Vec2 size, Vec2 centre = {0.5f, 0.5f}) {
    float dx = p.x / size.x - centre.x, dy = p.y / size.y - centre.y;
    return std::sqrt(dx * dx + dy * dy) / 0.7071f;
}

// Edges darkened, so that the cards in the middle stand out.
Color Vignette(Color c, Vec2 p, Vec2 size, float strength) {
    float d = FromCentre(p, size);
    return Brighten(c, -strength * SmoothStep(0.35f, 1.1f, d));
}

// A trace of noise against the banding of smooth gradients in 8-bit colour.
Color Dither(Color c, const Noise& noise, Vec2 q) { return Brighten(c, (noise.At(q.x * 0.9f, q.y * 0.9f) - 0.5f) * 0.02f); }

// A cloth lit from just above the middle of the table.
Color LitCloth(Vec2 p, Vec2 size, Color dark, Color bright) {
    return Mix(dark, bright, 1 - SmoothStep(0, 1, FromCentre(p, size, {0.5f, 0.42f})));
}

// The felt's light and shade, without its fibres.
Color FeltShade(Vec2 p, Vec2 size) {
    static const Noise mottle(12);
    static const Color dark = Hex("#0F4A28"), bright = Hex("#268A4F");
    Vec2 q = Design(p, size);
    Color c = LitCloth(p, size, dark, bright);
    return Brighten(c, (mottle.Fractal(q.x / 220, q.y / 220, 3) - 0.5f) * 0.16f);
}

Color Felt(Vec2 p, Vec2 size) {
    static const Noise fibres(11);
    Vec2 q = Design(p, size);
    Color c = Brighten(FeltShade(p, size), (fibres.Fractal(q.x / 2.2f, q.y / 2.2f, 2) - 0.5f) * 0.14f);
    return Vignette(c, p, size, 0.35f);
}

Color Wood(Vec2 p, Vec2 size) {
    static const Noise grain(21), knots(22);
    Vec2 q = Design(p, size);
    const float plankHeight = 180;
    float row = std::floor(q.y / plankHeight), within = q.y - row * plankHeight;
    // Each row has its joint at its own place; each board between joints has its own shade and grain.
    const float boardLength = 1400;
    float jointAt = knots.At(row * 1.7f, 7.5f) * 900 + 300;
    float board = std::floor((q.x + jointAt) / boardLength), along = q.x + jointAt - board * boardLength;
    float seed = row + board * 17.3f;
    float plankShade = (knots.At(seed * 3.1f, 0.5f) - 0.5f) * 0.22f;
    // Growth lines run along the plank: thin dark late wood between wide bands of early wood, spaced and
    // swept in long waves differently on every plank, over fibres stretched along the grain.
    float spacing = 26 + 22 * knots.At(seed * 2.3f, 3.5f);
    float warp = grain.Fractal(q.x / 700 + seed * 1.37f, seed * 0.7f, 3) * 70 + grain.Fractal(q.x / 160, q.y / 40, 2) * 10;
    float phase = (within + warp) / spacing;
    float f = phase - std::floor(phase);
    float lateWood = 1 - SmoothStep(0, 0.14f, f) * (1 - SmoothStep(0.8f, 1, f));
    float fibres = grain.Fractal(q.x / 90, q.y / 1.6f, 3);
    static const Color dark = Hex("#5C3319"), bright = Hex("#8E5A2E");
    Color c = Mix(dark, bright, 0.3f + fibres * 0.6f);
    c = Brighten(c, -0.2f * lateWood + plankShade);
    // Dark seams between planks and at the joints, with a bevel of light below each seam.
    float seam = std::min(within, plankHeight - within), joint = std::min(along, boardLength - along);
    c = Brighten(c, -0.55f * (1 - SmoothStep(0, 3, std::min(seam, joint))));
    c = Brighten(c, 0.10f * (1 - SmoothStep(2, 8, within)) * SmoothStep(0, 3, within));
    float light = 1 - SmoothStep(0, 1.2f, FromCentre(p, size, {0.5f, 0.45f}));
    return Vignette(Brighten(c, light * 0.18f), p, size, 0.45f);
}

Color Ocean(Vec2 p, Vec2 size) {
    static const Noise haze(31), dither(32);
    Vec2 q = Design(p, size);
    float t = p.y / size.y;
    static const Color deep = Hex("#0A2342"), shallow = Hex("#175A8C"), glowColour = Hex("#2C7FB8"),
                       lightColour = Hex("#7CC4F0");
    Color c = Mix(deep, shallow, 1 - t);
    float glow = 1 - SmoothStep(0, 0.9f, FromCentre(p, size, {0.5f, 0.3f}));
    c = Mix(c, glowColour, glow * 0.45f);
    // Soft discs of light, as seen through water, scattered by a fixed pattern: a disc reaches at most into
    // the neighbouring cells on the near side of a point.
    const float cell = 260;
    float column = std::floor(q.x / cell), row = std::floor(q.y / cell);
    int sideX = q.x - column * cell < cell / 2 ? -1 : 1, sideY = q.y - row * cell < cell / 2 ? -1 : 1;
    for (int dy : {0, sideY})
        for (int dx : {0, sideX}) {
            float cx = column + dx, cy = row + dy;
            float h = haze.At(cx * 7.31f + 0.5f, cy * 3.17f + 0.5f);
            if (h < 0.45f) continue;
            Vec2 centre{(cx + 0.25f + 0.5f * haze.At(cx + 40.5f, cy)) * cell, (cy + 0.25f + 0.5f * haze.At(cx, cy + 80.5f)) * cell};
            float radius = 30 + 90 * haze.At(cx - 20.5f, cy - 20.5f);
            float d = std::hypot(q.x - centre.x, q.y - centre.y);
            float disc = 1 - SmoothStep(radius * 0.8f, radius, d);
            c = Mix(c, lightColour, disc * (h - 0.45f) * 0.16f);
        }
    c = Brighten(c, (haze.Fractal(q.x / 400, q.y / 400, 3) - 0.5f) * 0.2f);
    return Vignette(Dither(c, dither, q), p, size, 0.4f);
}

Color Royal(Vec2 p, Vec2 size) {
    static const Noise cloth(41), dither(42);
    static const Color dark = Hex("#3E0A18"), bright = Hex("#7E1C36");
    Vec2 q = Design(p, size);
    Color c = LitCloth(p, size, dark, bright);
    // A lattice of diamonds turned 45 degrees, each holding a rosette.
    const float cell = 130;
    float u = (q.x + q.y) / (cell * 1.4142f), v = (q.x - q.y) / (cell * 1.4142f);
    float fu = u - std::floor(u) - 0.5f, fv = v - std::floor(v) - 0.5f;
    float pixel = 1.5f / cell;
    float frame = std::abs(std::max(std::abs(fu), std::abs(fv)) - 0.47f);
    float ink = 1 - SmoothStep(0.006f, 0.006f + pixel, frame);
    float r = std::hypot(fu, fv), angle = std::atan2(fv, fu);
    // An eight-petal rosette with an open eye.
    float petals = 0.15f + 0.035f * std::cos(8 * angle);
    float rosette = (1 - SmoothStep(petals - pixel, petals, r)) * SmoothStep(0.045f, 0.045f + pixel, r);
    ink = std::max(ink, rosette);
    ink = std::max(ink, (1 - SmoothStep(0.04f, 0.04f + pixel, std::abs(r - 0.3f))) * 0.6f);
    c = Mix(c, Brighten(c, 0.35f), ink * 0.45f);
    c = Brighten(c, (cloth.Fractal(q.x / 2.5f, q.y / 2.5f, 2) - 0.5f) * 0.08f);
    return Vignette(Dither(c, dither, q), p, size, 0.45f);
}

}  // namespace

TableArt::TableArt(platform::Fonts& fonts)
    : fonts_(fonts),
      names_{"GameBg_Felt", "GameBg_Ocean", "GameBg_Wood", "GameBg_Royal"},
      backdrops_{Felt, Ocean, Wood, Royal} {}

bool TableArt::Has(const std::string& name) const {
    return std::find(names_.begin(), names_.end(), name) != names_.end();
}

std::unique_ptr<Painter> TableArt::Picture(const std::string& name, int width, int height) const {
    auto p = std::make_unique<Painter>(width, height, fonts_);
    size_t index = static_cast<size_t>(std::find(names_.begin(), names_.end(), name) - names_.begin());
    if (index == names_.size()) return p;
    const Backdrop& backdrop = backdrops_[index];
    Vec2 size{static_cast<float>(width), static_cast<float>(height)};
    p->Shade([&](Vec2 at) { return backdrop(at, size); });
    return p;
}

std::unique_ptr<Painter> TableArt::SmoothFelt(int width, int height) const {
    static const Noise dither(13);
    auto p = std::make_unique<Painter>(width, height, fonts_);
    Vec2 size{static_cast<float>(width), static_cast<float>(height)};
    p->Shade([&](Vec2 at) { return Vignette(Dither(FeltShade(at, size), dither, at), at, size, 0.35f); });
    return p;
}

bool TableArt::WriteAll(const std::string& resources) const {
    // The full-screen pictures take most of the generator's time; they are independent, so a few threads
    // share them (few, because the build runs other jobs beside this one).
    struct Job {
        std::string name, file;
        int width, height;
    };
    std::vector<Job> jobs;
    for (const std::string& name : names_) {
        std::string base = resources + "/Texture/GameBg/" + name;
        jobs.push_back({name, base + "_portrait.png", kShortSide, kLongSide});
        jobs.push_back({name, base + "_landscape.png", kLongSide, kShortSide});
    }
    std::filesystem::create_directories(resources + "/Texture/GameBg");
    std::atomic<size_t> next = 0;
    std::atomic<bool> written = true;
    auto work = [&] {
        for (size_t i = next++; i < jobs.size(); i = next++)
            if (!Picture(jobs[i].name, jobs[i].width, jobs[i].height)->SavePng(jobs[i].file)) written = false;
    };
    unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1u, 4u);
    std::vector<std::thread> workers;
    for (unsigned i = 0; i < threads; ++i) workers.emplace_back(work);
    for (std::thread& worker : workers) worker.join();
    return written;
}

}  // namespace artgen
