// What the simulated phone's SDK reads from its outside services, served by a loopback server: the remote
// document and the cross-promotion catalogue, each followed by what the SDK does with it.
#include <memory>

#include "fuzz/FuzzSupport.h"
#include "fuzz/FuzzTargets.h"
#include "platform/GameObject.h"
#include "platform/ui/Canvas.h"
#include "sdk/selfad/SelfAd.h"
#include "sdk/startup/AdInit.h"
#include "tests/support/SdkServer.h"
#include "tests/support/TestRuntime.h"

namespace fuzz {
namespace {

using Reply = testsupport::SdkServer::Reply;

constexpr const char* kCatalogue = "remote_config/conf/normal.conf";

testsupport::SdkServer& Server() {
    static testsupport::SdkServer server;
    return server;
}

// The SDK started on a fresh phone as the game's scene starts it; stepped until `answered` holds (or five
// seconds), then a second more of game time for what follows the answer.
void StartSdkUntil(const std::function<bool()>& answered) {
    testsupport::TempDir data;
    platform::Runtime::Options options = HeadlessOptions(data.path());
    options.platform = platform::EnginePlatform::Android;
    options.services = {Server().Url("/remote-config"), Server().Url("/cdn"), Server().Url()};
    platform::Runtime runtime(options);
    platform::GameObject* root = platform::GameObject::CreateRect("SdkCanvas", nullptr, {720, 1280});
    root->AddComponent<platform::Canvas>();
    platform::GameObject::Create("AdInit")->AddComponent<TorvelSDK::AdInit>(root);
    testsupport::StepUntil(runtime, answered, 5);
    runtime.StepFrames(60);
}

}  // namespace

void FuzzRemoteConfig(std::string_view input) {
    Server().SetRemoteConfigReply({Reply::Kind::Ok, std::string(input), 0});
    testsupport::LogCapture log;
    StartSdkUntil([&] { return log.Contains("RemoteConfig fetched"); });
}

void FuzzCrossPromotion(std::string_view input) {
    Server().SetRemoteConfig({{"ad_provider", "own=1"}, {"ad_opts", "full_on=1"}, {"full_opts", "own_f=1"}});
    Server().SetAsset(kCatalogue, {Reply::Kind::Ok, std::string(input), 0});
    testsupport::LogCapture log;
    StartSdkUntil([&] {
        const TorvelSDK::SelfAd* selfAd = TorvelSDK::SelfAd::Instance();
        return (selfAd && selfAd->inited()) || log.Contains("SelfAd the catalogue");
    });
}

}  // namespace fuzz
