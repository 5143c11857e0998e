/*
 * Turns a base address, a path and a query list into one GET and reports the outcome through a
 * single callback as a ServiceAnswer. An empty base goes through a routine that waits a frame; any
 * other goes through the runtime's web client, whose response is copied and then parsed.
 */
#include "platform/phone/ServiceCall.h"

#include <cctype>

#include "platform/Routine.h"
#include "platform/Runtime.h"
#include "platform/WebClient.h"

namespace platform::phone {
namespace {

constexpr size_t kMaxBodyBytes = 256 * 1024;

// Both parameters are taken by value because the coroutine outlives the call that starts it;
// references would dangle by the next frame.
Routine AnswerNextFrame(std::function<void(const ServiceAnswer&)> done, ServiceAnswer answer) {
    co_await NextFrame{};
    done(answer);
}

}  // namespace

std::string UrlEncode(const std::string& text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    // The byte must be unsigned: a negative value would break isalnum and index outside kHex. A
    // space, 0x20, becomes "%20".
    for (unsigned char ch : text) {
        if (std::isalnum(ch) || ch == '-' || ch == '_' || ch == '.' || ch == '~') {
            out += static_cast<char>(ch);
        } else {
            out += '%';
            out += kHex[ch >> 4];
            out += kHex[ch & 0xF];
        }
    }
    return out;
}

void CallService(const std::string& base, const std::string& path, const Query& query,
                 std::function<void(const ServiceAnswer&)> done, double timeoutSeconds) {
    Runtime& runtime = Runtime::Current();
    if (base.empty()) {
        ServiceAnswer offline;
        offline.error = "the service has no address";
        runtime.routines().Start(AnswerNextFrame(std::move(done), offline));
        return;
    }
    std::string url = base;
    while (!url.empty() && url.back() == '/') url.pop_back();
    url += path;
    char separator = url.find('?') == std::string::npos ? '?' : '&';
    for (const auto& [name, value] : query) {
        url += separator + UrlEncode(name) + "=" + UrlEncode(value);
        separator = '&';
    }
    WebRequest request{url, "", timeoutSeconds, {}, kMaxBodyBytes};
    runtime.web().Send(std::move(request), [done = std::move(done)](const WebResponse& response) {
        ServiceAnswer answer;
        answer.error = response.error;
        answer.status = response.status;
        answer.body = response.body;
        if (answer.ok()) {
            // With exceptions off, malformed text yields a discarded value. Setting the error then
            // makes ok() false while status and body stay readable.
            answer.json = nlohmann::json::parse(response.body, nullptr, false);
            if (answer.json.is_discarded()) answer.error = "the answer is not JSON";
        }
        done(answer);
    });
}

}  // namespace platform::phone
