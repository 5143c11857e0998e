/*
 * Runs HTTP transfers through libcurl's multi interface, driven by Poll. Send sets up an easy
 * handle and queues it; Poll moves the transfers along, settles the ended ones in Finish and then
 * runs their callbacks. A Transfer owns what its request needs, so erasing it from the map stops
 * it and cleans up. Requests that fail inside Send are stored as finished, so their errors reach
 * the callback through Poll as well.
 */
#include "platform/WebClient.h"

#include <curl/curl.h>

#include <cstdio>
#include <filesystem>
#include <mutex>
#include <stdexcept>

#include "platform/Log.h"
#include "platform/Strings.h"

namespace platform {
namespace {

void InitCurlOnce() {
    // Shared by all clients: the global setup must come before other curl calls and runs once per
    // process.
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

struct WebClient::Multi {
    CURLM* handle = curl_multi_init();
    ~Multi() { curl_multi_cleanup(handle); }
};

// One request with its curl handle, buffers and partial file. Curl keeps raw pointers into it (the
// write target, error text and POST bytes), so it lives on the heap and must not move while the
// transfer runs.
struct WebClient::Transfer {
    // Null until the handle has joined the multi, which tells the destructor whether to remove it.
    CURLM* multi = nullptr;
    CURL* easy = curl_easy_init();
    curl_slist* headers = nullptr;
    std::string postBody;  // curl reads it while the transfer runs
    Callback done;
    WebResponse response;
    std::string partPath;  // downloads: the file being written
    FILE* file = nullptr;
    size_t maxBodyBytes = 0;
    size_t received = 0;
    // Tells the size limit apart from other write errors, which curl reports with the same code.
    bool tooLarge = false;
    bool finished = false;
    char errorText[CURL_ERROR_SIZE] = {};

    // The handle leaves the multi before it is cleaned up, and the header list is freed only after
    // the handle that refers to it.
    ~Transfer() {
        if (multi) curl_multi_remove_handle(multi, easy);
        curl_easy_cleanup(easy);
        curl_slist_free_all(headers);
        DiscardFile();
    }

    // Clears both members, so a repeated call does nothing. After a successful rename partPath is
    // already empty and nothing is removed.
    void DiscardFile() {
        if (file) std::fclose(file);
        file = nullptr;
        if (!partPath.empty()) std::remove(partPath.c_str());
        partPath.clear();
    }

    // Curl calls this for each piece of the body. Any return other than the byte count fails the
    // transfer, so a short fwrite ends it too.
    static size_t Receive(char* data, size_t size, size_t count, void* self) {
        auto* transfer = static_cast<Transfer*>(self);
        size_t bytes = size * count;
        transfer->received += bytes;
        // With a limit of 10, a body of exactly 10 bytes passes; 8 received plus a piece of 3
        // makes 11 and stops.
        if (transfer->maxBodyBytes && transfer->received > transfer->maxBodyBytes) {
            transfer->tooLarge = true;
            return 0;  // ends the transfer with a write error
        }
        if (transfer->file) return std::fwrite(data, 1, bytes, transfer->file);
        transfer->response.body.append(data, bytes);
        return bytes;
    }
};

// The comma operator runs the global setup before Multi's constructor calls curl_multi_init.
WebClient::WebClient() : multi_((InitCurlOnce(), std::make_unique<Multi>())) {}

// Transfers detach themselves from the multi handle, so they must go while it still exists. Their
// callbacks do not run.
WebClient::~WebClient() { transfers_.clear(); }

int WebClient::Get(const std::string& url, Callback done, double timeoutSeconds) {
    return Send(WebRequest{url, "", timeoutSeconds, {}}, std::move(done));
}

int WebClient::Download(const std::string& url, const std::string& filePath, Callback done, double timeoutSeconds) {
    return Send(WebRequest{url, filePath, timeoutSeconds, {}}, std::move(done));
}

int WebClient::Send(WebRequest request, Callback done) {
    const int id = nextId_++;
    auto transfer = std::make_unique<Transfer>();
    transfer->done = std::move(done);
    transfer->maxBodyBytes = request.maxBodyBytes;
    CURL* easy = transfer->easy;
    curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    // Redirects are held to the same protocols, so an answer cannot lead to a file: address.
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 10L);
    // Keeps curl from using signals for its timeouts, which would affect the whole process.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    // In milliseconds: 2.5 becomes 2500. Curl takes 0 as no time limit.
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(request.timeoutSeconds * 1000));
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->errorText);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Transfer::Receive);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get());
    for (auto& header : request.headers) transfer->headers = curl_slist_append(transfer->headers, header.c_str());
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer->headers);
    if (!request.postBody.empty()) {
        transfer->postBody = std::move(request.postBody);
        // Curl does not copy these bytes, hence the move into the transfer first. The explicit
        // size lets the body contain zero bytes.
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, transfer->postBody.data());
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(transfer->postBody.size()));
    }

    if (!request.filePath.empty()) {
        // A folder that could not be made shows up as the failing fopen below.
        std::error_code ignored;
        std::filesystem::create_directories(std::filesystem::path(request.filePath).parent_path(), ignored);
        transfer->response.filePath = request.filePath;
        transfer->partPath = request.filePath + ".part";
        transfer->file = std::fopen(transfer->partPath.c_str(), "wb");
        if (!transfer->file) {
            // Nothing was opened, so DiscardFile must not delete whatever has that name.
            transfer->partPath.clear();
            transfer->response.error = Format("cannot write {0}", request.filePath);
            transfer->finished = true;
        }
    }
    if (!transfer->finished) {
        if (curl_multi_add_handle(multi_->handle, easy) == CURLM_OK) {
            transfer->multi = multi_->handle;
        } else {
            transfer->response.error = "cannot start the request";
            transfer->finished = true;
        }
    }
    transfers_.emplace(id, std::move(transfer));
    return id;
}

// Destroying the transfer does the cleanup. Inside a request's own callback the id is already
// gone, so this does nothing.
void WebClient::Cancel(int id) { transfers_.erase(id); }

void WebClient::Finish(Transfer& transfer, int curlResult) {
    transfer.finished = true;
    curl_easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &transfer.response.status);
    // Checked first because curl knows this case only as a write error, which would hide the
    // reason.
    if (transfer.tooLarge) {
        transfer.response.error = Format("the answer is longer than {0} bytes", transfer.maxBodyBytes);
        transfer.response.body.clear();
    } else if (curlResult != CURLE_OK) {
        std::string detail = transfer.errorText;
        transfer.response.error = detail.empty() ? curl_easy_strerror(static_cast<CURLcode>(curlResult)) : detail;
    } else if (transfer.response.status >= 400) {
        transfer.response.error = Format("HTTP {0}", transfer.response.status);
    }
    if (!transfer.file) return;
    // Closing flushes buffered data and can fail although every fwrite succeeded, so its result
    // counts before the rename.
    bool written = std::fclose(transfer.file) == 0;
    transfer.file = nullptr;
    if (transfer.response.succeeded() && !written)
        transfer.response.error = "cannot write " + transfer.response.filePath;
    std::error_code error;
    if (transfer.response.succeeded()) {
        std::filesystem::rename(transfer.partPath, transfer.response.filePath, error);
        if (error)
            transfer.response.error = Format("cannot write {0}: {1}", transfer.response.filePath, error.message());
    }
    if (transfer.response.succeeded()) {
        transfer.partPath.clear();
    } else {
        transfer.DiscardFile();
    }
}

void WebClient::Poll() {
    if (transfers_.empty()) return;
    int running = 0;
    curl_multi_perform(multi_->handle, &running);
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(multi_->handle, &left)) {
        if (message->msg != CURLMSG_DONE) continue;
        // The message names only the easy handle, so its transfer is searched for in the map.
        for (auto& [id, transfer] : transfers_) {
            if (transfer->easy != message->easy_handle) continue;
            Finish(*transfer, message->data.result);
            break;
        }
    }
    // Callbacks may send or cancel requests, so each finished one is looked up again just before its turn.
    std::vector<int> finished;
    // Collected before any callback runs, so a request sent from a callback waits for the next
    // Poll even if it failed at once.
    for (auto& [id, transfer] : transfers_)
        if (transfer->finished) finished.push_back(id);
    for (int id : finished) {
        auto it = transfers_.find(id);
        if (it == transfers_.end()) continue;
        // Taken out of the map first: the callback may then change the map freely, while the
        // response it reads lives until this round ends.
        std::unique_ptr<Transfer> transfer = std::move(it->second);
        transfers_.erase(it);
        if (!transfer->response.succeeded())
            LogDebug(Format("web: request {0} failed: {1}", id, transfer->response.error));
        if (!transfer->done) continue;
        try {
            transfer->done(transfer->response);
        } catch (const std::exception& failure) {
            // Logged here so that the remaining callbacks still get their turn.
            LogError(Format("web: the callback of request {0} failed: {1}", id, failure.what()));
        }
    }
}

}  // namespace platform
