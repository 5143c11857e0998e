/*
 * Keeps the table's shared state in one object per runtime and answers questions about screen
 * size, table area and settings. The reference size is worked out on first use from the screen
 * read in portrait terms; SetGameTableSize takes the margins off it, and the table getters swap
 * the two sides for landscape. Settings are asked for on each call and not kept here.
 */
#include "table/ShareData.h"

#include <algorithm>

#include "platform/Device.h"
#include "platform/Runtime.h"
#include "services/PlayerPrefsHelper.h"
#include "services/PrefsKey.h"
#include "services/SettingManager.h"

namespace TorvelGame {
namespace {

struct TableState {
    ShareData::Registry registry;
    int referenceScreenWidth = 0;
    int referenceScreenHeight = 0;
    int gameTableWidth = 0;
    int gameTableHeight = 0;
    RectOffset rectOffset;
};

TableState& State() { return platform::Runtime::Current().singletons().GetOrCreate<TableState>(); }

bool HeldInLandscape() {
    auto orientation = platform::Runtime::Current().device().orientation();
    return orientation == platform::ScreenOrientation::LandscapeLeft ||
           orientation == platform::ScreenOrientation::LandscapeRight;
}

// Tall screens keep the design width and grow in height; wide screens keep the design height.
TableState& WithReferenceSize() {
    TableState& state = State();
    if (state.referenceScreenWidth == 0 || state.referenceScreenHeight == 0) {
        int w = ShareData::ScreenWidth();
        int h = ShareData::ScreenHeight();
        // A 1080 by 2400 screen gives a height of 2400 * 720 / 1080 = 1600 and a width of 576,
        // raised to 720; a 1536 by 2048 screen gives 960 by 1280. A side of zero skips its
        // division, and the result is the design size.
        state.referenceScreenHeight =
            std::max(w == 0 ? 0 : h * ShareData::RESOURCE_SCREEN_WIDTH / w, ShareData::RESOURCE_SCREEN_HEIGHT);
        state.referenceScreenWidth =
            std::max(h == 0 ? 0 : w * ShareData::RESOURCE_SCREEN_HEIGHT / h, ShareData::RESOURCE_SCREEN_WIDTH);
    }
    return state;
}

}  // namespace

ShareData::Registry& ShareData::registry() { return State().registry; }

// A device held in landscape that reports 2400 by 1080 gives 1080 here and 2400 from ScreenHeight.
int ShareData::ScreenWidth() {
    auto& device = platform::Runtime::Current().device();
    return HeldInLandscape() ? device.screenHeight() : device.screenWidth();
}

int ShareData::ScreenHeight() {
    auto& device = platform::Runtime::Current().device();
    return HeldInLandscape() ? device.screenWidth() : device.screenHeight();
}

int ShareData::GetReferenceScreenWidth() { return WithReferenceSize().referenceScreenWidth; }
int ShareData::GetReferenceScreenHeight() { return WithReferenceSize().referenceScreenHeight; }
void ShareData::MeasureReferenceSize() {
    TableState& state = State();
    // Zero marks a size not yet measured, so clearing both sides forces a new calculation. The
    // table area keeps its old numbers until SetGameTableSize runs again.
    state.referenceScreenWidth = state.referenceScreenHeight = 0;
    WithReferenceSize();
}

int ShareData::GetMaxReferenceScreenSzie() { return std::max(GetReferenceScreenWidth(), GetReferenceScreenHeight()); }

void ShareData::SetGameTableSize(MyOrientation orientation, RectOffset offset) {
    TableState& state = WithReferenceSize();
    state.rectOffset = offset;
    if (orientation == MyOrientation::Portrait) {
        state.gameTableWidth = state.referenceScreenWidth - offset.left - offset.right;
        state.gameTableHeight = state.referenceScreenHeight - offset.top - offset.bottom;
    } else if (orientation == MyOrientation::Landscape) {
        // The portrait width is the vertical side of a table seen in landscape, so top and bottom
        // come off it: 720 with margins of 20 and 72 leaves 628.
        state.gameTableWidth = state.referenceScreenWidth - offset.top - offset.bottom;
        state.gameTableHeight = state.referenceScreenHeight - offset.left - offset.right;
    }
}

RectOffset ShareData::rectOffset() { return State().rectOffset; }

int ShareData::GetGameTableWidth(bool isLandscape) {
    const TableState& state = State();
    // The area is stored in portrait terms, so landscape reads the other side; it is zero until
    // SetGameTableSize has run.
    return isLandscape ? state.gameTableHeight : state.gameTableWidth;
}

int ShareData::GetGameTableHeight(bool isLandscape) {
    const TableState& state = State();
    return isLandscape ? state.gameTableWidth : state.gameTableHeight;
}

int ShareData::GetSettingDifficulty() {
    // Setting values are not difficulty numbers: 1 stands for 2 and 2 for 4, while 10 and 11 stay
    // as they are.
    switch (SettingManager::Instance().GetDifficulty()) {
        case 1:
            return DIFFICULTY_2;
        case 2:
            return DIFFICULTY_4;
        case 10:
            return DIFFICULTY_10;
        case 11:
            return DIFFICULTY_11;
        default:
            return DIFFICULTY_1;
    }
}

int ShareData::GetGameDifficulty() { return PlayerPrefsHelper::GetInt(PrefsKey::GameData_Difficulty); }

bool ShareData::IsLeftHand() { return SettingManager::Instance().IsLeftHand(); }
bool ShareData::IsAutoHint() { return SettingManager::Instance().IsAutoHint(); }
bool ShareData::IsRestrictedDeal() { return SettingManager::Instance().IsRestrictedDeal(); }

}  // namespace TorvelGame
