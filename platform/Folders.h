#pragma once

#include <string>

#include "platform/Runtime.h"

namespace platform {

// Where the program finds its resources and streaming assets, and where it keeps the player's data.
class Folders {
public:
    // Throws std::runtime_error naming the folder when the assets cannot be found or the data folder
    // cannot be made.
    explicit Folders(const Runtime::Options& options);
    const std::string& assetsDir() const { return assetsDir_; }
    std::string resourcesDir() const { return assetsDir_ + "/resources"; }
    std::string streamingAssetsDir() const { return assetsDir_ + "/streaming"; }
    const std::string& dataDir() const { return dataDir_; }

private:
    std::string assetsDir_;
    std::string dataDir_;
};

}  // namespace platform
