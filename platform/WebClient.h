#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace platform {

// What became of a web request.
struct WebResponse {
    long status = 0;       // the HTTP status; 0 when no response arrived
    std::string body;      // text requests: the body as received
    std::string filePath;  // downloads: the target file, which exists only on success
    std::string error;     // empty on success; a failed transfer or an error status says what went wrong
    bool succeeded() const { return error.empty(); }
};

struct WebRequest {
    std::string url;                   // http or https only
    std::string filePath;              // empty: deliver the body as text; else write it there
    double timeoutSeconds = 30;        // for the whole transfer
    std::vector<std::string> headers;  // "Name: value"
    size_t maxBodyBytes = 0;           // a longer body fails the request; 0: no limit
    std::string postBody = {};         // not empty: a POST of these bytes instead of a GET
};

// Web requests over HTTP and HTTPS. Transfers run while the runtime polls the client once a frame, and every
// callback runs from that poll, on the main thread. Redirects are followed.
class WebClient {
public:
    using Callback = std::function<void(const WebResponse&)>;

    WebClient();
    ~WebClient();
    WebClient(const WebClient&) = delete;
    WebClient& operator=(const WebClient&) = delete;

    // Returns an id for Cancel. The callback never runs before the next Poll.
    int Send(WebRequest request, Callback done);
    int Get(const std::string& url, Callback done, double timeoutSeconds = 30);
    // The body goes to a temporary file beside filePath, renamed to it only when the transfer succeeds; the
    // file's folder is made when missing.
    int Download(const std::string& url, const std::string& filePath, Callback done, double timeoutSeconds = 30);
    // The request's callback will not run, and a partial download is removed. Unknown ids are ignored.
    void Cancel(int id);
    int activeCount() const { return static_cast<int>(transfers_.size()); }

    // Advances the transfers and runs the callbacks of those that ended.
    void Poll();

private:
    struct Transfer;
    struct Multi;
    void Finish(Transfer& transfer, int curlResult);

    std::unique_ptr<Multi> multi_;
    std::map<int, std::unique_ptr<Transfer>> transfers_;
    int nextId_ = 1;
};

}  // namespace platform
