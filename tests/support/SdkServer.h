#pragma once

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

namespace httplib {
class Server;
struct Response;
}

namespace testsupport {

// The bytes of a PNG picture (red turning orange downwards), for the asset host to serve.
std::string PngPicture(int width, int height);

// The simulated phone's outside world on 127.0.0.1, a free port: the remote-configuration service
// ("/remote-config"), the asset host ("/cdn/..."), the ad networks ("/ad"), the consent service
// ("/consent") and the analytics services ("/analytics/<service>"), each told by the test what to answer.
// Every request is recorded.
class SdkServer {
public:
    // How one service answers. CutShort announces the whole body, sends half and drops the connection;
    // Huge announces 50 MB and sends until the client gives up.
    struct Reply {
        enum class Kind { Ok, Fail, Stall, Garbage, CutShort, Huge } kind = Kind::Ok;
        std::string body;             // Ok: the body
        double latencySeconds = 0;    // before answering
    };
    // How one ad unit answers.
    struct AdUnit {
        enum class Kind { Fill, NoFill, Fail, Stall } kind = Kind::Fill;
        double latencySeconds = 0;
        nlohmann::json creative = nlohmann::json::object();  // merged into a fill's answer
    };
    struct Request {
        std::string path;
        std::map<std::string, std::string> query;
        std::string body;
    };

    SdkServer();
    ~SdkServer();
    SdkServer(const SdkServer&) = delete;
    SdkServer& operator=(const SdkServer&) = delete;

    std::string Url(const std::string& path = "") const;
    // The program's options that point the simulated phone here.
    std::vector<std::string> PhoneArguments() const;

    // A remote document of string values.
    void SetRemoteConfig(const nlohmann::json& document);
    void SetRemoteConfigReply(Reply reply);
    // The fallback CSV at "/cdn/torvel/kelvo_remote_config/<app id>.csv".
    void SetFallbackCsv(Reply reply);
    // Units not set answer with no fill.
    void SetAdUnit(const std::string& unit, AdUnit behaviour);
    void SetConsentRequired(bool required);
    void SetConsentReply(Reply reply);
    // How the analytics services answer a batch (by default: accepted).
    void SetAnalyticsReply(Reply reply);
    // The events of every batch the service ("gameanalytics", ...) accepted, in the order they arrived.
    std::vector<nlohmann::json> AnalyticsEvents(const std::string& service) const;
    // A file of the asset host ("/cdn/" + path); paths not set answer 404.
    void SetAsset(const std::string& path, Reply reply);

    std::vector<Request> Requests() const;
    std::vector<Request> RequestsTo(const std::string& path) const;

private:
    // Sleeps the latency in short steps, giving up when the server stops.
    void Delay(double seconds) const;
    bool Answer(const Reply& reply, std::string& body, int& status) const;
    void ServeFile(const Reply& reply, httplib::Response& response) const;

    std::unique_ptr<httplib::Server> server_;
    std::thread thread_;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    mutable std::mutex mutex_;
    Reply remoteConfig_{Reply::Kind::Ok, "{}", 0};
    Reply fallbackCsv_{Reply::Kind::Fail, "", 0};
    Reply consent_{Reply::Kind::Ok, R"({"required": false})", 0};
    Reply analytics_{Reply::Kind::Ok, "{}", 0};
    std::map<std::string, std::vector<nlohmann::json>> analyticsEvents_;
    std::map<std::string, AdUnit> adUnits_;
    std::map<std::string, Reply> assets_;
    std::vector<Request> requests_;
};

}  // namespace testsupport
