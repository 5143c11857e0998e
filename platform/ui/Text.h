#pragma once

#include <string>

#include "platform/Object.h"
#include "platform/ui/Graphic.h"

namespace platform {

class TextFitGroup;

enum class TextAlign { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

// A line (or lines, split at '\n') of text in its object's rectangle, rasterised once per change with
// fonts chosen by character coverage. `localizationKey` is for the localisation front, which fills `text`.
class Text : public Graphic {
public:
    const std::string& text() const { return text_; }
    void SetText(std::string text);
    int fontSize() const { return fontSize_; }
    void SetFontSize(int size);
    bool bold() const { return bold_; }
    void SetBold(bool bold);
    TextAlign alignment() const { return alignment_; }
    void SetAlignment(TextAlign align);
    // Shrinks the font (never grows it) until every line fits the rectangle; in a fit group, until every
    // member fits its own.
    bool bestFit() const { return bestFit_; }
    void SetBestFit(bool on);
    const TextFitGroup* fitGroup() const { return fitGroup_.get(); }
    // Called by the group's Add.
    void SetFitGroup(const TextFitGroup* group);
    // Breaks lines at spaces (and between CJK characters) to keep within the rectangle's width.
    bool wrap() const { return wrap_; }
    void SetWrap(bool on);
    const std::string& localizationKey() const { return localizationKey_; }
    void SetLocalizationKey(std::string key) { localizationKey_ = std::move(key); }

    // Bumped whenever what must be rasterised changes; renderers cache by it.
    uint64_t revision() const { return revision_; }

private:
    void Changed();
    std::string text_;
    int fontSize_ = 28;
    bool bold_ = false;
    TextAlign alignment_ = TextAlign::MiddleCenter;
    bool bestFit_ = false;
    bool wrap_ = false;
    Weak<const TextFitGroup> fitGroup_;
    std::string localizationKey_;
    uint64_t revision_ = 1;
};

}  // namespace platform
