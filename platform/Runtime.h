#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>

#include "platform/Clock.h"
#include "platform/Math.h"
#include "platform/Routine.h"
#include "platform/Scene.h"
#include "platform/Singletons.h"

namespace platform {

class TweenManager;
class Input;
class Renderer;
class PreferenceStore;
class Resources;
class Audio;
class WebClient;
class Device;
class Folders;
class UrlOpener;
class BackgroundWork;
enum class ScreenOrientation;

// What the program runs as: a desktop player (no ads), a development build (developer panels), or a
// simulated Android device (the mobile code paths: ads, native sound players, the Android bridge).
enum class EnginePlatform { Desktop, Development, Android };

// Owns everything the engine would own. Exactly one runtime is current at a time.
class Runtime {
public:
    struct Options {
        std::string appName = "spider";
        bool headless = true;       // no window; fixed frame time
        bool openWindow = false;    // a real SDL window (ignored when headless)
        bool audio = false;         // try to open an audio device
        int width = 720, height = 1280;  // window or offscreen surface, pixels
        // The player chose that size (--size): its shape is the orientation the game starts in.
        bool sizeChosen = false;
        int fixedFps = 60;          // 0: real time (window mode)
        std::optional<uint64_t> seed;
        std::string dataDir;        // empty: $XDG_DATA_HOME/<appName>
        std::string assetsDir;      // empty: next to the executable or $SPIDER_ASSETS
        bool render = true;         // headless: keep an offscreen surface for screenshots
        EnginePlatform platform = EnginePlatform::Desktop;
        // SIGINT and SIGTERM end the program as closing its window does (the program's own runtime only:
        // a test's runtime leaves the process's signals alone).
        bool quitOnSignals = false;
        // Where the simulated phone's outside services answer; an empty address is a service out of reach.
        struct ServiceAddresses {
            std::string remoteConfig;  // the hosted remote-configuration service
            std::string assetHost;     // the maker's asset host (CDN)
            std::string adServer;      // the ad networks and the consent service
            std::string analytics = {};  // where the analytics clients post their events
        };
        ServiceAddresses services;
        std::string deviceFile;  // the simulated phone's facts (JSON); empty: an ordinary phone
        bool devToolkit = false;  // the ad SDK's developer panel is open at start
        bool frameRate = false;   // the developers' frame-rate overlay is shown
    };

    // Throws std::runtime_error with a one-line reason when a folder or device cannot be set up.
    explicit Runtime(Options options);
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    static Runtime& Current();
    static Runtime* CurrentOrNull();

    const Options& options() const { return options_; }
    Clock& clock() { return clock_; }
    Scheduler& routines() { return scheduler_; }
    Scene& scene() { return scene_; }
    Singletons& singletons() { return singletons_; }
    std::mt19937_64& random() { return random_; }
    TweenManager& tweens() { return *tweens_; }
    Input& input() { return *input_; }
    Renderer* renderer() { return renderer_.get(); }  // null when nothing is drawn
    PreferenceStore& prefs() { return *prefs_; }
    Resources& resources() { return *resources_; }
    Audio& audio() { return *audio_; }
    WebClient& web() { return *web_; }
    Device& device() { return *device_; }
    Folders& folders() { return *folders_; }
    UrlOpener& urlOpener() { return *urlOpener_; }
    // File work off the main thread (analytics, notifications).
    BackgroundWork& backgroundWork() { return *backgroundWork_; }

    // One frame: clock, input, fixed steps, updates, routines, tweens, late updates, drawing, end of
    // frame, removal of destroyed objects. `measured` is the wall time since the last frame began, `slept` the
    // part of it that the loop slept on purpose.
    void Step(Ticks measured = 0, Ticks slept = 0);
    void StepFrames(int frames);
    void StepSeconds(double seconds);
    // The window loop: runs until quit; while nothing moves it sleeps until input arrives or the next wake
    // is due.
    void RunLoop();
    // Ends the program after this frame. Leaving saves what going to the background saves, then flushes,
    // even when the app is in the background already, so that what happened there since is kept too.
    void Quit();
    // Quits when SIGINT or SIGTERM arrived; each frame asks, since a signal handler only sets a flag.
    void TakeQuitSignal();
    // Readable once a quit signal has come, for a wait that must end with it; -1 when the runtime leaves the
    // signals alone.
    int quitSignalFd() const;
    bool quitRequested() const { return quitRequested_; }
    bool isQuitting() const { return quitting_; }

    // The app going to the background (focus lost, minimised) and back; flushes the preference store.
    void EnterBackground();
    void EnterForeground();
    bool inBackground() const { return background_; }
    int AddFocusListener(std::function<void(bool hasFocus)> listener);
    void RemoveFocusListener(int id);

    // Holds the screen in that orientation, as a phone's game forces it: a phone's screen (or a run without a
    // surface) turns, swapping its sides; a desktop window or surface takes the orientation's 16:9 shape.
    void ForceOrientation(ScreenOrientation orientation);

    // True while something moves or waits frame by frame, so the loop must not sleep.
    bool IsBusy() const;
    // Keeps the loop awake for the next frame (a component animating in its updates asks every frame).
    void RequestNextFrame() { frameRequested_ = true; }
    // A component that counts game time in its updates (a clock, a countdown) asks for the frame on which its
    // count runs out. Asked afresh every frame: the loop sleeps until the earliest.
    void RequestFrameAt(Ticks when);
    // The game time of the next frame the loop must run while nothing moves: a routine's wait, a requested
    // frame, a transfer or background job to poll, the sound device to let go; none when only input can wake it.
    std::optional<Ticks> NextWake() const;

private:
    Options options_;
    Clock clock_;
    Scheduler scheduler_;
    Singletons singletons_;
    std::mt19937_64 random_;
    std::unique_ptr<Folders> folders_;
    std::unique_ptr<Device> device_;
    std::unique_ptr<UrlOpener> urlOpener_;
    std::unique_ptr<BackgroundWork> backgroundWork_;
    std::unique_ptr<PreferenceStore> prefs_;
    std::unique_ptr<Resources> resources_;
    std::unique_ptr<Audio> audio_;
    std::unique_ptr<WebClient> web_;
    std::unique_ptr<TweenManager> tweens_;
    std::unique_ptr<Renderer> renderer_;
    std::unique_ptr<Input> input_;
    Scene scene_;  // last member: objects die before the services their components use
    void NotifyFocus(bool hasFocus);
    // The device's screen is the surface drawn on: it takes the surface's size whenever that changes.
    void FollowSurface();

    std::vector<std::pair<int, std::function<void(bool)>>> focusListeners_;
    int nextFocusListener_ = 1;
    bool quitRequested_ = false;
    bool frameRequested_ = false;
    std::optional<Ticks> requestedFrame_;
    bool quitting_ = false;
    bool background_ = false;
    Runtime* previous_ = nullptr;
    Vec2 surfaceSize_;
};

}  // namespace platform
