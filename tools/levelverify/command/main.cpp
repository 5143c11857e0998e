// levelverify [--sample N] [--jobs N] FILE...: replays the recorded solutions of level files through the game's
// rules in N worker processes (default: one per core) and reports how many reach a win. The difficulty follows
// from the file's name ("spider_2.txt", ...).
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/Log.h"
#include "tools/levelbuilder/LevelHelper.h"
#include "tools/levelverify/LevelVerifier.h"
#include "tools/levelverify/ParallelVerifier.h"

namespace {

namespace fs = std::filesystem;
using TorvelGame::LevelHelper;
using TorvelGame::LevelOriginal;
using TorvelGame::LevelVerifier;
using TorvelGame::ParallelVerifier;

int DifficultyOfFile(const std::string& path) {
    const std::string name = fs::path(path).filename().string();
    for (const LevelHelper::LevelFile& file : LevelHelper::LEVEL_FILES)
        if (name == file.name) return file.difficulty;
    throw std::runtime_error(name + ": not the name of a level file");
}

std::vector<LevelOriginal> ReadLevelFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error(path + ": cannot be read");
    std::ostringstream text;
    text << in.rdbuf();
    try {
        return LevelOriginal::ParseList(text.str());
    } catch (const std::invalid_argument& error) {
        throw std::runtime_error(path + ": " + error.what());
    }
}

}  // namespace

int main(int argc, char** argv) {
    int sample = 0;
    int jobs = static_cast<int>(std::thread::hardware_concurrency());
    std::vector<std::string> files;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--sample" && i + 1 < argc)
            sample = std::atoi(argv[++i]);
        else if (arg == "--jobs" && i + 1 < argc)
            jobs = std::atoi(argv[++i]);
        else
            files.push_back(arg);
    }
    if (files.empty()) {
        std::fprintf(stderr, "usage: levelverify [--sample N] [--jobs N] FILE...\n");
        return 2;
    }
    // The rules' development log lines would drown the report.
    platform::SetLogFilter(platform::LogLevel::Error);
    bool allWon = true;
    try {
        for (const std::string& path : files) {
            int difficulty = DifficultyOfFile(path);
            std::vector<LevelOriginal> entries = ReadLevelFile(path);
            LevelVerifier::Report report = ParallelVerifier(jobs).ReplayAll(difficulty, entries, sample);
            for (const std::string& failure : report.failures) std::printf("%s: %s\n", path.c_str(), failure.c_str());
            std::printf("%s: %d of %d solutions reach a win\n", path.c_str(), report.won, report.replayed);
            // Each file's result shows as soon as it is known.
            std::fflush(stdout);
            allWon = allWon && report.won == report.replayed;
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "levelverify: %s\n", error.what());
        return 2;
    }
    return allWon ? 0 : 1;
}
