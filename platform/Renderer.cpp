#include "platform/Renderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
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

// OpenGL through Mesa's software rasterisers (what SDL picks under Xvfb) is slower than SDL's own software
// renderer; only a renderer backed by a real GPU is worth taking.
bool HasHardwareRenderer() {
    // The headless video drivers have no GPU to find (and probing loads and leaks Mesa's libraries).
    std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if (driver == "dummy" || driver == "offscreen") return false;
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

SDL_Texture* MakeTexture(SDL_Renderer* renderer, SDL_Surface* surface) {
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
    if (!texture) {
        LogError(Format("renderer: cannot make a texture: {0}", SDL_GetError()));
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    return texture;
}

// The one white pixel that plain rectangles are stretched from.
SDL_Texture* MakeWhitePixel(SDL_Renderer* renderer) {
    SDL_Surface* pixel = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(pixel, nullptr, SDL_MapRGBA(pixel->format, 255, 255, 255, 255));
    SDL_Texture* white = MakeTexture(renderer, pixel);
    SDL_FreeSurface(pixel);
    return white;
}

}  // namespace

Renderer::Renderer(const Runtime::Options& options) {
    try {
        if (!options.headless && options.openWindow) {
            if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
                throw std::runtime_error(Format("cannot start video: {0}", SDL_GetError()));
            videoStarted_ = true;
            bool gpu = SDL_GetHint(SDL_HINT_RENDER_DRIVER) != nullptr || HasHardwareRenderer();
            window_ = SDL_CreateWindow(options.appName.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                       options.width, options.height, SDL_WINDOW_RESIZABLE);
            if (!window_) throw std::runtime_error(Format("cannot open a window: {0}", SDL_GetError()));
            SDL_SetWindowMinimumSize(window_, MIN_WINDOW_SIDE, MIN_WINDOW_SIDE);
            if (gpu) renderer_ = SDL_CreateRenderer(window_, -1, 0);
            if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
            SDL_AddEventWatch(WatchEvents, this);
            if (!renderer_) throw std::runtime_error(Format("cannot make a renderer: {0}", SDL_GetError()));
            SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
            white_ = MakeWhitePixel(renderer_);
        } else {
            MakeOffscreen(options.width, options.height);
        }
        SDL_RendererInfo info;
        SDL_GetRendererInfo(renderer_, &info);
        LogInfo(Format("renderer: {0} {1}x{2}", info.name, options.width, options.height));
    } catch (...) {
        Release();
        throw;
    }
}

Renderer::~Renderer() { Release(); }

void Renderer::MakeOffscreen(int width, int height) {
    offscreen_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!offscreen_) throw std::runtime_error(Format("cannot make a drawing surface: {0}", SDL_GetError()));
    renderer_ = SDL_CreateSoftwareRenderer(offscreen_);
    if (!renderer_) throw std::runtime_error(Format("cannot make a renderer: {0}", SDL_GetError()));
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    white_ = MakeWhitePixel(renderer_);
}

void Renderer::Resize(int width, int height) {
    mustRepaint_ = true;
    width = std::max(width, MIN_WINDOW_SIDE);
    height = std::max(height, MIN_WINDOW_SIDE);
    if (window_) {
        SDL_SetWindowSize(window_, width, height);
        return;
    }
    // A software renderer draws into its surface for good: a new size takes a new surface and renderer.
    ReleaseTextures();
    SDL_DestroyRenderer(renderer_);
    renderer_ = nullptr;
    SDL_FreeSurface(offscreen_);
    offscreen_ = nullptr;
    MakeOffscreen(width, height);
}

void Renderer::ReleaseTextures() {
    for (auto& [key, entry] : textures_) SDL_DestroyTexture(entry.texture);
    textures_.clear();
    for (auto& [key, entry] : prepared_)
        if (entry.texture) SDL_DestroyTexture(entry.texture);
    prepared_.clear();
    for (auto& [key, entry] : texts_)
        if (entry.texture) SDL_DestroyTexture(entry.texture);
    texts_.clear();
    groupFits_.clear();
    if (white_) SDL_DestroyTexture(white_);
    white_ = nullptr;
}

void Renderer::Release() {
    ReleaseTextures();
    rasterizer_.reset();
    fonts_.reset();
    if (window_) SDL_DelEventWatch(WatchEvents, this);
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
            case SDL_WINDOWEVENT_EXPOSED:
            case SDL_WINDOWEVENT_SIZE_CHANGED:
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
    Compose(scene);
    SDL_RenderPresent(renderer_);
    // The moment a player first sees something: start-up is measured to this line.
    if (!presentedOnce_) LogInfo("renderer: first frame drawn");
    presentedOnce_ = true;
}

void Renderer::Compose(const Scene& scene) {
    mustRepaint_ = false;
    drawnVersion_ = scene.version();
    ++framesDrawn_;
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    std::vector<const Canvas*> canvases;
    for (GameObject* object : scene.ActiveObjects())
        if (auto* canvas = object->GetComponent<Canvas>(); canvas && canvas->enabled()) canvases.push_back(canvas);
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder() < b->sortingOrder(); });
    for (const Canvas* canvas : canvases) DrawCanvas(*canvas);
    DropDeadCacheEntries();
}

void Renderer::DrawCanvas(const Canvas& canvas) {
    float alpha = 1;
    for (const GameObject* o = canvas.gameObject().parent(); o; o = o->parent())
        if (auto* group = o->GetComponent<CanvasGroup>(); group && group->enabled()) alpha *= group->alpha();
    DrawTree(canvas.gameObject(), canvas, canvas.WorldToScreenMatrix(), alpha);
}

void Renderer::DrawTree(const GameObject& object, const Canvas& canvas, const Affine& toScreen, float alpha) {
    if (!object.activeSelf() || object.isDestroyed()) return;
    // A nested canvas draws its subtree in its own sorting order.
    if (&object != &canvas.gameObject())
        if (auto* nested = object.GetComponent<Canvas>(); nested && nested->enabled()) return;
    if (auto* group = object.GetComponent<CanvasGroup>(); group && group->enabled()) alpha *= group->alpha();
    if (alpha <= 0) return;
    for (auto& component : object.components()) {
        if (!component->enabled()) continue;
        if (auto* image = dynamic_cast<const Image*>(component.get()))
            DrawImage(*image, toScreen, alpha);
        else if (auto* text = dynamic_cast<const Text*>(component.get()))
            DrawText(*text, canvas, toScreen, alpha);
    }
    for (auto& child : object.children()) DrawTree(*child, canvas, toScreen, alpha);
}

void Renderer::DrawImage(const Image& image, const Affine& toScreen, float alpha) {
    Color color = image.color();
    color.a *= alpha;
    const GameObject& object = image.gameObject();
    if (color.a <= 0) return;
    const Affine toWorld = toScreen * object.LocalToWorld();
    const Rect local = object.LocalRect();
    const SpritePtr& sprite = image.sprite();
    if (!sprite) {
        auto at = Place(toWorld, local);
        if (!at) return;
        if (at->upright()) {
            SDL_SetRenderDrawColor(renderer_, ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a));
            SDL_FRect area{at->x, at->y, at->w, at->h};
            SDL_RenderFillRectF(renderer_, &area);
        } else {
            Copy(white_, nullptr, *at, color);
        }
        return;
    }
    SDL_Texture* texture = TextureFor(sprite->texture);
    if (!texture) return;
    if (image.sliceBorder() <= 0) {
        DrawSpritePart(sprite->texture, texture, sprite->region, toWorld, local, color);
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
            DrawSpritePart(sprite->texture, texture, region, toWorld, piece, color);
        }
}

void Renderer::DrawSpritePart(const std::shared_ptr<Texture>& picture, SDL_Texture* texture, Rect region,
                              const Affine& toScreen, Rect local, Color color) {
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
        if (SDL_Texture* prepared = PreparedFor(picture, source, w, h, color))
            Copy(prepared, nullptr, snapped, Color::White());
        else
            Copy(texture, &source, snapped, color);
        return;
    }
    Copy(texture, &source, *at, color);
}

void Renderer::DrawText(const Text& text, const Canvas& canvas, const Affine& toScreen, float alpha) {
    Color color = text.color();
    color.a *= alpha;
    float scale = canvas.ScaleFactor();  // zero while the window is minimised
    if (color.a <= 0 || text.text().empty() || scale <= 0) return;
    const CachedText* cached = TextureFor(text, scale);
    if (!cached || !cached->texture) return;
    const GameObject& object = text.gameObject();
    Rect r = object.LocalRect();
    Vec2 size = cached->size;
    int column = AlignColumn(text.alignment()), row = AlignRow(text.alignment());
    float x = column == 0 ? r.x : column == 1 ? r.x + (r.w - size.x) / 2 : r.xMax() - size.x;
    float y = row == 0 ? r.yMax() - size.y : row == 1 ? r.y + (r.h - size.y) / 2 : r.y;
    if (auto at = Place(toScreen * object.LocalToWorld(), {x, y, size.x, size.y}))
        Copy(cached->texture, nullptr, *at, color);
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

void Renderer::Copy(SDL_Texture* texture, const SDL_Rect* source, const Placement& at, Color color) {
    SDL_SetTextureColorMod(texture, ToByte(color.r), ToByte(color.g), ToByte(color.b));
    SDL_SetTextureAlphaMod(texture, ToByte(color.a));
    SDL_FRect target{at.x, at.y, at.w, at.h};
    if (!at.upright()) {
        SDL_RenderCopyExF(renderer_, texture, source, &target, at.angle, nullptr,
                          at.mirrored ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE);
        return;
    }
    // Whole pixels keep a copy of the same size a plain copy, not a resampling.
    int w = source ? source->w : 0, h = source ? source->h : 0;
    if (!source) SDL_QueryTexture(texture, nullptr, nullptr, &w, &h);
    if (std::abs(at.w - w) < 0.5f && std::abs(at.h - h) < 0.5f)
        target = {std::round(at.x), std::round(at.y), static_cast<float>(w), static_cast<float>(h)};
    SDL_RenderCopyF(renderer_, texture, source, &target);
}

size_t Renderer::PreparedKeyHash::operator()(const PreparedKey& k) const {
    size_t hash = std::hash<const void*>{}(k.texture);
    for (int v : {k.x, k.y, k.w, k.h, k.targetW, k.targetH}) hash = hash * 1000003u ^ std::hash<int>{}(v);
    return hash * 1000003u ^ k.tint;
}

SDL_Texture* Renderer::PreparedFor(const std::shared_ptr<Texture>& texture, const SDL_Rect& region, int w, int h,
                                   Color tint) {
    Uint8 r = ToByte(tint.r), g = ToByte(tint.g), b = ToByte(tint.b), a = ToByte(tint.a);
    bool tinted = (r & g & b & a) != 255;
    if ((w == region.w && h == region.h && !tinted) || w <= 0 || h <= 0) return nullptr;
    uint32_t packed = static_cast<uint32_t>(r) << 24 | g << 16 | b << 8 | a;
    Prepared& entry = prepared_[{texture.get(), region.x, region.y, region.w, region.h, w, h, packed}];
    bool askedBefore = entry.lastFrame != 0 && entry.lastFrame + 1 >= framesDrawn_;
    entry.lastFrame = framesDrawn_;
    if (entry.texture && entry.source.lock() == texture) return entry.texture;
    if (!askedBefore) return nullptr;
    if (entry.texture) SDL_DestroyTexture(entry.texture);
    entry.source = texture;
    entry.texture = nullptr;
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
    entry.texture = MakeTexture(renderer_, copy);
    SDL_FreeSurface(copy);
    return entry.texture;
}

SDL_Texture* Renderer::TextureFor(const std::shared_ptr<Texture>& texture) {
    if (!texture || !texture->surface()) return nullptr;
    CachedTexture& entry = textures_[texture.get()];
    if (entry.texture && entry.source.lock() == texture) return entry.texture;
    if (entry.texture) SDL_DestroyTexture(entry.texture);
    entry.source = texture;
    entry.texture = MakeTexture(renderer_, texture->surface());
    return entry.texture;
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
    if (entry.texture) SDL_DestroyTexture(entry.texture);
    entry = CachedText{&text, text.revision(), scale, bounds, groupSize, nullptr, 0, {}};
    entry.pixelSize = groupSize > 0 ? groupSize : FitPixelSize(text, scale);
    int column = AlignColumn(text.alignment());
    auto lines = column == 0 ? LineAlign::Left : column == 1 ? LineAlign::Center : LineAlign::Right;
    TextRasterizer::Raster raster =
        rasterizer().Rasterise(text.text(), entry.pixelSize, text.bold(), lines, WrapWidth(text, scale));
    if (raster.surface) {
        entry.texture = MakeTexture(renderer_, raster.surface.get());
        entry.size = {raster.width / scale, raster.height / scale};
    }
    return &entry;
}

Renderer::TextLayout Renderer::LayOutText(const Text& text, float scale) {
    const CachedText* laidOut = TextureFor(text, scale);
    return {laidOut->pixelSize, laidOut->size};
}

void Renderer::DropDeadCacheEntries() {
    // A prepared copy not asked for in a while belongs to a size or tint that has passed.
    const uint64_t kKeepFrames = 600;
    std::erase_if(prepared_, [this, kKeepFrames](auto& item) {
        if (!item.second.source.expired() && item.second.lastFrame + kKeepFrames > framesDrawn_) return false;
        if (item.second.texture) SDL_DestroyTexture(item.second.texture);
        return true;
    });
    std::erase_if(textures_, [](auto& item) {
        if (!item.second.source.expired()) return false;
        SDL_DestroyTexture(item.second.texture);
        return true;
    });
    std::erase_if(groupFits_, [](auto& item) { return !item.second.owner; });
    std::erase_if(texts_, [](auto& item) {
        if (item.second.owner) return false;
        if (item.second.texture) SDL_DestroyTexture(item.second.texture);
        return true;
    });
}

std::unique_ptr<Texture> Renderer::CaptureFrame() {
    // A window's back buffer is not kept after presenting, so a window frame is always composed afresh.
    Scene& scene = CurrentScene();
    if (window_ || NeedsDrawing(scene)) Compose(scene);
    Vec2 size = OutputSize();
    SDL_Surface* frame = SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(size.x), static_cast<int>(size.y), 32,
                                                        SDL_PIXELFORMAT_ARGB8888);
    if (frame && SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, frame->pixels, frame->pitch) != 0) {
        LogError(Format("renderer: cannot read the frame: {0}", SDL_GetError()));
        SDL_FreeSurface(frame);
        frame = nullptr;
    }
    if (window_) SDL_RenderPresent(renderer_);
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
    if (window_) SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

bool Renderer::fullscreen() const {
    return window_ && (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void Renderer::Minimise() {
    if (window_) SDL_MinimizeWindow(window_);
}

}  // namespace platform
