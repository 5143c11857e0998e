#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "platform/Math.h"
#include "platform/Object.h"
#include "platform/Runtime.h"
#include "platform/Sprite.h"
#include "platform/WindowPlacement.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Rect;
union SDL_Event;

namespace platform {

class Canvas;
class Fonts;
class GameObject;
class Image;
class Text;
class TextFitGroup;
class TextRasterizer;

// Draws the scene into a resizable window, or, headless, into an offscreen software surface of the
// options' size; the drawing code is the same for both. Pictures and text lines become textures once
// and are drawn as textures. A frame is first listed (what is drawn where), then painted: a software
// renderer keeps its last frame and repaints only where the list changed; a GPU renderer paints it all.
class Renderer {
public:
    // The smallest window side: the card art stays readable (a portrait column about 32 pixels wide) and a
    // column of cards has room.
    static constexpr int MIN_WINDOW_SIDE = 360;
    static constexpr int MAX_WINDOW_SIDE = 16384;

    // The program started with this one argument only probes whether the display has a GPU renderer: see
    // RunProbe.
    static constexpr const char* PROBE_ARGUMENT = "--probe-renderer";
    // The probe's whole run in its own process: 0 when an accelerated renderer runs on a real GPU, 1 otherwise.
    static int RunProbe();
    // Whether SDL's video driver of this name draws nowhere (the headless and test drivers).
    static bool IsWindowless(std::string_view videoDriver);

    explicit Renderer(const Runtime::Options& options);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Draws when the scene changed since the last frame drawn, or the window must be repainted.
    // True when it drew.
    bool DrawIfChanged(Scene& scene);
    void Draw(Scene& scene);
    uint64_t framesDrawn() const { return framesDrawn_; }
    // The next frame lists the scene afresh and repaints the whole surface, changed or not.
    void RepaintAll() { mustRepaint_ = true; }
    // Where the last frame drawn painted, in pixels from the top left: the whole surface, or the places
    // that changed since the frame before (none when nothing did).
    const std::vector<Rect>& repaintedLastFrame() const { return repainted_; }

    // Resized or tinted copies of pictures that are kept beyond the frames that draw them, up to this many bytes.
    static constexpr size_t PREPARED_COPIES_BUDGET = 16 << 20;
    size_t preparedCopyBytes() const;

    // The current frame (drawn first if the scene changed since).
    std::unique_ptr<Texture> CaptureFrame();
    // Writes the current frame as PNG; false, with a logged error, when it cannot.
    bool SaveScreenshot(const std::string& path);

    // Size of the drawing surface in pixels.
    Vec2 OutputSize() const;
    bool hasWindow() const { return window_ != nullptr; }
    SDL_Window* window() const { return window_; }
    // Window helpers; they do nothing offscreen.
    void SetTitle(const std::string& title);
    void SetIcon(const Texture& icon);
    void SetFullscreen(bool on);
    bool fullscreen() const;
    void Minimise();
    // Where the window lies on the desktop; none offscreen.
    std::optional<WindowPlacement> windowPlacement() const;
    // Puts the window there: on the display that holds the frame's centre (else the first), inside its usable
    // area. Offscreen it does nothing.
    void PlaceWindow(const WindowPlacement& placement);
    // Gives the window, or the offscreen surface, the shape of that orientation when it has the other: 16:9 or
    // 9:16 with the same long side (the window leaves full screen or maximised for it and stays on its display).
    void TakeShape(bool landscape);
    // How a text is drawn on a canvas of that scale: its size in pixels after best fit, and its block
    // (lines wrapped) in reference pixels.
    struct TextLayout {
        int pixelSize = 0;
        Vec2 size;
    };
    TextLayout LayOutText(const Text& text, float scale);

    // The window or the offscreen surface takes the new size (never below the minimum side), as when the
    // player resizes the window.
    void Resize(int width, int height);

private:
    // A texture the renderer made, and a number for its pixels: a new texture is a new number even when
    // it takes the address of one destroyed.
    // A rectangle of whole pixels.
    struct Box {
        int x = 0, y = 0, w = 0, h = 0;
    };
    struct Made {
        SDL_Texture* texture = nullptr;
        uint64_t content = 0;
        // Where every pixel of it is opaque, in its own pixels (a card face inside its soft, rounded edge);
        // empty when nowhere.
        Box opaque;
    };
    struct CachedTexture {
        std::weak_ptr<Texture> source;
        Made made;
        bool holdsPixels = false;  // the picture lent its pixels to the texture
    };
    struct PreparedKey {
        const Texture* texture;
        int x, y, w, h, targetW, targetH;
        uint32_t tint;  // RGBA bytes
        friend bool operator==(const PreparedKey&, const PreparedKey&) = default;
    };
    struct PreparedKeyHash {
        size_t operator()(const PreparedKey& k) const;
    };
    struct Prepared {
        std::weak_ptr<Texture> source;
        Made made;
        uint64_t lastFrame = 0;  // the frame that last asked for it
    };
    struct CachedText {
        Weak<const Text> owner;
        uint64_t revision = 0;
        float scale = 0;
        Vec2 bounds;
        int groupSize = 0;  // the pixel size its fit group gave, 0 outside a group
        Made made;
        int pixelSize = 0;
        Vec2 size;  // reference pixels
    };
    // The size a fit group last gave its members, and what it was worked out from.
    struct GroupFit {
        Weak<const TextFitGroup> owner;
        float scale = 0;
        std::vector<std::tuple<const Text*, uint64_t, Vec2>> members;  // text, revision, rectangle
        int pixelSize = 0;
    };
    static int WatchEvents(void* self, SDL_Event* event);
    bool NeedsDrawing(const Scene& scene) const;
    // Where a quad of local space lands on screen: SDL's rectangle, turned about its centre.
    struct Placement {
        float x, y, w, h;
        double angle;
        bool mirrored;
        bool upright() const;
        friend bool operator==(const Placement&, const Placement&) = default;
    };
    // One thing a frame draws, where it lands and the pixels it may touch.
    struct DrawItem;
    // Lists the frame, then paints it (whole, or where it changed) without presenting it.
    void Compose(const Scene& scene);
    void ListCanvas(const Canvas& canvas);
    // `toWorld` is the object's LocalToWorld, built on the way down the tree as LocalToWorld builds it.
    // A subtree not marked since the frame before, and placed as it was then, takes that frame's items again.
    void ListTree(const GameObject& object, const Canvas& canvas, const Affine& toScreen, const Affine& toWorld,
                  float alpha);
    void ListAsBefore(const GameObject& object);
    void ListImage(const Image& image, const Affine& toScreen, const Affine& toWorld, float alpha);
    // One region of a sprite's texture over a local rectangle.
    void ListSpritePart(const std::shared_ptr<Texture>& picture, Made texture, Rect region, const Affine& toScreen,
                        Rect local, Color color, const void* owner, int piece);
    void ListText(const Text& text, const Canvas& canvas, const Affine& toScreen, const Affine& toWorld, float alpha);
    static std::optional<Placement> Place(const Affine& toScreen, Rect local);
    void ListCopy(Made texture, const SDL_Rect* source, const Placement& at, Color color, const void* owner, int piece);
    void ListFill(const Placement& at, Color color, const void* owner, int piece);
    // The places where `frame_` differs from the frame before: what appeared, went, changed or moved in the
    // drawing order.
    std::vector<SDL_Rect> ChangedArea(const std::vector<DrawItem>& before) const;
    void PaintWhole();
    // Paints the frame's items over the areas only, each cleared first. What an opaque item above hides is not
    // painted: an item hidden in an area is left out, and one hidden but for strips is painted in the strips.
    void PaintAreas(const std::vector<SDL_Rect>& areas);
    // Where the item covers what lies beneath with opaque pixels of its own, on screen; false when nowhere.
    static bool OpaqueOnScreen(const DrawItem& item, SDL_Rect& out);
    void PaintItem(const DrawItem& item);
    void Present();
    Made MakeTexture(SDL_Surface* surface);
    static Box OpaquePart(const SDL_Surface* pixels);
    // Records where the texture made of these pixels is opaque.
    static void MarkOpaque(Made& made, const SDL_Surface* pixels);
    // A software texture of the picture that holds the picture's own pixels from then on, or, where it
    // cannot, a copy.
    CachedTexture MakeTextureHolding(const std::shared_ptr<Texture>& picture);
    Made TextureFor(const std::shared_ptr<Texture>& texture);
    // A copy of a sprite's region resized to the pixels it covers and tinted, made when the same size and
    // tint are asked for again in the same or the next frame (not for every step of an animation): a plain
    // 1:1 copy is several times cheaper in software than resampling and modulating on every frame. Null while
    // none is made.
    Prepared* PreparedFor(const std::shared_ptr<Texture>& texture, const SDL_Rect& region, int w, int h, Color tint);
    const CachedText* TextureFor(const Text& text, float scale);
    // The largest size up to the text's own at which it fits its rectangle (its own size without best fit).
    int FitPixelSize(const Text& text, float scale);
    int GroupPixelSize(const TextFitGroup& group, float scale);
    TextRasterizer& rasterizer();
    static constexpr uint64_t kFramesBetweenSweeps = 16;
    uint64_t sweptStructure_ = 0;
    void DropDeadCacheEntries();
    static size_t PreparedBytes(const PreparedKey& key);
    // The textures made by the current renderer, which die with it.
    void ReleaseTextures();
    // A software renderer drawing offscreen into a frame of that size.
    void MakeOffscreen(int width, int height);
    // The offscreen frame takes that size; what it showed is lost.
    void SetOffscreenSize(int width, int height);
    void Release();
    // The size the window shows, or will show once it appears: a full-screen or maximised one its display's.
    Vec2 ShownSize() const;
    // The usable part of the window's display, less its decorations.
    WindowFrame UsableArea(int display) const;
    // Records the window's frame while it is neither maximised nor full screen.
    void NoteNormalFrame();

    SDL_Window* window_ = nullptr;
    SDL_Surface* offscreen_ = nullptr;
    SDL_Texture* offscreenFrame_ = nullptr;  // where the offscreen renderer draws
    SDL_Renderer* renderer_ = nullptr;
    Made white_;
    uint64_t lastContent_ = 0;
    std::unique_ptr<Fonts> fonts_;
    std::unique_ptr<TextRasterizer> rasterizer_;
    std::unordered_map<const Texture*, CachedTexture> textures_;
    std::unordered_map<PreparedKey, Prepared, PreparedKeyHash> prepared_;
    std::unordered_map<const Text*, CachedText> texts_;
    std::unordered_map<const TextFitGroup*, GroupFit> groupFits_;
    uint64_t drawnVersion_ = 0;
    // The enabled canvases in drawing order, found again when the scene's structure changed.
    std::vector<const Canvas*> canvases_;
    uint64_t canvasesOf_ = 0;
    uint64_t framesDrawn_ = 0;
    // A software renderer draws into a surface that keeps its frame: it repaints only what changed.
    bool keepsFrame_ = false;
    std::vector<DrawItem> frame_;   // the last frame listed
    std::vector<DrawItem> before_;  // the one before it, while listing
    // Numbers of listings, unique over every renderer: an object's items are taken again only from the listing
    // just before (none after a repaint of everything).
    uint64_t listing_ = 0, previousListing_ = 0;
    // The object being listed draws something that must be listed again on the next frame: a prepared copy
    // waits for its second ask, or a text's size depends on other texts.
    bool listAgain_ = false;
    std::vector<Rect> repainted_;
    bool repaintedWhole_ = true;
    std::vector<SDL_Rect> presentAreas_;  // where a partly repainted window must be brought up to date
    bool presentedOnce_ = false;
    std::atomic<bool> mustRepaint_{true};
    bool videoStarted_ = false;
    // Shown when the first frame is presented, so that the program can place it first.
    bool windowShown_ = false;
    WindowFrame normalFrame_;
};

}  // namespace platform
