#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <vector>

struct _FcConfig;
struct _FcFontSet;
struct _TTF_Font;

namespace platform {

// One face of a font file (a .ttc holds several, told apart by index).
struct FontFace {
    std::string file;
    int index = 0;
    bool bold = false;  // the face itself is bold; otherwise bold text is emboldened by the rasteriser
    friend auto operator<=>(const FontFace&, const FontFace&) = default;
};

// A stretch of one line drawn with one face.
struct FontRun {
    const FontFace* face = nullptr;
    std::string utf8;
};

// The system's fonts, found through fontconfig and chosen per character by coverage, in order of
// preference: DejaVu Sans for Latin and Cyrillic, WenQuanYi Micro Hei for CJK, then whatever covers the
// character. SDL_ttf draws one face at a time, so strings are split into runs per face.
class Fonts {
public:
    Fonts();
    ~Fonts();
    Fonts(const Fonts&) = delete;
    Fonts& operator=(const Fonts&) = delete;

    // The preferred face that has a glyph for the character; null when no installed font does.
    const FontFace* FaceFor(char32_t character, bool bold);
    // Consecutive characters share a run while its face covers them; characters no font covers go to
    // the first face (they draw as its missing-glyph box).
    std::vector<FontRun> SplitRuns(std::string_view utf8, bool bold);
    // An open font at a pixel size, kept for the life of this object; null when the file cannot be opened.
    _TTF_Font* Open(const FontFace& face, int pixelSize, bool bold);

private:
    struct Candidate {
        const FontFace* face;
        const void* charset;  // owned by the sorted font set
    };
    // The installed fonts sorted by preference for one weight, read on first use.
    struct Weight {
        _FcFontSet* sorted = nullptr;
        std::vector<Candidate> candidates;
        std::unordered_map<char32_t, const Candidate*> chosen;
    };
    Weight& WeightFor(bool bold);
    const Candidate* CandidateFor(char32_t character, bool bold);
    static bool Covers(const Candidate& candidate, char32_t character);

    _FcConfig* config_ = nullptr;
    Weight weights_[2];
    std::map<FontFace, std::unique_ptr<FontFace>> faces_;
    std::map<std::tuple<const FontFace*, int, bool>, _TTF_Font*> open_;
};

}  // namespace platform
