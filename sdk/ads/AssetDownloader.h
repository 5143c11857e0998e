#pragma once

#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/Routine.h"

namespace TorvelSDK {

// The SDK's download queue: one address at a time, later requests for an address already queued wait for
// the same download, a failed download is tried again `retry` times and then dropped without calling back.
// File downloads are the cross-promotion pictures: a body that does not decode as a picture fails like a
// broken transfer, and only a whole, decoded picture ever takes the cache file's name.
class AssetDownloader {
public:
    using Callback = std::function<void(const std::string& textOrPath)>;

    static AssetDownloader& Instance();

    // The body as UTF-8 text (bytes that are not UTF-8 read as U+FFFD).
    void DownloadContent(const std::string& url, float delay, int retry, Callback callback);
    // The picture stored as the address's cache file; the callback gets its path.
    void DownloadFile(const std::string& url, float delay, int retry, Callback callback);
    void DownloadFileDisableCache(const std::string& url, float delay, int retry, Callback callback);

    bool IsAssetCached(const std::string& url) const;
    // The cache file's path when it exists, else "".
    std::string GetCachedAssetFilePath(const std::string& url) const;
    // The persistent data folder + "/" + the address's MD5.
    static std::string CachePath(const std::string& url);

private:
    struct Task {
        std::string url;
        bool isContent = false;
        float delay = 0;
        int retry = 0;
        std::string hashKey;
        bool disableCache = false;
    };
    void Download(Task task, Callback callback);
    void RunNext();
    // Moves a downloaded file to its cache name once it has decoded as a picture, off the main thread.
    platform::Routine KeepIfPicture(std::string downloaded);
    void Finish(bool succeeded, const std::string& body);

    std::deque<Task> tasks_;
    std::map<std::string, std::vector<Callback>> waiting_;
    bool running_ = false;
};

}  // namespace TorvelSDK
