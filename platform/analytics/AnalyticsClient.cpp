/*
 * Turns reported events into JSON lines, stores them and delivers them in batches. The main thread
 * builds a line and posts a background job that appends it to the common log and, for a client
 * with an address, to that service's outbox. A routine per client then peeks at the oldest lines,
 * posts them over HTTP and removes them only after a successful answer. Jobs alone touch the
 * files; what they find comes back to the main thread through their replies, and the first file
 * failure stops all the clients.
 */
#include "platform/analytics/AnalyticsClient.h"

#include <array>
#include <filesystem>
#include <map>
#include <optional>

#include "platform/BackgroundWork.h"
#include "platform/Clock.h"
#include "platform/Device.h"
#include "platform/Folders.h"
#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/Strings.h"
#include "platform/WebClient.h"
#include "platform/analytics/EventLog.h"
#include "platform/analytics/EventOutbox.h"

namespace platform {

// The files, touched only by background jobs, which run one at a time.
struct AnalyticsFiles {
    explicit AnalyticsFiles(const std::string& dataDir)
        : folder(dataDir), log(dataDir + "/analytics.jsonl", AnalyticsClient::MAX_LOG_BYTES) {}

    // Loaded at first use.
    EventOutbox* Outbox(AnalyticsService service) {
        // For a service not seen before, operator[] puts in a null pointer, so a filled slot means
        // the outbox has already been made and loaded.
        auto& slot = outboxes[service];
        if (slot) return slot.get();
        // An error here needs no handling of its own: without the folder, the outbox fails when it
        // opens its file to add a line.
        std::error_code ignored;
        std::filesystem::create_directories(folder + "/analytics-outbox", ignored);
        slot = std::make_unique<EventOutbox>(
            Format("{0}/analytics-outbox/{1}.jsonl", folder, AnalyticsClient::Name(service)),
            AnalyticsClient::MAX_OUTBOX_BYTES);
        // The outbox stays in its slot even when loading failed, so callers look at `failure`
        // before they use what they get.
        if (!slot->Load()) failure = slot->error();
        return slot.get();
    }

    std::string folder;
    EventLog log;
    std::map<AnalyticsService, std::unique_ptr<EventOutbox>> outboxes;
    std::string failure;  // not empty: the clients have given up for this run
    bool warnedFull = false;
};

struct AnalyticsClient::Shared {
    std::shared_ptr<AnalyticsFiles> files;
    bool gaveUp = false;  // the main thread's view of `files->failure`

    // The reply of a job that found the files unwritable.
    BackgroundWork::Reply GiveUp(std::shared_ptr<Shared> self) {
        // The text is copied now, in the job, because the reply runs on the main thread and must
        // not read the files. Several jobs may reply this way; `gaveUp` lets only the first one
        // log.
        return [self, failure = files->failure] {
            if (self->gaveUp) return;
            self->gaveUp = true;
            LogWarning("analytics: " + failure + "; no more events are kept in this run");
        };
    }
};

namespace {

struct Clients {
    std::shared_ptr<AnalyticsClient::Shared> shared;
    std::array<std::unique_ptr<AnalyticsClient>, 3> clients;
};


}  // namespace

AnalyticsClient& AnalyticsClient::Of(AnalyticsService service) {
    Runtime& runtime = Runtime::Current();
    // The clients belong to the runtime's singletons and are made together at the first call, so
    // that they hold the same `Shared`.
    Clients& clients = runtime.singletons().GetOrCreate<Clients>([&runtime] {
        auto made = std::make_unique<Clients>();
        made->shared = std::make_shared<Shared>();
        made->shared->files = std::make_shared<AnalyticsFiles>(runtime.folders().dataDir());
        // The enum value is the index into the array, AppsFlyer being 2, the last of three places.
        // A new service needs a larger array, an entry in this list and a case in Name().
        for (AnalyticsService each : {AnalyticsService::GameAnalytics, AnalyticsService::Firebase,
                                      AnalyticsService::AppsFlyer})
            made->clients[static_cast<size_t>(each)] = std::make_unique<AnalyticsClient>(each, made->shared);
        return made;
    });
    return *clients.clients[static_cast<size_t>(service)];
}

const char* AnalyticsClient::Name(AnalyticsService service) {
    switch (service) {
        case AnalyticsService::GameAnalytics:
            return "GameAnalytics";
        case AnalyticsService::Firebase:
            return "Firebase";
        case AnalyticsService::AppsFlyer:
            return "AppsFlyer";
    }
    return "?";
}

AnalyticsClient::AnalyticsClient(AnalyticsService service, std::shared_ptr<Shared> shared)
    : service_(service), shared_(std::move(shared)) {
    const Runtime::Options& options = Runtime::Current().options();
    // The desktop player opens no connection.
    if (options.platform == EnginePlatform::Android && !options.services.analytics.empty())
        address_ = options.services.analytics + "/" + ToLower(Name(service));
}

void AnalyticsClient::Start() {
    started_ = true;
    // Uploads at once, since the outbox may hold events from an earlier run or from before the
    // start.
    Upload();
}

void AnalyticsClient::Report(std::string_view name, nlohmann::ordered_json values) {
    if (shared_->gaveUp) return;
    nlohmann::ordered_json event{{"service", Name(service_)}, {"name", name}, {"values", std::move(values)}};
    // Copied into the event now, so a dimension changed later leaves earlier events as they were.
    if (!dimensions_.empty()) event["dimensions"] = dimensions_;
    event["time"] = LocalDateTimeNow();
    std::string line = event.dump();
    // Settled on the main thread, so that the job needs only copies and the shared state, not the
    // client itself.
    const bool keep = !address_.empty();
    Runtime::Current().backgroundWork().Post(
        [shared = shared_, service = service_, line = std::move(line), keep]() -> BackgroundWork::Reply {
            AnalyticsFiles& files = *shared->files;
            if (!files.failure.empty()) return {};
            // A failed log also keeps the line out of the outbox, as the next step asks for an
            // empty `failure`.
            if (!files.log.Append(line)) files.failure = files.log.error();
            if (files.failure.empty() && keep) {
                EventOutbox* outbox = files.Outbox(service);
                if (files.failure.empty() && !outbox->Add(line)) files.failure = outbox->error();
                // The flag is common to all services, so one warning covers the run whichever
                // outbox fills first.
                if (outbox->dropped() > 0 && !files.warnedFull) {
                    files.warnedFull = true;
                    return [name = Name(service)] {
                        LogWarning(Format("analytics: the {0} outbox is full; its oldest events are let go", name));
                    };
                }
            }
            return files.failure.empty() ? BackgroundWork::Reply{} : shared->GiveUp(shared);
        });
    if (!keep) return;
    // Set before Upload(), which does nothing while a routine is running: the flag is how that
    // routine learns that it must look again.
    reportedSinceLook_ = true;
    Upload();
}

void AnalyticsClient::SetCustomDimension(int index, std::string value) {
    // The index becomes a JSON key, so setting it again overwrites the value: index 2 with "gold"
    // gives {"2":"gold"}.
    dimensions_[std::to_string(index)] = std::move(value);
}

void AnalyticsClient::CheckDependencies(std::function<void(const std::string& status)> done) {
    Runtime& runtime = Runtime::Current();
    const char* status = "Available";
    // Only the phone's Firebase client depends on another app; what the device has is what it finds.
    if (runtime.options().platform == EnginePlatform::Android) {
        switch (runtime.device().playServices()) {
            case PlayServices::Current:
                break;
            case PlayServices::Outdated:
                status = "UpdateRequired";
                break;
            case PlayServices::Disabled:
                status = "Disabled";
                break;
            case PlayServices::Missing:
                status = "Missing";
                break;
        }
    }
    // The lambda takes its data as parameters, not captures. Parameters are copied into the
    // coroutine's own frame, while the closure is a temporary that is gone by the time the routine
    // resumes.
    runtime.routines().Start([](std::function<void(const std::string&)> answer, std::string status) -> Routine {
        co_await NextFrame{};
        answer(status);
    }(std::move(done), status));
}

void AnalyticsClient::Upload() {
    // `uploading_` allows one routine per client; two at once would peek at the same lines and
    // post them twice.
    if (address_.empty() || !started_ || uploading_ || shared_->gaveUp) return;
    uploading_ = true;
    Runtime::Current().routines().Start(Uploading());
}

Routine AnalyticsClient::Uploading() {
    Runtime& runtime = Runtime::Current();
    double retry = FIRST_RETRY_SECONDS;
    while (!shared_->gaveUp) {
        // Cleared before the peek is posted, so an event reported while the job is under way sets
        // it again and is noticed below.
        reportedSinceLook_ = false;
        // No value means the job has not answered yet; an empty vector means that nothing is
        // waiting.
        auto batch = std::make_shared<std::optional<std::vector<std::string>>>();
        runtime.backgroundWork().Post([shared = shared_, service = service_, batch]() -> BackgroundWork::Reply {
            EventOutbox* outbox = shared->files->Outbox(service);
            // This reply leaves `batch` without a value and sets `gaveUp` instead, which is why
            // the wait below watches both.
            if (!shared->files->failure.empty()) return shared->GiveUp(shared);
            return [batch, lines = outbox->Peek(BATCH_EVENTS)] { *batch = lines; };
        });
        // Named, not a temporary: g++ 12 destroys a temporary awaitable with captures twice.
        WaitUntil peeked{[batch, shared = shared_] { return batch->has_value() || shared->gaveUp; }};
        co_await peeked;
        if (!batch->has_value()) break;
        const std::vector<std::string>& lines = **batch;
        if (lines.empty()) {
            // The job may have looked just before a new line was added. The flag shows that, and
            // another round finds the line instead of leaving it until the next report.
            if (reportedSinceLook_) continue;
            break;
        }
        WebRequest request{address_, "", 10, {"Content-Type: application/json"}};
        request.postBody = "[";
        // The lines are JSON already and are only joined: a and b become [a,b]. A size above 1
        // means that something follows the opening bracket, so a comma is due.
        for (const std::string& line : lines) request.postBody += (request.postBody.size() > 1 ? "," : "") + line;
        request.postBody += "]";
        auto answer = std::make_shared<std::optional<WebResponse>>();
        runtime.web().Send(std::move(request), [answer](const WebResponse& response) { *answer = response; });
        WaitUntil answered{[answer] { return answer->has_value(); }};
        co_await answered;
        if (!(*answer)->succeeded()) {
            LogDebug(Format("analytics: {0} events for {1} not delivered ({2}); trying again in {3} s", lines.size(),
                            Name(service_), (*answer)->error, retry));
            co_await WaitSeconds{retry};
            // The waits run 2, 4, 8 and so on up to 256, then stay at 300. Each try peeks afresh,
            // so it also takes in lines added meanwhile, up to the batch size.
            retry = std::min(retry * 2, LAST_RETRY_SECONDS);
            continue;
        }
        retry = FIRST_RETRY_SECONDS;
        // Removal comes after the answer, so a run that ends in between posts the same events
        // again next time: they may arrive twice.
        runtime.backgroundWork().Post([shared = shared_, service = service_, count = lines.size()]() -> BackgroundWork::Reply {
            EventOutbox* outbox = shared->files->Outbox(service);
            if (!outbox->Remove(count)) shared->files->failure = outbox->error();
            return shared->files->failure.empty() ? BackgroundWork::Reply{} : shared->GiveUp(shared);
        });
    }
    // Lets a later report start a new routine, unless the clients have given up.
    uploading_ = false;
}

}  // namespace platform
