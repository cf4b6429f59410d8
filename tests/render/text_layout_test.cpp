/*
 * Checks text measuring and rich-text layout with a real font instead of fixed glyph widths.
 * Layout parses the markup and lays it out at size 24 with the measurer of the fixture's
 * TextRenderer, so the results can be compared with direct calls of Measure. As widths depend on
 * the font, the checks are ratios and tolerances.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/rich_text.h"
#include "render/text_renderer.h"

namespace hex {
namespace {

// Rich-text layout with the game's real font measure.
class RealFontLayoutTest : public ::testing::Test {
 protected:
  // Measuring needs no renderer, so none is given.
  TextRenderer text{nullptr, FindFontFile()};
  TextLayout Layout(const std::string& markup, float maxWidth = 0) {
    TextLayoutOptions options;
    options.fontSize = 24;
    options.maxWidth = maxWidth;
    return LayoutRichText(ParseRichText(markup), options, text.Measurer());
  }
};

TEST_F(RealFontLayoutTest, FontIsFound) {
  ASSERT_TRUE(text.Ok());
}

TEST_F(RealFontLayoutTest, WiderGlyphsMeasureWider) {
  EXPECT_GT(text.Measure("WWWW", 24), text.Measure("iiii", 24) * 2);
  // Rounding at size 24 counts double here, hence the wide tolerance.
  EXPECT_NEAR(text.Measure("Money", 48), 2 * text.Measure("Money", 24), 3);
}

TEST_F(RealFontLayoutTest, AbsurdFontSizesMeasureAtALimitedSize) {
  float capped = text.Measure("Money", 1e9f);
  EXPECT_GT(capped, text.Measure("Money", 100));
  // Both sizes lie above the cap, so they measure exactly alike.
  EXPECT_EQ(text.Measure("Money", 5000), capped);
  EXPECT_TRUE(std::isfinite(text.Measure("Money", NAN)));
}

TEST_F(RealFontLayoutTest, IconTakesASquareOfTheFontSize) {
  TextLayout layout = Layout("<sprite name=Money> 70");
  ASSERT_EQ(layout.lines.size(), 1u);
  const auto& runs = layout.lines[0].runs;
  ASSERT_GE(runs.size(), 2u);
  EXPECT_EQ(runs[0].kind, TextRunKind::Icon);
  EXPECT_FLOAT_EQ(runs[0].width, 24);
  // The space and the number are measured apart, so rounding may differ by a pixel.
  EXPECT_NEAR(layout.width, 24 + text.Measure(" 70", 24), 1.5f);
}

TEST_F(RealFontLayoutTest, WrapsAtSpacesWithinTheBox) {
  std::string markup = "It costs <sprite name=Money> 50 and <sprite name=Wood> 10";
  float full = Layout(markup).width;
  // Two lines of 0.6 hold 1.2 times the text, which leaves room for an uneven break. A maxWidth of
  // 0, as used for full, means no wrapping.
  TextLayout wrapped = Layout(markup, full * 0.6f);
  EXPECT_EQ(wrapped.lines.size(), 2u);
  for (const TextLine& line : wrapped.lines) EXPECT_LE(line.width, full * 0.6f + 0.5f);
}

TEST_F(RealFontLayoutTest, NewlineBreaksTheLine) {
  TextLayout layout = Layout("Food\n<sprite name=Food> 12");
  ASSERT_EQ(layout.lines.size(), 2u);
  EXPECT_NEAR(layout.lines[0].width, text.Measure("Food", 24), 0.5f);
  EXPECT_GT(layout.lines[1].top, layout.lines[0].top);
}

}  // namespace
}  // namespace hex
