#pragma once
// The game's font (DejaVu Sans, regular and bold) read with stb_truetype, and text laid out in
// it: UTF-8 decoded to code points, kerned advances, lines broken at '\n' (and, when asked, wrapped
// to the box's width), aligned in a box.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "host/core/Math.h"
#include "host/ui/Text.h"

namespace ly {

// UTF-8 to code points; a broken sequence reads as U+FFFD.
std::vector<uint32_t> decodeUtf8(const std::string& text);

struct GlyphBitmap {
  int width = 0, height = 0;
  int offsetX = 0, offsetY = 0;  // from the pen on the baseline to the bitmap's top-left, y down
  std::vector<uint8_t> pixels;   // coverage, row by row from the top
};

struct PlacedGlyph {
  uint32_t codepoint;
  Vec2 pen;  // on the baseline, in the layout's units, y up
};

class Font {
 public:
  // The regular or bold face; nullptr (logged once) when the font file cannot be read.
  static Font* get(bool bold);
  ~Font();

  bool hasGlyph(uint32_t codepoint) const;
  // Metrics for a size in the layout's units (the em).
  float ascent(float size) const;
  float descent(float size) const;  // negative
  float lineHeight(float size) const;
  float advance(uint32_t codepoint, uint32_t next, float size) const;
  float lineWidth(const std::vector<uint32_t>& line, float size) const;
  GlyphBitmap rasterize(uint32_t codepoint, float pixelSize) const;

  // The lines of `text`: broken at every '\n' and, with a `maxWidth` above 0, wrapped so no line is
  // wider. Wrapping breaks at the last space that fits (the spaces at a break are dropped); a word
  // wider than `maxWidth` on its own is broken between two characters.
  std::vector<std::vector<uint32_t>> breakLines(const std::string& text, float size, float maxWidth) const;
  // Places the glyphs of `text` in the box [boxMin, boxMax] (y up), wrapped to the box's width
  // when `wrap` is on.
  std::vector<PlacedGlyph> layout(const std::string& text, float size, Vec2 boxMin, Vec2 boxMax, HorizontalAlign align,
                                  VerticalAlign verticalAlign, bool wrap = false) const;

 private:
  struct Face;
  explicit Font(std::unique_ptr<Face> face);
  std::unique_ptr<Face> face_;
};

}  // namespace ly
