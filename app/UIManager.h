#pragma once

#include <any>
#include <array>
#include <map>
#include <string>
#include <vector>

#include "app/UIDialog.h"
#include "platform/TypeName.h"

namespace TorvelGame {

// Registers the scene's dialogs, opens them by name with a data record, remembers the order in which
// they were opened so that the back key closes the topmost, hides what lies below a full-screen dialog,
// and switches every dialog between the portrait and landscape layouts.
class UIManager : public platform::Component {
public:
    static constexpr const char* UI_PREFIX = "UI/";

    // The started manager; null before its start and after its destruction.
    static UIManager* Instance();

    // Registration order at start; a dialog the scene does not have is skipped.
    static constexpr std::array<const char*, 16> DIALOG_ORDER{
        "UITop",          "UIMenu",         "UIOption",       "UIDaily",        "UILanguages",   "UITheme",
        "UITipNewTheme",  "UIToast",        "UIStatistics",   "UIStartGameBox", "UIModelSelect", "UIMessageBoxNY",
        "UIMessageBoxOK", "UIMessageBoxYN", "UIGameComplete", "UIDeveloper"};

    // The scene's dialogs, registered when the manager starts (null entries are skipped).
    void SetDialogs(std::vector<dog::UIDialog*> dialogs) { preloads = std::move(dialogs); }

    void Show(const std::string& name, std::any data = {});
    template <class T>
    void Show(std::any data = {}) {
        Show(ShortName<T>(), std::move(data));
    }
    // Closes the topmost open dialog of the opening order; false when none is open.
    bool Close();
    // Closes the named dialog when it is open, leaving the opening order as it is.
    bool Close(const std::string& name);
    template <class T>
    bool Close() {
        return Close(ShortName<T>());
    }
    template <class T>
    T* GetUIView() const {
        return dynamic_cast<T*>(Find(ShortName<T>()));
    }
    bool IsShowDialog() const;
    // Whether the named dialog is open, listed or not.
    bool IsOpen(const std::string& name) const;
    void ChangeUIOrientation(bool landscape);
    bool IsLandscape() const { return isLandscape; }

    // Names of the listed dialogs that are open, oldest first.
    std::vector<std::string> OpenDialogNames() const;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    template <class T>
    static std::string ShortName() {
        const std::string full = platform::TypeName<T>();
        return full.substr(full.rfind(':') == std::string::npos ? 0 : full.rfind(':') + 1);
    }
    void PreLoad(dog::UIDialog* dialog);
    dog::UIDialog* Find(const std::string& name) const;
    void ShowUIView(dog::UIDialog* dialog);
    void PopView(dog::UIDialog* dialog);
    void HideOldViews();

    bool isLandscape = false;
    std::vector<dog::UIDialog*> preloads;
    std::map<std::string, dog::UIDialog*> viewDict;
    std::vector<dog::UIDialog*> viewList;
};

}  // namespace TorvelGame
