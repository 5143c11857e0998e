#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/phone/AdOverlay.h"
#include "platform/phone/ServiceCall.h"

namespace platform::phone {

// Where the stand-in ad networks get their ads: the runtime's ad-server address answers
// GET /ad?network=N&format=F&unit=U (plus the request's extras) with {"fill": true, "title": ..., "color":
// "#RRGGBB", "seconds": ..., "reward": ..., "rewardAfterClose": ...} or {"fill": false}. `done` gets the
// creative on a fill, else none and the network's error text. Nothing is called once `guard` has expired.
void LoadAdFromServer(const std::string& network, const std::string& format, const std::string& unit,
                      const Query& extras, std::weak_ptr<void> guard,
                      std::function<void(const AdCreative* creative, const std::string& error)> done);

}  // namespace platform::phone
