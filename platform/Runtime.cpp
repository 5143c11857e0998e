#include "platform/Runtime.h"

#include <SDL.h>

#include <algorithm>
#include <csignal>
#include <stdexcept>
#include <string_view>

#include "platform/Audio.h"
#include "platform/BackgroundWork.h"
#include "platform/Device.h"
#include "platform/Folders.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/PreferenceStore.h"
#include "platform/Renderer.h"
#include "platform/Resources.h"
#include "platform/TweenManager.h"
#include "platform/UrlOpener.h"
#include "platform/WebClient.h"

namespace platform {
namespace {
Runtime* gCurrent = nullptr;

volatile std::sig_atomic_t gQuitSignal = 0;

extern "C" void OnQuitSignal(int) { gQuitSignal = 1; }

// Without SA_RESTART where there is sigaction, so that a script driver blocked reading its commands wakes.
void CatchQuitSignals() {
    for (int signal : {SIGINT, SIGTERM}) {
#if defined(_WIN32)
        std::signal(signal, OnQuitSignal);
#else
        struct sigaction action {};
        action.sa_handler = OnQuitSignal;
        sigemptyset(&action.sa_mask);
        sigaction(signal, &action, nullptr);
#endif
    }
}

// Sleeps up to `wait`, waking early when input arrives. Without a real window no input can come, and SDL's
// wait would either return at once (no event queue) or poll every millisecond (dummy video drivers).
void WaitForInput(Ticks wait) {
    int milliseconds = static_cast<int>(wait / 1000);
    if (milliseconds <= 0) return;
    const char* driver = SDL_WasInit(SDL_INIT_VIDEO) ? SDL_GetCurrentVideoDriver() : nullptr;
    std::string_view name = driver ? driver : "";
    if (!name.empty() && name != "dummy" && name != "offscreen")
        SDL_WaitEventTimeout(nullptr, milliseconds);
    else
        SDL_Delay(static_cast<Uint32>(milliseconds));
}
}  // namespace

Runtime::Runtime(Options options) : options_(std::move(options)), clock_(options_.fixedFps) {
    previous_ = gCurrent;
    gCurrent = this;
    random_.seed(options_.seed ? *options_.seed : std::random_device{}());
    if (options_.quitOnSignals) CatchQuitSignals();
    try {
        folders_ = std::make_unique<Folders>(options_);
        device_ = std::make_unique<Device>(options_);
        // A headless run and the simulated phone open no browser windows; what they would open is recorded.
        const bool opensNothing = options_.headless || options_.platform == EnginePlatform::Android;
        urlOpener_ = std::make_unique<UrlOpener>(opensNothing ? UrlOpener::WithoutHandler() : UrlOpener());
        backgroundWork_ = std::make_unique<BackgroundWork>();
        prefs_ = std::make_unique<PreferenceStore>(folders_->dataDir() + "/prefs.sqlite");
        resources_ = std::make_unique<Resources>(*folders_);
        audio_ = std::make_unique<Audio>(options_.audio && !options_.headless);
        web_ = std::make_unique<WebClient>();
        tweens_ = std::make_unique<TweenManager>(clock_);
        if (options_.render) renderer_ = std::make_unique<Renderer>(options_);
        input_ = std::make_unique<Input>(*this);
    } catch (...) {
        gCurrent = previous_;
        throw;
    }
}

Runtime::~Runtime() {
    quitting_ = true;
    if (options_.quitOnSignals)
        for (int signal : {SIGINT, SIGTERM}) std::signal(signal, SIG_DFL);
    if (prefs_) prefs_->Flush();
    // Objects first, while the services their components use still exist.
    scene_.Clear();
    singletons_.Clear();
    // What the objects and services asked to be written is written before the program ends.
    backgroundWork_.reset();
    input_.reset();
    renderer_.reset();
    tweens_.reset();
    web_.reset();
    audio_.reset();
    resources_.reset();
    prefs_.reset();
    gCurrent = previous_;
}

Runtime& Runtime::Current() {
    if (!gCurrent) throw std::logic_error("no runtime is current");
    return *gCurrent;
}

Runtime* Runtime::CurrentOrNull() { return gCurrent; }

void Runtime::Step(Ticks measured) {
    TakeQuitSignal();
    frameRequested_ = false;
    clock_.Advance(measured);
    input_->ProcessEvents();
    scheduler_.RunFixedSteps(clock_);
    scene_.RunUpdate();
    scheduler_.RunFrame(clock_);
    tweens_->Update(clock_);
    scene_.RunLateUpdate();
    if (renderer_) renderer_->DrawIfChanged(scene_);
    scheduler_.RunEndOfFrame(clock_);
    scene_.RemoveDestroyed();
    web_->Poll();
    backgroundWork_->Poll();
}

void Runtime::StepFrames(int frames) {
    for (int i = 0; i < frames && !quitRequested_; ++i) Step();
}

void Runtime::StepSeconds(double seconds) {
    Ticks end = clock_.now() + SecondsToTicks(seconds);
    while (clock_.now() < end && !quitRequested_) Step();
}

bool Runtime::IsBusy() const {
    return frameRequested_ || tweens_->HasActive() || scheduler_.NextWake(clock_.now()) == clock_.now();
}

void Runtime::RunLoop() {
    const Ticks frame = kTicksPerSecond / 60;
    const Ticks idleFrame = kTicksPerSecond / 10;
    Uint64 last = SDL_GetPerformanceCounter();
    const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
    while (!quitRequested_) {
        Uint64 nowCounter = SDL_GetPerformanceCounter();
        Ticks measured = static_cast<Ticks>((nowCounter - last) * 1e6 / freq);
        last = nowCounter;
        Step(measured);
        // Sleep until the next frame; when nothing moves, until input arrives or the next timer is due, but
        // no longer than the clock's largest step, so that game time keeps up with real time.
        Ticks wait = frame;
        if (!IsBusy()) {
            Ticks wake = scheduler_.NextWake(clock_.now());
            wait = wake < 0 ? idleFrame : std::clamp<Ticks>(wake - clock_.now(), frame, idleFrame);
        }
        Ticks spent = static_cast<Ticks>((SDL_GetPerformanceCounter() - nowCounter) * 1e6 / freq);
        if (wait > spent) WaitForInput(wait - spent);
    }
}

void Runtime::Quit() {
    if (quitRequested_) return;
    quitRequested_ = true;
    LogInfo("app: quit");
    background_ = true;
    NotifyFocus(false);
    prefs_->Flush();
}

void Runtime::TakeQuitSignal() {
    if (!options_.quitOnSignals || !gQuitSignal) return;
    gQuitSignal = 0;
    Quit();
}

void Runtime::EnterBackground() {
    if (background_) return;
    background_ = true;
    LogInfo("app: background");
    NotifyFocus(false);
    prefs_->Flush();
}

void Runtime::EnterForeground() {
    if (!background_) return;
    background_ = false;
    LogInfo("app: foreground");
    NotifyFocus(true);
}

void Runtime::NotifyFocus(bool hasFocus) {
    for (auto& [id, listener] : std::vector(focusListeners_)) listener(hasFocus);
}

int Runtime::AddFocusListener(std::function<void(bool)> listener) {
    int id = nextFocusListener_++;
    focusListeners_.emplace_back(id, std::move(listener));
    return id;
}

void Runtime::RemoveFocusListener(int id) {
    std::erase_if(focusListeners_, [id](auto& entry) { return entry.first == id; });
}

}  // namespace platform
