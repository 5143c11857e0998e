/*
 * Chooses an installed font for each character and opens it at the size asked for. Fontconfig
 * supplies one list of candidates per weight, sorted by preference and built on first use, and the
 * first candidate that covers a character wins. SplitRuns cuts text into stretches of one face,
 * and Open turns a face into an SDL_ttf font. Choices and opened fonts are cached for the life of
 * the object.
 */
#include "platform/Fonts.h"

#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <stdexcept>

#include "platform/Log.h"
#include "platform/Strings.h"

namespace platform {
namespace {

// Families asked for first; coverage of the character still decides before family does.
constexpr const char* kPreferredFamilies[] = {"DejaVu Sans", "WenQuanYi Micro Hei", "sans-serif"};

}  // namespace

Fonts::Fonts() {
    if (TTF_Init() != 0) throw std::runtime_error(Format("fonts: cannot start SDL_ttf: {0}", TTF_GetError()));
    config_ = FcInitLoadConfigAndFonts();
    if (!config_) LogWarning("fonts: fontconfig found no configuration; text will not be drawn");
}

Fonts::~Fonts() {
    // Fonts have to be closed while SDL_ttf is still running, so TTF_Quit comes last.
    for (auto& [key, font] : open_) TTF_CloseFont(font);
    for (Weight& weight : weights_)
        if (weight.sorted) FcFontSetDestroy(weight.sorted);
    if (config_) FcConfigDestroy(config_);
    TTF_Quit();
}

// Fills the list once. Its size then stays fixed, which keeps the Candidate pointers held in
// `chosen` valid. Without a configuration the list is empty.
Fonts::Weight& Fonts::WeightFor(bool bold) {
    Weight& weight = weights_[bold ? 1 : 0];
    if (weight.sorted || !config_) return weight;
    FcPattern* pattern = FcPatternCreate();
    for (const char* family : kPreferredFamilies)
        FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
    FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    FcConfigSubstitute(config_, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result;
    // FcFalse keeps fonts that add no new coverage, so the full order of preference survives. The
    // set is kept because the candidates' charsets belong to its patterns.
    weight.sorted = FcFontSort(config_, pattern, FcFalse, nullptr, &result);
    FcPatternDestroy(pattern);
    if (!weight.sorted) return weight;
    for (int i = 0; i < weight.sorted->nfont; ++i) {
        FcPattern* font = weight.sorted->fonts[i];
        FcChar8* file = nullptr;
        FcCharSet* charset = nullptr;
        FcBool scalable = FcFalse;
        if (FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch ||
            FcPatternGetCharSet(font, FC_CHARSET, 0, &charset) != FcResultMatch ||
            FcPatternGetBool(font, FC_SCALABLE, 0, &scalable) != FcResultMatch || !scalable)
            continue;
        int index = 0, fontWeight = FC_WEIGHT_REGULAR;
        FcPatternGetInteger(font, FC_INDEX, 0, &index);
        FcPatternGetInteger(font, FC_WEIGHT, 0, &fontWeight);
        FontFace key{reinterpret_cast<const char*>(file), index, fontWeight >= FC_WEIGHT_BOLD};
        // Both weights share one FontFace per file, index and boldness, so faces can be compared
        // by address.
        auto& face = faces_[key];
        if (!face) face = std::make_unique<FontFace>(key);
        weight.candidates.push_back({face.get(), charset});
    }
    return weight;
}

const Fonts::Candidate* Fonts::CandidateFor(char32_t character, bool bold) {
    Weight& weight = WeightFor(bold);
    if (auto it = weight.chosen.find(character); it != weight.chosen.end()) return it->second;
    const Candidate* found = nullptr;
    for (const Candidate& candidate : weight.candidates) {
        if (Covers(candidate, character)) {
            found = &candidate;
            break;
        }
    }
    if (!found) {
        char code[16];
        SDL_snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(character));
        LogWarning(Format("fonts: no installed font has a glyph for {0}", code));
    }
    // A miss is stored as null too, so the warning appears once per character and weight.
    weight.chosen.emplace(character, found);
    return found;
}

bool Fonts::Covers(const Candidate& candidate, char32_t character) {
    return FcCharSetHasChar(static_cast<const FcCharSet*>(candidate.charset), character);
}

const FontFace* Fonts::FaceFor(char32_t character, bool bold) {
    const Candidate* candidate = CandidateFor(character, bold);
    return candidate ? candidate->face : nullptr;
}

// Stays with the current font while it covers the text, even if a preferred one would too: a digit
// after a Chinese character remains in the Chinese font if that has digits.
std::vector<FontRun> Fonts::SplitRuns(std::string_view utf8, bool bold) {
    std::vector<FontRun> runs;
    const Candidate* current = nullptr;
    for (char32_t c : DecodeUtf8(utf8)) {
        if (runs.empty() || !current || !Covers(*current, c)) {
            const Candidate* next = CandidateFor(c, bold);
            if (runs.empty() || next != current) {
                current = next;
                const auto& all = WeightFor(bold).candidates;
                // Characters that no font covers go to the most preferred face. The face is null
                // only when there are no candidates, and such a run cannot be passed to Open.
                const FontFace* face = current ? current->face : all.empty() ? nullptr : all.front().face;
                if (runs.empty() || face != runs.back().face) runs.push_back({face, {}});
            }
        }
        AppendUtf8(runs.back().utf8, c);
    }
    return runs;
}

// The cache key holds the face's address, so pass the face from FaceFor or a run, not a copy.
// Boldness is part of the key because the style is set on the opened font itself.
TTF_Font* Fonts::Open(const FontFace& face, int pixelSize, bool bold) {
    auto key = std::make_tuple(&face, pixelSize, bold);
    if (auto it = open_.find(key); it != open_.end()) return it->second;
    TTF_Font* font = TTF_OpenFontIndex(face.file.c_str(), pixelSize, face.index);
    if (!font) {
        LogWarning(Format("fonts: cannot open {0}: {1}", face.file, TTF_GetError()));
    } else if (bold && !face.bold) {
        // Bold is synthesized only when the chosen face is not bold already.
        TTF_SetFontStyle(font, TTF_STYLE_BOLD);
    }
    // A failed open is remembered as null, so it is neither retried nor logged again.
    open_.emplace(key, font);
    return font;
}

}  // namespace platform
