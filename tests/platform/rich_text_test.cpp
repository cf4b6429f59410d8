/*
 * Checks rich text from markup to finished label. The parser tests turn markup into runs and
 * compare these field by field or as the short strings Describe makes. The layout tests send
 * parsed runs through a fixture with a fixed character width, so each expected position can be
 * worked out by hand. The last test drives a RichText component in a World and counts measuring
 * calls to tell a new layout from a reused one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/game_object.h"
#include "platform/icon_set.h"
#include "platform/rect_transform.h"
#include "platform/rich_text.h"
#include "platform/world.h"

namespace hex {
namespace {

// Red, green and blue all differ from those of kRed and kGreen, so a run in the base colour cannot
// pass for a tagged one.
constexpr Color kBase{0.1f, 0.2f, 0.3f, 1};
constexpr Color kRed{1, 0, 0, 1};
constexpr Color kGreen{0, 1, 0, 1};

// Runs as a compact string: text as is, icons as [Name], breaks as |.
std::string Describe(const std::vector<TextRun>& runs) {
  // Neighbouring text runs join without a mark, so a split between them does not show here, and
  // neither do colours; tests that care about those look at the runs themselves.
  std::string out;
  for (const TextRun& r : runs) {
    if (r.kind == TextRunKind::Text) out += r.text;
    if (r.kind == TextRunKind::Icon) out += "[" + r.icon + "]";
    if (r.kind == TextRunKind::LineBreak) out += "|";
  }
  return out;
}

TEST(RichTextParse, SpriteTagsInEveryQuoteStyle) {
  for (const char* markup : {"<sprite name=Money>", "<sprite name=\"Money\">", "<sprite name='Money'>",
                             "<sprite name = Money>", "<SPRITE NAME=Money>"}) {
    std::vector<TextRun> runs = ParseRichText(markup);
    // ASSERT rather than EXPECT: it ends the test before runs[0] is read from an empty vector.
    ASSERT_EQ(runs.size(), 1u) << markup;
    EXPECT_EQ(runs[0].kind, TextRunKind::Icon) << markup;
    EXPECT_EQ(runs[0].icon, "Money") << markup;
    EXPECT_EQ(runs[0].text, markup) << "the tag is kept for labels that cannot draw the icon";
  }
}

TEST(RichTextParse, MarkupToRunsTable) {
  struct Case {
    const char* markup;
    const char* runs;
  };
  // Style tags vanish and leave their contents, and a closing colour tag without an opening one is
  // dropped too. A "<" that starts no known tag stays as text. "a\\nb" holds a backslash and an n,
  // two characters, and breaks the line just as a real newline does.
  const Case cases[] = {
      {"<sprite name=Money> 100", "[Money] 100"},
      {"+ <sprite name=Money>25%", "+ [Money]25%"},
      {"a\nb", "a|b"},
      {"a<br>b", "a|b"},
      {"a\\nb", "a|b"},
      {"bonus to\nextraction of money", "bonus to|extraction of money"},
      {"<b>bold</b> <size=20>x</size> <i>y</i>", "bold x y"},
      {"a < b > c", "a < b > c"},
      {"<3 <unknown> <", "<3 <unknown> <"},
      {"</color>stray", "stray"},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(Describe(ParseRichText(c.markup)), c.runs) << c.markup;
}

TEST(RichTextParse, ColourTagsNestAndUnterminatedOnesRunToTheEnd) {
  std::vector<TextRun> runs =
      ParseRichText("a<color=red>b<color=#00FF00>c</color>d</color>e<color=red>f", kBase);
  ASSERT_EQ(runs.size(), 6u);
  // The colours behave as a stack: c is green, the first closing tag brings d back to red, the
  // second brings e back to the base, and f stays red with no closing tag at all.
  const Color expected[] = {kBase, kRed, kGreen, kRed, kBase, kRed};
  // A run is tinted only while a tag sets its colour, so e is untinted again once both tags are
  // closed.
  const bool tinted[] = {false, true, true, true, false, true};
  for (size_t i = 0; i < runs.size(); ++i) {
    EXPECT_EQ(runs[i].color, expected[i]) << i;
    EXPECT_EQ(runs[i].tinted, tinted[i]) << i;
  }
}

TEST(RichTextParse, ColourValues) {
  struct Case {
    const char* value;
    bool ok;
    Color color;
  };
  // Three digits stand for doubled ones, so #f00 equals #ff0000; a fourth pair is the alpha, 0x80
  // / 255 or about 0.5. Quotes and letter case do not matter, but five digits, non-hex digits and
  // unknown names are refused.
  const Case cases[] = {
      {"#3EBB70", true, {0x3E / 255.0f, 0xBB / 255.0f, 0x70 / 255.0f, 1}},
      {"#FF000080", true, {1, 0, 0, 0x80 / 255.0f}},
      {"#f00", true, {1, 0, 0, 1}},
      {"\"#00ff00\"", true, {0, 1, 0, 1}},
      {"red", true, {1, 0, 0, 1}},
      {"White", true, {1, 1, 1, 1}},
      {"#12345", false, {}},
      {"#GG0000", false, {}},
      {"blurple", false, {}},
  };
  for (const Case& c : cases) {
    Color color;
    EXPECT_EQ(ParseTagColor(c.value, color), c.ok) << c.value;
    if (c.ok) {
      EXPECT_EQ(color, c.color) << c.value;
    }
  }
}

TEST(RichTextParse, UnreadableColourKeepsTheCurrentColourUntilItsClosingTag) {
  // The unreadable tag still takes a place on the stack: the first closing tag ends it and not the
  // red one, so c stays red. As a, b and c share one colour, they come out as a single run.
  std::vector<TextRun> runs = ParseRichText("<color=red>a<color=nope>b</color>c</color>d", kBase);
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_EQ(runs[0].text, "abc");
  EXPECT_EQ(runs[0].color, kRed);
  EXPECT_EQ(runs[1].color, kBase);
}

TEST(RichTextParse, PlainTextDropsMarkupAndIcons) {
  EXPECT_EQ(PlainRichText("%<sprite name=Right><color=#3EBB70>12%</color>"), "%12%");
  EXPECT_EQ(PlainRichText("<sprite name=Money> 1.5K"), " 1.5K");
  // An icon leaves nothing behind, so the spaces on both sides of it remain and meet.
  EXPECT_EQ(PlainRichText("<sprite name=People>4 <sprite name=Right> 6"), "4  6");
  EXPECT_EQ(PlainRichText("line<br>next\nlast"), "line\nnext\nlast");
}

TEST(IconSetTest, HoldsTheGameIconsAndReportsUnknownNames) {
  for (const char* name : {"Money", "Food", "Wood", "Stone", "People", "NumberEra", "Time", "Right"})
    EXPECT_TRUE(IconSet::Default().Contains(name)) << name;
  // Filled beforehand to show that a failed Find leaves its output as it was.
  std::string picture = "unchanged";
  EXPECT_FALSE(IconSet::Default().Find("Gold", picture));
  EXPECT_EQ(picture, "unchanged");
  EXPECT_TRUE(IconSet::Default().Find("Time", picture));
  EXPECT_EQ(picture, "icons/Time");
}

// --- Layout: every character 5 px wide at font size 10, icons 10 px -------------------------------------

class RichTextLayoutTest : public ::testing::Test {
 protected:
  // Width and alignment are set anew on each call, but other options a test changes, such as
  // iconScale, stay for its later calls. A maxWidth of 0 means no wrapping.
  TextLayout Lay(const char* markup, float maxWidth = 0, TextAlignH align = TextAlignH::Left) {
    options.maxWidth = maxWidth;
    options.align = align;
    return LayoutRichText(ParseRichText(markup), options, FixedWidthMeasure(0.5f));
  }
  static std::vector<std::string> LineTexts(const TextLayout& layout) {
    std::vector<std::string> lines;
    for (const TextLine& line : layout.lines) {
      std::string text;
      for (const PlacedRun& run : line.runs)
        text += run.kind == TextRunKind::Icon ? "[" + run.icon + "]" : run.text;
      lines.push_back(text);
    }
    return lines;
  }
  // GoogleTest builds a new fixture for each test, so changed options do not reach the next one.
  TextLayoutOptions options = [] {
    TextLayoutOptions o;
    o.fontSize = 10;
    return o;
  }();
};

TEST_F(RichTextLayoutTest, WrapsAtSpacesAndDropsTheSpacesAtTheWrap) {
  struct Case {
    const char* markup;
    float maxWidth;
    std::vector<std::string> lines;
  };
  // "ab cd" is 5 characters or 25 px: it fits in 27 and exactly in 25, but not in 24. "abcdefgh"
  // needs 40 px and is left whole, wider than its box of 20. An empty line between two breaks is
  // kept.
  const std::vector<Case> cases = {
      {"ab cd ef", 0, {"ab cd ef"}},           {"ab cd ef", 27, {"ab cd", "ef"}},
      {"ab cd ef", 25, {"ab cd", "ef"}},       {"ab cd ef", 24, {"ab", "cd", "ef"}},
      {"abcdefgh ij", 20, {"abcdefgh", "ij"}}, {"a\n\nb", 0, {"a", "", "b"}},
      {"ab<br>cd ef", 100, {"ab", "cd ef"}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(LineTexts(Lay(c.markup, c.maxWidth)), c.lines) << c.markup << " " << c.maxWidth;
}

TEST_F(RichTextLayoutTest, LinesStackByLineHeight) {
  TextLayout layout = Lay("ab cd ef", 27);
  ASSERT_EQ(layout.lines.size(), 2u);
  EXPECT_FLOAT_EQ(layout.lines[0].top, 0);
  EXPECT_FLOAT_EQ(layout.lines[1].top, 12);
  EXPECT_FLOAT_EQ(layout.height, 24);
  EXPECT_FLOAT_EQ(layout.lines[0].width, 25);
  // The layout is as wide as its widest line, "ab cd", without the space dropped at the wrap.
  EXPECT_FLOAT_EQ(layout.width, 25);
}

TEST_F(RichTextLayoutTest, IconsTakeASquareOfTheFontSizeTimesTheirScale) {
  TextLayout layout = Lay("<sprite name=Money>100");
  ASSERT_EQ(layout.lines.size(), 1u);
  const auto& runs = layout.lines[0].runs;
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_EQ(runs[0].kind, TextRunKind::Icon);
  EXPECT_FLOAT_EQ(runs[0].x, 0);
  EXPECT_FLOAT_EQ(runs[0].width, 10);
  EXPECT_FLOAT_EQ(runs[1].x, 10);
  EXPECT_FLOAT_EQ(runs[1].width, 15);

  options.iconScale = 1.5f;
  EXPECT_FLOAT_EQ(Lay("<sprite name=Money>").lines[0].width, 15);
}

TEST_F(RichTextLayoutTest, AnIconWrapsTogetherWithTheWordItTouches) {
  // "abc", the space and the icon take 15 + 5 + 10 = 30 px and would just fit, but "12" touches
  // the icon and brings the total to 40, so both move down together.
  EXPECT_EQ(LineTexts(Lay("abc <sprite name=Money>12", 30)), (std::vector<std::string>{"abc", "[Money]12"}));
}

TEST_F(RichTextLayoutTest, UnknownIconsAreShownAsTheirTag) {
  options.isKnownIcon = [](std::string_view name) { return IconSet::Default().Contains(name); };
  // The refused icon falls back to the tag kept in its run's text; had it stayed an icon,
  // LineTexts would give "[Gold]1".
  EXPECT_EQ(LineTexts(Lay("<sprite name=Gold>1")), (std::vector<std::string>{"<sprite name=Gold>1"}));
  EXPECT_EQ(LineTexts(Lay("<sprite name=Wood>1")), (std::vector<std::string>{"[Wood]1"}));
}

TEST_F(RichTextLayoutTest, ColourChangesSplitRunsAtTheirPlace) {
  TextLayout layout = Lay("a<color=red>bc</color>d");
  const auto& runs = layout.lines[0].runs;
  ASSERT_EQ(runs.size(), 3u);
  EXPECT_FLOAT_EQ(runs[1].x, 5);
  EXPECT_FLOAT_EQ(runs[1].width, 10);
  EXPECT_EQ(runs[1].color, kRed);
  EXPECT_FLOAT_EQ(runs[2].x, 15);
}

TEST_F(RichTextLayoutTest, AlignsEachLineInsideTheBox) {
  EXPECT_FLOAT_EQ(Lay("ab", 20, TextAlignH::Center).lines[0].runs[0].x, 5);
  EXPECT_FLOAT_EQ(Lay("ab", 20, TextAlignH::Right).lines[0].runs[0].x, 10);
  TextLayout unbounded = Lay("abcd\nab", 0, TextAlignH::Right);
  // Without a box width, lines align to the widest one: "abcd" is 20 px and "ab" 10, so "ab"
  // starts at 10.
  EXPECT_FLOAT_EQ(unbounded.lines[1].runs[0].x, 10);
  // The free height is 100 - 24 = 76: half of it lies above the text for Middle, all of it for
  // Bottom.
  EXPECT_FLOAT_EQ(VerticalAlignOffset(24, 100, TextAlignV::Middle), 38);
  EXPECT_FLOAT_EQ(VerticalAlignOffset(24, 100, TextAlignV::Bottom), 76);
}

TEST_F(RichTextLayoutTest, EmptyTextHasNoLines) {
  TextLayout layout = Lay("");
  EXPECT_TRUE(layout.lines.empty());
  EXPECT_FLOAT_EQ(layout.height, 0);
}

}  // namespace
}  // namespace hex

namespace hex {
namespace {

// A label is laid out again only when what it shows changed: its text, its colour, its size or box, or
// the pixel density it is measured at; an unchanged label costs no measuring in the frames between.
TEST(RichTextLayoutCache, ALabelIsLaidOutAgainOnlyWhenWhatItShowsChanged) {
  World world;
  GameObject* object = world.CreateObject("Label");
  object->AddComponent<RectTransform>()->sizeDelta = {200, 40};
  auto* label = object->AddComponent<RichText>();
  label->fontSize = 10;
  label->wordWrapping = true;
  label->SetText("one two");
  int measured = 0;
  // Counts its calls, since measuring is the visible sign that a layout was done again.
  const TextMeasure measure = [&measured](std::string_view text, float size) {
    ++measured;
    return static_cast<float>(text.size()) * size * 0.5f;
  };
  auto layOut = [&](float scale = 1) {
    // Reset before each layout, so the result speaks of this call alone; each step below changes
    // one thing since the call before.
    measured = 0;
    label->Layout(measure, 1, scale);
    return measured > 0;
  };
  EXPECT_TRUE(layOut());
  EXPECT_FALSE(layOut()) << "nothing changed";
  label->SetText("one two");
  EXPECT_FALSE(layOut()) << "the same value written again";
  label->SetText("one three");
  EXPECT_TRUE(layOut());
  label->color = Color{1, 0, 0, 1};
  EXPECT_TRUE(layOut());
  label->fontSize = 12;
  EXPECT_TRUE(layOut());
  object->GetComponent<RectTransform>()->sizeDelta = {20, 40};
  EXPECT_TRUE(layOut());
  // At font size 12 a character is 6 px wide, so "one three" takes 54 px and no longer fits in 20.
  EXPECT_EQ(label->Layout(measure).lines.size(), 2u) << "wrapped in the narrower box";
  EXPECT_TRUE(layOut(2));
}

}  // namespace
}  // namespace hex
