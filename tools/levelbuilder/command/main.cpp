// levelbuilder LEVEL_DIR WORK_DIR DATABASE: builds the deal database from the level files in LEVEL_DIR.
#include <cstdio>
#include <stdexcept>

#include "tools/levelbuilder/LevelHelper.h"

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: levelbuilder LEVEL_DIR WORK_DIR DATABASE\n");
        return 2;
    }
    try {
        TorvelGame::LevelHelper helper({argv[1], argv[2], argv[3]});
        helper.BulidLevelTable();
        helper.QueryAll();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "levelbuilder: %s\n", error.what());
        return 1;
    }
    return 0;
}
