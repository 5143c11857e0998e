#include "tools/artgen/CardArt.h"

#include <cmath>

#include "platform/Strings.h"

namespace artgen {

namespace {

constexpr float kCardWidth = 90, kCardHeight = 130, kCorner = 7;
// Suits 1 to 4: odd ones are drawn in dark ink, even ones in red.
const char* const kSuitSigns[] = {"", "\u2660", "\u2665", "\u2663", "\u2666"};
const char* const kRankSigns[] = {"", "A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K"};

Color Hex(const char* text) { return *Color::FromHex(text); }

}  // namespace

std::unique_ptr<Painter> CardArt::Canvas(float width, float height) {
    return std::make_unique<Painter>(static_cast<int>(std::lround(width * density_)),
                                     static_cast<int>(std::lround(height * density_)), fonts_);
}

std::unique_ptr<Painter> CardArt::Sign(const std::string& utf8, float width, float height, Painter::Fit fit) {
    auto p = Canvas(width, height);
    float inset = density_;
    p->DrawText(utf8, {inset, inset, p->width() - 2 * inset, p->height() - 2 * inset}, Color::White(), true, fit);
    return p;
}

std::unique_ptr<Painter> CardArt::Face() {
    auto p = Canvas(kCardWidth, kCardHeight);
    Rect r{0, 0, static_cast<float>(p->width()), static_cast<float>(p->height())};
    p->FillRoundedRect(r, kCorner * density_, Hex("#FBFBF6"));
    p->StrokeRoundedRect(r, kCorner * density_, density_, Hex("#A9ADB4"));
    return p;
}

std::unique_ptr<Painter> CardArt::Back(Color fill, Color pattern) {
    auto p = Canvas(kCardWidth, kCardHeight);
    float d = density_;
    Rect outer{0, 0, static_cast<float>(p->width()), static_cast<float>(p->height())};
    p->FillRoundedRect(outer, kCorner * d, Hex("#FBFBF6"));
    p->StrokeRoundedRect(outer, kCorner * d, d, Hex("#A9ADB4"));
    Rect inner{5 * d, 5 * d, outer.w - 10 * d, outer.h - 10 * d};
    p->FillRoundedRect(inner, 4 * d, fill);
    // A lattice of diagonal lines inside the panel.
    float spacing = 9 * d, line = 1.2f * d;
    p->Fill(inner, [&](Vec2 q) {
        if (!Painter::InRoundedRect(q, inner, 4 * d)) return false;
        float u = std::fmod(q.x + q.y, spacing), v = std::fmod(q.x - q.y + 1000 * spacing, spacing);
        return u < line || v < line;
    }, pattern);
    p->StrokeRoundedRect({inner.x + 3 * d, inner.y + 3 * d, inner.w - 6 * d, inner.h - 6 * d}, 3 * d, d, pattern);
    Vec2 centre = outer.Center();
    p->FillCircle(centre, 15 * d, fill);
    p->FillCircle(centre, 13 * d, pattern);
    p->FillCircle(centre, 11 * d, fill);
    p->DrawText(kSuitSigns[1], {centre.x - 7 * d, centre.y - 7 * d, 14 * d, 14 * d}, pattern, false);
    return p;
}

std::unique_ptr<Painter> CardArt::Slot() {
    auto p = Canvas(kCardWidth, kCardHeight);
    Rect r{0, 0, static_cast<float>(p->width()), static_cast<float>(p->height())};
    p->FillRoundedRect(r, kCorner * density_, Color{1, 1, 1, 0.10f});
    p->StrokeRoundedRect(r, kCorner * density_, 2 * density_, Color{1, 1, 1, 0.45f});
    return p;
}

std::unique_ptr<Painter> CardArt::Shadow() {
    const float blur = 5;
    auto p = Canvas(kCardWidth + 2 * blur, kCardHeight + 2 * blur);
    float d = density_;
    p->FillSoftRoundedRect({blur * d, blur * d, kCardWidth * d, kCardHeight * d}, kCorner * d, blur * d,
                           Color{0, 0, 0, 0.45f});
    return p;
}

std::unique_ptr<Painter> CardArt::Mask() {
    auto p = Canvas(kCardWidth, kCardHeight);
    p->FillRoundedRect({0, 0, static_cast<float>(p->width()), static_cast<float>(p->height())}, kCorner * density_,
                       Color::White());
    return p;
}

std::unique_ptr<Painter> CardArt::Court(int suit, int rank) {
    auto p = Canvas(66, 88);
    float w = static_cast<float>(p->width()), h = static_cast<float>(p->height()), d = density_;
    bool red = suit % 2 == 0;
    Color ink = red ? Hex("#DC1E3C") : Hex("#0A0A14");
    Color robe = red ? Hex("#B8233A") : Hex("#23356B");
    Color trim = Hex("#D9A520"), skin = Hex("#F2C9A0"), hair = rank == 13 ? Hex("#E8E4DC") : Hex("#6B4423");

    p->FillRoundedRect({0, 0, w, h}, 4 * d, Hex("#F6EFD8"));
    p->StrokeRoundedRect({0, 0, w, h}, 4 * d, 1.5f * d, ink);

    float cx = w / 2, headY = h * 0.34f, headR = w * 0.14f;
    // Shoulders and robe, with a gold band down the front.
    p->FillPolygon({{cx - w * 0.36f, h - 3 * d}, {cx - w * 0.26f, h * 0.52f}, {cx + w * 0.26f, h * 0.52f},
                    {cx + w * 0.36f, h - 3 * d}},
                   robe);
    p->FillPolygon({{cx - w * 0.07f, h * 0.52f}, {cx + w * 0.07f, h * 0.52f}, {cx + w * 0.09f, h - 3 * d},
                    {cx - w * 0.09f, h - 3 * d}},
                   trim);
    p->DrawText(kSuitSigns[suit], {cx - w * 0.2f - 8 * d, h * 0.62f, 10 * d, 10 * d}, trim, false);
    p->DrawText(kSuitSigns[suit], {cx + w * 0.2f - 2 * d, h * 0.62f, 10 * d, 10 * d}, trim, false);
    // Hair behind the head: long for the queen, a beard for the king, short for the jack.
    if (rank == 12)
        p->FillPolygon({{cx - headR * 1.3f, headY - headR * 0.4f}, {cx + headR * 1.3f, headY - headR * 0.4f},
                        {cx + headR * 1.5f, h * 0.56f}, {cx - headR * 1.5f, h * 0.56f}},
                       hair);
    if (rank == 13)
        p->FillPolygon({{cx - headR, headY}, {cx + headR, headY}, {cx + headR * 0.5f, headY + headR * 2.1f},
                        {cx - headR * 0.5f, headY + headR * 2.1f}},
                       hair);
    p->FillCircle({cx, headY}, headR, skin);
    if (rank == 11) p->FillPolygon({{cx - headR, headY - headR * 0.2f}, {cx - headR * 0.9f, headY - headR},
                                     {cx + headR * 0.9f, headY - headR}, {cx + headR, headY - headR * 0.2f},
                                     {cx, headY - headR * 0.55f}},
                                    hair);
    p->FillCircle({cx - headR * 0.38f, headY - headR * 0.05f}, headR * 0.12f, Hex("#2B2B2B"));
    p->FillCircle({cx + headR * 0.38f, headY - headR * 0.05f}, headR * 0.12f, Hex("#2B2B2B"));
    p->FillPolygon({{cx - headR * 0.35f, headY + headR * 0.45f}, {cx + headR * 0.35f, headY + headR * 0.45f},
                    {cx, headY + headR * 0.6f}},
                   Hex("#B5484B"));

    // Headwear: a crown with three points, a tiara with jewels, a feathered cap.
    float top = headY - headR * 0.9f;
    if (rank == 13) {
        p->FillPolygon({{cx - headR * 1.1f, top}, {cx - headR * 1.2f, top - headR * 1.2f}, {cx - headR * 0.55f, top - headR * 0.6f},
                        {cx, top - headR * 1.45f}, {cx + headR * 0.55f, top - headR * 0.6f},
                        {cx + headR * 1.2f, top - headR * 1.2f}, {cx + headR * 1.1f, top}},
                       trim);
        p->FillCircle({cx, top - headR * 0.35f}, headR * 0.18f, robe);
    } else if (rank == 12) {
        p->FillPolygon({{cx - headR * 0.95f, top + headR * 0.1f}, {cx - headR * 0.7f, top - headR * 0.7f},
                        {cx, top - headR * 0.35f}, {cx + headR * 0.7f, top - headR * 0.7f},
                        {cx + headR * 0.95f, top + headR * 0.1f}},
                       trim);
        for (float offset : {-0.7f, 0.f, 0.7f})
            p->FillCircle({cx + headR * offset, top - headR * 0.5f}, headR * 0.16f, robe);
    } else {
        p->FillPolygon({{cx - headR * 1.15f, top + headR * 0.2f}, {cx - headR * 0.8f, top - headR * 0.8f},
                        {cx + headR * 0.9f, top - headR * 0.8f}, {cx + headR * 1.15f, top + headR * 0.2f}},
                       robe);
        p->FillPolygon({{cx + headR * 0.6f, top - headR * 0.7f}, {cx + headR * 1.9f, top - headR * 1.9f},
                        {cx + headR * 1.0f, top - headR * 0.4f}},
                       trim);
    }
    p->DrawText(kRankSigns[rank], {3 * d, 3 * d, 12 * d, 13 * d}, ink, true, Painter::Fit::Height);
    p->DrawText(kSuitSigns[suit], {4 * d, 17 * d, 10 * d, 10 * d}, ink, false);
    return p;
}

void CardArt::AddTo(AtlasWriter& atlas) {
    using platform::Format;
    for (int rank = 1; rank <= 13; ++rank) atlas.Add(Format("card_num_s1_{0}", rank), Sign(kRankSigns[rank], 24, 26, Painter::Fit::Height));
    for (int suit = 1; suit <= 4; ++suit) {
        atlas.Add(Format("card_color_s1_{0}_small", suit), Sign(kSuitSigns[suit], 18, 18, Painter::Fit::Inside));
        atlas.Add(Format("card_color_s1_{0}_big", suit), Sign(kSuitSigns[suit], 46, 46, Painter::Fit::Inside));
        for (int rank = 11; rank <= 13; ++rank) atlas.Add(Format("card_color_s2_{0}_{1}", suit, rank), Court(suit, rank));
    }
    atlas.Add("card_front", Face());
    atlas.Add("card_back_1", Back(Hex("#1F4E96"), Hex("#6F97D6")));
    atlas.Add("card_back_2", Back(Hex("#9E2430"), Hex("#DE7A83")));
    atlas.Add("card_back_3", Back(Hex("#1D6B45"), Hex("#6FC197")));
    atlas.Add("card_back_4", Back(Hex("#4E347F"), Hex("#A58BD6")));
    atlas.Add("card_slot", Slot());
    atlas.Add("card_shadow", Shadow());
    atlas.Add("card_mask", Mask());
}

}  // namespace artgen
