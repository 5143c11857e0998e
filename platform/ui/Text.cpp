/*
 * Stores the properties of a text and raises its revision when one changes. Setters that compare
 * first leave the revision alone for an equal value, which spares needless rasterising.
 */
#include "platform/ui/Text.h"

#include "platform/Scene.h"
#include "platform/ui/TextFitGroup.h"

namespace platform {

void Text::Changed() {
    ++revision_;
    MarkChanged();
}

void Text::SetText(std::string text) {
    if (text == text_) return;
    text_ = std::move(text);
    Changed();
}

void Text::SetFontSize(int size) {
    if (size == fontSize_) return;
    fontSize_ = size;
    Changed();
}

void Text::SetBold(bool bold) {
    if (bold == bold_) return;
    bold_ = bold;
    Changed();
}

void Text::SetAlignment(TextAlign align) {
    if (align == alignment_) return;
    alignment_ = align;
    Changed();
}

void Text::SetBestFit(bool on) {
    if (on == bestFit_) return;
    bestFit_ = on;
    Changed();
}

// Counts as a change even for the same group. The group's member list is not touched here.
void Text::SetFitGroup(const TextFitGroup* group) {
    fitGroup_ = group;
    Changed();
}

void Text::SetWrap(bool on) {
    if (on == wrap_) return;
    wrap_ = on;
    Changed();
}

}  // namespace platform
