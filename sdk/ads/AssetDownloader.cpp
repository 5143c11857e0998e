/*
 * Runs downloads one after another and shares a single transfer among callers that want the same
 * address. The public calls build a task keyed by the address's MD5 and pass it to Download, which
 * queues it and starts RunNext. A text answer goes straight to Finish, while a file first has to
 * get through KeepIfPicture. Finish either leaves the task in place for another try or removes it
 * and calls the waiting callbacks, then starts the next. The running task stays at the front of
 * the queue until Finish, and the steps in between rely on that.
 */
#include "sdk/ads/AssetDownloader.h"

#include <filesystem>

#include "analytics/TorvelUtils.h"
#include "platform/Folders.h"
#include "platform/Log.h"
#include "platform/PictureDecoder.h"
#include "platform/Runtime.h"
#include "platform/Strings.h"
#include "platform/WebClient.h"

namespace TorvelSDK {
namespace {

// Catalogues and configuration documents are small; a longer answer is a fault of the host.
constexpr size_t kMaxTextBytes = 1024 * 1024;
// A full-screen promotion picture is well under this; a longer answer is a fault of the host.
constexpr size_t kMaxPictureBytes = 8 * 1024 * 1024;

// Where a file download lands until it has proved to be a picture.
std::string StagingPath(const std::string& url) { return AssetDownloader::CachePath(url) + ".download"; }

std::string AsUtf8(const std::string& bytes) {
    std::string text;
    for (char32_t ch : platform::DecodeUtf8(bytes)) platform::AppendUtf8(text, ch);
    return text;
}

}  // namespace

AssetDownloader& AssetDownloader::Instance() {
    return platform::Runtime::Current().singletons().GetOrCreate<AssetDownloader>();
}

void AssetDownloader::DownloadContent(const std::string& url, float delay, int retry, Callback callback) {
    Download(Task{url, true, delay, retry, TorvelUtils::Md5Sum(url), false}, std::move(callback));
}

void AssetDownloader::DownloadFile(const std::string& url, float delay, int retry, Callback callback) {
    Download(Task{url, false, delay, retry, TorvelUtils::Md5Sum(url), false}, std::move(callback));
}

void AssetDownloader::DownloadFileDisableCache(const std::string& url, float delay, int retry, Callback callback) {
    Download(Task{url, false, delay, retry, TorvelUtils::Md5Sum(url), true}, std::move(callback));
}

std::string AssetDownloader::CachePath(const std::string& url) {
    return platform::Runtime::Current().folders().dataDir() + "/" + TorvelUtils::Md5Sum(url);
}

bool AssetDownloader::IsAssetCached(const std::string& url) const {
    std::error_code ignored;
    return std::filesystem::is_regular_file(CachePath(url), ignored);
}

std::string AssetDownloader::GetCachedAssetFilePath(const std::string& url) const {
    return IsAssetCached(url) ? CachePath(url) : "";
}

// A key already in waiting_ means its task is still queued or running, so only the callback is
// added and the first request's retry count stands. The cache file is not looked up here; a caller
// that wants to avoid a transfer asks IsAssetCached first.
void AssetDownloader::Download(Task task, Callback callback) {
    auto waiting = waiting_.find(task.hashKey);
    if (waiting != waiting_.end()) {
        waiting->second.push_back(std::move(callback));
        return;
    }
    waiting_[task.hashKey].push_back(std::move(callback));
    tasks_.push_back(std::move(task));
    RunNext();
}

void AssetDownloader::RunNext() {
    if (running_ || tasks_.empty()) return;
    running_ = true;
    const Task& task = tasks_.front();
    platform::WebRequest request{task.url,
                                 task.isContent ? "" : StagingPath(task.url),
                                 30,
                                 {},
                                 task.isContent ? kMaxTextBytes : kMaxPictureBytes};
    if (!task.disableCache) request.headers.push_back("Expect: 100-continue");
    const bool isContent = task.isContent;
    platform::Runtime::Current().web().Send(
        std::move(request), [this, isContent](const platform::WebResponse& response) {
            if (!response.succeeded()) {
                platform::LogWarning(
                    platform::Format("AssetDownloader: {0} failed: {1}", tasks_.front().url, response.error));
                Finish(false, "");
            } else if (isContent) {
                Finish(true, response.body);
            } else {
                platform::Runtime::Current().routines().Start(KeepIfPicture(response.filePath));
            }
        });
}

// The path is taken by value because the coroutine can outlive the response it came from.
platform::Routine AssetDownloader::KeepIfPicture(std::string downloaded) {
    platform::PictureDecoding decoding(downloaded);
    co_await platform::WaitUntil{[&decoding] { return decoding.ready(); }};
    const platform::DecodedPicture picture = decoding.Take();
    std::error_code error;
    // The staging file lies in the same folder as the cache file, so the rename puts the whole
    // picture in place in one step and IsAssetCached does not see a partial one.
    if (picture.texture) std::filesystem::rename(downloaded, CachePath(tasks_.front().url), error);
    if (!picture.texture || error) {
        platform::LogWarning(platform::Format("AssetDownloader: {0} is not kept: {1}", tasks_.front().url,
                                              picture.texture ? error.message() : picture.error));
        // The warning is built first because this call overwrites error.
        std::filesystem::remove(downloaded, error);
        Finish(false, "");
        co_return;
    }
    Finish(true, "");
}

// With retry 3, three failures count it down to 0 and the fourth drops the task. A retried task
// keeps its place at the front, so it runs again before those behind it.
void AssetDownloader::Finish(bool succeeded, const std::string& body) {
    // A copy, because pop_front destroys the queued task while its key and address are still
    // needed.
    Task task = tasks_.front();
    if (!succeeded && task.retry > 0) {
        tasks_.front().retry -= 1;
    } else {
        tasks_.pop_front();
        // The callbacks leave the map before they run, so one that asks for the same address again
        // gets a fresh task instead of growing the list being walked.
        std::vector<Callback> callbacks = std::move(waiting_[task.hashKey]);
        waiting_.erase(task.hashKey);
        if (succeeded) {
            const std::string delivered = task.isContent ? AsUtf8(body) : CachePath(task.url);
            for (const Callback& callback : callbacks) callback(delivered);
        }
    }
    // Cleared only after the callbacks, so a download requested inside one is just queued and
    // starts from here in its turn.
    running_ = false;
    RunNext();
}

}  // namespace TorvelSDK
