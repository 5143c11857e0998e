// solver --variant NAME [--time-limit SECONDS] [--table-limit N] [--shortening-tables N]: one deck order a line
// on stdin, one JSON result a line on stdout. Exits 1 when a line was not a deck order, 2 on a bad option.
#include <charconv>
#include <cmath>
#include <cstdint>
#include <iostream>
#include <string>
#include <string_view>

#include "tools/solver/SolveCommand.h"

namespace {

// A day: far beyond any deal, and far inside what the clock's arithmetic holds.
constexpr double kLongestTimeLimit = 86400;

int Usage() {
    std::cerr << "usage: solver --variant spider1|spider2|spider4|zandor1|zandor2 [--time-limit SECONDS]\n"
                 "              [--table-limit N] [--shortening-tables N]\n"
                 "  --time-limit SECONDS    the whole solve of one deal, above 0 and at most 86400 (default 10)\n"
                 "  --table-limit N         tables the search for a win may generate, for the same answers on\n"
                 "                          every machine (default: as many as the time allows)\n"
                 "  --shortening-tables N   tables the shortening of a found win may generate; 0 keeps the\n"
                 "                          win as found (default "
              << solver::SolveLimits::kDefaultShorteningTables << ")\n";
    return 2;
}

// Succeeds only if the number takes up the whole text, so "10s" fails: from_chars stops at the "s"
// and end falls short. It skips no leading blanks and ignores the locale.
template <typename Number>
bool ParseWhole(std::string_view text, Number& value) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return !text.empty() && ec == std::errc() && end == text.data() + text.size();
}

}  // namespace

int main(int argc, char** argv) {
    std::string variantName;
    solver::SolveLimits limits;
    for (int i = 1; i < argc; ++i) {
        std::string_view option = argv[i];
        // Each option takes a value, so one left without a value ends in the usage text.
        if (i + 1 >= argc) return Usage();
        std::string_view value = argv[++i];
        if (option == "--variant") {
            variantName = value;
        } else if (option == "--time-limit") {
            // from_chars also reads "inf" and "nan" into a double. A NaN compares false with both
            // bounds and would slip through them, hence the isfinite test.
            if (!ParseWhole(value, limits.seconds) || !std::isfinite(limits.seconds) || limits.seconds <= 0 ||
                limits.seconds > kLongestTimeLimit) {
                return Usage();
            }
        } else if (option == "--table-limit") {
            // Zero is refused here, while --shortening-tables accepts it to mean no shortening.
            if (!ParseWhole(value, limits.tables) || limits.tables == 0) return Usage();
        } else if (option == "--shortening-tables") {
            if (!ParseWhole(value, limits.shorteningTables)) return Usage();
        } else {
            return Usage();
        }
    }
    // Looked up after the loop, so options may come in any order and the last --variant wins.
    auto variant = solver::Variant::Named(variantName);
    if (!variant) return Usage();

    solver::SolveCommand command(*variant, limits);
    std::string line;
    int lines = 0;
    while (std::getline(std::cin, line)) {
        ++lines;
        // endl flushes each answer, so a program on the other end of a pipe can read it before
        // sending its next line.
        std::cout << command.Answer(line) << std::endl;
    }
    // A bad line does not stop the run; it only turns the exit status to 1 once stdin ends.
    if (command.BadLines() > 0) {
        std::cerr << "solver: " << command.BadLines() << " of " << lines << " lines were not deck orders\n";
        return 1;
    }
    return 0;
}
