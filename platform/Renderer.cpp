#include "platform/Renderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <stdexcept>
#include <typeinfo>
#include <vector>

#include "platform/Fonts.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/Sprite.h"
#include "platform/Strings.h"
#include "platform/TextRasterizer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextFitGroup.h"

namespace platform {
namespace {

constexpr float kDegreesPerRadian = 180.f / 3.14159265358979f;

// TextAlign lists upper, middle and lower rows, each as left, centre, right.
int AlignColumn(TextAlign align) { return static_cast<int>(align) % 3; }
int AlignRow(TextAlign align) { return static_cast<int>(align) / 3; }

Uint8 ToByte(float unit) { return static_cast<Uint8>(std::lround(std::clamp(unit, 0.f, 1.f) * 255)); }

// Whether an accelerated renderer on this display runs on a real GPU. OpenGL through Mesa's software
// rasterisers (what SDL picks under Xvfb) is slower than SDL's own software renderer.
bool OpensGpuRenderer() {
    SDL_Window* probe = SDL_CreateWindow("", 0, 0, 1, 1, SDL_WINDOW_HIDDEN);
    if (!probe) return false;
    bool hardware = false;
    if (SDL_Renderer* renderer = SDL_CreateRenderer(probe, -1, SDL_RENDERER_ACCELERATED)) {
        SDL_RendererInfo info;
        SDL_GetRendererInfo(renderer, &info);
        std::string name = info.name;
        hardware = name != "software";
        if (name.starts_with("opengl")) {
            using GetString = const unsigned char* (*)(unsigned);
            auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
            const unsigned char* gl = getString ? getString(0x1F01 /* GL_RENDERER */) : nullptr;
            std::string device = gl ? reinterpret_cast<const char*>(gl) : "";
            hardware = !device.empty();
            for (const char* software : {"llvmpipe", "softpipe", "SwiftShader", "Software Rasterizer"})
                if (device.find(software) != std::string::npos) hardware = false;
            if (!hardware) LogInfo(Format("renderer: OpenGL runs on '{0}', SDL's own software renderer is faster", device));
        }
        SDL_DestroyRenderer(renderer);
    }
    SDL_DestroyWindow(probe);
    return hardware;
}

// Opening an OpenGL renderer loads its driver into the process for good (Mesa's software rasteriser alone
// keeps a pool of worker threads and some 60 MB), so the probe runs in a child process of this program.
bool HasHardwareRenderer() {
    // The headless video drivers have no GPU to find.
    if (Renderer::IsWindowless(SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "")) return false;
    char program[] = "/proc/self/exe";
    std::string argument = Renderer::PROBE_ARGUMENT;
    char* argv[] = {program, argument.data(), nullptr};
    pid_t child = -1;
    if (posix_spawn(&child, program, nullptr, nullptr, argv, environ) != 0) return false;
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Starts SDL's video for a window. Left to itself, SDL falls back to a driver that draws nowhere when no display
// answers, and the window run would show nothing while it plays on: such a driver serves only when named.
void StartWindowVideo() {
    const char* named = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    if (named && *named) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
            throw std::runtime_error(Format("cannot start video: {0}", SDL_GetError()));
        return;
    }
    std::string displays;
    for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) {
        const std::string driver = SDL_GetVideoDriver(i);
        if (!Renderer::IsWindowless(driver)) displays += (displays.empty() ? "" : ",") + driver;
    }
    SDL_SetHint(SDL_HINT_VIDEODRIVER, displays.c_str());
    const bool started = !displays.empty() && SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    const std::string reason = displays.empty() ? "this SDL has no display driver" : SDL_GetError();
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    if (!started)
        throw std::runtime_error(Format(
            "no display could be opened: {0} (--headless runs without one, SDL_VIDEODRIVER names a driver)", reason));
}

SDL_Texture* CreateTexture(SDL_Renderer* renderer, SDL_Surface* surface) {
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
    if (!texture) {
        LogError(Format("renderer: cannot make a texture: {0}", SDL_GetError()));
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    return texture;
}

// The mark of a texture whose every pixel is opaque: an upright copy of it that no alpha fades is painted as a
// plain copy, several times cheaper in software than blending (an opaque pixel blended is the pixel itself).
int kOpaque = 0;

bool AllOpaque(const SDL_Surface* pixels, int left, int top, int right, int bottom) {
    for (int y = top; y <= bottom; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(pixels->pixels) + y * pixels->pitch);
        for (int x = left; x <= right; ++x)
            if (row[x] >> 24 != SDL_ALPHA_OPAQUE) return false;
    }
    return true;
}

}  // namespace

// The opaque extent of the middle row and column, inset until every pixel in it is opaque (a rounded corner
// takes a few steps); a picture with a hole near its middle gives up after a few.
Renderer::Box Renderer::OpaquePart(const SDL_Surface* pixels) {
    if (!pixels || pixels->format->format != SDL_PIXELFORMAT_ARGB8888 || pixels->w <= 0 || pixels->h <= 0) return {};
    auto opaque = [pixels](int x, int y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(pixels->pixels) + y * pixels->pitch);
        return row[x] >> 24 == SDL_ALPHA_OPAQUE;
    };
    const int cx = pixels->w / 2, cy = pixels->h / 2;
    if (!opaque(cx, cy)) return {};
    int left = cx, right = cx, top = cy, bottom = cy;
    while (left > 0 && opaque(left - 1, cy)) --left;
    while (right < pixels->w - 1 && opaque(right + 1, cy)) ++right;
    while (top > 0 && opaque(cx, top - 1)) --top;
    while (bottom < pixels->h - 1 && opaque(cx, bottom + 1)) ++bottom;
    constexpr int kMostInsets = 16;
    for (int inset = 0; inset < kMostInsets && left + inset <= right - inset && top + inset <= bottom - inset; ++inset)
        if (AllOpaque(pixels, left + inset, top + inset, right - inset, bottom - inset))
            return {left + inset, top + inset, right - left - 2 * inset + 1, bottom - top - 2 * inset + 1};
    return {};
}

void Renderer::MarkOpaque(Made& made, const SDL_Surface* pixels) {
    if (!made.texture) return;
    made.opaque = OpaquePart(pixels);
    if (made.opaque.w == pixels->w && made.opaque.h == pixels->h) SDL_SetTextureUserData(made.texture, &kOpaque);
}

namespace {

// The one white pixel that plain rectangles are stretched from.
std::atomic<uint64_t> gListings{0};

SDL_Texture* MakeWhitePixel(SDL_Renderer* renderer) {
    SDL_Surface* pixel = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(pixel, nullptr, SDL_MapRGBA(pixel->format, 255, 255, 255, 255));
    SDL_Texture* white = CreateTexture(renderer, pixel);
    SDL_FreeSurface(pixel);
    return white;
}

}  // namespace

// One thing a frame draws: a region of a texture, or a rectangle of plain colour, where it lands, and the
// pixels it may touch.
struct Renderer::DrawItem {
    const void* owner = nullptr;  // the component drawn
    int piece = 0;                // which of its pieces (a sliced picture has nine)
    Made made;                    // none: a filled rectangle
    SDL_Rect source{};
    bool wholeTexture = true;
    Placement at{};
    uint8_t rgba[4]{};
    // An upright copy to another size: SDL resamples it from where the clip cuts it, so a part of it
    // repainted would not match the rest, and it is repainted whole.
    bool resampled = false;
    Prepared* prepared = nullptr;  // the prepared copy it draws, kept while drawn
    static constexpr uint32_t kListedAfresh = UINT32_MAX;
    uint32_t origin = kListedAfresh;  // where it stood in the frame before when taken from there as it was
    SDL_Rect bounds{};
    bool LooksLike(const DrawItem& other) const;
};

Renderer::Renderer(const Runtime::Options& options) {
    try {
        if (!options.headless && options.openWindow) {
            StartWindowVideo();
            videoStarted_ = true;
            bool gpu = SDL_GetHint(SDL_HINT_RENDER_DRIVER) != nullptr || HasHardwareRenderer();
            window_ = SDL_CreateWindow(options.appName.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                       options.width, options.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_HIDDEN);
            if (!window_) throw std::runtime_error(Format("cannot open a window: {0}", SDL_GetError()));
            SDL_SetWindowMinimumSize(window_, MIN_WINDOW_SIDE, MIN_WINDOW_SIDE);
            NoteNormalFrame();
            if (gpu) renderer_ = SDL_CreateRenderer(window_, -1, 0);
            if (!renderer_) {
                // The software renderer's frame goes to the window as it is, not through an OpenGL texture
                // (which would load the driver that the probe kept out of the process).
                SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
                renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
            }
            SDL_AddEventWatch(WatchEvents, this);
            if (!renderer_) throw std::runtime_error(Format("cannot make a renderer: {0}", SDL_GetError()));
            SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
            white_ = {MakeWhitePixel(renderer_), ++lastContent_, {}};
        } else {
            MakeOffscreen(options.width, options.height);
        }
        SDL_RendererInfo info;
        SDL_GetRendererInfo(renderer_, &info);
        keepsFrame_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
        LogInfo(Format("renderer: {0} {1}x{2}", info.name, options.width, options.height));
    } catch (...) {
        Release();
        throw;
    }
}

Renderer::~Renderer() { Release(); }

bool Renderer::IsWindowless(std::string_view videoDriver) {
    return videoDriver == "dummy" || videoDriver == "offscreen" || videoDriver == "evdev";
}

int Renderer::RunProbe() {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    const bool hardware = OpensGpuRenderer();
    SDL_Quit();
    return hardware ? 0 : 1;
}

void Renderer::MakeOffscreen(int width, int height) {
    // The renderer's own surface is never drawn on: frames go to a target texture, which a new size replaces
    // while every texture made so far stays valid.
    offscreen_ = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!offscreen_) throw std::runtime_error(Format("cannot make a drawing surface: {0}", SDL_GetError()));
    renderer_ = SDL_CreateSoftwareRenderer(offscreen_);
    if (!renderer_) throw std::runtime_error(Format("cannot make a renderer: {0}", SDL_GetError()));
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    white_ = {MakeWhitePixel(renderer_), ++lastContent_, {}};
    SetOffscreenSize(width, height);
}

void Renderer::SetOffscreenSize(int width, int height) {
    // A texture has a pixel at least; a run that has no screen size draws into that.
    SDL_Texture* frame = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                           std::max(width, 1), std::max(height, 1));
    if (!frame || SDL_SetRenderTarget(renderer_, frame) != 0) {
        const std::string reason = SDL_GetError();
        if (frame) SDL_DestroyTexture(frame);
        throw std::runtime_error(Format("cannot make a drawing surface: {0}", reason));
    }
    if (offscreenFrame_) SDL_DestroyTexture(offscreenFrame_);
    offscreenFrame_ = frame;
}

void Renderer::Resize(int width, int height) {
    mustRepaint_ = true;
    width = std::max(width, MIN_WINDOW_SIDE);
    height = std::max(height, MIN_WINDOW_SIDE);
    if (window_)
        SDL_SetWindowSize(window_, width, height);
    else
        SetOffscreenSize(width, height);
}

void Renderer::ReleaseTextures() {
    for (auto& [key, entry] : textures_) {
        if (auto picture = entry.source.lock(); picture && entry.holdsPixels) picture->TakePixelsBack();
        SDL_DestroyTexture(entry.made.texture);
    }
    textures_.clear();
    for (auto& [key, entry] : prepared_)
        if (entry.made.texture) SDL_DestroyTexture(entry.made.texture);
    prepared_.clear();
    for (auto& [key, entry] : texts_)
        if (entry.made.texture) SDL_DestroyTexture(entry.made.texture);
    texts_.clear();
    groupFits_.clear();
    if (white_.texture) SDL_DestroyTexture(white_.texture);
    white_ = {};
    // The listed frame names textures that are gone.
    frame_.clear();
    mustRepaint_ = true;
}

void Renderer::Release() {
    ReleaseTextures();
    rasterizer_.reset();
    fonts_.reset();
    if (window_) SDL_DelEventWatch(WatchEvents, this);
    if (offscreenFrame_) SDL_DestroyTexture(offscreenFrame_);
    offscreenFrame_ = nullptr;
    if (renderer_) SDL_DestroyRenderer(renderer_);
    renderer_ = nullptr;
    if (window_) SDL_DestroyWindow(window_);
    window_ = nullptr;
    if (offscreen_) SDL_FreeSurface(offscreen_);
    offscreen_ = nullptr;
    if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    videoStarted_ = false;
}

int Renderer::WatchEvents(void* self, SDL_Event* event) {
    auto* renderer = static_cast<Renderer*>(self);
    if (event->type == SDL_WINDOWEVENT && event->window.windowID == SDL_GetWindowID(renderer->window_)) {
        switch (event->window.event) {
            case SDL_WINDOWEVENT_MOVED:
                renderer->NoteNormalFrame();
                break;
            case SDL_WINDOWEVENT_SIZE_CHANGED:
                renderer->NoteNormalFrame();
                renderer->mustRepaint_ = true;
                break;
            case SDL_WINDOWEVENT_EXPOSED:
            case SDL_WINDOWEVENT_SHOWN:
            case SDL_WINDOWEVENT_RESTORED:
            case SDL_WINDOWEVENT_MAXIMIZED:
                renderer->mustRepaint_ = true;
                break;
            default:
                break;
        }
    }
    return 0;
}

bool Renderer::NeedsDrawing(const Scene& scene) const { return mustRepaint_ || scene.version() != drawnVersion_; }

bool Renderer::DrawIfChanged(Scene& scene) {
    if (!NeedsDrawing(scene)) return false;
    Draw(scene);
    return true;
}

void Renderer::Draw(Scene& scene) {
    // Before composing: showing asks for the repaint that this frame is.
    if (window_ && !windowShown_) SDL_ShowWindow(window_);
    windowShown_ = true;
    Compose(scene);
    Present();
    // The moment a player first sees something: start-up is measured to this line.
    if (!presentedOnce_) LogInfo("renderer: first frame drawn");
    presentedOnce_ = true;
}

namespace {

// The object's first component of exactly that type. Nothing derives from the types the renderer looks for,
// and comparing types costs far less than a cast's search, on every object of every frame.
template <class T>
const T* FirstOfType(const GameObject& object) {
    for (auto& component : object.components())
        if (typeid(*component) == typeid(T)) return static_cast<const T*>(component.get());
    return nullptr;
}

constexpr long long Area(const SDL_Rect& r) { return static_cast<long long>(r.w) * r.h; }

SDL_Rect Union(const SDL_Rect& a, const SDL_Rect& b) {
    SDL_Rect u;
    SDL_UnionRect(&a, &b, &u);
    return u;
}

bool Inside(const SDL_Rect& inner, const SDL_Rect& outer) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
           inner.y + inner.h <= outer.y + outer.h;
}

// The places to repaint, each clipped to the surface: near ones are joined (one pass over the frame's items
// for each), and so many or so much becomes the whole surface.
class RepaintAreas {
public:
    explicit RepaintAreas(SDL_Rect surface) : surface_(surface) {}
    void Add(const SDL_Rect& area) {
        SDL_Rect clipped;
        if (SDL_IntersectRect(&area, &surface_, &clipped)) areas_.push_back(clipped);
    }
    // Takes in the whole of an area that one of them cuts; false when there was nothing to take in.
    bool Extend(const SDL_Rect& area) {
        SDL_Rect clipped;
        if (!SDL_IntersectRect(&area, &surface_, &clipped)) return false;
        const bool cut = std::any_of(areas_.begin(), areas_.end(), [&](const SDL_Rect& a) { return SDL_HasIntersection(&clipped, &a); });
        const bool covered = std::any_of(areas_.begin(), areas_.end(), [&](const SDL_Rect& a) { return Inside(clipped, a); });
        if (!cut || covered) return false;
        areas_.push_back(clipped);
        return true;
    }
    // Joins two areas when their union wastes little; the whole surface when the rest would cost as much.
    std::vector<SDL_Rect> Joined() {
        for (bool joined = true; joined;) {
            joined = false;
            for (size_t i = 0; i < areas_.size() && !joined; ++i)
                for (size_t j = i + 1; j < areas_.size() && !joined; ++j) {
                    const SDL_Rect u = Union(areas_[i], areas_[j]);
                    if (Area(u) * 4 > (Area(areas_[i]) + Area(areas_[j])) * 5) continue;
                    areas_[i] = u;
                    areas_.erase(areas_.begin() + static_cast<std::ptrdiff_t>(j));
                    joined = true;
                }
        }
        long long total = 0;
        for (const SDL_Rect& a : areas_) total += Area(a);
        if (areas_.size() > kMostAreas || total * 5 > Area(surface_) * 3) return {surface_};
        return areas_;
    }

private:
    static constexpr size_t kMostAreas = 24;
    SDL_Rect surface_;
    std::vector<SDL_Rect> areas_;
};

// The pixels a quad may touch: its bounding box, rounded out, with pixels to spare for SDL's rounding and
// smoothing.
SDL_Rect BoundsOf(float x, float y, float w, float h, double angle) {
    float left = x, top = y, right = x + w, bottom = y + h;
    if (std::abs(angle) >= 0.01) {
        const double radians = angle / kDegreesPerRadian;
        const float c = static_cast<float>(std::abs(std::cos(radians))), s = static_cast<float>(std::abs(std::sin(radians)));
        const float halfW = (w * c + h * s) / 2, halfH = (w * s + h * c) / 2;
        const float cx = x + w / 2, cy = y + h / 2;
        left = cx - halfW, right = cx + halfW, top = cy - halfH, bottom = cy + halfH;
    }
    const int x0 = static_cast<int>(std::floor(left)) - 2, y0 = static_cast<int>(std::floor(top)) - 2;
    const int x1 = static_cast<int>(std::ceil(right)) + 2, y1 = static_cast<int>(std::ceil(bottom)) + 2;
    return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace

bool Renderer::DrawItem::LooksLike(const DrawItem& other) const {
    return made.texture == other.made.texture && made.content == other.made.content &&
           wholeTexture == other.wholeTexture && SDL_RectEquals(&source, &other.source) && at == other.at &&
           std::equal(std::begin(rgba), std::end(rgba), std::begin(other.rgba));
}

void Renderer::Compose(const Scene& scene) {
    const bool whole = mustRepaint_ || !keepsFrame_;
    previousListing_ = mustRepaint_ ? 0 : listing_;
    listing_ = ++gListings;
    mustRepaint_ = false;
    drawnVersion_ = scene.version();
    ++framesDrawn_;
    before_ = std::move(frame_);
    frame_.clear();
    frame_.reserve(before_.size());
    if (canvasesOf_ != scene.structure()) {
        canvasesOf_ = scene.structure();
        canvases_.clear();
        for (GameObject* object : scene.ActiveObjects())
            if (auto* canvas = FirstOfType<Canvas>(*object); canvas && canvas->enabled()) canvases_.push_back(canvas);
        std::stable_sort(canvases_.begin(), canvases_.end(),
                         [](const Canvas* a, const Canvas* b) { return a->sortingOrder() < b->sortingOrder(); });
    }
    for (const Canvas* canvas : canvases_) ListCanvas(*canvas);
    const Vec2 size = OutputSize();
    const SDL_Rect surface{0, 0, static_cast<int>(size.x), static_cast<int>(size.y)};
    repaintedWhole_ = whole;
    std::vector<SDL_Rect> areas = whole ? std::vector<SDL_Rect>{surface} : ChangedArea(before_);
    if (whole)
        PaintWhole();
    else
        PaintAreas(areas);
    presentAreas_ = areas;
    repainted_.clear();
    for (const SDL_Rect& a : areas)
        repainted_.push_back({static_cast<float>(a.x), static_cast<float>(a.y), static_cast<float>(a.w), static_cast<float>(a.h)});
    // Sweeping every cache on every frame of an animation costs more than holding the dead a few frames longer;
    // what is let go mostly goes with objects, and is swept on that frame.
    if (whole || scene.structure() != sweptStructure_ || framesDrawn_ % kFramesBetweenSweeps == 0) {
        sweptStructure_ = scene.structure();
        DropDeadCacheEntries();
    }
}

std::vector<SDL_Rect> Renderer::ChangedArea(const std::vector<DrawItem>& before) const {
    const Vec2 size = OutputSize();
    RepaintAreas areas({0, 0, static_cast<int>(size.x), static_cast<int>(size.y)});
    // Items taken from the frame before as they were are matched already; the others by what drew them, sorted
    // for look-ups: one allocation, not one per item.
    std::vector<bool> matched(before.size(), false);
    for (const DrawItem& item : frame_)
        if (item.origin != DrawItem::kListedAfresh) matched[item.origin] = true;
    using Key = std::pair<const void*, int>;
    auto keyOf = [](const DrawItem& item) { return Key{item.owner, item.piece}; };
    std::vector<std::pair<Key, size_t>> earlier;
    for (size_t i = 0; i < before.size(); ++i)
        if (!matched[i]) earlier.emplace_back(keyOf(before[i]), i);
    std::sort(earlier.begin(), earlier.end());
    auto find = [&](const Key& key) -> std::optional<size_t> {
        auto at = std::lower_bound(earlier.begin(), earlier.end(), std::pair{key, size_t{0}});
        return at != earlier.end() && at->first == key ? std::optional{at->second} : std::nullopt;
    };
    // Items that look as they did, in this frame's order: where each stood in the frame before.
    std::vector<std::pair<size_t, size_t>> kept;  // (index before, index now)
    for (size_t i = 0; i < frame_.size(); ++i) {
        const DrawItem& item = frame_[i];
        if (item.origin != DrawItem::kListedAfresh) {
            kept.emplace_back(item.origin, i);
            continue;
        }
        const std::optional<size_t> found = find(keyOf(item));
        if (!found || matched[*found]) {
            areas.Add(item.bounds);
            continue;
        }
        matched[*found] = true;
        const DrawItem& old = before[*found];
        if (old.LooksLike(item)) {
            kept.emplace_back(*found, i);
        } else {
            areas.Add(old.bounds);
            areas.Add(item.bounds);
        }
    }
    for (size_t i = 0; i < before.size(); ++i)
        if (!matched[i]) areas.Add(before[i].bounds);
    // Of the unchanged items, the longest run still in the order it had keeps its place; the others moved
    // in the drawing order, above or below what they overlap.
    std::vector<size_t> tails, tailAt, previous(kept.size(), SIZE_MAX);
    for (size_t k = 0; k < kept.size(); ++k) {
        auto at = std::lower_bound(tails.begin(), tails.end(), kept[k].first);
        const size_t length = static_cast<size_t>(at - tails.begin());
        if (length > 0) previous[k] = tailAt[length - 1];
        if (at == tails.end()) {
            tails.push_back(kept[k].first);
            tailAt.push_back(k);
        } else {
            *at = kept[k].first;
            tailAt[length] = k;
        }
    }
    std::vector<bool> inOrder(kept.size(), false);
    for (size_t k = tailAt.empty() ? SIZE_MAX : tailAt.back(); k != SIZE_MAX; k = previous[k]) inOrder[k] = true;
    for (size_t k = 0; k < kept.size(); ++k)
        if (!inOrder[k]) areas.Add(frame_[kept[k].second].bounds);
    // A resampled copy that an area cuts is repainted whole, which may reach further copies.
    for (bool grew = true; grew;) {
        grew = false;
        for (const DrawItem& item : frame_)
            if (item.resampled && areas.Extend(item.bounds)) grew = true;
    }
    return areas.Joined();
}

void Renderer::PaintWhole() {
    if (!keepsFrame_) {
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
        for (const DrawItem& item : frame_) PaintItem(item);
        return;
    }
    const Vec2 size = OutputSize();
    PaintAreas({{0, 0, static_cast<int>(size.x), static_cast<int>(size.y)}});
}

bool Renderer::OpaqueOnScreen(const DrawItem& item, SDL_Rect& out) {
    // Only a copy of whole pixels lands exactly where its pixels say.
    if (!item.made.texture || item.resampled || !item.at.upright() || item.rgba[3] != SDL_ALPHA_OPAQUE) return false;
    const Box& box = item.made.opaque;
    const SDL_Rect opaque{box.x, box.y, box.w, box.h};
    // The opaque part of the texture that the copied region holds, placed where the region lands.
    SDL_Rect region = item.source;
    if (item.wholeTexture) SDL_QueryTexture(item.made.texture, nullptr, nullptr, &region.w, &region.h);
    SDL_Rect inRegion;
    if (!SDL_IntersectRect(&opaque, &region, &inRegion)) return false;
    out = {static_cast<int>(item.at.x) + inRegion.x - region.x, static_cast<int>(item.at.y) + inRegion.y - region.y,
           inRegion.w, inRegion.h};
    return true;
}

namespace {

// Takes an opaque rectangle above out of the parts of an item left to be seen: a part it cuts leaves up to four
// around it (a card under the next one of its column shows a strip along the top and its two edges); past a few
// parts the rest is painted whole, which costs less than more calls.
void Uncover(std::vector<SDL_Rect>& parts, const SDL_Rect& cover) {
    constexpr size_t kMostParts = 8;
    for (size_t i = 0; i < parts.size();) {
        SDL_Rect part = parts[i], cut;
        if (!SDL_IntersectRect(&part, &cover, &cut)) {
            ++i;
            continue;
        }
        if (parts.size() + 3 > kMostParts && !Inside(part, cover)) return;
        parts.erase(parts.begin() + static_cast<std::ptrdiff_t>(i));
        const int right = part.x + part.w, bottom = part.y + part.h, cutRight = cut.x + cut.w, cutBottom = cut.y + cut.h;
        const SDL_Rect around[] = {{part.x, part.y, part.w, cut.y - part.y},
                                   {part.x, cutBottom, part.w, bottom - cutBottom},
                                   {part.x, cut.y, cut.x - part.x, cut.h},
                                   {cutRight, cut.y, right - cutRight, cut.h}};
        for (const SDL_Rect& piece : around)
            if (piece.w > 0 && piece.h > 0) parts.insert(parts.begin() + static_cast<std::ptrdiff_t>(i++), piece);
    }
}

}  // namespace

void Renderer::PaintAreas(const std::vector<SDL_Rect>& areas) {
    std::vector<size_t> inArea;
    std::vector<SDL_Rect> covers;  // of the items in the area, where each is opaque (empty where nowhere)
    std::vector<SDL_Rect> parts;   // of an item, what the opaque items above leave to be seen
    for (const SDL_Rect& area : areas) {
        inArea.clear();
        covers.clear();
        bool hidden = false;  // under an opaque item: nothing of the clear shows
        for (size_t i = 0; i < frame_.size(); ++i) {
            if (!SDL_HasIntersection(&frame_[i].bounds, &area)) continue;
            inArea.push_back(i);
            SDL_Rect cover{};
            if (OpaqueOnScreen(frame_[i], cover)) hidden = hidden || Inside(area, cover);
            covers.push_back(cover);
        }
        SDL_RenderSetClipRect(renderer_, &area);
        if (!hidden) {
            // Cleared as the whole surface is: opaque black.
            SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
            SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
            SDL_RenderFillRect(renderer_, &area);
            SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        }
        for (size_t k = 0; k < inArea.size(); ++k) {
            const DrawItem& item = frame_[inArea[k]];
            parts.resize(1);
            SDL_IntersectRect(&item.bounds, &area, &parts[0]);
            for (size_t above = k + 1; above < covers.size() && !parts.empty(); ++above)
                if (covers[above].w > 0) Uncover(parts, covers[above]);
            if (parts.empty()) continue;
            // A resampled or turned copy keeps the area's clip: where the clip cuts it decides its pixels.
            if (item.resampled || !item.at.upright()) parts.assign(1, area);
            for (const SDL_Rect& part : parts) {
                SDL_RenderSetClipRect(renderer_, &part);
                PaintItem(item);
            }
        }
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
}

void Renderer::PaintItem(const DrawItem& item) {
    const Placement& at = item.at;
    if (!item.made.texture) {
        SDL_SetRenderDrawColor(renderer_, item.rgba[0], item.rgba[1], item.rgba[2], item.rgba[3]);
        SDL_FRect area{at.x, at.y, at.w, at.h};
        SDL_RenderFillRectF(renderer_, &area);
        return;
    }
    SDL_Texture* texture = item.made.texture;
    SDL_SetTextureColorMod(texture, item.rgba[0], item.rgba[1], item.rgba[2]);
    SDL_SetTextureAlphaMod(texture, item.rgba[3]);
    const SDL_Rect* source = item.wholeTexture ? nullptr : &item.source;
    SDL_FRect target{at.x, at.y, at.w, at.h};
    if (!at.upright())
        SDL_RenderCopyExF(renderer_, texture, source, &target, at.angle, nullptr,
                          at.mirrored ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE);
    else if (item.rgba[3] == SDL_ALPHA_OPAQUE && SDL_GetTextureUserData(texture) == &kOpaque) {
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
        SDL_RenderCopyF(renderer_, texture, source, &target);
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    } else {
        SDL_RenderCopyF(renderer_, texture, source, &target);
    }
}

void Renderer::Present() {
    if (repaintedWhole_) {
        SDL_RenderPresent(renderer_);
        return;
    }
    // Only the repainted places go to the window: the rest of it shows the frame already.
    SDL_RenderFlush(renderer_);
    if (window_ && !presentAreas_.empty())
        SDL_UpdateWindowSurfaceRects(window_, presentAreas_.data(), static_cast<int>(presentAreas_.size()));
}

void Renderer::ListCanvas(const Canvas& canvas) {
    float alpha = 1;
    for (const GameObject* o = canvas.gameObject().parent(); o; o = o->parent())
        if (auto* group = o->GetComponent<CanvasGroup>(); group && group->enabled()) alpha *= group->alpha();
    ListTree(canvas.gameObject(), canvas, canvas.WorldToScreenMatrix(), canvas.gameObject().LocalToWorld(), alpha);
}

void Renderer::ListTree(const GameObject& object, const Canvas& canvas, const Affine& toScreen, const Affine& toWorld,
                        float alpha) {
    if (!object.activeSelf() || object.isDestroyed()) return;
    // A nested canvas draws its subtree in its own sorting order.
    if (&object != &canvas.gameObject())
        if (auto* nested = FirstOfType<Canvas>(object); nested && nested->enabled()) return;
    GameObject::Listed& listed = object.listed_;
    const Vec2 size = object.RectSize();
    if (!object.toList_ && previousListing_ != 0 && listed.listing == previousListing_ && listed.canvas == &canvas &&
        listed.alpha == alpha && listed.size == size && listed.toWorld == toWorld && listed.toScreen == toScreen) {
        ListAsBefore(object);
        return;
    }
    // Cleared before its children are listed: one of them may mark it again.
    object.toList_ = false;
    const size_t first = frame_.size();
    listed = {listing_, 0, 0, &canvas, toScreen, toWorld, alpha, size};
    if (auto* group = FirstOfType<CanvasGroup>(object); group && group->enabled()) alpha *= group->alpha();
    if (alpha > 0) {
        listAgain_ = false;
        for (auto& component : object.components()) {
            if (!component->enabled()) continue;
            const std::type_info& type = typeid(*component);
            if (type == typeid(Image))
                ListImage(static_cast<const Image&>(*component), toScreen, toWorld, alpha);
            else if (type == typeid(Text))
                ListText(static_cast<const Text&>(*component), canvas, toScreen, toWorld, alpha);
        }
        if (listAgain_) object.MarkToList();
        for (auto& child : object.children())
            if (child->activeSelf() && !child->isDestroyed())
                ListTree(*child, canvas, toScreen, toWorld * child->LocalToParent(), alpha);
    }
    listed.first = static_cast<uint32_t>(first);
    listed.end = static_cast<uint32_t>(frame_.size());
}

void Renderer::ListAsBefore(const GameObject& object) {
    GameObject::Listed& listed = object.listed_;
    const size_t first = frame_.size();
    for (uint32_t i = listed.first; i < listed.end; ++i) {
        DrawItem& item = frame_.emplace_back(before_[i]);
        item.origin = i;
        if (item.prepared) item.prepared->lastFrame = framesDrawn_;
    }
    listed.listing = listing_;
    listed.first = static_cast<uint32_t>(first);
    listed.end = static_cast<uint32_t>(frame_.size());
}

void Renderer::ListImage(const Image& image, const Affine& toScreen, const Affine& objectToWorld, float alpha) {
    Color color = image.color();
    color.a *= alpha;
    const GameObject& object = image.gameObject();
    if (color.a <= 0) return;
    const Affine toWorld = toScreen * objectToWorld;
    const Rect local = object.LocalRect();
    const SpritePtr& sprite = image.sprite();
    if (!sprite) {
        auto at = Place(toWorld, local);
        if (!at) return;
        if (at->upright())
            ListFill(*at, color, &image, 0);
        else
            ListCopy(white_, nullptr, *at, color, &image, 0);
        return;
    }
    const Made texture = TextureFor(sprite->texture);
    if (!texture.texture) return;
    if (image.sliceBorder() <= 0) {
        ListSpritePart(sprite->texture, texture, sprite->region, toWorld, local, color, &image, 0);
        return;
    }
    // Nine pieces: corners at their designed size, edges stretched along their side, the middle both ways.
    const float border = std::min({image.sliceBorder(), local.w / 2, local.h / 2});
    const Rect r = sprite->region;
    const float inTexture = std::min({image.sliceBorder() * sprite->pixelsPerUnit, r.w / 2, r.h / 2});
    const float xs[] = {local.x, local.x + border, local.xMax() - border, local.xMax()};
    const float ys[] = {local.yMax(), local.yMax() - border, local.y + border, local.y};  // top down
    const float us[] = {r.x, r.x + inTexture, r.xMax() - inTexture, r.xMax()};
    const float vs[] = {r.y, r.y + inTexture, r.yMax() - inTexture, r.yMax()};
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column) {
            const Rect region{us[column], vs[row], us[column + 1] - us[column], vs[row + 1] - vs[row]};
            const Rect piece{xs[column], ys[row + 1], xs[column + 1] - xs[column], ys[row] - ys[row + 1]};
            ListSpritePart(sprite->texture, texture, region, toWorld, piece, color, &image, row * 3 + column);
        }
}

void Renderer::ListSpritePart(const std::shared_ptr<Texture>& picture, Made texture, Rect region,
                              const Affine& toScreen, Rect local, Color color, const void* owner, int piece) {
    auto at = Place(toScreen, local);
    if (!at) return;
    SDL_Rect source{static_cast<int>(std::lround(region.x)), static_cast<int>(std::lround(region.y)),
                    static_cast<int>(std::lround(region.w)), static_cast<int>(std::lround(region.h))};
    if (source.w <= 0 || source.h <= 0) return;
    if (at->upright()) {
        // Whole pixels from rounded edges, so that neighbouring pieces of a frame meet without a seam.
        const float left = std::round(at->x), top = std::round(at->y);
        const Placement snapped{left, top, std::round(at->x + at->w) - left, std::round(at->y + at->h) - top, 0, false};
        const int w = static_cast<int>(snapped.w), h = static_cast<int>(snapped.h);
        if (Prepared* prepared = PreparedFor(picture, source, w, h, color)) {
            ListCopy(prepared->made, nullptr, snapped, Color::White(), owner, piece);
            frame_.back().prepared = prepared;
        } else {
            ListCopy(texture, &source, snapped, color, owner, piece);
        }
        return;
    }
    ListCopy(texture, &source, *at, color, owner, piece);
}

void Renderer::ListText(const Text& text, const Canvas& canvas, const Affine& toScreen, const Affine& toWorld,
                        float alpha) {
    Color color = text.color();
    color.a *= alpha;
    float scale = canvas.ScaleFactor();  // zero while the window is minimised
    if (color.a <= 0 || text.text().empty() || scale <= 0) return;
    // Its size in a fit group follows the other members, wherever they are.
    if (text.bestFit() && text.fitGroup()) listAgain_ = true;
    const CachedText* cached = TextureFor(text, scale);
    if (!cached || !cached->made.texture) return;
    const GameObject& object = text.gameObject();
    Rect r = object.LocalRect();
    Vec2 size = cached->size;
    int column = AlignColumn(text.alignment()), row = AlignRow(text.alignment());
    float x = column == 0 ? r.x : column == 1 ? r.x + (r.w - size.x) / 2 : r.xMax() - size.x;
    float y = row == 0 ? r.yMax() - size.y : row == 1 ? r.y + (r.h - size.y) / 2 : r.y;
    if (auto at = Place(toScreen * toWorld, {x, y, size.x, size.y}))
        ListCopy(cached->made, nullptr, *at, color, &text, 0);
}

bool Renderer::Placement::upright() const { return !mirrored && std::abs(angle) < 0.01; }

std::optional<Renderer::Placement> Renderer::Place(const Affine& toScreen, Rect local) {
    // The quad's x axis and its downward axis on screen; the texture's rows run from the local top down.
    Vec2 across = toScreen.ApplyVector({1, 0});
    Vec2 down = toScreen.ApplyVector({0, -1});
    Vec2 centre = toScreen.Apply(local.Center());
    float w = std::hypot(across.x, across.y) * std::abs(local.w);
    float h = std::hypot(down.x, down.y) * std::abs(local.h);
    if (w < 0.01f || h < 0.01f) return std::nullopt;
    double angle = std::atan2(across.y, across.x) * kDegreesPerRadian;
    bool mirrored = across.x * down.y - across.y * down.x < 0;
    return Placement{centre.x - w / 2, centre.y - h / 2, w, h, angle, mirrored};
}

void Renderer::ListCopy(Made texture, const SDL_Rect* source, const Placement& at, Color color, const void* owner,
                        int piece) {
    DrawItem item{owner, piece, texture, source ? *source : SDL_Rect{}, source == nullptr, at,
                  {ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)}};
    if (at.upright()) {
        // Whole pixels keep a copy of the same size a plain copy, not a resampling.
        int w = source ? source->w : 0, h = source ? source->h : 0;
        if (!source) SDL_QueryTexture(texture.texture, nullptr, nullptr, &w, &h);
        if (std::abs(at.w - w) < 0.5f && std::abs(at.h - h) < 0.5f)
            item.at = {std::round(at.x), std::round(at.y), static_cast<float>(w), static_cast<float>(h), 0, false};
        else
            item.resampled = true;
    }
    item.bounds = BoundsOf(item.at.x, item.at.y, item.at.w, item.at.h, item.at.angle);
    frame_.push_back(item);
}

void Renderer::ListFill(const Placement& at, Color color, const void* owner, int piece) {
    DrawItem item{owner, piece, {}, {}, true, at, {ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)}};
    item.bounds = BoundsOf(at.x, at.y, at.w, at.h, 0);
    frame_.push_back(item);
}

Renderer::Made Renderer::MakeTexture(SDL_Surface* surface) {
    SDL_Texture* texture = CreateTexture(renderer_, surface);
    Made made{texture, texture ? ++lastContent_ : 0, {}};
    MarkOpaque(made, surface);
    return made;
}

size_t Renderer::PreparedKeyHash::operator()(const PreparedKey& k) const {
    size_t hash = std::hash<const void*>{}(k.texture);
    for (int v : {k.x, k.y, k.w, k.h, k.targetW, k.targetH}) hash = hash * 1000003u ^ std::hash<int>{}(v);
    return hash * 1000003u ^ k.tint;
}

Renderer::Prepared* Renderer::PreparedFor(const std::shared_ptr<Texture>& texture, const SDL_Rect& region, int w,
                                          int h, Color tint) {
    Uint8 r = ToByte(tint.r), g = ToByte(tint.g), b = ToByte(tint.b), a = ToByte(tint.a);
    bool tinted = (r & g & b & a) != 255;
    if ((w == region.w && h == region.h && !tinted) || w <= 0 || h <= 0) return nullptr;
    uint32_t packed = static_cast<uint32_t>(r) << 24 | g << 16 | b << 8 | a;
    Prepared& entry = prepared_[{texture.get(), region.x, region.y, region.w, region.h, w, h, packed}];
    bool askedBefore = entry.lastFrame != 0 && entry.lastFrame + 1 >= framesDrawn_;
    entry.lastFrame = framesDrawn_;
    if (entry.made.texture && entry.source.lock() == texture) return &entry;
    if (!askedBefore) {
        listAgain_ = true;
        return nullptr;
    }
    if (entry.made.texture) SDL_DestroyTexture(entry.made.texture);
    entry.source = texture;
    entry.made = {};
    SDL_Surface* copy = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!copy || SDL_SoftStretchLinear(texture->surface(), &region, copy, nullptr) != 0) {
        SDL_FreeSurface(copy);
        return nullptr;
    }
    if (tinted) {
        SDL_LockSurface(copy);
        for (int y = 0; y < h; ++y) {
            auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(copy->pixels) + y * copy->pitch);
            for (int x = 0; x < w; ++x) {
                Uint8 pr, pg, pb, pa;
                SDL_GetRGBA(row[x], copy->format, &pr, &pg, &pb, &pa);
                row[x] = SDL_MapRGBA(copy->format, pr * r / 255, pg * g / 255, pb * b / 255, pa * a / 255);
            }
        }
        SDL_UnlockSurface(copy);
    }
    entry.made = MakeTexture(copy);
    SDL_FreeSurface(copy);
    return entry.made.texture ? &entry : nullptr;
}

Renderer::Made Renderer::TextureFor(const std::shared_ptr<Texture>& texture) {
    if (!texture || !texture->surface()) return {};
    CachedTexture& entry = textures_[texture.get()];
    if (entry.made.texture && entry.source.lock() == texture) return entry.made;
    if (entry.made.texture) SDL_DestroyTexture(entry.made.texture);
    entry = keepsFrame_ ? MakeTextureHolding(texture) : CachedTexture{texture, MakeTexture(texture->surface())};
    return entry.made;
}

Renderer::CachedTexture Renderer::MakeTextureHolding(const std::shared_ptr<Texture>& picture) {
    SDL_Texture* texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                             picture->width(), picture->height());
    void* storage = nullptr;
    int pitch = 0;
    // A software renderer's streaming texture is locked in place: its storage is the texture's own pixels.
    if (!texture || SDL_LockTexture(texture, nullptr, &storage, &pitch) != 0 || !picture->LendPixels(storage, pitch)) {
        if (texture) SDL_DestroyTexture(texture);
        return {picture, MakeTexture(picture->surface())};
    }
    SDL_UnlockTexture(texture);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    Made made{texture, ++lastContent_, {}};
    MarkOpaque(made, picture->surface());
    return {picture, made, true};
}

TextRasterizer& Renderer::rasterizer() {
    // Fonts are looked up on the first text drawn: most frames of most tests draw none.
    if (!rasterizer_) {
        fonts_ = std::make_unique<Fonts>();
        rasterizer_ = std::make_unique<TextRasterizer>(*fonts_);
    }
    return *rasterizer_;
}

namespace {

Vec2 FitBounds(const Text& text) { return text.bestFit() || text.wrap() ? text.gameObject().RectSize() : Vec2{}; }
int WrapWidth(const Text& text, float scale) {
    return text.wrap() ? static_cast<int>(std::floor(text.gameObject().RectSize().x * scale)) : 0;
}

}  // namespace

int Renderer::FitPixelSize(const Text& text, float scale) {
    const int pixelSize = std::max(1, static_cast<int>(std::lround(text.fontSize() * scale)));
    if (!text.bestFit()) return pixelSize;
    return rasterizer().FitSize(text.text(), pixelSize, text.bold(), FitBounds(text) * scale, WrapWidth(text, scale));
}

int Renderer::GroupPixelSize(const TextFitGroup& group, float scale) {
    std::vector<std::tuple<const Text*, uint64_t, Vec2>> members;
    for (const Text* member : group.members()) members.emplace_back(member, member->revision(), FitBounds(*member));
    GroupFit& fit = groupFits_[&group];
    if (fit.owner.get() == &group && fit.scale == scale && fit.members == members) return fit.pixelSize;
    fit = GroupFit{&group, scale, members, 0};
    for (const auto& [member, revision, bounds] : members) {
        if (member->text().empty()) continue;
        const int size = FitPixelSize(*member, scale);
        fit.pixelSize = fit.pixelSize == 0 ? size : std::min(fit.pixelSize, size);
    }
    return fit.pixelSize;
}

const Renderer::CachedText* Renderer::TextureFor(const Text& text, float scale) {
    const Vec2 bounds = FitBounds(text);
    const TextFitGroup* group = text.bestFit() ? text.fitGroup() : nullptr;
    const int groupSize = group ? GroupPixelSize(*group, scale) : 0;
    CachedText& entry = texts_[&text];
    if (entry.owner.get() == &text && entry.revision == text.revision() && entry.scale == scale &&
        entry.bounds == bounds && entry.groupSize == groupSize)
        return &entry;
    if (entry.made.texture) SDL_DestroyTexture(entry.made.texture);
    entry = CachedText{&text, text.revision(), scale, bounds, groupSize, {}, 0, {}};
    entry.pixelSize = groupSize > 0 ? groupSize : FitPixelSize(text, scale);
    int column = AlignColumn(text.alignment());
    auto lines = column == 0 ? LineAlign::Left : column == 1 ? LineAlign::Center : LineAlign::Right;
    TextRasterizer::Raster raster =
        rasterizer().Rasterise(text.text(), entry.pixelSize, text.bold(), lines, WrapWidth(text, scale));
    if (raster.surface) {
        entry.made = MakeTexture(raster.surface.get());
        entry.size = {raster.width / scale, raster.height / scale};
    }
    return &entry;
}

Renderer::TextLayout Renderer::LayOutText(const Text& text, float scale) {
    const auto drawn = texts_.find(&text);
    const SDL_Texture* before = drawn == texts_.end() ? nullptr : drawn->second.made.texture;
    const CachedText* laidOut = TextureFor(text, scale);
    // Laid out at another scale than it is drawn at, it is drawn from a new texture: the last frame's item is gone.
    if (before && laidOut->made.texture != before) text.gameObject().MarkToList();
    return {laidOut->pixelSize, laidOut->size};
}

size_t Renderer::PreparedBytes(const PreparedKey& key) { return static_cast<size_t>(key.targetW) * key.targetH * 4; }

size_t Renderer::preparedCopyBytes() const {
    size_t bytes = 0;
    for (auto& [key, entry] : prepared_)
        if (entry.made.texture) bytes += PreparedBytes(key);
    return bytes;
}

void Renderer::DropDeadCacheEntries() {
    // A prepared copy not asked for in a while belongs to a size or tint that has passed.
    const uint64_t kKeepFrames = 600;
    std::erase_if(prepared_, [this, kKeepFrames](auto& item) {
        const Prepared& entry = item.second;
        // Asked for once and not yet made: kept for the next frame, which makes it if it asks again.
        const bool waiting = !entry.made.texture && entry.lastFrame + 1 >= framesDrawn_;
        const bool current = entry.made.texture && !entry.source.expired() && entry.lastFrame + kKeepFrames > framesDrawn_;
        if (waiting || current) return false;
        if (entry.made.texture) SDL_DestroyTexture(entry.made.texture);
        return true;
    });
    // Past a budget, the copies not drawn on this frame go too, the longest undrawn first: a long session opens
    // many screens at many sizes, and a copy is made again on the second frame that asks for it.
    size_t bytes = preparedCopyBytes();
    if (bytes > PREPARED_COPIES_BUDGET) {
        std::vector<std::pair<uint64_t, PreparedKey>> undrawn;
        for (auto& [key, entry] : prepared_)
            if (entry.made.texture && entry.lastFrame < framesDrawn_) undrawn.emplace_back(entry.lastFrame, key);
        std::sort(undrawn.begin(), undrawn.end(), [](auto& a, auto& b) { return a.first < b.first; });
        for (auto& [lastFrame, key] : undrawn) {
            if (bytes <= PREPARED_COPIES_BUDGET) break;
            auto it = prepared_.find(key);
            SDL_DestroyTexture(it->second.made.texture);
            prepared_.erase(it);
            bytes -= PreparedBytes(key);
        }
    }
    std::erase_if(textures_, [](auto& item) {
        if (!item.second.source.expired()) return false;
        SDL_DestroyTexture(item.second.made.texture);
        return true;
    });
    std::erase_if(groupFits_, [](auto& item) { return !item.second.owner; });
    std::erase_if(texts_, [](auto& item) {
        if (item.second.owner) return false;
        if (item.second.made.texture) SDL_DestroyTexture(item.second.made.texture);
        return true;
    });
}

std::unique_ptr<Texture> Renderer::CaptureFrame() {
    // A GPU window's back buffer is not kept after presenting, so its frame is always composed afresh; a
    // software surface holds the frame last drawn.
    Scene& scene = CurrentScene();
    const bool compose = !keepsFrame_ || NeedsDrawing(scene);
    if (compose) Compose(scene);
    Vec2 size = OutputSize();
    SDL_Surface* frame = SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(size.x), static_cast<int>(size.y), 32,
                                                        SDL_PIXELFORMAT_ARGB8888);
    if (frame && SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, frame->pixels, frame->pitch) != 0) {
        LogError(Format("renderer: cannot read the frame: {0}", SDL_GetError()));
        SDL_FreeSurface(frame);
        frame = nullptr;
    }
    if (compose && window_) Present();
    return frame ? std::make_unique<Texture>(frame) : nullptr;
}

bool Renderer::SaveScreenshot(const std::string& path) {
    std::unique_ptr<Texture> frame = CaptureFrame();
    if (!frame || IMG_SavePNG(frame->surface(), path.c_str()) != 0) {
        LogError(Format("renderer: cannot save the screenshot {0}: {1}", path, SDL_GetError()));
        return false;
    }
    return true;
}

Vec2 Renderer::OutputSize() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

void Renderer::SetTitle(const std::string& title) {
    if (window_) SDL_SetWindowTitle(window_, title.c_str());
}

void Renderer::SetIcon(const Texture& icon) {
    if (window_ && icon.surface()) SDL_SetWindowIcon(window_, icon.surface());
}

void Renderer::SetFullscreen(bool on) {
    if (!window_ || on == fullscreen()) return;
    // Taken first: not every video driver gives the window its frame back, and some report the full-screen size
    // as the window's own on the way out.
    const WindowFrame frame = normalFrame_;
    SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    if (!on && !(SDL_GetWindowFlags(window_) & SDL_WINDOW_MAXIMIZED)) {
        SDL_SetWindowSize(window_, frame.width, frame.height);
        SDL_SetWindowPosition(window_, frame.x, frame.y);
        normalFrame_ = frame;
    }
}

bool Renderer::fullscreen() const {
    return window_ && (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void Renderer::Minimise() {
    if (window_) SDL_MinimizeWindow(window_);
}

void Renderer::NoteNormalFrame() {
    if (!window_) return;
    if (SDL_GetWindowFlags(window_) & (SDL_WINDOW_MAXIMIZED | SDL_WINDOW_FULLSCREEN_DESKTOP | SDL_WINDOW_MINIMIZED))
        return;
    SDL_GetWindowPosition(window_, &normalFrame_.x, &normalFrame_.y);
    SDL_GetWindowSize(window_, &normalFrame_.width, &normalFrame_.height);
}

std::optional<WindowPlacement> Renderer::windowPlacement() const {
    if (!window_) return std::nullopt;
    const Uint32 flags = SDL_GetWindowFlags(window_);
    return WindowPlacement{normalFrame_, (flags & SDL_WINDOW_MAXIMIZED) != 0,
                           (flags & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0};
}

WindowFrame Renderer::UsableArea(int display) const {
    SDL_Rect bounds{0, 0, MAX_WINDOW_SIDE, MAX_WINDOW_SIDE};
    SDL_GetDisplayUsableBounds(display, &bounds);
    int top = 0, left = 0, bottom = 0, right = 0;
    // Known only once the window manager has framed the window; until then the frame alone is kept inside.
    if (window_ && SDL_GetWindowBordersSize(window_, &top, &left, &bottom, &right) != 0) top = left = bottom = right = 0;
    return {bounds.x + left, bounds.y + top, bounds.w - left - right, bounds.h - top - bottom};
}

void Renderer::PlaceWindow(const WindowPlacement& placement) {
    if (!window_) return;
    WindowFrame frame = placement.frame;
    const SDL_Point centre{frame.x + frame.width / 2, frame.y + frame.height / 2};
    std::optional<int> display;
    for (int i = 0; i < SDL_GetNumVideoDisplays() && !display; ++i) {
        SDL_Rect bounds;
        if (SDL_GetDisplayUsableBounds(i, &bounds) == 0 && SDL_PointInRect(&centre, &bounds)) display = i;
    }
    // A display that has gone since: the frame comes back in the middle of the first one.
    const WindowFrame area = UsableArea(display.value_or(0));
    if (!display) {
        frame.x = area.x + (area.width - frame.width) / 2;
        frame.y = area.y + (area.height - frame.height) / 2;
    }
    frame = KeptInside(frame, area, MIN_WINDOW_SIDE);
    SDL_SetWindowFullscreen(window_, 0);
    SDL_RestoreWindow(window_);
    SDL_SetWindowSize(window_, frame.width, frame.height);
    SDL_SetWindowPosition(window_, frame.x, frame.y);
    normalFrame_ = frame;
    if (placement.maximised) SDL_MaximizeWindow(window_);
    if (placement.fullScreen) SetFullscreen(true);
    mustRepaint_ = true;
}

Vec2 Renderer::ShownSize() const {
    if (window_) {
        const Uint32 flags = SDL_GetWindowFlags(window_);
        const int display = std::max(0, SDL_GetWindowDisplayIndex(window_));
        SDL_Rect bounds;
        if ((flags & SDL_WINDOW_FULLSCREEN_DESKTOP) && SDL_GetDisplayBounds(display, &bounds) == 0)
            return {static_cast<float>(bounds.w), static_cast<float>(bounds.h)};
        if ((flags & SDL_WINDOW_MAXIMIZED) && SDL_GetDisplayUsableBounds(display, &bounds) == 0)
            return {static_cast<float>(bounds.w), static_cast<float>(bounds.h)};
    }
    return OutputSize();
}

void Renderer::TakeShape(bool landscape) {
    const Vec2 size = ShownSize();
    if ((size.x > size.y) == landscape) return;
    if (!window_) {
        const WindowFrame all{0, 0, MAX_WINDOW_SIDE, MAX_WINDOW_SIDE};
        const WindowFrame turned =
            TurnedFrame({0, 0, static_cast<int>(size.x), static_cast<int>(size.y)}, landscape, all, MIN_WINDOW_SIDE);
        Resize(turned.width, turned.height);
        return;
    }
    // Full screen and maximised take the display's shape; the window's own frame is what turns. Taken before
    // leaving them: not every video driver gives the window its frame back.
    const WindowFrame normal = normalFrame_;
    SDL_SetWindowFullscreen(window_, 0);
    SDL_RestoreWindow(window_);
    const int display = std::max(0, SDL_GetWindowDisplayIndex(window_));
    const bool hasShape = (normal.width > normal.height) == landscape;
    const WindowFrame frame = hasShape ? KeptInside(normal, UsableArea(display), MIN_WINDOW_SIDE)
                                       : TurnedFrame(normal, landscape, UsableArea(display), MIN_WINDOW_SIDE);
    SDL_SetWindowSize(window_, frame.width, frame.height);
    SDL_SetWindowPosition(window_, frame.x, frame.y);
    normalFrame_ = frame;
    mustRepaint_ = true;
}

}  // namespace platform
