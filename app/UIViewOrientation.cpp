/*
 * Shows the version matching the current orientation; a version left null is skipped.
 */
#include "app/UIViewOrientation.h"

namespace TorvelGame {

void UIViewOrientation::Layout() {
    if (portraitGameObj) portraitGameObj->SetActive(!isLandscape);
    if (landscapeGameObj) landscapeGameObj->SetActive(isLandscape);
}

}  // namespace TorvelGame
