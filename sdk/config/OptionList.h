#pragma once

#include <string>
#include <utility>
#include <vector>

namespace TorvelSDK {

// A parsed option string: (key, value) pairs in text order, duplicates kept.
using OptionList = std::vector<std::pair<std::string, std::string>>;

}  // namespace TorvelSDK
