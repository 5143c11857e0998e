// The SDK's cost on the main thread of the simulated phone: its start-up frames, and a frame with a banner on
// screen at the reference size.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Renderer.h"
#include "platform/ui/Canvas.h"
#include "screens/GameScene.h"
#include "sdk/ads/AdSdk.h"
#include "sdk/startup/AdInit.h"
#include "tests/support/SdkServer.h"
#include "tests/support/TestRuntime.h"

namespace {

using namespace platform;

Runtime::Options PhoneOptions(const std::string& dataDir, const testsupport::SdkServer& server, bool render) {
    Runtime::Options options = testsupport::HeadlessOptions(dataDir);
    if (options.assetsDir.empty()) options.assetsDir = std::filesystem::path(SPIDER_BINARY).parent_path() / "assets";
    options.render = render;
    options.platform = EnginePlatform::Android;
    options.services = {server.Url("/remote-config"), server.Url("/cdn"), server.Url()};
    return options;
}

const nlohmann::json kBannerDocument = {{"ad_provider", "admob=1"},
                                        {"ad_opts", "banner_on=1"},
                                        {"banner_opts", "admob_b=1"},
                                        {"admob_ids", "admob_b=admob-banner"}};

// The SDK host made and its first two frames run: settings read, consent and front controller set up, the
// remote fetch sent.
void SdkStartUpFrames(benchmark::State& state) {
    SetLogFilter(LogLevel::Error);
    testsupport::SdkServer server;
    server.SetRemoteConfig(kBannerDocument);
    for (auto _ : state) {
        state.PauseTiming();
        {
            testsupport::TempDir data;
            Runtime runtime(PhoneOptions(data.path(), server, false));
            GameObject* root = GameObject::CreateRect("SdkCanvas", nullptr, {720, 1280});
            root->AddComponent<Canvas>();
            state.ResumeTiming();
            GameObject::Create("AdInit")->AddComponent<TorvelSDK::AdInit>(root);
            runtime.Step();
            runtime.Step();
            state.PauseTiming();
        }
        state.ResumeTiming();
    }
    state.SetLabel("target: under 5 ms");
}

// One frame of the game's scene: the frame's work and a full redraw, with an AdMob banner shown on the phone
// or, to compare, on the desktop without one.
void MeasureFrames(benchmark::State& state, bool phone) {
    SetLogFilter(LogLevel::Error);
    testsupport::SdkServer server;
    server.SetRemoteConfig(kBannerDocument);
    server.SetAdUnit("admob-banner", {});
    testsupport::TempDir data;
    Runtime::Options options = PhoneOptions(data.path(), server, true);
    if (!phone) options.platform = EnginePlatform::Desktop;
    Runtime runtime(options);
    TorvelGame::GameScene::Build();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    auto* sdk = TorvelSDK::AdSdk::Instance();
    auto settled = [&] { return (!phone || sdk->currentBanner) && runtime.clock().time() >= 10; };
    while (!settled() && std::chrono::steady_clock::now() < deadline) {
        runtime.Step();
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    if (!settled()) {
        state.SkipWithError("no banner was shown");
        return;
    }
    Renderer& renderer = *runtime.renderer();
    for (auto _ : state) {
        runtime.Step();
        renderer.Draw(runtime.scene());
    }
    state.SetLabel(phone ? "720x1280 with a banner, target: median under 2 ms" : "720x1280 desktop, no ad");
}

void FrameWithBannerShown(benchmark::State& state) { MeasureFrames(state, true); }
void FrameWithoutAd(benchmark::State& state) { MeasureFrames(state, false); }

BENCHMARK(SdkStartUpFrames)->Unit(benchmark::kMillisecond)->Iterations(20)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(FrameWithBannerShown)->Unit(benchmark::kMillisecond)->Repetitions(10)->ReportAggregatesOnly(true);
BENCHMARK(FrameWithoutAd)->Unit(benchmark::kMillisecond)->Repetitions(10)->ReportAggregatesOnly(true);

}  // namespace
