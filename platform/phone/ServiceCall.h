#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

namespace platform::phone {

// What one of the phone's outside services answered.
struct ServiceAnswer {
    std::string error;    // empty when the service answered with a JSON document
    long status = 0;      // the HTTP status; 0 when nothing arrived
    std::string body;     // the text as received
    nlohmann::json json;  // the body read as JSON (discarded when it is not)
    bool ok() const { return error.empty(); }
};

using Query = std::vector<std::pair<std::string, std::string>>;

// A GET to `base` + `path` with the query, for the stand-ins of the phone's outside services. The answer
// always comes later, on the main thread: from the web poll, or on the next frame when the service has no
// address (an offline phone). Bodies over 256 KB are refused.
void CallService(const std::string& base, const std::string& path, const Query& query,
                 std::function<void(const ServiceAnswer&)> done, double timeoutSeconds = 10);

// The text with every byte outside the unreserved set percent-encoded.
std::string UrlEncode(const std::string& text);

}  // namespace platform::phone
