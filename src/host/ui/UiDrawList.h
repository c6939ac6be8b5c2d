#pragma once
// What the canvases draw this frame, as quads in screen pixels: filled shapes (rounded boxes,
// circles, rings) and glyphs from a coverage atlas. Built without GL, so the UI's look can be
// checked headless; UiGl puts the list on the screen.
#include <cstdint>
#include <map>
#include <tuple>
#include <vector>

#include "host/core/Math.h"

namespace ly {

class UiSystem;

struct UiQuad {
  Vec2 center{0.f};
  Vec2 axisX{0.f};  // from the centre to the middle of the right edge
  Vec2 axisY{0.f};  // from the centre to the middle of the top edge
  float radius = 0.f;  // corner radius in pixels
  float ring = 0.f;    // band width in pixels; 0 fills
  float shade = 0.f;     // top edge lighter and bottom darker by this fraction; below 0 the other way
  // A band just inside the edge, blended over the fill (a plate's rim); width 0 for none.
  float rimWidth = 0.f;
  Vec4 rimColor{0.f};
  // A soft shadow of the same shape, `shadowDrop` pixels below along the element's y, drawn
  // under it within the same quad; alpha 0 for none.
  float shadowDrop = 0.f;
  float shadowBlur = 0.f;
  float shadowAlpha = 0.f;
  Vec4 color{1.f};
  bool glyph = false;
  Vec2 uvMin{0.f}, uvMax{0.f};  // atlas coordinates of a glyph, v down
};

// Glyph coverage packed in rows into one square atlas.
class GlyphAtlas {
 public:
  static constexpr int kSize = 1024;
  struct Entry {
    int x = 0, y = 0, width = 0, height = 0;
    int offsetX = 0, offsetY = 0;
  };
  GlyphAtlas();
  // The glyph at a whole-pixel size, rasterised on first use; false when the atlas is full.
  bool find(uint32_t codepoint, bool bold, int pixelSize, Entry& out);
  void clear();
  const std::vector<uint8_t>& pixels() const { return pixels_; }
  // Grows whenever pixels change, so the GL side knows to upload.
  uint64_t version() const { return version_; }

 private:
  std::map<std::tuple<uint32_t, bool, int>, Entry> entries_;
  std::vector<uint8_t> pixels_;
  int penX_ = 0, penY_ = 0, rowHeight_ = 0;
  uint64_t version_ = 1;
};

std::vector<UiQuad> buildUiDrawList(UiSystem& ui, GlyphAtlas& atlas);

}  // namespace ly
