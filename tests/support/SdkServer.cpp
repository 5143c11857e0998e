/*
 * Plays the phone's web services on a loopback port and lets a test choose what each one sends
 * back. The setters store a Reply or an AdUnit under mutex_; a handler on one of httplib's worker
 * threads records the request, copies its setting under the same lock and builds the answer from
 * the copy with the lock released. Answer and Delay do the waiting for slow and stalled replies,
 * and ServeFile adds the broken downloads of the asset host. The destructor raises stopping_
 * first, which cuts those waits short so that the threads can finish.
 */
#include "tests/support/SdkServer.h"

#include <SDL.h>
#include <SDL_image.h>
#include <httplib.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <stdexcept>

#include "tests/support/TestRuntime.h"

namespace testsupport {

// SDL_image writes the picture to a file in a temporary folder, which is read back before the
// folder is removed on return.
std::string PngPicture(int width, int height) {
    TempDir folder;
    const std::string file = folder.path() + "/picture.png";
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    for (int y = 0; y < height; ++y) {
        const SDL_Rect row{0, y, width, 1};
        // Only green changes from row to row: a height of 4 gives 40, 80, 120 and 160, and no
        // height reaches 200.
        const auto shade = static_cast<Uint8>(40 + 160 * y / height);
        SDL_FillRect(surface, &row, SDL_MapRGBA(surface->format, 220, shade, 60, 255));
    }
    IMG_SavePNG(surface, file.c_str());
    SDL_FreeSurface(surface);
    return ReadFile(file);
}

SdkServer::SdkServer() : server_(std::make_unique<httplib::Server>()) {
    // Every handler records before it waits or answers, so a test can already see a request whose
    // reply is still stalled.
    auto record = [this](const httplib::Request& request) {
        Request seen{request.path, {}, request.body};
        for (const auto& [name, value] : request.params) seen.query[name] = value;
        std::lock_guard lock(mutex_);
        requests_.push_back(std::move(seen));
    };
    // Builds the handler for a service with a single Reply. The slot is a pointer to member read
    // at each request, so a reply set later takes effect without a new route. The handler outlives
    // this constructor, which is why it holds `record` by copy.
    auto serve = [this, record](const char* contentType, Reply SdkServer::*slot) {
        return [this, record, contentType, slot](const httplib::Request& request, httplib::Response& response) {
            record(request);
            Reply reply;
            {
                // The lock covers the copy alone: Answer may sleep for up to an hour, and holding
                // mutex_ that long would block the setters and the other services.
                std::lock_guard lock(mutex_);
                reply = this->*slot;
            }
            std::string body;
            int status = 200;
            if (!Answer(reply, body, status)) return;
            response.status = status;
            response.set_content(body, contentType);
        };
    };
    server_->Get("/remote-config", serve("application/json", &SdkServer::remoteConfig_));
    server_->Get(R"(/cdn/torvel/kelvo_remote_config/.*\.csv)", serve("text/csv", &SdkServer::fallbackCsv_));
    server_->Get("/consent", serve("application/json", &SdkServer::consent_));
    server_->Get("/ad", [this, record](const httplib::Request& request, httplib::Response& response) {
        record(request);
        AdUnit unit{AdUnit::Kind::NoFill, 0, nlohmann::json::object()};
        {
            std::lock_guard lock(mutex_);
            auto it = adUnits_.find(request.get_param_value("unit"));
            if (it != adUnits_.end()) unit = it->second;
        }
        // The latency comes before the kind is looked at, so it also delays a failure.
        Delay(unit.latencySeconds);
        nlohmann::json answer = {{"fill", unit.kind == AdUnit::Kind::Fill}};
        switch (unit.kind) {
            case AdUnit::Kind::Fill:
                answer["title"] = request.get_param_value("network") + " " + request.get_param_value("format");
                // The creative is merged last and wins over the keys set above: network "a" and
                // format "b" give the title "a b" unless the creative has a title of its own.
                answer.update(unit.creative);
                break;
            case AdUnit::Kind::NoFill:
                break;
            case AdUnit::Kind::Fail:
                response.status = 500;
                response.set_content("ad server failure", "text/plain");
                return;
            case AdUnit::Kind::Stall:
                Delay(3600);
                return;
        }
        response.set_content(answer.dump(), "application/json");
    });
    server_->Post(R"(/analytics/(\w+))", [this, record](const httplib::Request& request, httplib::Response& response) {
        record(request);
        Reply reply;
        {
            std::lock_guard lock(mutex_);
            reply = analytics_;
        }
        std::string body;
        int status = 200;
        if (!Answer(reply, body, status)) return;
        response.status = status;
        response.set_content(body, "application/json");
        // Parsing without exceptions turns a malformed body into a discarded value, which is no
        // array; such a request is answered but adds no events.
        const nlohmann::json batch = nlohmann::json::parse(request.body, nullptr, false);
        // A batch refused with 503 is not kept, so when the client sends it again and it is
        // accepted, its events are listed once.
        if (status != 200 || !batch.is_array()) return;
        std::lock_guard lock(mutex_);
        auto& events = analyticsEvents_[request.matches[1]];
        events.insert(events.end(), batch.begin(), batch.end());
    });
    // After the fallback document's route, which lies on the same host.
    server_->Get(R"(/cdn/(.+))", [this, record](const httplib::Request& request, httplib::Response& response) {
        record(request);
        std::optional<Reply> reply;
        {
            std::lock_guard lock(mutex_);
            auto it = assets_.find(request.matches[1]);
            if (it != assets_.end()) reply = it->second;
        }
        if (!reply) {
            response.status = 404;
            return;
        }
        ServeFile(*reply, response);
    });
    // One request a connection: no connection of the phone waits on a server thread between its requests.
    server_->set_keep_alive_max_count(1);
    // A stalled or delayed answer holds its thread until it is sent or the server stops. The pool's default size
    // follows the core count, so a fixed one, larger, keeps a 2-core machine from queueing the other services.
    server_->new_task_queue = [] { return new httplib::ThreadPool(32); };
    // Binding apart from listening makes the port known, and a failure reportable, before the
    // thread starts.
    port_ = server_->bind_to_any_port("127.0.0.1");
    if (port_ <= 0) throw std::runtime_error("the SDK test server cannot listen on 127.0.0.1");
    // The wait below keeps the constructor from returning before the server runs, so a test can
    // send its first request at once and the destructor has a running server to stop.
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    while (!server_->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

SdkServer::~SdkServer() {
    // The order matters: the flag frees handlers held in Delay or in a huge download, stop ends
    // the listening loop, and join keeps the members alive until the thread has left them.
    stopping_ = true;
    server_->stop();
    thread_.join();
}

std::string SdkServer::Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

std::vector<std::string> SdkServer::PhoneArguments() const {
    return {"--platform", "android", "--remote-config", Url("/remote-config"), "--asset-host", Url("/cdn"),
            "--ad-server", Url(), "--analytics-server", Url("/analytics")};
}

void SdkServer::SetRemoteConfig(const nlohmann::json& document) { SetRemoteConfigReply({Reply::Kind::Ok, document.dump(), 0}); }

// Counts from the next request on; a handler already at work keeps the copy it took. The other
// setters behave the same.
void SdkServer::SetRemoteConfigReply(Reply reply) {
    std::lock_guard lock(mutex_);
    remoteConfig_ = std::move(reply);
}

void SdkServer::SetFallbackCsv(Reply reply) {
    std::lock_guard lock(mutex_);
    fallbackCsv_ = std::move(reply);
}

void SdkServer::SetAdUnit(const std::string& unit, AdUnit behaviour) {
    std::lock_guard lock(mutex_);
    adUnits_[unit] = std::move(behaviour);
}

void SdkServer::SetConsentRequired(bool required) {
    SetConsentReply({Reply::Kind::Ok, nlohmann::json{{"required", required}}.dump(), 0});
}

void SdkServer::SetConsentReply(Reply reply) {
    std::lock_guard lock(mutex_);
    consent_ = std::move(reply);
}

void SdkServer::SetAnalyticsReply(Reply reply) {
    std::lock_guard lock(mutex_);
    analytics_ = std::move(reply);
}

std::vector<nlohmann::json> SdkServer::AnalyticsEvents(const std::string& service) const {
    std::lock_guard lock(mutex_);
    auto found = analyticsEvents_.find(service);
    return found == analyticsEvents_.end() ? std::vector<nlohmann::json>{} : found->second;
}

void SdkServer::SetAsset(const std::string& path, Reply reply) {
    std::lock_guard lock(mutex_);
    assets_[path] = std::move(reply);
}

// The two broken downloads need a content provider, which httplib calls while sending, and so
// return early; the other kinds go through Answer.
void SdkServer::ServeFile(const Reply& reply, httplib::Response& response) const {
    constexpr const char* kType = "application/octet-stream";
    if (reply.kind == Reply::Kind::CutShort) {
        // A 10-byte body announces 10 and sends 5; the next call comes with offset 5 and returns
        // false, which drops the connection. The provider runs after the handler has returned, so
        // it owns its half instead of pointing into the reply.
        const std::string half = reply.body.substr(0, reply.body.size() / 2);
        response.set_content_provider(reply.body.size(), kType, [half](size_t offset, size_t, httplib::DataSink& sink) {
            if (offset < half.size()) sink.write(half.data() + offset, half.size() - offset);
            return offset < half.size();
        });
        return;
    }
    if (reply.kind == Reply::Kind::Huge) {
        constexpr size_t kHuge = 50u << 20, kChunk = 64u << 10;
        response.set_content_provider(kHuge, kType, [this](size_t offset, size_t length, httplib::DataSink& sink) {
            static const std::string kZeros(kChunk, '\0');
            // Sends at most 64 KB a call and no more than is left of the 50 MB. Checking stopping_
            // at each chunk lets the server stop in mid-download.
            return !stopping_ && sink.write(kZeros.data(), std::min({length, kChunk, kHuge - offset}));
        });
        return;
    }
    std::string body;
    int status = 200;
    if (!Answer(reply, body, status)) return;
    response.status = status;
    response.set_content(body, kType);
}

std::vector<SdkServer::Request> SdkServer::Requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
}

std::vector<SdkServer::Request> SdkServer::RequestsTo(const std::string& path) const {
    std::vector<Request> matching;
    // Requests() takes the lock and returns a copy, so moving out of it leaves the record whole.
    // Locking here as well would deadlock, as the mutex is not recursive.
    for (Request& request : Requests())
        if (request.path == path) matching.push_back(std::move(request));
    return matching;
}

// Looks at stopping_ every 10 ms, so even an hour's stall ends soon after the server is told to
// stop; zero seconds return at once.
void SdkServer::Delay(double seconds) const {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!stopping_ && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
}

// Fills in the body and returns true, or returns false when there is nothing to send. Only Fail
// touches the status, so the caller must set it to 200 beforehand.
bool SdkServer::Answer(const Reply& reply, std::string& body, int& status) const {
    Delay(reply.latencySeconds);
    switch (reply.kind) {
        case Reply::Kind::Ok:
        case Reply::Kind::CutShort:  // whole, outside the asset host's files
        case Reply::Kind::Huge:
            body = reply.body;
            return true;
        case Reply::Kind::Fail:
            status = 503;
            body = "service unavailable";
            return true;
        case Reply::Kind::Garbage:
            // Neither valid UTF-8 nor complete JSON, under a status of 200: the client can only
            // notice it from the body.
            body = std::string("\xff\xfe{\"not json", 11);
            return true;
        case Reply::Kind::Stall:
            Delay(3600);
            return false;
    }
    return false;
}

}  // namespace testsupport
