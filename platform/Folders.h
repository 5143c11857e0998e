#pragma once

#include <string>

#include "platform/Runtime.h"

namespace platform {

// Where the program finds its resources and streaming assets, and where it keeps the player's data.
class Folders {
public:
    // Throws std::runtime_error naming the folder when the assets cannot be found or no data folder is named.
    // A data folder that cannot be made is no reason to stop: the game plays without saving (dataDirProblem).
    explicit Folders(const Runtime::Options& options);
    const std::string& assetsDir() const { return assetsDir_; }
    std::string resourcesDir() const { return assetsDir_ + "/resources"; }
    std::string streamingAssetsDir() const { return assetsDir_ + "/streaming"; }
    const std::string& dataDir() const { return dataDir_; }
    // Why the data folder cannot be made ("cannot create the data folder ..."); empty when it is there.
    const std::string& dataDirProblem() const { return dataDirProblem_; }

private:
    std::string assetsDir_;
    std::string dataDir_;
    std::string dataDirProblem_;
};

}  // namespace platform
