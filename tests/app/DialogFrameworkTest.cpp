/*
 * Opens and closes dialogs, alone and through UIManager, and checks which hooks and callbacks run,
 * in what order, and which dialogs stay open. Journal dialogs write each call into one list owned
 * by the fixture, so a test can compare the exact sequence. Dialogs without a clip finish opening
 * and closing inside the call itself, while animated ones need the runtime stepped past the clip's
 * length. The later tests work the real toast, message box, float dialog and top bar with taps and
 * keys.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/DialogAnimation.h"
#include "app/UIDialog.h"
#include "app/UIFloatDialog.h"
#include "app/UIManager.h"
#include "app/UIMessageBox.h"
#include "app/UIToast.h"
#include "app/UITop.h"
#include "platform/Animator.h"
#include "platform/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "tests/support/CanvasTest.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace TorvelGame {
namespace {

// Writes every hook and callback it passes into a shared journal.
class JournalDialog : public dog::UIDialog {
public:
    // The journal is held by reference and belongs to the fixture, so several dialogs can write to
    // one list and their calls keep their relative order.
    JournalDialog(std::vector<std::string>& journal, dog::UIMode mode) : journal_(journal), mode_(mode) {}
    dog::UIMode GetUIMode() const override { return mode_; }
    void Init() override { Note("Init"); }
    void Refresh() override { Note("Refresh"); }
    void Layout() override { Note("Layout"); }
    void BeforeShow() override { Note("BeforeShow"); }
    void AfterShow() override { Note("AfterShow"); }
    void BeforeClose() override { Note("BeforeClose"); }
    // Records whether the object was already inactive at this moment, which a check after the
    // close could not tell.
    void AfterClose() override { Note(gameObject().activeSelf() ? "AfterClose shown" : "AfterClose hidden"); }
    // Puts the object's name in front, so entries of different dialogs can be told apart. It is
    // public because the fixture's callbacks write through it as well.
    void Note(const std::string& what) { journal_.push_back(gameObject().name() + " " + what); }

private:
    std::vector<std::string>& journal_;
    dog::UIMode mode_;
};

// Holds the shared journal and builds dialogs that write to it; the canvas, input and runtime come
// from the base fixture.
class DialogFrameworkTest : public testsupport::CanvasTest {
protected:
    JournalDialog* Dialog(const std::string& name, dog::UIMode mode = dog::UIMode::None) {
        auto* dialog =
            platform::GameObject::CreateRect(name, nullptr, {100, 100})->AddComponent<JournalDialog>(journal, mode);
        // The callbacks write names in lower case ending in "Callback", which keeps them distinct
        // from the hooks of the same moment. Each captures the plain dialog pointer and is stored
        // in that same dialog.
        dialog->SetBeforeShowCallback([dialog] { dialog->Note("beforeShowCallback"); });
        dialog->SetAfterShowCallback([dialog] { dialog->Note("afterShowCallback"); });
        dialog->SetBeforeCloseCallback([dialog] { dialog->Note("beforeCloseCallback"); });
        dialog->SetAfterCloseCallback([dialog] { dialog->Note("afterCloseCallback"); });
        return dialog;
    }
    // The manager with the dialogs registered, started by one frame.
    UIManager* Manager(std::vector<dog::UIDialog*> dialogs) {
        auto* manager = platform::GameObject::Create("UIManager")->AddComponent<UIManager>();
        // The dialogs must be handed over before the step, since the manager's first frame calls
        // their Init. The journal is cleared afterwards, so tests see only what follows the start.
        manager->SetDialogs(std::move(dialogs));
        runtime().Step();
        journal.clear();
        return manager;
    }

    std::vector<std::string> journal;
};

// With no clip on the object, Show and Close run to their end before returning, so no frame is
// stepped. A "before" callback precedes its hook and an "after" callback follows its hook.
TEST_F(DialogFrameworkTest, HooksRunInOrderAndTheCloseEndsHidden) {
    JournalDialog* dialog = Dialog("Box");
    dialog->Show(true);
    EXPECT_TRUE(dialog->IsActive());
    EXPECT_THAT(journal, ElementsAre("Box beforeShowCallback", "Box Layout", "Box BeforeShow", "Box Refresh",
                                     "Box AfterShow", "Box afterShowCallback"));
    journal.clear();
    dialog->Close(true);
    // The entry "AfterClose hidden" shows that the object is deactivated before the hook runs, not
    // after it.
    EXPECT_THAT(journal, ElementsAre("Box beforeCloseCallback", "Box BeforeClose", "Box AfterClose hidden",
                                     "Box afterCloseCallback"));
    EXPECT_FALSE(dialog->IsActive());
    EXPECT_FALSE(dialog->GetDialogActiveSelf());
    EXPECT_EQ(dialog->GetReadyState(), dog::ReadyState::IDLE);
}

// The clip splits the sequence in two: the hooks up to BeforeShow run at once, while Refresh and
// everything after it wait until the clip has ended. Closing is split the same way, with
// AfterClose held back.
TEST_F(DialogFrameworkTest, AnAnimatedDialogReadsItsDataAfterGrowingInAndHidesAfterShrinkingOut) {
    JournalDialog* dialog = Dialog("Box");
    platform::GameObject* panel = platform::GameObject::CreateRect("Panel", &dialog->gameObject(), {50, 50});
    DialogAnimation::AddOpenClose(dialog->gameObject(), "Panel");
    auto* fade = dialog->gameObject().GetComponent<platform::CanvasGroup>();

    dialog->Show(true);
    // Checked before any step, so these three entries come from the Show call itself, and the
    // panel and fade already have their starting pose.
    EXPECT_THAT(journal, ElementsAre("Box beforeShowCallback", "Box Layout", "Box BeforeShow"));
    EXPECT_EQ(panel->localScale().x, DialogAnimation::SMALL_SCALE);
    EXPECT_EQ(fade->alpha(), 0);
    runtime().StepSeconds(DialogAnimation::OPEN_SECONDS / 2);
    EXPECT_GT(fade->alpha(), 0);
    EXPECT_LT(fade->alpha(), 1);
    EXPECT_EQ(journal.size(), 3u) << "still opening";
    // The second half plus one frame of 1/60 second, so that rounding in the steps cannot leave
    // the clip just short of its end.
    runtime().StepSeconds(DialogAnimation::OPEN_SECONDS / 2 + 1 / 60.0);
    EXPECT_THAT(journal, ElementsAre("Box beforeShowCallback", "Box Layout", "Box BeforeShow", "Box Refresh",
                                     "Box AfterShow", "Box afterShowCallback"));
    EXPECT_EQ(panel->localScale().x, 1);
    EXPECT_EQ(fade->alpha(), 1);

    journal.clear();
    dialog->Close(true);
    EXPECT_TRUE(dialog->GetDialogActiveSelf()) << "visible while it shrinks";
    runtime().StepSeconds(DialogAnimation::CLOSE_SECONDS + 1 / 60.0);
    EXPECT_THAT(journal, ElementsAre("Box beforeCloseCallback", "Box BeforeClose", "Box AfterClose hidden",
                                     "Box afterCloseCallback"));
    EXPECT_FALSE(dialog->IsActive());

    // Reopened, it starts again from the small, clear pose.
    dialog->Show(true);
    // The last close left the dialog shrunk out and the earlier open left it at full size; either
    // way a new Show has to reset both alpha and scale at once.
    EXPECT_EQ(fade->alpha(), 0);
    EXPECT_EQ(panel->localScale().x, DialogAnimation::SMALL_SCALE);
}

// UITop is registered and shown like the others but is neither listed nor closed by Close, so it
// remains when everything above it is gone.
TEST_F(DialogFrameworkTest, RegisteredDialogsStartHiddenAndBackClosesTheTopmostOpenOne) {
    JournalDialog* daily = Dialog("UIDaily");
    JournalDialog* language = Dialog("UILanguages");
    JournalDialog* top = Dialog("UITop");
    UIManager* manager = Manager({top, daily, language});
    EXPECT_FALSE(daily->GetDialogActiveSelf());

    manager->Show("UITop");
    manager->Show("UIDaily", 7);
    manager->Show("UILanguages");
    // The cast throws unless the stored value is exactly an int, so this checks the type of the
    // data passed to Show as well as its value.
    EXPECT_EQ(std::any_cast<int>(daily->GetData()), 7);
    EXPECT_THAT(manager->OpenDialogNames(), ElementsAre("UIDaily", "UILanguages")) << "the top bar is never listed";

    // Close takes the dialog shown last, first UILanguages and then UIDaily, and returns false
    // once it finds nothing it may close.
    EXPECT_TRUE(manager->Close());
    EXPECT_FALSE(language->IsActive());
    EXPECT_TRUE(manager->Close());
    EXPECT_FALSE(daily->IsActive());
    EXPECT_FALSE(manager->Close()) << "the top bar is not closed by the back key";
    EXPECT_TRUE(top->IsActive());
}

TEST_F(DialogFrameworkTest, DialogsRegisterInTheFixedOrderWhateverOrderTheSceneGivesThem) {
    // Built by hand because Manager() clears the journal after the first frame, and the Init
    // entries from that frame are what this test compares.
    auto* manager = platform::GameObject::Create("UIManager")->AddComponent<UIManager>();
    // The null entry must be passed over: six names come back from seven entries.
    manager->SetDialogs({Dialog("UIGameComplete"), nullptr, Dialog("UIStartGameBox"), Dialog("UIToast"),
                         Dialog("UIMenu"), Dialog("UIMessageBoxOK"), Dialog("UITop")});
    runtime().Step();
    EXPECT_THAT(journal, ElementsAre("UITop Init", "UIMenu Init", "UIToast Init", "UIStartGameBox Init",
                                     "UIMessageBoxOK Init", "UIGameComplete Init"));
}

// HideOther on the dialog being shown closes the ones already open; UIDaily has mode None, so
// showing it later leaves UIOption open beneath it.
TEST_F(DialogFrameworkTest, AFullScreenDialogClosesTheOnesBelowWhichStayListed) {
    JournalDialog* daily = Dialog("UIDaily");
    JournalDialog* options = Dialog("UIOption", dog::UIMode::HideOther);
    UIManager* manager = Manager({daily, options});
    manager->Show("UIDaily");
    manager->Show("UIOption");
    EXPECT_FALSE(daily->IsActive());
    EXPECT_THAT(manager->OpenDialogNames(), ElementsAre("UIOption"));

    // Reopening the lower one moves it to the top of the order.
    manager->Show("UIDaily");
    // UIDaily was shown last, so it is the one closed here and UIOption stays active.
    EXPECT_TRUE(manager->Close());
    EXPECT_FALSE(daily->IsActive());
    EXPECT_TRUE(options->IsActive());
}

// A name that was never registered leaves the open list empty. On an orientation change every
// registered dialog learns the new value, but only an open one lays itself out.
TEST_F(DialogFrameworkTest, UnknownNamesDoNothingAndOrientationRelaysOnlyOpenDialogs) {
    JournalDialog* daily = Dialog("UIDaily");
    JournalDialog* theme = Dialog("UITheme");
    UIManager* manager = Manager({daily, theme});
    manager->Show("UINowhere");
    EXPECT_THAT(manager->OpenDialogNames(), IsEmpty());

    manager->Show("UIDaily");
    journal.clear();
    manager->ChangeUIOrientation(true);
    EXPECT_THAT(journal, ElementsAre("UIDaily Layout"));
    EXPECT_TRUE(daily->IsLandscape());
    // The closed dialog has the flag although it wrote no Layout entry, so the new orientation is
    // known by the time it is opened.
    EXPECT_TRUE(theme->IsLandscape());
}

// The toast is shown through a static call, so it has to be registered with a started manager
// first.
TEST_F(DialogFrameworkTest, ToastClosesItselfAfterItsDelayThenCallsBack) {
    UIToast* toast = UIToast::Create(nullptr);
    Manager({toast});
    bool calledBack = false;
    // 310 characters are more than the limit, so the size check below sees a text that was cut.
    UIToast::Show(std::string(310, 'x'), 0.5, [&] { calledBack = true; });
    EXPECT_EQ(toast->MessageText().size(), UIToast::UIToastTextLengthLimit) << "shown while it fades in";
    // The delay counts from the show; the close clip follows it.
    runtime().StepSeconds(0.45);
    EXPECT_TRUE(toast->IsActive());
    runtime().StepSeconds(0.05 + DialogAnimation::CLOSE_SECONDS + 0.05);
    EXPECT_FALSE(toast->IsActive());
    EXPECT_TRUE(calledBack);
}

// Each callback notes its call in a list, and "yes" also notes whether the box is active at that
// moment. "yes closed" therefore proves that the call came after the box was hidden.
TEST_F(DialogFrameworkTest, AMessageBoxButtonCallsBackAfterTheCloseButTheBackKeyCallsNothing) {
    UIMessageBox* box = UIMessageBox::Create(&canvas->gameObject(), UIMessageBoxStyle::YN);
    UIManager* manager = Manager({box});
    std::vector<std::string> calls;
    // Asked twice with the same callbacks: once answered by a button, once dismissed through the
    // manager.
    auto ask = [&] {
        UIMessageBox::Show(
            UIMessageBoxStyle::YN, "Reset?", [&] { calls.push_back(box->IsActive() ? "yes open" : "yes closed"); },
            [&] { calls.push_back("no"); });
    };
    ask();
    platform::GameObject* frame = box->gameObject().FindDeep("MessageBox");
    EXPECT_EQ(frame->localScale().x, DialogAnimation::SMALL_SCALE) << "the open clip grows the box";
    runtime().StepSeconds(DialogAnimation::OPEN_SECONDS + 0.05);
    EXPECT_EQ(frame->localScale().x, 1);
    EXPECT_EQ(box->ContentText(), "Reset?");
    Tap(canvas->ScreenRect(*box->gameObject().FindDeep("OkButton")).Center());
    // The tap starts the close clip, and the answer is held back until that clip has run.
    EXPECT_THAT(calls, IsEmpty()) << "the box is still closing";
    runtime().StepSeconds(DialogAnimation::CLOSE_SECONDS + 0.05);
    EXPECT_THAT(calls, ElementsAre("yes closed"));

    ask();
    runtime().StepSeconds(DialogAnimation::OPEN_SECONDS + 0.05);
    EXPECT_TRUE(manager->Close());
    runtime().StepSeconds(DialogAnimation::CLOSE_SECONDS + 0.05);
    EXPECT_FALSE(box->IsActive());
    // The list still has its one entry from the first round, so dismissing the box called neither
    // "yes" nor "no".
    EXPECT_THAT(calls, ElementsAre("yes closed"));
}

// The panel starts at 100 x 100, so both sizes checked below must come from the dialog's own
// layout. The close button sits inside a bar in the panel, not directly under the dialog.
TEST_F(DialogFrameworkTest, AFloatDialogFitsItsPanelAndItsCloseButtonClosesIt) {
    platform::GameObject* root = platform::GameObject::CreateRect("UIOption", &canvas->gameObject(), {720, 1280});
    platform::GameObject* panel = platform::GameObject::CreateRect("Panel", root, {100, 100});
    platform::GameObject* close = platform::GameObject::CreateRect(
        "CloseButton", platform::GameObject::CreateRect("TopBar", panel, {100, 20}), {40, 40});
    close->AddComponent<platform::Graphic>();
    close->AddComponent<platform::Button>();
    auto* options = root->AddComponent<UIFloatDialog>();
    UIManager* manager = Manager({options});

    manager->Show("UIOption");
    EXPECT_EQ(panel->RectSize(), (platform::Vec2{660, 1150}));
    manager->ChangeUIOrientation(true);
    // The orientation change resizes the panel while the dialog is open; it does not need to be
    // shown again.
    EXPECT_EQ(panel->RectSize(), (platform::Vec2{1150, 650}));
    EXPECT_TRUE(options->IsActive());

    Tap(canvas->ScreenRect(*close).Center());
    // Checked with no step after the tap: there is no clip here to wait for.
    EXPECT_FALSE(options->IsActive());
    EXPECT_FALSE(options->GetDialogActiveSelf());
}

// Only one of two open dialogs may take the keys: UITop leaves the navigation without a top
// object, while the message box becomes that object until it closes.
TEST_F(DialogFrameworkTest, AnOpenDialogIsWorkedByKeysWhileTheBarUnderEveryScreenLeavesThemToTheTable) {
    UIMessageBox* box = UIMessageBox::Create(&canvas->gameObject(), UIMessageBoxStyle::YN);
    UITop* top = UITop::Create(&canvas->gameObject());
    Manager({top, box});
    platform::KeyboardNavigation& keys = input().navigation();
    top->Show(false);
    EXPECT_EQ(keys.Top(), nullptr);

    std::vector<std::string> calls;
    UIMessageBox::Show(
        UIMessageBoxStyle::YN, "Reset?", [&] { calls.push_back("yes"); }, [&] { calls.push_back("no"); });
    runtime().StepSeconds(DialogAnimation::OPEN_SECONDS + 0.05);
    EXPECT_EQ(keys.Top(), &box->gameObject());
    input().InjectKey("Tab");
    // An ASSERT, because the next line dereferences the focused button.
    ASSERT_NE(keys.focused(), nullptr);
    // Whichever of the two buttons comes first, Tab goes on to the other and Enter presses it.
    const std::string first = keys.focused()->gameObject().name();
    input().InjectKey("Tab");
    input().InjectKey("Return");
    runtime().StepSeconds(DialogAnimation::CLOSE_SECONDS + 0.05);
    // The second Tab moves off the first button, so the answer is the opposite one: starting on
    // OkButton gives "no", otherwise "yes".
    EXPECT_THAT(calls, ElementsAre(first == "OkButton" ? "no" : "yes"));
    EXPECT_EQ(keys.Top(), nullptr) << "closed, it takes the keys no more";
}

}  // namespace
}  // namespace TorvelGame
