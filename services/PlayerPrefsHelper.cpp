#include "services/PlayerPrefsHelper.h"

#include <set>

#include "platform/Log.h"
#include "platform/PreferenceStore.h"
#include "platform/Runtime.h"
#include "platform/Strings.h"
#include "services/StoredKeys.h"

namespace TorvelGame {
namespace {

using Type = StoredKey::Type;

// Deeper than any record the game writes; refused before parsing so that no reader has to walk such a value.
constexpr int kMaxJsonDepth = 16;

platform::PreferenceStore& Store() { return platform::Runtime::Current().prefs(); }

// What this run has logged already, so that a value read every frame is reported once.
struct Reports {
    std::set<std::string> lines;
    bool keysListed = false;
};

Reports& CurrentReports() { return platform::Runtime::Current().singletons().GetOrCreate<Reports>(); }

void LogOnce(platform::LogLevel level, const std::string& line) {
    if (CurrentReports().lines.insert(line).second) platform::Log(level, line);
}

void WarnOnce(const std::string& line) { LogOnce(platform::LogLevel::Warning, line); }

void ReportDamage(const std::string& key, const std::string& what) {
    WarnOnce(platform::Format("prefs: '{0}' holds {1}; read as its fallback", key, what));
}

// The keys the game does not know (another version's, another program's) are left alone and named once.
void ListUnknownKeys() {
    Reports& reports = CurrentReports();
    if (reports.keysListed) return;
    reports.keysListed = true;
    for (const std::string& key : Store().Keys())
        if (!StoredKeys::Find(key)) WarnOnce(platform::Format("prefs: unknown key '{0}' ignored", key));
}

const StoredKey& EntryFor(const std::string& key, Type type) {
    ListUnknownKeys();
    const StoredKey* entry = StoredKeys::Find(key);
    // JSON is stored as text, so a JSON key may also be read as its text.
    if (entry && (entry->type == type || (type == Type::Text && entry->type == Type::Json))) return *entry;
    static constexpr StoredKey kLoose[] = {
        {.name = "", .type = Type::Integer}, {.name = "", .type = Type::Text}, {.name = "", .type = Type::Json}};
    LogOnce(platform::LogLevel::Error, platform::Format("prefs: '{0}' has no entry of that type in StoredKeys", key));
    return kLoose[static_cast<int>(type)];
}

// The text of a text or JSON key, or none (a damaged one reported).
const std::string* CheckedText(const std::string& key, const StoredKey& entry) {
    const std::string* text = Store().FindString(key);
    if (!text) {
        if (Store().HasKey(key)) ReportDamage(key, "an integer where text belongs");
        return nullptr;
    }
    if (text->size() > entry.maxBytes) {
        ReportDamage(key, platform::Format("{0} bytes, more than the {1} allowed", text->size(), entry.maxBytes));
        return nullptr;
    }
    if (entry.textShape && !entry.textShape(*text)) {
        ReportDamage(key, "text of the wrong form");
        return nullptr;
    }
    return text;
}

// Counts brackets outside strings: one pass, whatever the text holds.
bool NestsDeeperThan(const std::string& text, int limit) {
    int depth = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > limit) return true;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return false;
}

// The integer of an integer key, or none (a damaged one reported).
std::optional<int> CheckedInt(const std::string& key, const StoredKey& entry) {
    if (!Store().HasKey(key)) return std::nullopt;
    const std::optional<int64_t> value = Store().FindInt(key);
    if (!value) {
        ReportDamage(key, "text where an integer belongs");
        return std::nullopt;
    }
    if (!entry.Allows(*value) || *value < INT_MIN || *value > INT_MAX) {
        ReportDamage(key, platform::Format("{0}, out of its range", *value));
        return std::nullopt;
    }
    return static_cast<int>(*value);
}

}  // namespace

int PlayerPrefsHelper::GetInt(const std::string& key) {
    const StoredKey& entry = EntryFor(key, Type::Integer);
    return CheckedInt(key, entry).value_or(entry.fallback);
}

std::optional<int> PlayerPrefsHelper::FindInt(const std::string& key) {
    return CheckedInt(key, EntryFor(key, Type::Integer));
}

std::string PlayerPrefsHelper::GetString(const std::string& key) {
    const std::string* text = CheckedText(key, EntryFor(key, Type::Text));
    return text ? *text : std::string();
}

std::optional<nlohmann::json> PlayerPrefsHelper::GetJson(const std::string& key) {
    const StoredKey& entry = EntryFor(key, Type::Json);
    const std::string* text = CheckedText(key, entry);
    if (!text || text->empty()) return std::nullopt;
    if (NestsDeeperThan(*text, kMaxJsonDepth)) {
        ReportDamage(key, "JSON nested too deep");
        return std::nullopt;
    }
    // The plain (sorted) object type: inserting into the ordered one is linear per member.
    nlohmann::json value = nlohmann::json::parse(*text, nullptr, false);
    if (value.is_discarded()) {
        ReportDamage(key, "text that is not JSON");
        return std::nullopt;
    }
    if (entry.jsonShape && !entry.jsonShape(value)) {
        ReportDamage(key, "JSON of the wrong shape");
        return std::nullopt;
    }
    return value;
}

bool PlayerPrefsHelper::HasKey(const std::string& key) { return Store().HasKey(key); }

bool PlayerPrefsHelper::IsBlank(const std::string& key) {
    const std::string* text = Store().FindString(key);
    return !Store().HasKey(key) || (text && text->empty());
}

void PlayerPrefsHelper::SetInt(const std::string& key, int value) { Store().SetInt(key, value); }

void PlayerPrefsHelper::SetString(const std::string& key, const std::string& value) { Store().SetString(key, value); }

void PlayerPrefsHelper::SaveInt(const std::string& key, int value) {
    SetInt(key, value);
    Save();
}

void PlayerPrefsHelper::SaveString(const std::string& key, const std::string& value) {
    SetString(key, value);
    Save();
}

void PlayerPrefsHelper::Save() { Store().Flush(); }

}  // namespace TorvelGame
