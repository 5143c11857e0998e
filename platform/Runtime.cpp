#include "platform/Runtime.h"

#include <SDL.h>

#include <algorithm>
#include <csignal>
#include <stdexcept>
#include <string_view>

#if !defined(_WIN32)
#include <fcntl.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <thread>
#endif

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

#if defined(_WIN32)
extern "C" void OnQuitSignal(int) { gQuitSignal = 1; }

void CatchQuitSignals() {
    for (int signal : {SIGINT, SIGTERM}) std::signal(signal, OnQuitSignal);
}
#else
// A quit signal also writes a byte into this pipe, so that whatever waits on its read end (the window loop's
// waker, the script driver waiting for its next line) wakes: the flag alone is missed by a wait that began
// just after it was looked at. Made once; the write end never blocks a handler.
int gQuitPipe[2] = {-1, -1};
constexpr char kQuitByte = 1, kStopByte = 0;

extern "C" void OnQuitSignal(int) {
    gQuitSignal = 1;
    if (gQuitPipe[1] >= 0) (void)!write(gQuitPipe[1], &kQuitByte, 1);
}

// Without SA_RESTART, so that a blocking read of the script's commands returns too.
void CatchQuitSignals() {
    if (gQuitPipe[0] < 0 && pipe2(gQuitPipe, O_CLOEXEC) == 0) fcntl(gQuitPipe[1], F_SETFL, O_NONBLOCK);
    for (int signal : {SIGINT, SIGTERM}) {
        struct sigaction action {};
        action.sa_handler = OnQuitSignal;
        sigemptyset(&action.sa_mask);
        sigaction(signal, &action, nullptr);
    }
}

// While the window loop runs, a quit signal posts SDL's quit event, so that a loop asleep in SDL's wait for
// input wakes at once: a thread blocked on the quit pipe (asleep until then) posts it.
class QuitSignalWaker {
public:
    QuitSignalWaker() {
        if (gQuitPipe[0] < 0) return;
        thread_ = std::thread([] {
            char byte = kStopByte;
            while (read(gQuitPipe[0], &byte, 1) == 1 && byte == kQuitByte) {
                SDL_Event quit{};
                quit.type = SDL_QUIT;
                SDL_PushEvent(&quit);
            }
        });
    }
    ~QuitSignalWaker() {
        if (!thread_.joinable()) return;
        // The write end does not block: should the pipe be full, the thread is awake and reads the stop next.
        while (write(gQuitPipe[1], &kStopByte, 1) < 0 && (errno == EINTR || errno == EAGAIN)) {
        }
        thread_.join();
    }
    QuitSignalWaker(const QuitSignalWaker&) = delete;
    QuitSignalWaker& operator=(const QuitSignalWaker&) = delete;

private:
    std::thread thread_;
};
#endif

// How often the loop polls web transfers and background work while any is under way: they report only when
// polled.
constexpr Ticks kPollWhileWorking = kTicksPerSecond / 10;

// Sleeps up to `wait` (without one, until input arrives), waking early when input arrives or a quit signal
// lands. Without a real window no input can come, and SDL's wait would either return at once (no event queue)
// or poll every millisecond (dummy video drivers).
void WaitForInput(std::optional<Ticks> wait) {
    // Rounded up: a wake a moment early finds its count not yet run out and costs a second wake.
    const int milliseconds = wait ? static_cast<int>((*wait + 999) / 1000) : -1;
    if (milliseconds == 0) return;
    const char* driver = SDL_WasInit(SDL_INIT_VIDEO) ? SDL_GetCurrentVideoDriver() : nullptr;
    if (driver && *driver && !Renderer::IsWindowless(driver)) {
        if (milliseconds < 0)
            SDL_WaitEvent(nullptr);
        else
            SDL_WaitEventTimeout(nullptr, milliseconds);
        return;
    }
#if defined(_WIN32)
    SDL_Delay(static_cast<Uint32>(milliseconds < 0 ? 3'600'000 : milliseconds));
#else
    // Unlike SDL_Delay, a sleep that a signal cuts short returns, so that the loop sees the quit signal.
    const long long total = milliseconds < 0 ? 3'600'000LL : milliseconds;
    timespec sleep{static_cast<time_t>(total / 1000), static_cast<long>(total % 1000 * 1'000'000)};
    nanosleep(&sleep, nullptr);
#endif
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
        if (!folders_->dataDirProblem().empty())
            LogError(folders_->dataDirProblem() + "; the game plays on without saving");
        prefs_ = std::make_unique<PreferenceStore>(
            folders_->dataDirProblem().empty() ? folders_->dataDir() + "/prefs.sqlite" : std::string());
        resources_ = std::make_unique<Resources>(*folders_, options_.render);
        audio_ = std::make_unique<Audio>(options_.audio && !options_.headless);
        web_ = std::make_unique<WebClient>();
        tweens_ = std::make_unique<TweenManager>(clock_);
        if (options_.render) renderer_ = std::make_unique<Renderer>(options_);
        input_ = std::make_unique<Input>(*this);
        if (renderer_) surfaceSize_ = renderer_->OutputSize();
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

int Runtime::quitSignalFd() const {
#if defined(_WIN32)
    return -1;
#else
    return options_.quitOnSignals ? gQuitPipe[0] : -1;
#endif
}

void Runtime::FollowSurface() {
    if (!renderer_) return;
    const Vec2 size = renderer_->OutputSize();
    // Only a change: a test may give the device a screen of its own.
    if (size == surfaceSize_) return;
    surfaceSize_ = size;
    device_->SetScreenSize(static_cast<int>(size.x), static_cast<int>(size.y));
}

void Runtime::ForceOrientation(ScreenOrientation orientation) {
    const bool landscape =
        orientation == ScreenOrientation::LandscapeLeft || orientation == ScreenOrientation::LandscapeRight;
    if (!renderer_) {
        device_->SetOrientation(orientation);
        return;
    }
    const Vec2 size = renderer_->OutputSize();
    if (options_.platform == EnginePlatform::Android) {
        if ((size.x > size.y) != landscape) renderer_->Resize(static_cast<int>(size.y), static_cast<int>(size.x));
    } else {
        renderer_->TakeShape(landscape);
    }
    // A window may take its new size only when the window manager answers; the device follows it then.
    FollowSurface();
}

void Runtime::Step(Ticks measured, Ticks slept) {
    TakeQuitSignal();
    frameRequested_ = false;
    requestedFrame_.reset();
    clock_.Advance(measured, slept);
    input_->ProcessEvents();
    FollowSurface();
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
    audio_->ReleaseWhenSilent(clock_.now());
}

void Runtime::StepFrames(int frames) {
    for (int i = 0; i < frames && !quitRequested_; ++i) Step();
}

void Runtime::StepSeconds(double seconds) {
    Ticks end = clock_.now() + SecondsToTicks(seconds);
    while (clock_.now() < end && !quitRequested_) Step();
}

void Runtime::RequestFrameAt(Ticks when) {
    if (!requestedFrame_ || when < *requestedFrame_) requestedFrame_ = when;
}

std::optional<Ticks> Runtime::NextWake() const {
    std::optional<Ticks> wake = requestedFrame_;
    auto earliest = [&wake](Ticks at) {
        if (!wake || at < *wake) wake = at;
    };
    if (Ticks routine = scheduler_.NextWake(clock_.now()); routine >= 0) earliest(routine);
    if (web_->activeCount() > 0 || backgroundWork_->Pending()) earliest(clock_.now() + kPollWhileWorking);
    if (std::optional<Ticks> release = audio_->ReleaseAt()) earliest(*release);
    if (std::optional<Ticks> tween = tweens_->NextChange()) earliest(*tween);
    return wake;
}

bool Runtime::IsBusy() const {
    if (frameRequested_) return true;
    std::optional<Ticks> wake = NextWake();
    return wake && *wake <= clock_.now();
}

void Runtime::RunLoop() {
    const Ticks frame = kTicksPerSecond / 60;
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    auto since = [frequency](Uint64 from) {
        return static_cast<Ticks>(static_cast<double>(SDL_GetPerformanceCounter() - from) * 1e6 / frequency);
    };
#if !defined(_WIN32)
    std::optional<QuitSignalWaker> signalWaker;
    if (options_.quitOnSignals) signalWaker.emplace();
#endif
    Uint64 last = SDL_GetPerformanceCounter();
    Ticks slept = 0;
    while (!quitRequested_) {
        const Uint64 frameStart = SDL_GetPerformanceCounter();
        const Ticks measured = since(last);
        last = frameStart;
        Step(measured, slept);
        if (quitRequested_) break;
        // One frame each 1/60 s at most; while nothing moves, none until input arrives or a wake is due.
        std::optional<Ticks> wait = frame;
        if (!IsBusy()) {
            std::optional<Ticks> wake = NextWake();
            wait = wake ? std::optional<Ticks>(std::max(*wake - clock_.now(), frame)) : std::nullopt;
        }
        const Ticks spent = since(frameStart);
        const Uint64 sleepStart = SDL_GetPerformanceCounter();
        if (!wait || *wait > spent) WaitForInput(wait ? std::optional<Ticks>(*wait - spent) : std::nullopt);
        slept = since(sleepStart);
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
