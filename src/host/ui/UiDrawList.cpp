/*
 * Turns the laid-out UI into a flat list of screen-space quads, and keeps the glyph atlas that
 * text quads take their pixels from. For each element in draw order it builds an ElementSpace from
 * the node and canvas, then adds quads for the image, switch, slider and text on that object.
 * Plates and pills go through the theme, while plain rectangles, rings and glyphs are added
 * directly. If a glyph does not fit in the atlas, the pass is dropped and run again with an
 * emptied one.
 */
#include "host/ui/UiDrawList.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "host/ui/Button.h"
#include "host/ui/Canvas.h"
#include "host/ui/Font.h"
#include "host/ui/Image.h"
#include "host/ui/RectTransform.h"
#include "host/ui/Slider.h"
#include "host/ui/Switch.h"
#include "host/ui/Text.h"
#include "host/ui/UiSystem.h"
#include "host/ui/UiTheme.h"

namespace ly {

GlyphAtlas::GlyphAtlas() : pixels_(static_cast<size_t>(kSize) * kSize, 0) {}

void GlyphAtlas::clear() {
  entries_.clear();
  std::fill(pixels_.begin(), pixels_.end(), 0);
  penX_ = penY_ = rowHeight_ = 0;
  // The version rises whenever the pixels change, so a holder of a copy can tell that it is out of
  // date.
  ++version_;
}

// Glyphs are rasterized on first use and kept per character, face and pixel size, so one letter at
// 24 and 48 pixels takes two places. False means there is no font or no room.
bool GlyphAtlas::find(uint32_t codepoint, bool bold, int pixelSize, Entry& out) {
  auto key = std::make_tuple(codepoint, bold, pixelSize);
  if (auto it = entries_.find(key); it != entries_.end()) {
    out = it->second;
    return true;
  }
  Font* font = Font::get(bold);
  if (!font) return false;
  GlyphBitmap g = font->rasterize(codepoint, static_cast<float>(pixelSize));
  // One pixel of space around each glyph keeps neighbours from bleeding in when filtered.
  if (penX_ + g.width + 1 > kSize) {
    penX_ = 0;
    penY_ += rowHeight_ + 1;
    rowHeight_ = 0;
  }
  // Checked after the row change, so it catches a glyph wider than the atlas as well as a full
  // atlas.
  if (g.width + 1 > kSize || penY_ + g.height + 1 > kSize) return false;
  // A first glyph of 10 by 12 sits at (1, 1) and moves the pen to 11, so the next starts at 12 and
  // column 11 stays blank.
  Entry e{penX_ + 1, penY_ + 1, g.width, g.height, g.offsetX, g.offsetY};
  for (int row = 0; row < g.height; ++row)
    std::copy_n(g.pixels.begin() + static_cast<ptrdiff_t>(row) * g.width, g.width,
                pixels_.begin() + static_cast<ptrdiff_t>(e.y + row) * kSize + e.x);
  penX_ += g.width + 1;
  rowHeight_ = std::max(rowHeight_, g.height + 1);
  entries_[key] = e;
  ++version_;
  out = e;
  return true;
}

namespace {

// Maps an element's own rectangle coordinates (canvas units about its pivot) to screen pixels.
struct ElementSpace {
  Mat4 toWorld;  // the node's, taken once per element
  Vec2 origin;
  float scale;
  Vec2 toScreen(Vec2 local) const { return (Vec2(toWorld * Vec4(local, 0.f, 1.f)) - origin) * scale; }
  // The axes run from the centre to the middle of the right and top edges, so they carry the
  // node's turn and scale. An unturned 100 by 40 rectangle at scale 2 gets axes 100 and 40 pixels
  // long.
  UiQuad quad(Vec2 lo, Vec2 hi, Vec4 color) const {
    Vec2 mid = (lo + hi) * 0.5f;
    UiQuad q;
    q.center = toScreen(mid);
    q.axisX = toScreen({hi.x, mid.y}) - q.center;
    q.axisY = toScreen({mid.x, hi.y}) - q.center;
    q.color = color;
    return q;
  }
  // Screen pixels per canvas unit along the element's own y (node scale included).
  float pixelsPerUnit() const { return glm::length(toScreen({0.f, 1.f}) - toScreen({0.f, 0.f})); }
};

Vec4 withAlpha(Color c, float alpha) {
  Vec4 v = c.toFloat();
  v.w *= alpha;
  return v;
}

// Half the shorter side in pixels, the largest radius that fits: it makes a square a circle and a
// longer rectangle a pill.
float halfMin(const UiQuad& q) { return std::min(glm::length(q.axisX), glm::length(q.axisY)); }

void addPill(std::vector<UiQuad>& out, const ElementSpace& space, Vec2 lo, Vec2 hi, Vec4 color, UiPlate kind) {
  UiQuad q = space.quad(lo, hi, color);
  q.radius = halfMin(q);
  UiTheme::standard().addPlate(out, q, kind, space.pixelsPerUnit());
}

// Rounded and round images are plates in the theme's style: a button's while the object has one,
// a panel's otherwise. Plain rectangles and rings (bars, needles, backdrops, dials) stay as drawn.
std::optional<UiPlate> plateOf(const Image& image) {
  if (image.shape != ImageShape::RoundedRectangle && image.shape != ImageShape::Circle) return std::nullopt;
  const Button* button = image.gameObject().getComponent<Button>();
  // A button that is disabled or not interactable loses its button look and is drawn as a panel.
  if (!button || !button->isActiveAndEnabled() || !button->interactable) return UiPlate::Panel;
  return button->held() ? UiPlate::PressedButton : UiPlate::Button;
}

void addImage(std::vector<UiQuad>& out, const ElementSpace& space, const Image& image, Vec2 lo, Vec2 hi, float alpha) {
  UiQuad q = space.quad(lo, hi, withAlpha(image.color, alpha));
  float ppu = space.pixelsPerUnit();
  switch (image.shape) {
    case ImageShape::Rectangle: break;
    // A radius of 8 at 2 pixels per unit is 16 pixels, but a plate 20 pixels high caps it at 10.
    case ImageShape::RoundedRectangle: q.radius = std::min(image.cornerRadius * ppu, halfMin(q)); break;
    case ImageShape::Circle: q.radius = halfMin(q); break;
    case ImageShape::Ring:
      q.radius = halfMin(q);
      // At least one pixel, so a thin ring does not vanish on a small screen.
      q.ring = std::max(1.f, image.ringWidth * ppu);
      break;
  }
  if (auto kind = plateOf(image)) UiTheme::standard().addPlate(out, q, *kind, ppu);
  else out.push_back(q);
}

void addSwitch(std::vector<UiQuad>& out, const ElementSpace& space, const Switch& sw, Vec2 lo, Vec2 hi, float alpha) {
  addPill(out, space, lo, hi, withAlpha(sw.isOn() ? sw.onColor : sw.offColor, alpha), UiPlate::Track);
  // On a switch 100 by 40 starting at 0, the inset is 4 and the knob 32 wide: its left edge is at
  // 4 when off and at 64 when on.
  float h = hi.y - lo.y, inset = h * 0.1f, d = h - 2.f * inset;
  float x = sw.isOn() ? hi.x - inset - d : lo.x + inset;
  addPill(out, space, {x, lo.y + inset}, {x + d, lo.y + inset + d}, withAlpha(sw.knobColor, alpha), UiPlate::Knob);
}

void addSlider(std::vector<UiQuad>& out, const ElementSpace& space, const Slider& s, Vec2 lo, Vec2 hi, float alpha) {
  // Laid out along x; a vertical slider swaps the axes.
  auto at = [&](float along, float across) { return s.vertical ? Vec2(across, along) : Vec2(along, across); };
  // From here on, a runs along the track and c across it.
  float a0 = s.vertical ? lo.y : lo.x, a1 = s.vertical ? hi.y : hi.x;
  float c0 = s.vertical ? lo.x : lo.y, c1 = s.vertical ? hi.x : hi.y;
  float thickness = c1 - c0, mid = (c0 + c1) * 0.5f, track = thickness * 0.35f, handle = thickness * 0.9f;
  // The handle's centre stops half a handle short of each end, so the handle stays inside the
  // rectangle. At 200 by 20 the handle is 18 long and its centre runs from 9 to 191.
  float start = a0 + handle * 0.5f, end = a1 - handle * 0.5f;
  float pos = start + (end - start) * s.normalizedValue();
  auto span = [&](float from, float to, float width, Color color, UiPlate kind) {
    Vec2 p = at(from, mid - width * 0.5f), q = at(to, mid + width * 0.5f);
    addPill(out, space, glm::min(p, q), glm::max(p, q), withAlpha(color, alpha), kind);
  };
  span(a0, a1, track, s.trackColor, UiPlate::Track);
  // Reaches half a track width past the handle's centre, so that the pill's rounded end begins
  // there and is covered by the handle.
  span(a0, pos + track * 0.5f, track, s.fillColor, UiPlate::Track);
  span(pos - handle * 0.5f, pos + handle * 0.5f, handle, s.handleColor, UiPlate::Knob);
}

bool addText(std::vector<UiQuad>& out, const ElementSpace& space, const Text& text, Vec2 lo, Vec2 hi, float alpha,
             GlyphAtlas& atlas) {
  Font* font = Font::get(text.bold);
  // Having nothing to draw counts as success; false is kept for a glyph the atlas could not
  // supply, which makes the caller start again.
  if (!font || text.text.empty() || text.fontSize <= 0.f) return true;
  float ppu = space.pixelsPerUnit();
  int pixelSize = std::max(1, static_cast<int>(std::lround(text.fontSize * ppu)));
  if (pixelSize > 400) return true;  // nothing sensible to show at that size
  Vec4 color = withAlpha(text.color, alpha);
  for (const PlacedGlyph& g : font->layout(text.text, text.fontSize, lo, hi, text.align, text.verticalAlign, text.wrap)) {
    GlyphAtlas::Entry e;
    if (!atlas.find(g.codepoint, text.bold, pixelSize, e)) return false;
    if (e.width == 0 || e.height == 0) continue;
    // Undoes the rounding of the pixel size. A font size of 24 at 1.49 pixels per unit is 35.76,
    // rasterized at 36, and each glyph pixel then covers 24 / 36 of a unit, so the text keeps its
    // exact size.
    float unit = text.fontSize / pixelSize;  // canvas units per glyph pixel
    // The vertical offset is negated because it counts downwards, while canvas y runs up.
    Vec2 topLeft = g.pen + Vec2(e.offsetX * unit, -e.offsetY * unit);
    Vec2 gLo(topLeft.x, topLeft.y - e.height * unit), gHi(topLeft.x + e.width * unit, topLeft.y);
    UiQuad q = space.quad(gLo, gHi, color);
    q.glyph = true;
    q.uvMin = Vec2(e.x, e.y) / float(GlyphAtlas::kSize);
    q.uvMax = Vec2(e.x + e.width, e.y + e.height) / float(GlyphAtlas::kSize);
    out.push_back(q);
  }
  return true;
}

bool build(UiSystem& ui, GlyphAtlas& atlas, std::vector<UiQuad>& out) {
  // Nothing is laid out in this loop, so the nodes must be in place once drawOrder has returned.
  for (RectTransform* rect : ui.drawOrder()) {
    Canvas* canvas = rect->canvas();
    if (!canvas) continue;
    float alpha = rect->effectiveAlpha();
    if (alpha <= 0.f) continue;
    ElementSpace space{rect->transform().localToWorld(), Vec2(canvas->transform().position()), canvas->scaleFactor()};
    Vec2 lo = rect->localMin(), hi = rect->localMax();
    GameObject& o = rect->gameObject();
    // The order of these checks stacks the parts of one object: its image lies at the bottom and
    // its text on top.
    if (auto* image = o.getComponent<Image>(); image && image->isActiveAndEnabled()) addImage(out, space, *image, lo, hi, alpha);
    if (auto* sw = o.getComponent<Switch>(); sw && sw->isActiveAndEnabled()) addSwitch(out, space, *sw, lo, hi, alpha);
    if (auto* slider = o.getComponent<Slider>(); slider && slider->isActiveAndEnabled())
      addSlider(out, space, *slider, lo, hi, alpha);
    if (auto* text = o.getComponent<Text>(); text && text->isActiveAndEnabled())
      if (!addText(out, space, *text, lo, hi, alpha, atlas)) return false;
  }
  return true;
}

}  // namespace

std::vector<UiQuad> buildUiDrawList(UiSystem& ui, GlyphAtlas& atlas) {
  std::vector<UiQuad> out;
  if (build(ui, atlas, out)) return out;
  // The atlas ran full: start it afresh with only this frame's glyphs.
  atlas.clear();
  // The quads made so far hold texture coordinates into the wiped atlas, so they must go too.
  out.clear();
  build(ui, atlas, out);
  return out;
}

}  // namespace ly
