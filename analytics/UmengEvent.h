#pragma once

#include <string>

#include "services/Singleton.h"

namespace TorvelGame {

// The Umeng reporter, which sends nothing: every call writes a debug line.
class UmengEvent : public Singleton<UmengEvent> {
public:
    void UmengStartLevel(const std::string& id);
    void UmengFinishLevel(const std::string& id);
    void UmengFailLevel(const std::string& id);
    void UmengOnEvent(const std::string& key, const std::string& value);
    void UmengOnEvent(const std::string& key);
};

}  // namespace TorvelGame
