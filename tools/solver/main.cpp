// solver --variant NAME [--time-limit SECONDS]: one deck order a line on stdin, one JSON result a line on stdout.
#include <cstdlib>
#include <iostream>
#include <string>

#include "tools/solver/SolveCommand.h"

namespace {

int Usage() {
    std::cerr << "usage: solver --variant spider1|spider2|spider4|zandor1|zandor2 [--time-limit SECONDS]\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::string variantName;
    solver::SolveLimits limits;
    for (int i = 1; i < argc; ++i) {
        std::string option = argv[i];
        if (option == "--variant" && i + 1 < argc) {
            variantName = argv[++i];
        } else if (option == "--time-limit" && i + 1 < argc) {
            char* end = nullptr;
            limits.seconds = std::strtod(argv[++i], &end);
            if (*end != '\0' || limits.seconds < 0) return Usage();
        } else {
            return Usage();
        }
    }
    auto variant = solver::Variant::Named(variantName);
    if (!variant) return Usage();

    solver::SolveCommand command(*variant, limits);
    std::string line;
    while (std::getline(std::cin, line)) std::cout << command.Answer(line) << std::endl;
    return 0;
}
