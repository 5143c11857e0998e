/*
 * Turns the program's arguments into checked settings and those into the runtime's options. Parse
 * walks the arguments once, left to right, and the small parsers above it either return a value in
 * range or throw std::invalid_argument with a message that quotes the bad text. DefaultWindowSize
 * fits a portrait window to the desktop, and ToRuntimeOptions takes such a size for runs that
 * neither name one nor are headless. Nothing is opened or started here.
 */
#include "platform/CommandLine.h"

#include <algorithm>
#include <charconv>
#include <stdexcept>

#include "platform/Renderer.h"
#include "platform/Strings.h"

namespace platform {
namespace {

// Gives DefaultWindowSize its 9:16 shape and largest height, and is also the size of a headless
// run without --size.
constexpr CommandLine::Size kReferenceScreen{720, 1280};
constexpr int kMinWindowSide = Renderer::MIN_WINDOW_SIDE, kMaxWindowSide = Renderer::MAX_WINDOW_SIDE;

// The number must fill the whole text: "12a", " 5", "+5" and an empty text give nothing, as does a
// value too large for T. With an unsigned T a minus sign is refused too.
template <class T>
std::optional<T> ParseNumber(std::string_view text) {
    T value{};
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

// Splits at the first 'x', so "720x1280x2" fails because "1280x2" is no number. Both limits are
// themselves allowed, and every kind of bad text ends in the one message below.
CommandLine::Size ParseSize(std::string_view text) {
    size_t x = text.find('x');
    if (x != std::string_view::npos) {
        auto width = ParseNumber<int>(text.substr(0, x));
        auto height = ParseNumber<int>(text.substr(x + 1));
        auto within = [](int side) { return side >= kMinWindowSide && side <= kMaxWindowSide; };
        if (width && height && within(*width) && within(*height)) return {*width, *height};
    }
    throw std::invalid_argument(Format("--size expects WIDTHxHEIGHT in pixels ({0} to {1} each), e.g. 720x1280, not '{2}'",
                                       kMinWindowSide, kMaxWindowSide, text));
}

// "YYYY-MM-DD", a real day from 1970 to 9999.
std::chrono::year_month_day ParseDay(std::string_view text) {
    // The fixed length and dashes make "2025-1-20" fail before any number is read, and four places
    // for the year keep it at 9999 or less.
    if (text.size() == 10 && text[4] == '-' && text[7] == '-') {
        auto year = ParseNumber<int>(text.substr(0, 4));
        auto month = ParseNumber<unsigned>(text.substr(5, 2));
        auto day = ParseNumber<unsigned>(text.substr(8, 2));
        if (year && month && day && *year >= 1970) {
            std::chrono::year_month_day date{std::chrono::year{*year}, std::chrono::month{*month},
                                             std::chrono::day{*day}};
            // Catches days that the calendar lacks: 2025-02-30 is refused, 2024-02-29 accepted.
            if (date.ok()) return date;
        }
    }
    throw std::invalid_argument(Format("--today expects a day YYYY-MM-DD from 1970 to 9999, e.g. 2025-01-20, not '{0}'", text));
}

}  // namespace

// A repeated option overrides the earlier one. The first bad argument throws, so the caller gets
// no half-filled result; --help does not end the walk, and a bad option after it still throws.
CommandLine CommandLine::Parse(const std::vector<std::string_view>& args) {
    CommandLine line;
    for (size_t i = 0; i < args.size(); ++i) {
        std::string_view option = args[i];
        // Takes the next argument whatever it looks like, which lets --script have '-'. It moves
        // the loop's own index, so an option must call it just once and keep the result if its
        // message quotes it.
        auto value = [&]() -> std::string_view {
            if (i + 1 >= args.size()) throw std::invalid_argument(Format("{0} needs a value (see --help)", option));
            return args[++i];
        };
        if (option == "--help" || option == "-h") {
            line.help = true;
        } else if (option == "--version") {
            line.version = true;
        } else if (option == "--headless") {
            line.headless = true;
        } else if (option == "--verbose") {
            line.verbose = true;
        } else if (option == "--size") {
            line.size = ParseSize(value());
        } else if (option == "--seed") {
            std::string_view text = value();
            // An empty optional means both not given and not readable; the throw below leaves only
            // the first meaning. 0 is a seed like any other.
            line.seed = ParseNumber<uint64_t>(text);
            if (!line.seed) throw std::invalid_argument(Format("--seed expects a whole number >= 0, not '{0}'", text));
        } else if (option == "--data-dir") {
            line.dataDir = value();
            if (line.dataDir.empty()) throw std::invalid_argument("--data-dir expects a folder, not an empty text");
        } else if (option == "--script") {
            line.script = value();
            // ToRuntimeOptions reads an empty script as none given, so an empty value must stop
            // here or the run would quietly go without its script.
            if (line.script.empty()) throw std::invalid_argument("--script expects a file or '-', not an empty text");
        } else if (option == "--platform") {
            std::string_view name = value();
            // Names match exactly, in lower case; the message lists them, so a new platform needs
            // a branch here, its name there and a line in Usage.
            if (name == "desktop") {
                line.platform = EnginePlatform::Desktop;
            } else if (name == "development") {
                line.platform = EnginePlatform::Development;
            } else if (name == "android") {
                line.platform = EnginePlatform::Android;
            } else {
                throw std::invalid_argument(
                    Format("--platform expects desktop, development or android, not '{0}'", name));
            }
        } else if (option == "--remote-config" || option == "--asset-host" || option == "--ad-server" ||
                   option == "--analytics-server") {
            std::string_view url = value();
            // Compares the lower-case scheme alone; the rest of the address is passed on as given.
            if (!url.starts_with("http://") && !url.starts_with("https://"))
                throw std::invalid_argument(Format("{0} expects an http:// or https:// address, not '{1}'", option, url));
            // The four options share one check and differ only in where the address goes. The last
            // arm has no test of its own: an option added to the condition above without an arm
            // here would land in analytics.
            std::string& slot = option == "--remote-config"  ? line.services.remoteConfig
                                : option == "--asset-host"   ? line.services.assetHost
                                : option == "--ad-server"    ? line.services.adServer
                                                             : line.services.analytics;
            slot = url;
        } else if (option == "--device") {
            line.deviceFile = value();
            if (line.deviceFile.empty()) throw std::invalid_argument("--device expects a file, not an empty text");
        } else if (option == "--today") {
            line.today = ParseDay(value());
        } else if (option == "--dev-toolkit") {
            line.devToolkit = true;
        } else if (option == "--dev") {
            // Shorthand for two settings, so order counts: "--dev --platform android" ends on
            // android with the frame rate shown, while the reverse ends on development.
            line.platform = EnginePlatform::Development;
            line.frameRate = true;
        } else {
            // Reached by plain words too, since no argument is taken without an option in front.
            throw std::invalid_argument(Format("unknown option '{0}' (see --help)", option));
        }
    }
    return line;
}

// One string joined from adjacent literals, each ending its own line. Nothing ties it to the code:
// an option added to Parse must be added here by hand, and the 720x1280 and 1/60 s in the text
// repeat kReferenceScreen and the fixed rate set in ToRuntimeOptions.
std::string CommandLine::Usage() {
    return "Usage: spider [options]\n"
           "\n"
           "Options:\n"
           "  -h, --help        show this list and exit\n"
           "  --version         show the program's version and exit\n"
           "  --headless        run without a window or sound, on a fixed 1/60 s frame\n"
           "  --size WxH        window (or offscreen surface) size in pixels, e.g. 720x1280;\n"
           "                    default: a portrait window that fits the desktop (headless: 720x1280)\n"
           "  --seed N          seed every random source with N\n"
           "  --verbose         print every log line, also those the game's log filter holds back\n"
           "  --data-dir DIR    keep the player's data in DIR (default: $XDG_DATA_HOME/spider)\n"
           "  --script FILE     run the commands in FILE against the game, '-' reads them from stdin;\n"
           "                    the run ends with the script, or at a bad line (exit status 1)\n"
           "  --platform NAME   desktop (default: no ads, no connections), development (the desktop as its\n"
           "                    developers run it: a theme that costs a video is free) or android (a simulated\n"
           "                    phone running the ad and remote-configuration SDK)\n"
           "  --remote-config URL, --asset-host URL, --ad-server URL\n"
           "                    the simulated phone's remote-configuration service, asset host and ad\n"
           "                    networks; none is built in, so without them the phone is offline\n"
           "  --analytics-server URL\n"
           "                    where the simulated phone's analytics clients post their events (URL/gameanalytics,\n"
           "                    URL/firebase, URL/appsflyer); without it they only keep the local file\n"
           "  --device FILE     the simulated phone's model, language, country, packages and Play services (JSON)\n"
           "  --dev             the development platform with the developers' aids: the frame-rate overlay, and\n"
           "                    the developer panel (Options, then Developer) that replays a deal's solution\n"
           "  --dev-toolkit     open the ad SDK's developer panel at start: test ad units, the AdMob bidding\n"
           "                    test and a test device hash, read at the next start\n"
           "\n"
           "For tests only:\n"
           "  --today YYYY-MM-DD  the local calendar stands still at noon of that day (1970 to 9999) for the\n"
           "                    whole run: the daily challenge, today's scores and the streaks all take it\n"
           "\n"
           "Script commands, one a line ('#' starts a comment); coordinates are window pixels from the top left:\n"
           "  frames N | wait SECONDS | press X Y | move X Y | release X Y | tap X Y\n"
           "  drag X1 Y1 X2 Y2 [STEPS] | click NAME | key [ctrl+|shift+|alt+]NAME\n"
           "  type TEXT | background | foreground | close | resize WIDTH HEIGHT | shot FILE.png\n"
           "  dump [FILE.json] | peek MEMBER... | quit\n"
           "\n"
           "Keys in the game (a button's key only while the button could be clicked: not behind a box or\n"
           "screen, nor while cards deal or fly by themselves):\n"
           "  Left, Right   move the focus frame along the columns, then the foundations and the stock\n"
           "  Up, Down      take more or fewer of the focused column's cards that move together\n"
           "  Enter, Space  pick up the framed cards; on another column, put them down there\n"
           "  D             deal a row from the stock (Enter on the stock does too)\n"
           "  Ctrl+Z        undo the last move (the Undo button)\n"
           "  H             show a hint (the Hint button)\n"
           "  N             what the Game button opens: new game, replay, statistics, daily challenge\n"
           "  Escape        put back cards picked up by keys, or close the box or screen on top, or stop\n"
           "                a watched solution; with none of these, save the game and minimise\n"
           "  F11           full screen on or off\n"
           "  Tab           in a box or screen, or the strip of a watched solution: frame its next button\n"
           "                (Shift+Tab the one before, the arrows the nearest that way); Enter or Space\n"
           "                presses the framed one\n";
}

// Works in whole pixels, rounding down. A usable desktop of 1920x1040 gives a height of 1040 * 9 /
// 10 = 936 and a width of 936 * 720 / 1280 = 526; a tall enough desktop gives the full 720x1280.
CommandLine::Size CommandLine::DefaultWindowSize(Size usableDesktop) {
    // Leave room for the window frame; keep the reference screen's 9:16 shape.
    int height = std::min(kReferenceScreen.height, usableDesktop.height * 9 / 10);
    int width = height * kReferenceScreen.width / kReferenceScreen.height;
    // A narrow desktop limits the width instead: 600x1400 first gives 708x1260, then 600x1066. The
    // height can only shrink here, so it still fits.
    if (width > usableDesktop.width) {
        width = usableDesktop.width;
        height = width * kReferenceScreen.height / kReferenceScreen.width;
    }
    // A desktop reported as zero or negative, or so small that a side rounds to nothing, gives no
    // shape to work with.
    if (width <= 0 || height <= 0) return kReferenceScreen;
    // A desktop smaller than the smallest window still gets the smallest window.
    if (width < kMinWindowSide) return {kMinWindowSide, kMinWindowSide * kReferenceScreen.height / kReferenceScreen.width};
    // The width is the shorter side of this shape, so testing it against the minimum above covered
    // the height too.
    return {width, height};
}

// Carries over what the runtime needs; help, version, verbose and today are not among it, so the
// caller must read those from the command line itself.
Runtime::Options CommandLine::ToRuntimeOptions(Size windowSize) const {
    Runtime::Options options;
    // An explicit --size wins even in a headless run; windowSize counts only when neither is
    // given.
    Size chosen = size ? *size : headless ? kReferenceScreen : windowSize;
    options.width = chosen.width;
    options.height = chosen.height;
    // True for --size alone, so a size picked by default is not taken for the user's choice.
    options.sizeChosen = size.has_value();
    options.headless = headless;
    // Window and sound depend on headless only: a script run without it still has both.
    options.openWindow = !headless;
    options.audio = !headless;
    // A script is a reproducible run: it steps on the fixed frame with or without a window.
    options.fixedFps = headless || !script.empty() ? 60 : 0;
    options.seed = seed;
    options.dataDir = dataDir;
    options.platform = platform;
    options.services = services;
    options.deviceFile = deviceFile;
    options.devToolkit = devToolkit;
    options.frameRate = frameRate;
    return options;
}

}  // namespace platform
