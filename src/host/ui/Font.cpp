/*
 * Loads font faces through stb_truetype and turns text into glyph positions and coverage bitmaps.
 * layout is the main path: breakLines decodes and wraps the text, then each line is measured and
 * its glyphs are placed with the same kerned advances. Metrics stay in font units and are scaled
 * by size / unitsPerEm on use, so one face serves every size. advance fills a cache from a const
 * method without a lock, so a face is for one thread at a time.
 */
#include "host/ui/Font.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <unordered_map>

#include "host/core/Log.h"

// Kept to this file, so no other user of stb_truetype can clash with it.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>
#pragma GCC diagnostic pop

namespace ly {

std::vector<uint32_t> decodeUtf8(const std::string& text) {
  std::vector<uint32_t> out;
  const auto* s = reinterpret_cast<const unsigned char*>(text.data());
  size_t n = text.size();
  for (size_t i = 0; i < n;) {
    unsigned char c = s[i];
    int extra = 0;
    uint32_t cp = c;
    if ((c & 0xe0) == 0xc0) {
      extra = 1;
      cp = c & 0x1f;
    } else if ((c & 0xf0) == 0xe0) {
      extra = 2;
      cp = c & 0x0f;
    } else if ((c & 0xf8) == 0xf0) {
      extra = 3;
      cp = c & 0x07;
    } else if (c >= 0x80) {
      // A continuation byte without a lead byte, or a byte from 0xf8 up, cannot start a sequence.
      extra = -1;
    }
    // The whole sequence has to fit in the text before its continuation bytes are read.
    bool ok = extra >= 0 && i + extra < n;
    for (int k = 1; ok && k <= extra; ++k) {
      unsigned char d = s[i + k];
      ok = (d & 0xc0) == 0x80;
      // Each continuation byte adds six bits: e2 82 ac goes from 0x2 to 0x82 to 0x20ac, the euro
      // sign.
      cp = (cp << 6) | (d & 0x3f);
    }
    if (!ok) {
      out.push_back(0xfffd);
      // Only one byte is skipped, so a good character after a broken sequence survives: e2
      // followed by 'A' reads as U+FFFD and then 'A'.
      ++i;
      continue;
    }
    out.push_back(cp);
    i += extra + 1;
  }
  return out;
}

struct Font::Face {
  // info points into these bytes, so they must stay in place for as long as the face is used.
  std::vector<unsigned char> data;
  stbtt_fontinfo info{};
  float unitsPerEm = 1.f;
  int ascent = 0, descent = 0, lineGap = 0;
  // Kerned advances in font units by (code point, next code point): the kerning tables are slow
  // to search and labels are laid out every frame.
  std::unordered_map<uint64_t, int> advances;
};

Font::Font(std::unique_ptr<Face> face) : face_(std::move(face)) {}
Font::~Font() = default;

Font* Font::get(bool bold) {
  static std::unique_ptr<Font> fonts[2];
  static bool tried[2] = {false, false};
  int i = bold ? 1 : 0;
  // A failed load is remembered as well, so each face is read from disk at most once.
  if (tried[i]) return fonts[i].get();
  tried[i] = true;
  std::string path = std::string("/usr/share/fonts/truetype/dejavu/") + (bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf");
  std::ifstream in(path, std::ios::binary);
  auto face = std::make_unique<Face>();
  face->data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  // A file that cannot be opened yields no bytes, and that has to be ruled out before stb_truetype
  // looks at the data.
  if (face->data.empty() || !stbtt_InitFont(&face->info, face->data.data(), stbtt_GetFontOffsetForIndex(face->data.data(), 0))) {
    Log::error("ui", "font " + path + ": cannot be read; texts are not drawn (install fonts-dejavu-core)");
    return nullptr;
  }
  stbtt_GetFontVMetrics(&face->info, &face->ascent, &face->descent, &face->lineGap);
  // The scale for an em of one pixel is 1 / unitsPerEm, so its reciprocal gives the units.
  face->unitsPerEm = 1.f / stbtt_ScaleForMappingEmToPixels(&face->info, 1.f);
  fonts[i].reset(new Font(std::move(face)));
  return fonts[i].get();
}

bool Font::hasGlyph(uint32_t cp) const { return stbtt_FindGlyphIndex(&face_->info, static_cast<int>(cp)) != 0; }

float Font::ascent(float size) const { return face_->ascent * size / face_->unitsPerEm; }
float Font::descent(float size) const { return face_->descent * size / face_->unitsPerEm; }
float Font::lineHeight(float size) const {
  return (face_->ascent - face_->descent + face_->lineGap) * size / face_->unitsPerEm;
}

float Font::advance(uint32_t cp, uint32_t next, float size) const {
  uint64_t key = (static_cast<uint64_t>(cp) << 32) | next;
  auto it = face_->advances.find(key);
  if (it == face_->advances.end()) {
    int adv = 0, bearing = 0;
    stbtt_GetCodepointHMetrics(&face_->info, static_cast<int>(cp), &adv, &bearing);
    // A next of 0 marks the end of a line, where there is nothing to kern against.
    if (next) adv += stbtt_GetCodepointKernAdvance(&face_->info, static_cast<int>(cp), static_cast<int>(next));
    it = face_->advances.emplace(key, adv).first;
  }
  return it->second * size / face_->unitsPerEm;
}

float Font::lineWidth(const std::vector<uint32_t>& line, float size) const {
  float w = 0.f;
  for (size_t i = 0; i < line.size(); ++i) w += advance(line[i], i + 1 < line.size() ? line[i + 1] : 0, size);
  return w;
}

GlyphBitmap Font::rasterize(uint32_t cp, float pixelSize) const {
  GlyphBitmap g;
  float scale = stbtt_ScaleForMappingEmToPixels(&face_->info, pixelSize);
  int x0, y0, x1, y1;
  stbtt_GetCodepointBitmapBox(&face_->info, static_cast<int>(cp), scale, scale, &x0, &y0, &x1, &y1);
  g.width = std::max(0, x1 - x0);
  g.height = std::max(0, y1 - y0);
  g.offsetX = x0;
  g.offsetY = y0;
  g.pixels.assign(static_cast<size_t>(g.width) * g.height, 0);
  // A space has an empty box and so keeps an empty bitmap.
  if (g.width > 0 && g.height > 0)
    stbtt_MakeCodepointBitmap(&face_->info, g.pixels.data(), g.width, g.height, g.width, scale, scale, static_cast<int>(cp));
  return g;
}

std::vector<std::vector<uint32_t>> Font::breakLines(const std::string& text, float size, float maxWidth) const {
  std::vector<std::vector<uint32_t>> lines(1);
  // A hair of slack, so a box made exactly as wide as its text keeps it on one line.
  float limit = maxWidth + std::max(1e-4f, maxWidth * 1e-5f);
  float width = 0.f;  // of lines.back(), kerned
  auto push = [&](uint32_t cp) {
    auto& line = lines.back();
    // The previous character was counted unkerned while it was last, so that is swapped for its
    // advance towards cp. If 'A' is 10 wide alone and 9 before 'V', the width drops by 1 before
    // the 'V' is added.
    if (!line.empty()) width += advance(line.back(), cp, size) - advance(line.back(), 0, size);
    width += advance(cp, 0, size);
    line.push_back(cp);
  };
  for (uint32_t cp : decodeUtf8(text)) {
    if (cp == '\r') continue;
    if (cp == '\n') {
      lines.emplace_back();
      width = 0.f;
      continue;
    }
    push(cp);
    // A maxWidth of 0 turns wrapping off. A single character stays on its line however wide it is;
    // otherwise it would be moved down again and again without end.
    while (maxWidth > 0.f && width > limit && lines.back().size() > 1) {
      auto& line = lines.back();
      // The last space with something before it on this line.
      size_t space = line.size();
      // Leading spaces do not count, since a break there would leave an empty line. If no space
      // qualifies, space stays at line.size().
      for (size_t i = line.size(); i-- > 1;)
        if (line[i] == ' ' && line[i - 1] != ' ') {
          space = i;
          break;
        }
      std::vector<uint32_t> rest;
      if (space < line.size()) {
        // For "ab  cd", space is 2 and restStart becomes 4: "ab" stays, "cd" moves down and both
        // spaces are dropped.
        size_t restStart = space;
        while (restStart < line.size() && line[restStart] == ' ') ++restStart;
        rest.assign(line.begin() + static_cast<ptrdiff_t>(restStart), line.end());
        while (space > 0 && line[space - 1] == ' ') --space;
        line.resize(space);
      } else {
        rest.push_back(line.back());
        line.pop_back();
      }
      lines.push_back(std::move(rest));
      // Measured afresh, because the characters moved down are no longer kerned against what stood
      // before them.
      width = lineWidth(lines.back(), size);
    }
  }
  return lines;
}

std::vector<PlacedGlyph> Font::layout(const std::string& text, float size, Vec2 boxMin, Vec2 boxMax, HorizontalAlign align,
                                      VerticalAlign verticalAlign, bool wrap) const {
  // breakLines takes 0 as no wrapping, so a box without width is passed as 1e-3 to keep it
  // wrapping.
  auto lines = breakLines(text, size, wrap ? std::max(boxMax.x - boxMin.x, 1e-3f) : 0.f);
  float lh = lineHeight(size);
  // descent is negative, so subtracting it adds height, and the last line takes no line gap. With
  // ascent 8, descent -2 and gap 1, two lines take 11 + 10 = 21. breakLines returns at least one
  // line, so size() - 1 cannot wrap round.
  float blockHeight = lh * (lines.size() - 1) + ascent(size) - descent(size);
  // A block 21 high centred in a box from 0 to 41 has its top at (0 + 41 + 21) * 0.5 = 31, leaving
  // 10 above and below.
  float top = verticalAlign == VerticalAlign::Top      ? boxMax.y
              : verticalAlign == VerticalAlign::Bottom ? boxMin.y + blockHeight
                                                       : (boxMin.y + boxMax.y + blockHeight) * 0.5f;
  std::vector<PlacedGlyph> out;
  float baseline = top - ascent(size);
  for (auto& line : lines) {
    float w = lineWidth(line, size);
    float x = align == HorizontalAlign::Left    ? boxMin.x
              : align == HorizontalAlign::Right ? boxMax.x - w
                                                : (boxMin.x + boxMax.x - w) * 0.5f;
    for (size_t i = 0; i < line.size(); ++i) {
      out.push_back({line[i], {x, baseline}});
      x += advance(line[i], i + 1 < line.size() ? line[i + 1] : 0, size);
    }
    baseline -= lh;
  }
  return out;
}

}  // namespace ly
