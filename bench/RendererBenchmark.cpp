// Drawing one frame of a full table into the offscreen software surface at the reference size.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "platform/Log.h"
#include "platform/Renderer.h"
#include "platform/Resources.h"
#include "platform/Strings.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "tests/support/TestRuntime.h"

namespace {

using namespace platform;

// The build tree's assets sit beside the program.
Runtime::Options TableOptions(const std::string& dataDir) {
    Runtime::Options options = testsupport::HeadlessOptions(dataDir);
    if (options.assetsDir.empty()) options.assetsDir = std::filesystem::path(SPIDER_BINARY).parent_path() / "assets";
    options.width = 720;
    options.height = 1280;
    return options;
}

// 104 cards in ten fanned columns, the way a dealt Spider table lies; with `faces`, each face-up card is
// put together from its face, rank sign, small and big suit signs as the card template does.
void BuildTable(Resources& resources, bool faces) {
    GameObject* root = GameObject::CreateRect("Canvas", nullptr, {720, 1280});
    root->AddComponent<Canvas>();
    SpritePtr front = resources.LoadSprite("Texture/Card", "card_front");
    SpritePtr back = resources.LoadSprite("Texture/Card", "card_back_1");
    for (int i = 0; i < 104; ++i) {
        int column = i % 10, row = i / 10;
        bool up = row >= 4;
        GameObject* card = GameObject::CreateRect(Format("card{0}", i), root, {70, 101});
        card->SetLocalPosition({-324 + column * 72.f, 500 - row * 28.f, 0});
        card->AddComponent<Image>()->SetSprite(up ? front : back);
        if (!faces || !up) continue;
        int suit = 1 + i % 4, rank = 1 + i % 13;
        auto sign = [&](const std::string& name, Vec2 at, Vec2 size) {
            GameObject* part = GameObject::CreateRect(name, card, size);
            part->SetLocalPosition(at);
            Image* image = part->AddComponent<Image>();
            image->SetSprite(resources.LoadSprite("Texture/Card", name));
            image->SetColor(*Color::FromHex(suit % 2 ? "#0A0A14" : "#DC1E3C"));
        };
        sign(Format("card_num_s1_{0}", rank), {-24, 38}, {18, 20});
        sign(Format("card_color_s1_{0}_small", suit), {-24, 20}, {14, 14});
        sign(Format("card_color_s1_{0}_big", suit), {0, -10}, {36, 36});
    }
}

void DrawTable(benchmark::State& state, bool faces) {
    SetLogFilter(LogLevel::Warning);
    testsupport::TempDir data;
    Runtime runtime(TableOptions(data.path()));
    BuildTable(runtime.resources(), faces);
    Renderer& renderer = *runtime.renderer();
    renderer.Draw(runtime.scene());  // textures are made on the first frame, as in the game
    for (auto _ : state) renderer.Draw(runtime.scene());
    state.SetLabel("target: median < 2 ms");
}

void DrawTableOf104Cards(benchmark::State& state) { DrawTable(state, false); }
void DrawTableWithComposedFaces(benchmark::State& state) { DrawTable(state, true); }

BENCHMARK(DrawTableOf104Cards)->Unit(benchmark::kMillisecond)->Repetitions(10)->ReportAggregatesOnly(true);
BENCHMARK(DrawTableWithComposedFaces)->Unit(benchmark::kMillisecond)->Repetitions(10)->ReportAggregatesOnly(true);

}  // namespace
