#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/Runtime.h"

namespace fuzz {

// A folder of the process's own, emptied at exit, for the files an entry hands to a reader that opens a path.
const std::string& ScratchFolder();
// Writes the bytes to a file of that name in the scratch folder and gives its path.
std::string WriteScratchFile(const std::string& name, std::string_view bytes);

// A headless runtime without rendering on a data folder of its own, made on first use and kept: for readers
// that only need a current runtime, not a fresh one.
platform::Runtime& SharedRuntime();

// The options of a fresh headless runtime on the given data folder.
platform::Runtime::Options HeadlessOptions(const std::string& dataDir);

// The text split at line ends.
std::vector<std::string> Lines(std::string_view text);

}  // namespace fuzz
