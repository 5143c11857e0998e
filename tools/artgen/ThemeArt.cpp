/*
 * Turns a JSON catalogue of themes into small pictures of a dealt card table, one per theme, for
 * an atlas. ReadCatalogue admits only themes whose background and card back are known by name;
 * AddTo then has Table paint each one and cuts it down to a rounded thumbnail. Card faces, backs
 * and the shadow are painted on first use and shared by later themes.
 */
#include "tools/artgen/ThemeArt.h"

#include <cmath>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>

#include "platform/Strings.h"

namespace artgen {

namespace {
constexpr float kThumbnailWidth = 180, kThumbnailHeight = 320, kCorner = 10;

// Numbers start at 1, which leaves 0 free to mean that no back has this name.
int BackNumber(const std::string& cardBg) {
    for (int number = 1; number <= CardArt::kBackCount; ++number)
        if (cardBg == platform::Format("card_back_{0}", number)) return number;
    return 0;
}
}  // namespace

bool ThemeArt::ReadCatalogue(const std::string& file, const TableArt& tables, std::vector<Theme>& themes) {
    std::ifstream in(file);
    // With exceptions off, a missing or malformed file gives a discarded value, which is no array
    // and so ends in the same error.
    nlohmann::json json = nlohmann::json::parse(in, nullptr, false);
    if (!json.is_array()) {
        std::cerr << "artgen: " << file << " is not a JSON array of themes\n";
        return false;
    }
    for (const nlohmann::json& entry : json) {
        // A missing key becomes an empty string, which the check below refuses; only the style has
        // a usable default.
        Theme theme{entry.value("thumbnail", ""), entry.value("gameBg", ""), entry.value("cardBg", ""),
                    entry.value("cardStyle", 1)};
        if (theme.thumbnail.empty() || !tables.Has(theme.gameBg) || !BackNumber(theme.cardBg)) {
            std::cerr << "artgen: " << file << ": a theme names a picture that is not drawn: " << entry.dump() << "\n";
            return false;
        }
        themes.push_back(theme);
    }
    return true;
}

const Painter& ThemeArt::Face(int suit, int rank, int style) {
    auto& face = faces_[{suit, rank, style}];
    if (!face) face = cards_.FaceCard(suit, rank, style);
    return *face;
}

const Painter& ThemeArt::Back(int number) {
    auto& back = backs_[number];
    if (!back) back = cards_.Back(number);
    return *back;
}

std::unique_ptr<Painter> ThemeArt::Table(const Theme& theme, int width, int height) {
    auto table = tables_.Picture(theme.gameBg, width, height);
    const Painter* back = &Back(BackNumber(theme.cardBg));
    if (!shadow_) shadow_ = cards_.Shadow();
    const Painter* shadow = shadow_.get();
    // Ten columns across the width, as on the game's table.
    float columnStep = width / 10.f, scale = columnStep * 0.92f / back->width();
    float cardHeight = back->height() * scale, shadowInset = (shadow->width() - back->width()) / 2.f * scale;
    auto put = [&](const Painter& card, float x, float y) {
        // The shadow goes down first, so that its own card covers it while it still falls on cards
        // already laid.
        table->Draw(*shadow, {x - shadowInset, y - shadowInset + scale * 2}, scale);
        table->Draw(card, {x, y}, scale);
    };
    float top = height * 0.14f;
    for (int stock = 0; stock < 3; ++stock) put(*back, width - columnStep * (1.6f + stock * 0.15f), height - cardHeight * 1.35f);
    const int faces[10][2] = {{1, 13}, {2, 12}, {3, 11}, {4, 10}, {1, 9}, {2, 13}, {3, 12}, {4, 11}, {1, 7}, {2, 5}};
    for (int column = 0; column < 10; ++column) {
        float x = column * columnStep + columnStep * 0.04f, y = top;
        int hidden = column < 4 ? 5 : 4;
        for (int i = 0; i < hidden; ++i, y += cardHeight * 0.1f) put(*back, x, y);
        int suit = faces[column][0], rank = faces[column][1];
        // Two open cards, the second one rank lower in the next suit, with 4 wrapping to 1: {4,
        // 10} shows rank 10 of suit 4, then rank 9 of suit 1.
        for (int i = 0; i < 2 && rank - i >= 1; ++i, y += cardHeight * 0.27f)
            put(Face(i ? (suit % 4) + 1 : suit, rank - i, theme.cardStyle), x, y);
    }
    return table;
}

void ThemeArt::AddTo(AtlasWriter& atlas, const std::vector<Theme>& themes) {
    int width = static_cast<int>(std::lround(kThumbnailWidth * density_)),
        height = static_cast<int>(std::lround(kThumbnailHeight * density_));
    for (const Theme& theme : themes) {
        // The table drawn larger and scaled down, so that the cards on it stay readable.
        auto table = Table(theme, width * 2, height * 2);
        auto thumbnail = std::make_unique<Painter>(width, height, fonts_);
        Rect all{0, 0, static_cast<float>(width), static_cast<float>(height)};
        auto scaled = std::make_unique<Painter>(width, height, fonts_);
        scaled->Draw(*table, {0, 0}, 0.5f);
        // The paint is asked at pixel centres, so truncating finds the matching pixel: 3.5 gives
        // 3. The scaled copy has the thumbnail's own size, which keeps the index in range.
        thumbnail->Fill(all, [&](Vec2 q) { return Painter::InRoundedRect(q, all, kCorner * density_); },
                        [&](Vec2 q) { return scaled->PixelAt(static_cast<int>(q.x), static_cast<int>(q.y)); });
        atlas.Add(theme.thumbnail, std::move(thumbnail));
    }
}

}  // namespace artgen
