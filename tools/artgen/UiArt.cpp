/*
 * Paints the interface's pictures by formula and hands them, named, to an atlas. Canvas turns a
 * designed size into pixels through density_, and each drawing method then measures in pixels,
 * with d standing for one designed unit. The icon signs are plain functions that say whether a
 * point of the unit square belongs to the sign, which Icon and Badge scale to their pictures.
 * Layers are painted back to front, shadows first, so the order of the calls within a method
 * decides what covers what. AppIcon alone works in given pixels and is composed from pictures of
 * the card art.
 */
#include "tools/artgen/UiArt.h"

#include <cmath>
#include <numbers>
#include <vector>

#include "tools/artgen/ColorMath.h"
#include "tools/artgen/SuitShape.h"

namespace artgen {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kStroke = 0.085f;  // line width of the icons, in units of the icon's size

// The rim counts as inside. Nothing here assumes the unit square: Medal calls it with pixel
// coordinates, while the signs pass fractions.
bool InCircle(Vec2 p, Vec2 c, float r) { return std::hypot(p.x - c.x, p.y - c.y) <= r; }
// The band is centred on r, half its width to either side: Gift's bow, with r 0.08 and width 0.07,
// covers distances from 0.045 to 0.115.
bool InRing(Vec2 p, Vec2 c, float r, float width) {
    float d = std::hypot(p.x - c.x, p.y - c.y);
    return d <= r + width / 2 && d >= r - width / 2;
}
// InCapsule takes a radius, hence half the width. The round ends reach that far beyond a and b, so
// two lines sharing an end point join without a nick.
bool InLine(Vec2 p, Vec2 a, Vec2 b, float width = kStroke) { return Painter::InCapsule(p, a, b, width / 2); }
bool InBox(Vec2 p, Rect r, float corner) { return Painter::InRoundedRect(p, r, corner); }
// The edge lies wholly inside r, so r is the outer size. The inner corner shrinks by the width to
// keep the band even, and stops at zero: a corner of 0.08 with the default width of 0.085 gives a
// square inner corner.
bool InBoxEdge(Vec2 p, Rect r, float corner, float width = kStroke) {
    return InBox(p, r, corner) &&
           !InBox(p, {r.x + width, r.y + width, r.w - 2 * width, r.h - 2 * width}, std::max(0.f, corner - width));
}
// Part of a ring between two angles (radians, measured clockwise on screen from the positive x axis).
bool InArc(Vec2 p, Vec2 c, float r, float from, float to, float width = kStroke) {
    if (!InRing(p, c, r, width)) return false;
    // atan2 answers from -pi to pi, so an arc whose end lies beyond pi needs its angles lifted by
    // a full turn. For Replay, from -0.35 pi to 1.25 pi, a point at -0.9 pi becomes 1.1 pi and is
    // accepted.
    float angle = std::atan2(p.y - c.y, p.x - c.x);
    while (angle < from) angle += 2 * kPi;
    return angle <= to;
}
// Ten points, 36 degrees apart, alternate between the outer and the inner radius. The first is an
// outer one at -pi/2, which is straight up because y grows downwards. The result is in the units
// of c, so both the unit sign and the pixel-sized medal can use it.
std::vector<Vec2> StarPoints(Vec2 c, float outer, float inner) {
    std::vector<Vec2> points;
    for (int i = 0; i < 10; ++i) {
        float angle = -kPi / 2 + i * kPi / 5, r = i % 2 ? inner : outer;
        points.push_back({c.x + r * std::cos(angle), c.y + r * std::sin(angle)});
    }
    return points;
}
// Shared by both sound icons, so that switching between them changes only what stands to the right
// of the speaker. It ends at x = 0.5, and the cross of SoundOff begins at 0.62.
bool InSpeaker(Vec2 p) {
    return Painter::InPolygon(p, {{0.14f, 0.38f}, {0.3f, 0.38f}, {0.5f, 0.2f}, {0.5f, 0.8f}, {0.3f, 0.62f}, {0.14f, 0.62f}});
}

bool NewGame(Vec2 p) {
    bool card = InBoxEdge(p, {0.16f, 0.1f, 0.5f, 0.7f}, 0.08f);
    bool plusBadge = InCircle(p, {0.68f, 0.7f}, 0.24f);
    bool plus = InLine(p, {0.68f, 0.58f}, {0.68f, 0.82f}) || InLine(p, {0.56f, 0.7f}, {0.8f, 0.7f});
    // The cut is a ring from 0.24 to 0.3 around the badge, where the card's outline is left out.
    // Both are the same white, and without this gap they would run together. The plus is a hole
    // for the same reason.
    bool cut = InCircle(p, {0.68f, 0.7f}, 0.3f) && !plusBadge;
    return ((card && !cut) || plusBadge) && !plus;
}
bool Undo(Vec2 p) {
    bool arc = InArc(p, {0.52f, 0.56f}, 0.28f, -kPi * 1.05f, kPi * 0.45f, 0.1f);
    bool head = Painter::InPolygon(p, {{0.06f, 0.5f}, {0.38f, 0.5f}, {0.22f, 0.28f}});
    return arc || head;
}
// A circling arrow: three quarters of a ring whose end carries the head, for playing the same deal again.
bool Replay(Vec2 p) {
    // The head sits at the start of the arc, not at its end: -0.35 pi on a radius of 0.3 is about
    // (0.64, 0.25), which lies inside the triangle below.
    bool arc = InArc(p, {0.5f, 0.52f}, 0.3f, -kPi * 0.35f, kPi * 1.25f, 0.1f);
    bool head = Painter::InPolygon(p, {{0.62f, 0.06f}, {0.9f, 0.24f}, {0.6f, 0.4f}});
    return arc || head;
}
bool Hint(Vec2 p) {
    bool bulb = InCircle(p, {0.5f, 0.4f}, 0.25f) ||
                Painter::InPolygon(p, {{0.33f, 0.55f}, {0.67f, 0.55f}, {0.61f, 0.7f}, {0.39f, 0.7f}});
    // A highlight in the upper left of the glass, taken out of the bulb because a one-colour sign
    // can show it only as a hole.
    bool shine = InArc(p, {0.5f, 0.4f}, 0.15f, kPi * 1.05f, kPi * 1.45f, 0.06f);
    bool base = InLine(p, {0.4f, 0.78f}, {0.6f, 0.78f}, 0.07f) || InLine(p, {0.44f, 0.88f}, {0.56f, 0.88f}, 0.07f);
    return (bulb && !shine) || base;
}
bool Daily(Vec2 p) {
    Rect page{0.12f, 0.18f, 0.76f, 0.7f};
    // The page is an outline, filled solid down to y = 0.36 as its heading. The second test needs
    // InBox as well, or the heading would run across the whole width of the picture.
    bool frame = InBoxEdge(p, page, 0.08f) || (InBox(p, page, 0.08f) && p.y < 0.36f);
    // The rings reach down into the solid heading and merge with it, so only the parts above the
    // page's top at 0.18 stand out.
    bool rings = InLine(p, {0.32f, 0.1f}, {0.32f, 0.26f}, 0.09f) || InLine(p, {0.68f, 0.1f}, {0.68f, 0.26f}, 0.09f);
    bool days = false;
    // Three by two boxes. The last column starts at 0.25 + 2 * 0.19 = 0.63 and ends at 0.75,
    // inside the page's inner edge at 0.795.
    for (int row = 0; row < 2; ++row)
        for (int column = 0; column < 3; ++column)
            days = days || InBox(p, {0.25f + column * 0.19f, 0.48f + row * 0.17f, 0.12f, 0.1f}, 0.02f);
    return frame || rings || days;
}
bool Statistics(Vec2 p) {
    return InBox(p, {0.14f, 0.5f, 0.16f, 0.36f}, 0.03f) || InBox(p, {0.42f, 0.3f, 0.16f, 0.56f}, 0.03f) ||
           InBox(p, {0.7f, 0.14f, 0.16f, 0.72f}, 0.03f);
}
bool Options(Vec2 p) {
    float dx = p.x - 0.5f, dy = p.y - 0.5f, r = std::hypot(dx, dy);
    // Position within one of eight 45 degree sectors, from 0 to 1: the first half is a tooth, the
    // second a gap. The added full turn keeps the angle positive, since fmod of a negative value
    // is negative and would count as a tooth throughout.
    float teeth = std::fmod((std::atan2(dy, dx) + 2 * kPi) * 8 / (2 * kPi), 1.f);
    float outer = teeth < 0.5f ? 0.42f : 0.32f;
    return r <= outer && r >= 0.13f;
}
bool Theme(Vec2 p) {
    bool palette = InCircle(p, {0.5f, 0.5f}, 0.4f);
    bool wells = InCircle(p, {0.33f, 0.35f}, 0.07f) || InCircle(p, {0.52f, 0.25f}, 0.07f) ||
                 InCircle(p, {0.7f, 0.37f}, 0.07f) || InCircle(p, {0.3f, 0.58f}, 0.07f);
    // A round hole whose lower side opens into a larger circle. That circle is used only below y =
    // 0.66 and reaches past the palette's rim, so the hole becomes a notch in the edge.
    bool thumb = InCircle(p, {0.62f, 0.66f}, 0.1f) || (InCircle(p, {0.74f, 0.86f}, 0.2f) && p.y > 0.66f);
    return palette && !wells && !thumb;
}
bool Close(Vec2 p) { return InLine(p, {0.24f, 0.24f}, {0.76f, 0.76f}, 0.11f) || InLine(p, {0.76f, 0.24f}, {0.24f, 0.76f}, 0.11f); }
bool Back(Vec2 p) { return InLine(p, {0.62f, 0.2f}, {0.32f, 0.5f}, 0.11f) || InLine(p, {0.32f, 0.5f}, {0.62f, 0.8f}, 0.11f); }
// Mirrors the point, not the picture: the tip of Back at x = 0.32 appears at 0.68. A change to
// Back therefore changes this arrow too.
bool Forward(Vec2 p) { return Back({1 - p.x, p.y}); }
bool Down(Vec2 p) { return Back({p.y, 1 - p.x}); }
bool Play(Vec2 p) { return Painter::InPolygon(p, {{0.3f, 0.18f}, {0.82f, 0.5f}, {0.3f, 0.82f}}); }
bool Lock(Vec2 p) {
    // The half ring ends at y = 0.4. The two short lines carry its legs down to 0.48, past the
    // body's top at 0.46, so that no gap shows between them.
    bool shackle = InArc(p, {0.5f, 0.4f}, 0.2f, -kPi, 0, 0.1f) || InLine(p, {0.3f, 0.4f}, {0.3f, 0.48f}, 0.1f) ||
                   InLine(p, {0.7f, 0.4f}, {0.7f, 0.48f}, 0.1f);
    bool body = InBox(p, {0.18f, 0.46f, 0.64f, 0.44f}, 0.07f);
    bool keyhole = InCircle(p, {0.5f, 0.63f}, 0.065f) || InBox(p, {0.475f, 0.63f, 0.05f, 0.14f}, 0.02f);
    return shackle || (body && !keyhole);
}
bool Video(Vec2 p) {
    return InBox(p, {0.1f, 0.28f, 0.56f, 0.44f}, 0.08f) || Painter::InPolygon(p, {{0.62f, 0.5f}, {0.9f, 0.3f}, {0.9f, 0.7f}});
}
bool Check(Vec2 p) { return InLine(p, {0.2f, 0.52f}, {0.42f, 0.74f}, 0.12f) || InLine(p, {0.42f, 0.74f}, {0.82f, 0.3f}, 0.12f); }
bool Gift(Vec2 p) {
    bool box = InBox(p, {0.16f, 0.44f, 0.68f, 0.46f}, 0.04f) || InBox(p, {0.1f, 0.3f, 0.8f, 0.16f}, 0.04f);
    // The ribbon is the space left between the white parts. Lid and box overlap from 0.44 to 0.46,
    // and clearing 0.44 to 0.48 is what separates them.
    bool ribbon = std::abs(p.x - 0.5f) < 0.05f || (p.y > 0.44f && p.y < 0.48f);
    bool bow = InRing(p, {0.38f, 0.2f}, 0.08f, 0.07f) || InRing(p, {0.62f, 0.2f}, 0.08f, 0.07f);
    return (box && !ribbon) || (bow && p.y < 0.3f);
}
bool SoundOn(Vec2 p) {
    return InSpeaker(p) || InArc(p, {0.5f, 0.5f}, 0.16f, -kPi / 3, kPi / 3, 0.07f) ||
           InArc(p, {0.5f, 0.5f}, 0.3f, -kPi / 3, kPi / 3, 0.07f);
}
bool SoundOff(Vec2 p) {
    return InSpeaker(p) || InLine(p, {0.62f, 0.38f}, {0.86f, 0.62f}, 0.08f) || InLine(p, {0.86f, 0.38f}, {0.62f, 0.62f}, 0.08f);
}
bool Star(Vec2 p) {
    // Built on the first call and kept, as the function runs for every sampled point. The centre
    // lies at 0.54 because a star reaches less far down than up: 0.44 above, but 0.44 * cos 36
    // degrees = 0.36 below, which spans 0.10 to 0.90.
    static const std::vector<Vec2> points = StarPoints({0.5f, 0.54f}, 0.44f, 0.19f);
    return Painter::InPolygon(p, points);
}
bool Cup(Vec2 p) {
    bool bowl = Painter::InPolygon(p, {{0.24f, 0.2f}, {0.76f, 0.2f}, {0.7f, 0.46f}, {0.58f, 0.58f}, {0.42f, 0.58f}, {0.3f, 0.46f}});
    // Half rings open towards the bowl: the left one covers the angles around pi, the right one
    // those around 0. Their inner ends meet the bowl's sides.
    bool handles = InArc(p, {0.26f, 0.34f}, 0.12f, kPi / 2, kPi * 1.5f, 0.07f) || InArc(p, {0.74f, 0.34f}, 0.12f, -kPi / 2, kPi / 2, 0.07f);
    bool foot = InBox(p, {0.45f, 0.56f, 0.1f, 0.16f}, 0) || InBox(p, {0.32f, 0.72f, 0.36f, 0.1f}, 0.03f);
    return bowl || handles || foot;
}

}  // namespace

// Sizes are given in designed units and rounded to whole pixels. Callers read width() and height()
// back instead of multiplying again, so that their shapes fit the rounded picture exactly.
std::unique_ptr<Painter> UiArt::Canvas(float width, float height) {
    return std::make_unique<Painter>(static_cast<int>(std::lround(width * density_)),
                                     static_cast<int>(std::lround(height * density_)), fonts_);
}

// The picture is square, so one divisor maps both axes to the 0..1 the signs expect. White lets
// the screens tint it to any colour.
std::unique_ptr<Painter> UiArt::Icon(const UnitShape& shape, float size) {
    auto p = Canvas(size, size);
    float s = static_cast<float>(p->width());
    p->Fill({0, 0, s, s}, [&](Vec2 q) { return shape({q.x / s, q.y / s}); }, Color::White());
    return p;
}

// A pill with a light top, a darker lip along the bottom and a soft shadow: pressed-looking when tinted grey.
std::unique_ptr<Painter> UiArt::Button(Color colour, float width, float height) {
    auto p = Canvas(width, height);
    float w = static_cast<float>(p->width()), h = static_cast<float>(p->height()), d = density_;
    // The first limit is half the height of the lip, which keeps the corners from exceeding a
    // semicircle on a low button. At a height of 84 units the limits are 39 and 24, so 24 applies.
    float radius = std::min(h / 2 - 3 * d, 24 * d);
    // The face ends 7 units above the picture's bottom and the lip only 2, which leaves 5 units of
    // the darker lip in sight. The lip must be painted before the face.
    Rect lip{2 * d, 4 * d, w - 4 * d, h - 6 * d}, face{2 * d, 2 * d, w - 4 * d, h - 9 * d};
    p->FillSoftRoundedRect({3 * d, 6 * d, w - 6 * d, h - 8 * d}, radius, 3 * d, Color{0, 0, 0, 0.3f});
    p->FillRoundedRect(lip, radius, Brighten(colour, -0.35f));
    p->Fill(face, [&](Vec2 q) { return Painter::InRoundedRect(q, face, radius); },
            [&](Vec2 q) { return Mix(Brighten(colour, 0.25f), Brighten(colour, -0.08f), (q.y - face.y) / face.h); });
    Rect gloss{face.x + 8 * d, face.y + 3 * d, face.w - 16 * d, face.h * 0.38f};
    p->FillRoundedRect(gloss, gloss.h / 2, Color{1, 1, 1, 0.16f});
    return p;
}

std::unique_ptr<Painter> UiArt::Panel() {
    // Small: every user stretches it as nine-slice, so only the corners and rims need their size.
    auto p = Canvas(200, 240);
    float w = static_cast<float>(p->width()), h = static_cast<float>(p->height()), d = density_;
    // The margin is 10 units at the sides, 8 above and 12 below. The extra room below is for the
    // shadow, which is the same rectangle moved down by 4.
    Rect body{10 * d, 8 * d, w - 20 * d, h - 20 * d};
    p->FillSoftRoundedRect({body.x, body.y + 4 * d, body.w, body.h}, 28 * d, 10 * d, Color{0, 0, 0, 0.4f});
    Color top = Hex("#FFFDF7"), bottom = Hex("#EFE8D8");
    p->Fill(body, [&](Vec2 q) { return Painter::InRoundedRect(q, body, 28 * d); },
            [&](Vec2 q) { return Mix(top, bottom, (q.y - body.y) / body.h); });
    p->StrokeRoundedRect(body, 28 * d, 3 * d, Hex("#C9A24A"));
    p->StrokeRoundedRect({body.x + 8 * d, body.y + 8 * d, body.w - 16 * d, body.h - 16 * d}, 21 * d, d,
                         Hex("#C9A24A").WithAlpha(0.5f));
    return p;
}

// A ribbon banner with folded ends, for dialog titles.
std::unique_ptr<Painter> UiArt::Title() {
    auto p = Canvas(520, 90);
    float w = static_cast<float>(p->width()), h = static_cast<float>(p->height()), d = density_;
    Color ribbon = Hex("#1F7A4A");
    // The two tails behind the band, each with a notch cut into its outer end.
    float top = 22 * d, bottom = h - 4 * d, tail = 60 * d, notch = 18 * d;
    // The fifth point lies inwards of the outer edge, halfway up, and makes the notch. The points
    // follow the outline in order; moving it elsewhere in the list would fold the shape over
    // itself.
    p->FillPolygon({{0, top}, {tail, top}, {tail, bottom}, {0, bottom}, {notch, (top + bottom) / 2}},
                   Brighten(ribbon, -0.3f));
    p->FillPolygon({{w, top}, {w - tail, top}, {w - tail, bottom}, {w, bottom}, {w - notch, (top + bottom) / 2}},
                   Brighten(ribbon, -0.3f));
    // The band starts at 40 units while the tails reach in to 60, so it covers their inner ends.
    // It ends 18 units above the bottom and the tails 4, so they hang 14 units lower and look
    // folded behind.
    Rect band{40 * d, 6 * d, w - 80 * d, h - 24 * d};
    p->Fill(band, [&](Vec2 q) { return Painter::InRoundedRect(q, band, 8 * d); },
            [&](Vec2 q) { return Mix(Brighten(ribbon, 0.3f), Brighten(ribbon, -0.1f), (q.y - band.y) / band.h); });
    p->StrokeRoundedRect({band.x + 5 * d, band.y + 5 * d, band.w - 10 * d, band.h - 10 * d}, 5 * d, 1.5f * d,
                         Hex("#E8C766").WithAlpha(0.8f));
    return p;
}

// The corner is in designed units, unlike the pixel radii elsewhere. Zero gives a plain rectangle,
// as for the menu bar; half the height gives round ends, as for the sliders (16 and 8) and the
// progress bar (24 and 12).
std::unique_ptr<Painter> UiArt::Bar(float width, float height, Color top, Color bottom, float corner) {
    auto p = Canvas(width, height);
    Rect all{0, 0, static_cast<float>(p->width()), static_cast<float>(p->height())};
    p->Fill(all, [&](Vec2 q) { return Painter::InRoundedRect(q, all, corner * density_); },
            [&](Vec2 q) { return Mix(top, bottom, q.y / all.h); });
    return p;
}

// Fixed to the theme thumbnails: 196 x 336 is their 180 x 320 with 8 units more on each side. Only
// the rim is painted, so that the thumbnail stays visible within it.
std::unique_ptr<Painter> UiArt::Frame(Color colour, float thickness) {
    auto p = Canvas(196, 336);
    Rect all{0, 0, static_cast<float>(p->width()), static_cast<float>(p->height())};
    p->StrokeRoundedRect(all, 14 * density_, thickness * density_, colour);
    return p;
}

std::unique_ptr<Painter> UiArt::Badge(Color colour, const UnitShape& sign) {
    auto p = Canvas(56, 56);
    float s = static_cast<float>(p->width()), d = density_;
    p->FillSoftRoundedRect({3 * d, 5 * d, s - 6 * d, s - 6 * d}, s / 2, 2 * d, Color{0, 0, 0, 0.35f});
    p->FillCircle({s / 2, s / 2}, s / 2 - 2 * d, Color::White());
    // This disc is 3 units smaller in radius than the white one beneath it, and the difference is
    // the badge's white rim.
    p->Fill({0, 0, s, s}, [&](Vec2 q) { return std::hypot(q.x - s / 2, q.y - s / 2) <= s / 2 - 5 * d; },
            [&](Vec2 q) { return Mix(Brighten(colour, 0.2f), Brighten(colour, -0.15f), q.y / s); });
    // The sign gets the middle 52 percent of the badge, about 29 of 56 units, with its own 0..1
    // square mapped onto it. That keeps the corners of the sign within the disc.
    float inset = s * 0.24f, inner = s - 2 * inset;
    p->Fill({inset, inset, inner, inner}, [&](Vec2 q) { return sign({(q.x - inset) / inner, (q.y - inset) / inner}); },
            Color::White());
    return p;
}

std::unique_ptr<Painter> UiArt::Crown(bool earned) {
    auto p = Canvas(96, 80);
    float w = static_cast<float>(p->width()), h = static_cast<float>(p->height());
    auto unit = [&](float x, float y) { return Vec2{x * w, y * h}; };
    // The side tips stay a ball's radius inside the picture, so that their balls are not cut off.
    std::vector<Vec2> outline = {unit(0.12f, 0.86f), unit(0.08f, 0.28f), unit(0.32f, 0.52f), unit(0.5f, 0.12f),
                                 unit(0.68f, 0.52f), unit(0.92f, 0.28f), unit(0.88f, 0.86f)};
    Color light = earned ? Hex("#FFE27A") : Hex("#C9CDD3"), dark = earned ? Hex("#D08A12") : Hex("#858B94");
    p->Fill({0, 0, w, h}, [&](Vec2 q) { return Painter::InPolygon(q, outline); },
            [&](Vec2 q) { return Mix(light, dark, q.y / h); });
    p->FillRoundedRect({0.12f * w, 0.74f * h, 0.76f * w, 0.14f * h}, 0.05f * h, dark);
    // The balls' radius is a share of the width for both axes, so they stay round. For the middle
    // tip it is 6.7 units around a centre 8 units from the top, which just fits.
    for (Vec2 tip : {unit(0.08f, 0.26f), unit(0.5f, 0.1f), unit(0.92f, 0.26f)}) p->FillCircle(tip, 0.07f * w, light);
    Color jewel = earned ? Hex("#D8263F") : Hex("#9BA1A9");
    p->FillCircle(unit(0.5f, 0.6f), 0.08f * w, jewel);
    p->FillCircle(unit(0.28f, 0.66f), 0.05f * w, earned ? Hex("#2E7BD6") : jewel);
    p->FillCircle(unit(0.72f, 0.66f), 0.05f * w, earned ? Hex("#2E7BD6") : jewel);
    return p;
}

std::unique_ptr<Painter> UiArt::Medal(Color metal) {
    auto p = Canvas(120, 150);
    float w = static_cast<float>(p->width()), h = static_cast<float>(p->height());
    Color red = Hex("#C8283E"), blue = Hex("#24539E");
    p->FillPolygon({{0.22f * w, 0}, {0.46f * w, 0}, {0.62f * w, 0.5f * h}, {0.4f * w, 0.56f * h}}, blue);
    p->FillPolygon({{0.54f * w, 0}, {0.78f * w, 0}, {0.6f * w, 0.56f * h}, {0.38f * w, 0.5f * h}}, red);
    // The disc spans 48 to 144 of the 150 units of height. The ribbons end at 75 and 84, so the
    // disc, painted after them, hides their lower ends.
    Vec2 centre{w / 2, h * 0.64f};
    float radius = w * 0.4f;
    p->FillCircle({centre.x, centre.y + 2 * density_}, radius, Brighten(metal, -0.45f));
    p->Fill({0, 0, w, h}, [&](Vec2 q) { return InCircle(q, centre, radius); }, [&](Vec2 q) {
        // Runs from 0 at the top of the disc to 1 at its bottom, not over the whole picture, so
        // the metal shows its full range of light and dark.
        return Mix(Brighten(metal, 0.3f), Brighten(metal, -0.25f), (q.y - centre.y + radius) / (2 * radius));
    });
    p->StrokeCircle(centre, radius * 0.8f, 1.5f * density_, Brighten(metal, -0.3f));
    p->FillPolygon(StarPoints(centre, radius * 0.55f, radius * 0.24f), Brighten(metal, 0.45f));
    return p;
}

// Warm light rays fanning out from the centre and fading towards the edge, behind an award.
std::unique_ptr<Painter> UiArt::Burst() {
    auto p = Canvas(360, 360);
    float s = static_cast<float>(p->width());
    Vec2 centre{s / 2, s / 2};
    constexpr int kRays = 12;
    // Every pixel is computed from its direction and its distance to the centre, where reach is 0
    // at the centre and 1 at the middle of each side. The remainder also hides the jump of atan2
    // at the left: with 12 rays, pi and -pi become 6 and -6, and both give 0.
    p->Shade([&](Vec2 q) {
        float dx = q.x - centre.x, dy = q.y - centre.y, reach = std::hypot(dx, dy) / (s / 2);
        if (reach >= 1) return Color::Clear();
        // 0 on a ray's axis, 1 halfway to the next ray.
        float phase = std::fabs(std::remainder(std::atan2(dy, dx) * kRays / (2 * kPi), 1.0f)) * 2;
        // Full strength up to a phase of about 0.27 and nothing from about 0.73 on, which gives
        // each ray a solid middle with soft flanks.
        float ray = std::clamp(1.6f - 2.2f * phase, 0.0f, 1.0f);
        float fade = (1 - reach) * (1 - reach);
        // A glow that ends at a reach of about 0.42 and fills the centre, where the rays would
        // otherwise be too narrow to read. Added together the two can exceed 1, hence the limit on
        // the alpha below.
        float core = std::max(0.0f, 1 - reach * 2.4f);
        return Hex("#FFE9A0").WithAlpha(std::min(1.0f, 0.75f * ray * fade + 0.9f * core * core));
    });
    return p;
}

std::unique_ptr<Painter> UiArt::DayCell(Color fill, Color edge) {
    auto p = Canvas(80, 80);
    float s = static_cast<float>(p->width()), d = density_;
    Rect cell{3 * d, 3 * d, s - 6 * d, s - 6 * d};
    p->FillRoundedRect(cell, 14 * d, fill);
    // A fully transparent edge means a cell without a rim, which is how AddTo asks for the
    // ordinary day.
    if (edge.a > 0) p->StrokeRoundedRect(cell, 14 * d, 3 * d, edge);
    return p;
}

std::unique_ptr<Painter> UiArt::Toggle(bool on) {
    auto p = Canvas(104, 56);
    float w = static_cast<float>(p->width()), h = static_cast<float>(p->height()), d = density_;
    Rect track{2 * d, 6 * d, w - 4 * d, h - 12 * d};
    Color colour = on ? Hex("#34B36B") : Hex("#9AA1AA");
    p->Fill(track, [&](Vec2 q) { return Painter::InRoundedRect(q, track, track.h / 2); },
            [&](Vec2 q) { return Mix(Brighten(colour, -0.2f), colour, (q.y - track.y) / track.h); });
    // The knob's centre stays half the height from its end, so its circle touches neither side of
    // the picture. Its diameter of 50 units is more than the track's 44, so it stands out above
    // and below.
    Vec2 knob{on ? w - h / 2 : h / 2, h / 2};
    p->FillCircle({knob.x, knob.y + 1.5f * d}, h / 2 - 2 * d, Color{0, 0, 0, 0.25f});
    p->FillCircle(knob, h / 2 - 3 * d, Hex("#FDFDFD"));
    return p;
}

std::unique_ptr<Painter> UiArt::Radio(bool on) {
    auto p = Canvas(44, 44);
    float s = static_cast<float>(p->width()), d = density_;
    p->FillCircle({s / 2, s / 2}, s / 2 - d, Color::White());
    p->StrokeCircle({s / 2, s / 2}, s / 2 - d, 3 * d, on ? Hex("#2F9E5E") : Hex("#9AA1AA"));
    if (on) p->FillCircle({s / 2, s / 2}, s * 0.22f, Hex("#2F9E5E"));
    return p;
}

// Three fanned cards, the middle one an ace of spades, for the loading screen.
std::unique_ptr<Painter> UiArt::LoadingLogo() {
    auto p = Canvas(400, 320);
    float w = static_cast<float>(p->width()), h = static_cast<float>(p->height()), d = density_;
    float cardW = 150 * d, cardH = 216 * d, corner = 12 * d;
    // The outer cards come first, so that the middle one lies on top of both. The index is also
    // the tilt: -1 leans left, 1 leans right, by 0.26 radians or about 15 degrees.
    for (int i : {-1, 1, 0}) {
        float angle = i * 0.26f, c = std::cos(angle), s = std::sin(angle);
        Vec2 pivot{w / 2, h - 10 * d};
        // The card in its own upright frame, with the pivot as origin. Its lower edge lies 30
        // units above the pivot, so turning it also moves it sideways, which spreads the fan.
        Rect card{-cardW / 2, -cardH - 30 * d, cardW, cardH};
        // Turns a picture point back by the card's angle, so that the upright tests can be used
        // for a tilted card. A positive angle here tilts the card clockwise on screen.
        auto local = [&](Vec2 q) {
            float x = q.x - pivot.x, y = q.y - pivot.y;
            return Vec2{x * c + y * s, -x * s + y * c};
        };
        p->Fill({0, 0, w, h}, [&](Vec2 q) {
            // The offset is taken off before the turn, so that all three shadows fall straight
            // down, whatever the tilt of their card.
            Vec2 l = local({q.x, q.y - 4 * d});
            return Painter::InRoundedRect(l, card, corner);
        }, Color{0, 0, 0, 0.28f});
        p->Fill({0, 0, w, h}, [&](Vec2 q) { return Painter::InRoundedRect(local(q), card, corner); }, Hex("#FBFBF6"));
        p->Fill({0, 0, w, h}, [&](Vec2 q) {
            Vec2 l = local(q);
            return Painter::InRoundedRect(l, card, corner) && !Painter::InRoundedRect(l, {card.x + 2 * d, card.y + 2 * d, card.w - 4 * d, card.h - 4 * d}, corner - 2 * d);
        }, Hex("#A9ADB4"));
        // Only the parity of the suit decides the ink: 1 in the middle is dark, 2 and 4 at the
        // sides are red.
        int suit = i == 0 ? 1 : (i < 0 ? 2 : 4);
        Color ink = suit % 2 ? Hex("#0A0A14") : Hex("#DC1E3C");
        float sign = i == 0 ? 90 * d : 60 * d;
        p->Fill({0, 0, w, h}, [&](Vec2 q) {
            Vec2 l = local(q);
            Vec2 centre{0, card.y + cardH * 0.5f};
            // Contains expects a unit square with the sign's middle at 0.5, so the distance from
            // the card's centre is divided by the sign's size and shifted by a half.
            return SuitShape::Contains(suit, {(l.x - centre.x) / sign + 0.5f, (l.y - centre.y) / sign + 0.5f});
        }, ink);
    }
    return p;
}

// The size is in pixels and density_ plays no part, so every measure is a share of s, and the icon
// keeps its proportions at any size.
std::unique_ptr<Painter> UiArt::AppIcon(int size) {
    auto p = std::make_unique<Painter>(size, size, fonts_);
    float s = static_cast<float>(size);
    Rect all{0, 0, s, s};
    Color light = Hex("#2E9A58"), dark = Hex("#0E4A28");
    p->Fill(all, [&](Vec2 q) { return Painter::InRoundedRect(q, all, s * 0.2f); }, [&](Vec2 q) {
        return Mix(light, dark, std::hypot(q.x / s - 0.5f, q.y / s - 0.4f) * 1.5f);
    });
    auto back = cards_.Back(1), ace = cards_.FaceCard(1, 1, 1), shadow = cards_.Shadow();
    float scale = s * 0.5f / back->width();
    // The shadow's picture is larger than the card by an equal margin on each side. Moving it back
    // by that margin, at the drawn scale, centres it under its card; a further hundredth of the
    // size drops it slightly.
    float inset = (shadow->width() - back->width()) / 2.f * scale;
    // Each card is half the icon wide, so the two span 0.14 to 0.64 and 0.36 to 0.86: the same
    // margin left and right, with the face overlapping the back.
    Vec2 first{s * 0.14f, s * 0.14f}, second{s * 0.36f, s * 0.26f};
    p->Draw(*shadow, {first.x - inset, first.y - inset + s * 0.01f}, scale);
    p->Draw(*back, first, scale);
    p->Draw(*shadow, {second.x - inset, second.y - inset + s * 0.01f}, scale);
    p->Draw(*ace, second, scale);
    return p;
}

void UiArt::AddTo(AtlasWriter& atlas) {
    // Pairs each sprite's name with the function that draws it. A further icon of the standard 64
    // units needs only such a function and an entry here.
    const std::pair<const char*, bool (*)(Vec2)> icons[] = {
        {"icon_newgame", NewGame}, {"icon_undo", Undo},        {"icon_replay", Replay},     {"icon_hint", Hint},         {"icon_daily", Daily},
        {"icon_statistics", Statistics}, {"icon_options", Options}, {"icon_theme", Theme}, {"icon_close", Close},
        {"icon_back", Back},       {"icon_play", Play},        {"icon_lock", Lock},         {"icon_video", Video},
        {"icon_check", Check},     {"icon_gift", Gift},        {"icon_sound_on", SoundOn},  {"icon_sound_off", SoundOff},
        {"icon_star", Star}};
    for (auto [name, shape] : icons) atlas.Add(name, Icon(shape));
    atlas.Add("arrow_left", Icon(Back, 48));
    atlas.Add("arrow_right", Icon(Forward, 48));
    atlas.Add("arrow_down", Icon(Down, 48));

    atlas.Add("button_green", Button(Hex("#2FA35F"), 260, 84));
    atlas.Add("button_blue", Button(Hex("#2F78C8"), 260, 84));
    atlas.Add("button_orange", Button(Hex("#EE8A1F"), 260, 84));
    atlas.Add("button_gray", Button(Hex("#8D949C"), 260, 84));
    atlas.Add("button_red", Button(Hex("#D9473F"), 260, 84));
    atlas.Add("button_round", Button(Hex("#2FA35F"), 96, 96));
    atlas.Add("button_round_red", Button(Hex("#D9473F"), 96, 96));

    atlas.Add("panel_dialog", Panel());
    atlas.Add("panel_title", Title());
    atlas.Add("menubar_bg", Bar(720, 72, Color{0.02f, 0.06f, 0.05f, 0.45f}, Color{0.02f, 0.05f, 0.04f, 0.8f}, 0));
    atlas.Add("row_bg", Bar(640, 64, Hex("#F3EDDF"), Hex("#E9E1CF"), 12));
    // Under the score line, so that white text stays legible on the lightest table: a band of shade
    // fading out above and below, which reads as shade, not as a box, wherever the bar sits.
    auto shade = Canvas(16, 45);
    const float shadeHeight = static_cast<float>(shade->height());
    shade->Fill({0, 0, static_cast<float>(shade->width()), shadeHeight}, [](Vec2) { return true; }, [&](Vec2 q) {
        // 0 in the middle row and 1 at the top and bottom edges. The shade keeps its full 0.36 up
        // to 0.2 and has faded to nothing at 1; the fill's shape accepts every point, so the alpha
        // alone forms the band.
        const float fromMiddle = std::abs(2 * q.y / shadeHeight - 1);
        return Color{0, 0, 0, 0.36f * (1 - SmoothStep(0.2f, 1, fromMiddle))};
    });
    // The atlas takes over the picture here, so all drawing on it, and every reading of its size,
    // has to come before this call.
    atlas.Add("topbar_bg", std::move(shade));
    atlas.Add("toast_bg", Bar(160, 110, Color{0.07f, 0.09f, 0.08f, 0.9f}, Color{0.02f, 0.03f, 0.03f, 0.92f}, 34));
    atlas.Add("frame_thumbnail", Frame(Hex("#FFFFFF").WithAlpha(0.85f), 3));
    atlas.Add("frame_selected", Frame(Hex("#FFC93C"), 7));

    atlas.Add("badge_inuse", Badge(Hex("#2FA35F"), Check));
    atlas.Add("badge_video", Badge(Hex("#EE8A1F"), Video));
    atlas.Add("badge_win", Badge(Hex("#2F78C8"), Cup));
    auto dot = Canvas(24, 24);
    float dotSize = static_cast<float>(dot->width());
    dot->FillCircle({dotSize / 2, dotSize / 2}, dotSize / 2 - density_, Hex("#E53945"));
    atlas.Add("badge_dot", std::move(dot));

    atlas.Add("burst", Burst());
    atlas.Add("crown", Crown(true));
    atlas.Add("crown_gray", Crown(false));
    atlas.Add("medal_gold", Medal(Hex("#E7B52C")));
    atlas.Add("medal_silver", Medal(Hex("#B9C0C8")));
    atlas.Add("medal_bronze", Medal(Hex("#C7793A")));
    atlas.Add("medal_locked", Medal(Hex("#6F757D")));
    atlas.Add("day_cell", DayCell(Hex("#FFFFFF").WithAlpha(0.9f), Color::Clear()));
    atlas.Add("day_cell_today", DayCell(Hex("#FFFFFF").WithAlpha(0.9f), Hex("#2F78C8")));
    atlas.Add("day_cell_selected", DayCell(Hex("#2F78C8"), Hex("#1C4F8A")));

    atlas.Add("toggle_on", Toggle(true));
    atlas.Add("toggle_off", Toggle(false));
    atlas.Add("radio_on", Radio(true));
    atlas.Add("radio_off", Radio(false));
    atlas.Add("slider_track", Bar(400, 16, Hex("#C4C9CF"), Hex("#DADEE2"), 8));
    // Same size and corner as the track, so that the fill can lie exactly over it.
    atlas.Add("slider_fill", Bar(400, 16, Hex("#45C27C"), Hex("#2F9E5E"), 8));
    auto handle = Canvas(44, 44);
    float handleSize = static_cast<float>(handle->width());
    handle->FillSoftRoundedRect({3 * density_, 5 * density_, handleSize - 6 * density_, handleSize - 6 * density_},
                                handleSize / 2, 2 * density_, Color{0, 0, 0, 0.3f});
    handle->FillCircle({handleSize / 2, handleSize / 2}, handleSize / 2 - 3 * density_, Hex("#FDFDFD"));
    atlas.Add("slider_handle", std::move(handle));
}

void UiArt::AddLoadingTo(AtlasWriter& atlas) {
    atlas.Add("progress_bg", Bar(480, 24, Color{0, 0, 0, 0.45f}, Color{0, 0, 0, 0.3f}, 12));
    atlas.Add("progress_fill", Bar(480, 24, Hex("#FFE27A"), Hex("#E7A72C"), 12));
    atlas.Add("loading_logo", LoadingLogo());
}

}  // namespace artgen
