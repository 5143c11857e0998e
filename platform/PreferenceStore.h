#pragma once

#include <string>

namespace platform {

// Key-value preferences (integer and text values) kept in the data folder.
class PreferenceStore {
public:
    explicit PreferenceStore(std::string filePath);
    void Flush();
};

}  // namespace platform
