/*
 * Keeps the registry of dialogs and the order in which they were opened. Start registers the
 * scene's dialogs in viewDict through PreLoad, which leaves them hidden. Show then finds one by
 * name, hands it its data, shows it and moves it to the end of viewList, where a full-screen
 * dialog closes the ones before it. Entries may stay in viewList after their dialog has closed, so
 * the code that reads the list also checks IsActive.
 */
#include "app/UIManager.h"

#include <algorithm>

#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/Runtime.h"
#include "platform/StateDump.h"

namespace TorvelGame {
namespace {

// Kept among the runtime's singletons, and as a weak reference, so it does not own the manager.
struct CurrentManager {
    platform::Weak<UIManager> manager;
};

CurrentManager& Current() { return platform::Runtime::Current().singletons().GetOrCreate<CurrentManager>(); }

// The bars that stay on screen are never part of the back key's order.
bool NeverListed(const dog::UIDialog& dialog) {
    // Dialogs with these names are missing from viewList, so Close() without a name, IsShowDialog
    // and OpenDialogNames pass over them. IsOpen and closing by name still reach them through
    // viewDict.
    const std::string& name = dialog.gameObject().name();
    return name == "UIStartGameBox" || name == "UIMenu" || name == "UITop";
}

}  // namespace

UIManager* UIManager::Instance() { return Current().manager.get(); }

void UIManager::Start() {
    Current().manager = this;
    // Must come before the sort and PreLoad, which both dereference the entries.
    std::erase(preloads, nullptr);
    // Whatever order the scene built them in; names outside the order come last.
    auto rank = [](const dog::UIDialog* dialog) {
        // The index in DIALOG_ORDER: 0 for "UITop", 2 for "UIOption", and 16, the array's size,
        // for an unknown name. The stable sort keeps unknown names in their given order.
        return std::find(DIALOG_ORDER.begin(), DIALOG_ORDER.end(), dialog->gameObject().name()) - DIALOG_ORDER.begin();
    };
    std::stable_sort(preloads.begin(), preloads.end(), [&](auto* a, auto* b) { return rank(a) < rank(b); });
    for (dog::UIDialog* dialog : preloads) PreLoad(dialog);
    platform::StateDump::Current().SetDialogSource([this] { return OpenDialogNames(); });
}

void UIManager::OnDestroy() {
    // If another manager has started since, the registration and the dump source are its own and
    // must stay.
    if (Current().manager.get() != this) return;
    Current().manager = nullptr;
    platform::StateDump::Current().SetDialogSource({});
}

void UIManager::PreLoad(dog::UIDialog* dialog) {
    platform::LogInfo("PreLoad : " + dialog->gameObject().name());
    viewDict[UI_PREFIX + dialog->gameObject().name()] = dialog;
    dialog->Init();
    dialog->SetLandscape(isLandscape);
    dialog->gameObject().SetActive(false);
}

dog::UIDialog* UIManager::Find(const std::string& name) const {
    auto found = viewDict.find(UI_PREFIX + name);
    return found == viewDict.end() ? nullptr : found->second;
}

void UIManager::Show(const std::string& name, std::any data) {
    // Dialogs are built with the scene; a name that was never registered has nothing to load.
    dog::UIDialog* dialog = Find(name);
    if (!dialog) return;
    // Set before showing, because dialogs such as the message box read their record in BeforeShow.
    dialog->SetData(std::move(data));
    ShowUIView(dialog);
}

void UIManager::ShowUIView(dog::UIDialog* dialog) {
    dialog->Show(true);
    PopView(dialog);
}

void UIManager::PopView(dog::UIDialog* dialog) {
    if (!dialog) {
        platform::LogError("[UI] view popup is null.");
        return;
    }
    if (NeverListed(*dialog)) return;
    // Removing the old entry first keeps a dialog in the list at most once; opening it again makes
    // it the newest.
    std::erase(viewList, dialog);
    viewList.push_back(dialog);
    HideOldViews();
}

void UIManager::HideOldViews() {
    if (viewList.empty() || viewList.back()->GetUIMode() != dog::UIMode::HideOther) return;
    // Stops before the last entry, which is the full-screen dialog itself.
    for (auto it = viewList.begin(); it + 1 != viewList.end(); ++it)
        if ((*it)->IsActive()) (*it)->Close(true);
}

bool UIManager::Close() {
    auto top = std::find_if(viewList.rbegin(), viewList.rend(), [](dog::UIDialog* d) { return d->IsActive(); });
    if (top == viewList.rend()) return false;
    dog::UIDialog* dialog = *top;
    // A reverse iterator's base() lies one element further on, hence the step. With A, B, C listed
    // and C closed, top is B, next(top) is A, and its base() is B again.
    viewList.erase(std::next(top).base());
    dialog->Close(true);
    return true;
}

bool UIManager::Close(const std::string& name) {
    dog::UIDialog* dialog = Find(name);
    if (!dialog || !dialog->IsActive()) return false;
    dialog->Close(true);
    return true;
}

bool UIManager::IsShowDialog() const {
    return std::any_of(viewList.begin(), viewList.end(), [](dog::UIDialog* d) { return d->IsActive(); });
}

bool UIManager::IsOpen(const std::string& name) const {
    const dog::UIDialog* dialog = Find(name);
    return dialog && dialog->IsActive();
}

void UIManager::ChangeUIOrientation(bool landscape) {
    isLandscape = landscape;
    for (auto& [key, dialog] : viewDict) {
        // The flag goes in first because Layout reads it; closed dialogs get just the flag.
        dialog->SetLandscape(landscape);
        if (dialog->IsActive()) dialog->Layout();
    }
}

std::vector<std::string> UIManager::OpenDialogNames() const {
    std::vector<std::string> names;
    for (dog::UIDialog* dialog : viewList)
        if (dialog->IsActive()) names.push_back(dialog->gameObject().name());
    return names;
}

}  // namespace TorvelGame
