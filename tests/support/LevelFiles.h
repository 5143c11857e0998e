#pragma once

#include <string>

namespace testsupport {

// The text of the entry for the deal of `code` in the level file of that difficulty number (1, 2, 4, 10, 11),
// in the folder of level files; throws std::runtime_error when there is none.
std::string LevelFileEntry(const std::string& folder, int difficulty, int code);

}  // namespace testsupport
