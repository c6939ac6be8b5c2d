/*
 * Checks text from bytes to quads: UTF-8 is decoded to code points, the font breaks these into
 * lines and places a pen for each glyph, and the draw list turns enabled images and visible glyphs
 * into quads. Expected widths and heights are asked of the font itself, so the tests hold for the
 * layout rules rather than for one font's measurements. Only the last test needs the scene
 * fixture; the others call the decoder and the font directly.
 */
#include <gtest/gtest.h>

#include "host/ui/Font.h"
#include "host/ui/UiDrawList.h"
#include "host/ui/UiTestScene.h"

namespace ly {
namespace {

TEST(Utf8, TurkishLettersAndBrokenSequences) {
  struct Row {
    const char* label;
    std::string text;
    std::vector<uint32_t> expected;
  };
  // Each broken sequence here yields one U+FFFD, and the decoder then goes on with the next byte,
  // so the plain letter after a lone lead byte isn't swallowed. The literal "\xc4" "A" is split
  // because A is a hex digit and would otherwise be read as part of the escape.
  const Row rows[] = {
      {"small letters", "ığşçöü", {0x131, 0x11f, 0x15f, 0xe7, 0xf6, 0xfc}},
      {"capitals", "İĞŞÇÖÜ", {0x130, 0x11e, 0x15e, 0xc7, 0xd6, 0xdc}},
      {"four bytes", "a\xf0\x9f\x98\x80", {'a', 0x1f600}},
      {"cut short at the end", "ab\xc4", {'a', 'b', 0xfffd}},
      {"lead byte before plain text", "\xc4" "A", {0xfffd, 'A'}},
      {"stray continuation byte", "\x80z", {0xfffd, 'z'}},
  };
  for (const Row& r : rows) EXPECT_EQ(decodeUtf8(r.text), r.expected) << r.label;
}

TEST(FontTest, HasEveryTurkishLetter) {
  Font* font = Font::get(false);
  // An assertion that stops the test, since the loop below goes through the pointer.
  ASSERT_NE(font, nullptr);
  for (uint32_t cp : decodeUtf8("ığşçöüİĞŞÇÖÜ")) EXPECT_TRUE(font->hasGlyph(cp)) << std::hex << cp;
  ASSERT_NE(Font::get(true), nullptr);
  EXPECT_TRUE(Font::get(true)->hasGlyph(0x131));
}

TEST(FontTest, AlignsLinesInTheirBox) {
  Font& font = *Font::get(false);
  // Measured at the same size as the layout calls. The slack 200 - width then goes wholly to the
  // left for right alignment and by half for centring.
  float width = font.lineWidth(decodeUtf8("Kargo"), 20.f);
  struct Row {
    const char* label;
    HorizontalAlign align;
    float firstPen;
  };
  const Row rows[] = {{"left", HorizontalAlign::Left, 0.f},
                      {"center", HorizontalAlign::Center, (200.f - width) / 2},
                      {"right", HorizontalAlign::Right, 200.f - width}};
  for (const Row& r : rows) {
    auto glyphs = font.layout("Kargo", 20.f, {0, 0}, {200, 50}, r.align, VerticalAlign::Top);
    ASSERT_EQ(glyphs.size(), 5u);
    EXPECT_NEAR(glyphs[0].pen.x, r.firstPen, 1e-3f) << r.label;
    // y grows upwards and the pen sits on the baseline, so a top-aligned first line has its pen
    // one ascent below the box top at 50.
    EXPECT_NEAR(glyphs[0].pen.y, 50.f - font.ascent(20.f), 1e-3f) << r.label;
  }
  auto two = font.layout("Ses\nMüzik", 20.f, {0, 0}, {200, 100}, HorizontalAlign::Left, VerticalAlign::Middle);
  // Three letters plus five: the newline gives no glyph, which makes index 3 the M that starts the
  // second line.
  ASSERT_EQ(two.size(), 8u);
  EXPECT_NEAR(two[3].pen.y, two[0].pen.y - font.lineHeight(20.f), 1e-3f);
  // The block runs from the first line's ascent to the last line's descent. The descent is added
  // because it is a signed offset from the baseline. The middle must be at 50, half the box height
  // of 100.
  float top = two[0].pen.y + font.ascent(20.f), bottom = two[7].pen.y + font.descent(20.f);
  EXPECT_NEAR((top + bottom) / 2, 50.f, 1e-3f) << "the block is centred";
}

TEST(FontTest, BreaksLinesAtNewlinesAndWrapsAtSpaces) {
  Font& font = *Font::get(false);
  // Limits are given as the width of a sample text, so each row says what just fits. The width of
  // "Kargo Bır" holds the first word and a part of the second, which forces a break at the space.
  auto width = [&](const char* s) { return font.lineWidth(decodeUtf8(s), 20.f); };
  struct Row {
    const char* label;
    std::string text;
    float maxWidth;
    std::vector<std::string> expected;
  };
  // A width of 0 means no limit. A word is split only when it doesn't fit on a line of its own,
  // and every line takes at least one letter, or a width of 1 would never get through "ab". Breaks
  // count code points, not bytes: twelve Turkish letters of two bytes each give three lines of
  // four. An empty text still has one line, and a newline at the end opens another, so "a\n\nb\n"
  // has four.
  const Row rows[] = {
      {"fits", "Kargo Bırakıldı", width("Kargo Bırakıldı"), {"Kargo Bırakıldı"}},
      {"no wrapping without a width", "Kargo Bırakıldı", 0.f, {"Kargo Bırakıldı"}},
      {"wraps at the space", "Kargo Bırakıldı", width("Kargo Bır"), {"Kargo", "Bırakıldı"}},
      {"every line as full as it fits", "a b c d e f", width("a b c"), {"a b c", "d e f"}},
      {"the spaces at a break are dropped", "Kargo   Bırakıldı", width("Kargo Bır"), {"Kargo", "Bırakıldı"}},
      {"a leading indent stays", "  Kargo Bırakıldı", width("  Kargo Bır"), {"  Kargo", "Bırakıldı"}},
      {"a long word is broken", "Bırakıldı", width("Bırak"), {"Bırak", "ıldı"}},
      {"a long word after a short one", "a Bırakıldı", width("Bırak"), {"a", "Bırak", "ıldı"}},
      {"Turkish letters stay whole", "İğşçİğşçİğşç", width("İğşç"), {"İğşç", "İğşç", "İğşç"}},
      {"narrower than a letter", "ab", 1.f, {"a", "b"}},
      {"newline", "Ses\nMüzik", 1000.f, {"Ses", "Müzik"}},
      {"newline and wrapping", "Ses\nKargo Bırakıldı", width("Kargo Bır"), {"Ses", "Kargo", "Bırakıldı"}},
      {"empty lines", "a\n\nb\n", 1000.f, {"a", "", "b", ""}},
      {"empty", "", 50.f, {""}},
  };
  for (const Row& r : rows) {
    std::vector<std::vector<uint32_t>> expected;
    // Decoded first because breakLines returns code points, not strings.
    for (const std::string& line : r.expected) expected.push_back(decodeUtf8(line));
    EXPECT_EQ(font.breakLines(r.text, 20.f, r.maxWidth), expected) << r.label;
  }
}

TEST(FontTest, WrappedLinesKeepTheirAlignment) {
  Font& font = *Font::get(false);
  float first = font.lineWidth(decodeUtf8("Kargo"), 20.f), second = font.lineWidth(decodeUtf8("Bırakıldı"), 20.f);
  // The box starts at x = 10 rather than 0, so an alignment that forgets the box's left edge shows
  // up.
  Vec2 lo(10, 0), hi(10 + font.lineWidth(decodeUtf8("Kargo Bır"), 20.f), 100);
  struct Row {
    const char* label;
    HorizontalAlign align;
    float firstPen, secondPen;
  };
  const Row rows[] = {{"left", HorizontalAlign::Left, lo.x, lo.x},
                      {"center", HorizontalAlign::Center, (lo.x + hi.x - first) / 2, (lo.x + hi.x - second) / 2},
                      {"right", HorizontalAlign::Right, hi.x - first, hi.x - second}};
  for (const Row& r : rows) {
    auto glyphs = font.layout("Kargo Bırakıldı", 20.f, lo, hi, r.align, VerticalAlign::Middle, true);
    // Five letters of "Kargo" and nine of "Bırakıldı" make 14, so index 5 starts the second line
    // and index 13 is the last glyph.
    ASSERT_EQ(glyphs.size(), 14u) << r.label << ": the space at the break is not drawn";
    EXPECT_NEAR(glyphs[0].pen.x, r.firstPen, 1e-3f) << r.label;
    EXPECT_NEAR(glyphs[5].pen.x, r.secondPen, 1e-3f) << r.label;
    EXPECT_NEAR(glyphs[5].pen.y, glyphs[0].pen.y - font.lineHeight(20.f), 1e-3f) << r.label;
    float top = glyphs[0].pen.y + font.ascent(20.f), bottom = glyphs[13].pen.y + font.descent(20.f);
    EXPECT_NEAR((top + bottom) / 2, 50.f, 1e-3f) << r.label << ": the wrapped block is centred";
  }
  // The wrap argument is left out here, and the same text in the same narrow box must keep a
  // single baseline.
  auto unwrapped = font.layout("Kargo Bırakıldı", 20.f, lo, hi, HorizontalAlign::Left, VerticalAlign::Middle);
  EXPECT_EQ(unwrapped.back().pen.y, unwrapped.front().pen.y) << "without wrap the line runs on past the box";
}

// Changes one scene step by step and rebuilds the list after each change without running a frame,
// so the list has to read the components as they stand.
TEST_F(UiScene, DrawListFollowsEnabledStateAndAlpha) {
  GameObject& panel = box("Panel", {640, 360}, {400, 300});
  GameObject& icon = box("Icon", {200, 150}, {50, 50}, &panel);
  auto& label = box("Label", {200, 50}, {300, 40}, &panel).addComponent<Text>();
  label.text = "İndir";
  GlyphAtlas atlas;
  // The label counts twice: box() gives it an image, and the text adds a quad for each of its five
  // letters.
  EXPECT_EQ(buildUiDrawList(ui(), atlas).size(), 3u + 5u);  // three boxes, five glyphs
  icon.getComponent<Image>()->setEnabled(false);
  label.text = "İ i";
  auto quads = buildUiDrawList(ui(), atlas);
  // With the icon's image off, two boxes remain, and "İ i" adds two glyphs.
  EXPECT_EQ(quads.size(), 2u + 2u) << "a space draws nothing";
  panel.getComponent<RectTransform>()->alpha = 0.5f;
  quads = buildUiDrawList(ui(), atlas);
  EXPECT_NEAR(quads[0].color.w, 0.5f, 1e-6f);
  // Only the panel's own alpha was set, so the second quad gets its 0.5 from the parent.
  EXPECT_NEAR(quads[1].color.w, 0.5f, 1e-6f) << "children fade with their panel";
  panel.setActive(false);
  EXPECT_TRUE(buildUiDrawList(ui(), atlas).empty());
}

}  // namespace
}  // namespace ly
