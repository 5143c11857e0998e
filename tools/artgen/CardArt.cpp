/*
 * Paints the parts of a card deck, each on a fresh Painter, and either hands them to an atlas or
 * joins them into a finished card. Canvas turns reference sizes into pixels with density_, and the
 * drawing code scales by the same factor or by the canvas size, so proportions hold at other
 * densities. Rank and suit signs are white and take their colour from the tint they are drawn
 * with, whereas court pictures carry their own colours. AddTo and FaceCard use the same sign
 * painters, which keeps atlas sprites and whole cards alike.
 */
#include "tools/artgen/CardArt.h"

#include <cmath>
#include <vector>

#include "platform/Strings.h"
#include "services/CardFaceLayout.h"
#include "tools/artgen/ColorMath.h"
#include "tools/artgen/SuitShape.h"

namespace artgen {

namespace {

constexpr float kCardWidth = CardArt::kCardWidth, kCardHeight = CardArt::kCardHeight, kCorner = 7;
// The blank at index 0 lets ranks 1 to 13 index the table directly.
const char* const kRankSigns[] = {"", "A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K"};

// Odd suits are drawn in dark ink, even ones in red: the tints the game gives the white signs.
Color Ink(int suit) { return suit % 2 ? Hex("#0A0A14") : Hex("#DC1E3C"); }

struct BackLook {
    const char* fill;
    const char* pattern;
    enum { Lattice, Rings, Waves, Checks } kind;
};
// Needs one row for each of kBackCount; a missing row would leave null colour strings for Back to
// pass to Hex.
const BackLook kBacks[CardArt::kBackCount] = {{"#1F4E96", "#6F97D6", BackLook::Lattice},
                                              {"#9E2430", "#E0858D", BackLook::Rings},
                                              {"#17603E", "#66BE90", BackLook::Waves},
                                              {"#3F2A6E", "#C9A74A", BackLook::Checks}};

}  // namespace

// Sizes are rounded to whole pixels: 66 x 88 at density 1.25 becomes 83 x 110. Callers therefore
// read width() and height() back instead of multiplying again.
std::unique_ptr<Painter> CardArt::Canvas(float width, float height) {
    return std::make_unique<Painter>(static_cast<int>(std::lround(width * density_)),
                                     static_cast<int>(std::lround(height * density_)), fonts_);
}

std::unique_ptr<Painter> CardArt::RankSign(int rank) {
    auto p = Canvas(24, 26);
    // One reference pixel stays clear on each side: at density 2 the canvas is 48 x 52 and the box
    // 44 x 48.
    const float inset = density_;
    const Rect box{inset, inset, p->width() - 2 * inset, p->height() - 2 * inset};
    if (rank != 10) {
        p->DrawText(kRankSigns[rank], box, Color::White(), true, Painter::Fit::Height);
        return p;
    }
    // Two digits in the width of one: each is narrowed within its own share of the box, and drawn twice a
    // little apart, so that its upright strokes are as heavy as those of the other ranks.
    const float oneShare = 0.4f, embolden = 0.7f * density_;
    // The box is narrowed by embolden so that the shifted second copy still ends within the share.
    // At density 2 the "1" has 17.6 pixels: each copy may be 16.2 wide, and the second starts 1.4
    // further right.
    auto digit = [&](const char* glyph, float x, float width) {
        for (float offset : {0.f, embolden})
            p->DrawText(glyph, {x + offset, box.y, width - embolden, box.h}, Color::White(), true, Painter::Fit::Height);
    };
    digit("1", box.x, box.w * oneShare);
    digit("0", box.x + box.w * oneShare, box.w * (1 - oneShare));
    return p;
}

std::unique_ptr<Painter> CardArt::SuitSign(int suit, float size) {
    auto p = Canvas(size, size);
    float inset = density_, extent = p->width() - 2 * inset;
    // Pixels are mapped back to the unit square in which the shape is tested. At density 2 a sign
    // of size 18 has a canvas of 36, inset 2 and extent 32, so x = 18 maps to 0.5, and the margin
    // falls outside 0 to 1.
    p->Fill({0, 0, static_cast<float>(p->width()), static_cast<float>(p->height())}, [&](Vec2 q) {
        return SuitShape::Contains(suit, {(q.x - inset) / extent, (q.y - inset) / extent});
    }, Color::White());
    return p;
}

std::unique_ptr<Painter> CardArt::Face() {
    auto p = Canvas(kCardWidth, kCardHeight);
    Rect r{0, 0, static_cast<float>(p->width()), static_cast<float>(p->height())};
    p->FillRoundedRect(r, kCorner * density_, Hex("#FBFBF6"));
    // The stroke lies inside the edge, so the outline needs no extra room on the canvas.
    p->StrokeRoundedRect(r, kCorner * density_, density_, Hex("#A9ADB4"));
    return p;
}

std::unique_ptr<Painter> CardArt::Back(int number) {
    // Numbers count from 1 and wrap above the table, so 5 gives the first back again. A number
    // below 1 would give a negative index.
    const BackLook& look = kBacks[(number - 1) % kBackCount];
    Color fill = Hex(look.fill), pattern = Hex(look.pattern);
    auto p = Canvas(kCardWidth, kCardHeight);
    float d = density_;
    Rect outer{0, 0, static_cast<float>(p->width()), static_cast<float>(p->height())};
    p->FillRoundedRect(outer, kCorner * d, Hex("#FBFBF6"));
    p->StrokeRoundedRect(outer, kCorner * d, d, Hex("#A9ADB4"));
    Rect inner{5 * d, 5 * d, outer.w - 10 * d, outer.h - 10 * d};
    Vec2 centre = outer.Center();
    // The panel is lighter towards its middle, as if lit from the front.
    p->Fill(inner, [&](Vec2 q) { return Painter::InRoundedRect(q, inner, 4 * d); }, [&](Vec2 q) {
        // Offsets are measured in panel sizes: the middle of a side is at 0.5 and mixes by 0.8,
        // while a corner is at about 0.71 and reaches 1.13, which Mix clamps to 1.
        float t = std::hypot((q.x - centre.x) / inner.w, (q.y - centre.y) / inner.h);
        return Mix(Brighten(fill, 0.18f), Brighten(fill, -0.2f), t * 1.6f);
    });
    float line = 1.1f * d;
    p->Fill(inner, [&](Vec2 q) {
        // Fill's bounds are a plain rectangle, so the pattern has to be cut off at the rounded
        // corners here.
        if (!Painter::InRoundedRect(q, inner, 4 * d)) return false;
        float x = q.x - centre.x, y = q.y - centre.y;
        switch (look.kind) {
            case BackLook::Lattice: {
                float spacing = 8 * d;
                // fmod keeps the sign of its first argument, and a negative remainder would always
                // count as less than line. The added multiple of spacing keeps it positive: with d
                // = 1, x + y = -3 gives 5 instead of -3 and stays unpainted.
                float u = std::fmod(x + y + 1000 * spacing, spacing), v = std::fmod(x - y + 1000 * spacing, spacing);
                return u < line || v < line;
            }
            case BackLook::Rings: {
                // Scaling y by 0.8 stretches the rings upright: one that reaches 20 to the side
                // reaches 25 up and down.
                float r = std::hypot(x, y * 0.8f);
                return std::fmod(r, 6 * d) < line;
            }
            case BackLook::Waves: {
                float wave = std::sin(x / (4 * d)) * 2.2f * d;
                // Stripes repeat every 7 d and are shifted by the sine. 1000 d is no whole
                // multiple of 7 d, so it also moves the stripes, besides keeping the argument
                // positive.
                return std::fmod(y + wave + 1000 * d, 7 * d) < line * 1.3f;
            }
            case BackLook::Checks: {
                float cell = 7 * d;
                // The sum and difference of x and y turn the grid by 45 degrees. floor, unlike a
                // cast alone, keeps -0.5 and 0.5 in different cells, so the cells at the centre
                // are not doubled in size.
                int cx = static_cast<int>(std::floor((x + y) / cell)), cy = static_cast<int>(std::floor((x - y) / cell));
                // Cells with an even index sum are painted, less a strip of width line along their
                // sides nearest the centre's diagonals, which parts cells that touch.
                return ((cx + cy) & 1) == 0 && std::fmod(std::abs(x + y), cell) > line && std::fmod(std::abs(x - y), cell) > line;
            }
        }
        return false;
    }, pattern.WithAlpha(look.kind == BackLook::Checks ? 0.35f : 0.8f));
    p->StrokeRoundedRect({inner.x + 3 * d, inner.y + 3 * d, inner.w - 6 * d, inner.h - 6 * d}, 3 * d, d, pattern);
    // A medallion with the spade in the middle.
    p->FillCircle(centre, 16 * d, fill);
    p->StrokeCircle(centre, 16 * d, 1.5f * d, pattern);
    p->StrokeCircle(centre, 13 * d, 0.8f * d, pattern);
    float sign = 14 * d;
    p->Fill({centre.x - sign / 2, centre.y - sign / 2, sign, sign}, [&](Vec2 q) {
        // Adding 0.5 moves the middle of the unit square to the card's centre.
        return SuitShape::Contains(1, {(q.x - centre.x) / sign + 0.5f, (q.y - centre.y) / sign + 0.5f});
    }, pattern);
    return p;
}

std::unique_ptr<Painter> CardArt::Slot() {
    auto p = Canvas(kCardWidth, kCardHeight);
    Rect r{0, 0, static_cast<float>(p->width()), static_cast<float>(p->height())};
    p->FillRoundedRect(r, kCorner * density_, Color{1, 1, 1, 0.10f});
    // Both layers are translucent and add up under the border: 0.45 over 0.10 gives an alpha of
    // 0.505.
    p->StrokeRoundedRect(r, kCorner * density_, 2 * density_, Color{1, 1, 1, 0.45f});
    return p;
}

std::unique_ptr<Painter> CardArt::Shadow() {
    // The canvas grows by blur on each side, and the soft edge falls to nothing at that same
    // distance, so the shadow ends exactly at the picture's border.
    const float blur = 5;
    auto p = Canvas(kCardWidth + 2 * blur, kCardHeight + 2 * blur);
    float d = density_;
    p->FillSoftRoundedRect({blur * d, blur * d, kCardWidth * d, kCardHeight * d}, kCorner * d, blur * d,
                           Color{0, 0, 0, 0.45f});
    return p;
}

std::unique_ptr<Painter> CardArt::Mask() {
    auto p = Canvas(kCardWidth, kCardHeight);
    // A translucent shade: a covered card is darker, and its rank and suit stay readable through it.
    p->FillRoundedRect({0, 0, static_cast<float>(p->width()), static_cast<float>(p->height())}, kCorner * density_,
                       Hex("#0E1A24").WithAlpha(0.32f));
    return p;
}

// Builds the figure from back to front, so the order of the blocks is part of the picture.
// Positions are mostly fractions of w and h, while line widths and small details are multiples of
// d. The suit must be 1 to 4, as it indexes robes; a rank other than 12 or 13 is mostly drawn as
// the jack.
std::unique_ptr<Painter> CardArt::Court(int suit, int rank) {
    auto p = Canvas(66, 88);
    float w = static_cast<float>(p->width()), h = static_cast<float>(p->height()), d = density_;
    Color ink = Ink(suit);
    // Each suit dresses its court in its own colour.
    const char* const robes[] = {"", "#23356B", "#B8233A", "#1E5E3A", "#7A2350"};
    Color robe = Hex(robes[suit]);
    Color trim = Hex("#D9A520"), skin = Hex("#F2C9A0"), hair = rank == 13 ? Hex("#E8E4DC") : Hex("#6B4423");
    Color paper = Hex("#F8F1DC"), shade = Hex("#EADFC0");

    Rect all{0, 0, w, h};
    p->Fill(all, [&](Vec2 q) { return Painter::InRoundedRect(q, all, 4 * d); },
            [&](Vec2 q) { return Mix(paper, shade, q.y / h); });
    p->StrokeRoundedRect(all, 4 * d, 1.5f * d, ink);
    p->StrokeRoundedRect({2.5f * d, 2.5f * d, w - 5 * d, h - 5 * d}, 2.5f * d, 0.8f * d, trim);

    float cx = w / 2, headY = h * 0.34f, headR = w * 0.14f;
    // Shoulders and robe, lit from above, with a gold band down the front.
    std::vector<Vec2> body = {{cx - w * 0.38f, h - 3 * d}, {cx - w * 0.27f, h * 0.52f}, {cx + w * 0.27f, h * 0.52f},
                              {cx + w * 0.38f, h - 3 * d}};
    // The gradient runs from 0 at the shoulders, 0.52 h, to 1 at the bottom edge.
    p->Fill(all, [&](Vec2 q) { return Painter::InPolygon(q, body); },
            [&](Vec2 q) { return Mix(Brighten(robe, 0.25f), Brighten(robe, -0.25f), (q.y - h * 0.52f) / (h * 0.48f)); });
    p->FillPolygon({{cx - w * 0.07f, h * 0.52f}, {cx + w * 0.07f, h * 0.52f}, {cx + w * 0.09f, h - 3 * d},
                    {cx - w * 0.09f, h - 3 * d}},
                   trim);
    auto suitSign = SuitSign(suit, 10);
    // Draw takes the top left corner and the sign is 10 d wide, so -8 d here and -2 d on the other
    // side put both centres 3 d beyond 0.2 w from the middle.
    p->Draw(*suitSign, {cx - w * 0.2f - 8 * d, h * 0.66f}, 1, trim);
    p->Draw(*suitSign, {cx + w * 0.2f - 2 * d, h * 0.66f}, 1, trim);
    // An ermine collar for king and queen, a plain one for the jack.
    Rect collar{cx - w * 0.28f, h * 0.5f, w * 0.56f, h * 0.08f};
    p->FillRoundedRect(collar, collar.h / 2, rank == 11 ? trim : Hex("#FBFBF6"));
    if (rank != 11)
        for (float offset : {-0.18f, -0.06f, 0.06f, 0.18f})
            p->FillCircle({cx + w * offset, collar.y + collar.h / 2}, 0.9f * d, Hex("#1B1B1B"));
    // What each holds in the right hand: a sceptre, a flower, a spear.
    Vec2 hand{cx + w * 0.31f, h * 0.8f};
    if (rank == 13) {
        p->FillCapsule({hand.x, hand.y + 6 * d}, {hand.x, h * 0.36f}, 1.2f * d, trim);
        p->FillCircle({hand.x, h * 0.36f}, 3 * d, trim);
        p->FillCircle({hand.x, h * 0.36f}, 1.4f * d, robe);
    } else if (rank == 12) {
        p->FillCapsule({hand.x, hand.y + 4 * d}, {hand.x - 2 * d, h * 0.5f}, 0.7f * d, Hex("#3C7A3A"));
        // Five steps of 1.2566 radians make a full turn, so the petals are evenly spaced.
        for (int petal = 0; petal < 5; ++petal) {
            float angle = petal * 1.2566f;
            p->FillCircle({hand.x - 2 * d + std::cos(angle) * 2.2f * d, h * 0.5f + std::sin(angle) * 2.2f * d}, 1.6f * d, ink);
        }
        p->FillCircle({hand.x - 2 * d, h * 0.5f}, 1.2f * d, trim);
    } else {
        // The shaft ends at 0.22 h, inside the tip, whose base is at 0.24 h, so no gap shows
        // between them.
        p->FillCapsule({hand.x, hand.y + 8 * d}, {hand.x, h * 0.22f}, 0.9f * d, Hex("#6B4423"));
        p->FillPolygon({{hand.x, h * 0.12f}, {hand.x + 2.6f * d, h * 0.24f}, {hand.x - 2.6f * d, h * 0.24f}}, Hex("#B9C0C8"));
    }
    // Drawn after the staff, stem or shaft so that the hand appears to close around it.
    p->FillCircle(hand, 2.6f * d, skin);
    // Hair behind the head: long for the queen, a beard for the king, short for the jack.
    if (rank == 12)
        p->FillPolygon({{cx - headR * 1.3f, headY - headR * 0.4f}, {cx + headR * 1.3f, headY - headR * 0.4f},
                        {cx + headR * 1.5f, h * 0.56f}, {cx - headR * 1.5f, h * 0.56f}},
                       hair);
    if (rank == 13)
        p->FillPolygon({{cx - headR, headY}, {cx + headR, headY}, {cx + headR * 0.5f, headY + headR * 2.1f},
                        {cx - headR * 0.5f, headY + headR * 2.1f}},
                       hair);
    // The face covers the upper part of the beard and the middle of the queen's hair, leaving only
    // what reaches beyond the circle.
    p->FillCircle({cx, headY}, headR, skin);
    // The jack's hair comes after the face because it lies across the forehead.
    if (rank == 11) p->FillPolygon({{cx - headR, headY - headR * 0.2f}, {cx - headR * 0.9f, headY - headR},
                                     {cx + headR * 0.9f, headY - headR}, {cx + headR, headY - headR * 0.2f},
                                     {cx, headY - headR * 0.55f}},
                                    hair);
    p->FillCircle({cx - headR * 0.38f, headY - headR * 0.05f}, headR * 0.12f, Hex("#2B2B2B"));
    p->FillCircle({cx + headR * 0.38f, headY - headR * 0.05f}, headR * 0.12f, Hex("#2B2B2B"));
    p->FillPolygon({{cx - headR * 0.35f, headY + headR * 0.45f}, {cx + headR * 0.35f, headY + headR * 0.45f},
                    {cx, headY + headR * 0.6f}},
                   Hex("#B5484B"));
    for (float side : {-1.f, 1.f}) p->FillCircle({cx + side * headR * 0.6f, headY + headR * 0.3f}, headR * 0.18f, Color{0.9f, 0.45f, 0.45f, 0.35f});

    // Headwear: a crown with three points, a tiara with jewels, a feathered cap.
    float top = headY - headR * 0.9f;
    // y grows downwards, so subtracting from top raises a point. top lies a tenth of headR below
    // the crown of the head, which makes the headwear overlap it.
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
    return p;
}

// The names become the keys of the atlas's JSON, so they have to match what its readers look up.
// Signs go in untinted, and each suit sign is painted at both sizes rather than scaled.
void CardArt::AddTo(AtlasWriter& atlas) {
    using platform::Format;
    for (int rank = 1; rank <= 13; ++rank) atlas.Add(Format("card_num_s1_{0}", rank), RankSign(rank));
    for (int suit = 1; suit <= 4; ++suit) {
        atlas.Add(Format("card_color_s1_{0}_small", suit), SuitSign(suit, 18));
        atlas.Add(Format("card_color_s1_{0}_big", suit), SuitSign(suit, 46));
        for (int rank = 11; rank <= 13; ++rank) atlas.Add(Format("card_color_s2_{0}_{1}", suit, rank), Court(suit, rank));
    }
    atlas.Add("card_front", Face());
    for (int number = 1; number <= kBackCount; ++number) atlas.Add(Format("card_back_{0}", number), Back(number));
    atlas.Add("card_slot", Slot());
    atlas.Add("card_shadow", Shadow());
    atlas.Add("card_mask", Mask());
}

// Each sign is a temporary that lives until its place call returns; Draw has blended its pixels
// into the card by then.
std::unique_ptr<Painter> CardArt::FaceCard(int suit, int rank, int style) {
    auto card = Face();
    // Reference offsets from the card's centre (y up) to the top left of a picture of that size.
    auto place = [&](const Painter& picture, Vec2 centre, Color tint) {
        // Half the picture's size is taken off to get from its centre to its corner. At density 2
        // a centre at x = 0 and a sign 92 pixels wide give 90 - 46 = 44. y is subtracted because
        // the canvas counts downwards.
        Vec2 at{(kCardWidth / 2 + centre.x) * density_ - picture.width() / 2.f,
                (kCardHeight / 2 - centre.y) * density_ - picture.height() / 2.f};
        card->Draw(picture, at, 1, tint);
    };
    using TorvelGame::CardFaceLayout;
    place(*RankSign(rank), CardFaceLayout::RANK, Ink(suit));
    place(*SuitSign(suit, 18), CardFaceLayout::SMALL_SUIT, Ink(suit));
    // A court picture needs both style 2 and a rank above 10; other combinations fall back to the
    // big suit sign.
    if (style == 2 && rank > 10)
        place(*Court(suit, rank), CardFaceLayout::COURT, Color::White());
    else
        place(*SuitSign(suit, 46), CardFaceLayout::BIG_SUIT, Ink(suit));
    return card;
}

}  // namespace artgen
