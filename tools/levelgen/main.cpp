// levelgen [--seed N] [--threads N] [--out DIR] [--variant NAME --count N] [--table-limit N]
// [--shortening-tables N]: writes the five level files of solved deals; an interrupted run picks up where it
// stopped when started again with the same seed and budgets.
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <map>
#include <string>
#include <thread>

#include "tools/levelgen/LevelGenerator.h"

namespace {

int Usage() {
    std::cerr << "usage: levelgen [--seed N] [--threads N] [--out DIR] [--variant NAME] [--count N]\n"
                 "              [--table-limit N] [--shortening-tables N]\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    levelgen::GeneratorSettings settings;
    settings.threads = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    std::string out = LEVELGEN_DEFAULT_OUT;
    std::string only;
    long long count = -1;
    for (int i = 1; i < argc; ++i) {
        std::string option = argv[i];
        if (i + 1 >= argc) return Usage();
        std::string value = argv[++i];
        if (option == "--seed") settings.seed = std::strtoull(value.c_str(), nullptr, 10);
        else if (option == "--threads") settings.threads = std::atoi(value.c_str());
        else if (option == "--out") out = value;
        else if (option == "--variant") only = value;
        else if (option == "--count") count = std::atoll(value.c_str());
        else if (option == "--table-limit") settings.limits.tables = std::strtoull(value.c_str(), nullptr, 10);
        else if (option == "--shortening-tables") settings.limits.shorteningTables = std::strtoull(value.c_str(), nullptr, 10);
        else return Usage();
    }
    if (settings.threads < 1 || settings.limits.tables == 0) return Usage();
    if (!only.empty() && !solver::Variant::Named(only)) return Usage();

    // The catalogue needs 5,000 deals of each kind it takes whole and positions 5,000 to 9,999 of four suits.
    const std::map<std::string, size_t> targets{
        {"spider1", 5000}, {"spider2", 5000}, {"spider4", 10000}, {"zandor1", 2000}, {"zandor2", 2000}};
    std::filesystem::create_directories(out);
    for (auto name : {"zandor1", "zandor2", "spider1", "spider2", "spider4"}) {
        if (!only.empty() && only != name) continue;
        solver::Variant variant = *solver::Variant::Named(name);
        size_t target = count >= 0 ? static_cast<size_t>(count) : targets.at(name);
        levelgen::LevelFile file(out + "/" + levelgen::LevelGenerator::FileName(variant));
        levelgen::LevelGenerator(variant, settings).Fill(file, target);
    }
    return 0;
}
