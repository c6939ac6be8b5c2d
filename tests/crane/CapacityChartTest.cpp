/*
 * Checks the rated-capacity chart from its text to its answers. One small chart is parsed and
 * queried, malformed charts must raise an error that tells where and what is wrong, and loading
 * must turn such an error, or an absent file, into one logged message and no chart. Parsing is fed
 * literal text, while loading goes through content files: a set held in memory for the failures
 * and the game's own for the success.
 */
#include "crane/CapacityChart.h"

#include <gtest/gtest.h>

#include "host/content/ContentLoader.h"
#include "host/core/Log.h"

namespace ly {
namespace {

using ChartSetup = CapacityChart::Setup;

// Two columns and three radii, with the outriggers' table told apart from the wheels' ones.
const char* kSmallChart = R"({
  "radii": [4, 8, 12],
  "extensions": [0.5, 1],
  "outriggers":     [[20, 10, 0], [12, 8, 4]],
  "wheelsOverSide": [[6, 3, 0], [5, 2, 1]],
  "wheelsOverEnd":  [[9, 6, 0], [8, 5, 3]],
  "endSectorDegrees": 15
})";

// The chart is written in tonnes and answers in kilograms; each table holds one row per extension
// and one rating per radius. At radius 10 on full extension the answer lies midway between 8 t and
// 4 t, so 6000 kg. Extension is not interpolated: 0.7 reads the row for 1, giving 12 t where the
// row for 0.5 would give 20 t.
TEST(CapacityChartTest, ReadsLikeAnOperatorReadsTheChart) {
  const CapacityChart chart = CapacityChart::parse("crane/chart.json", kSmallChart);
  struct Case {
    const char* label;
    ChartSetup setup;
    float radius, extension;
    float kg;
  } cases[] = {
      {"on a listed radius", ChartSetup::Outriggers, 8.f, 1.f, 8000.f},
      {"halfway between radii runs straight", ChartSetup::Outriggers, 10.f, 1.f, 6000.f},
      {"inside the first radius the first row holds", ChartSetup::Outriggers, 1.f, 1.f, 12000.f},
      {"past the last radius nothing is rated", ChartSetup::Outriggers, 12.5f, 1.f, 0.f},
      {"an extension under the first column reads it", ChartSetup::Outriggers, 4.f, 0.1f, 20000.f},
      {"between columns the longer boom's column", ChartSetup::Outriggers, 4.f, 0.7f, 12000.f},
      {"a hair under a column still reads it", ChartSetup::Outriggers, 4.f, 0.4995f, 20000.f},
      {"out of reach at that extension", ChartSetup::Outriggers, 12.f, 0.5f, 0.f},
      {"on the wheels over the side", ChartSetup::WheelsOverSide, 8.f, 1.f, 2000.f},
      {"on the wheels over the end", ChartSetup::WheelsOverEnd, 6.f, 1.f, 6500.f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_NEAR(chart.capacity(c.setup, c.radius, c.extension), c.kg, 0.5f);
  }
  EXPECT_EQ(chart.endSectorDegrees(), 15.f);
}

// Pointers count from zero: radii of 4 and 4 fail at /radii/1, the second entry, because an equal
// radius does not count as rising.
TEST(CapacityChartTest, ABadChartNamesTheFileAndWhatIsWrong) {
  struct Case {
    const char* label;
    const char* text;
    const char* pointer;
    const char* says;
  } cases[] = {
      {"not json", "{radii", "", "crane/chart.json"},
      {"unknown key", R"({"radii": [4], "extensions": [1], "outriggers": [[1]], "wheelsOverSide": [[1]], "wheelsOverEnd": [[1]], "tons": 1})",
       "/tons", "unknown key"},
      {"radii not rising", R"({"radii": [4, 4], "extensions": [1], "outriggers": [[1, 1]], "wheelsOverSide": [[1, 1]], "wheelsOverEnd": [[1, 1]]})",
       "/radii/1", "above the one before"},
      {"last column short of full", R"({"radii": [4], "extensions": [0.5], "outriggers": [[1]], "wheelsOverSide": [[1]], "wheelsOverEnd": [[1]]})",
       "/extensions/0", "full extension"},
      {"a table missing", R"({"radii": [4], "extensions": [1], "outriggers": [[1]], "wheelsOverSide": [[1]]})", "",
       "wheelsOverEnd"},
      {"a row short", R"({"radii": [4, 8], "extensions": [1], "outriggers": [[1, 1]], "wheelsOverSide": [[1]], "wheelsOverEnd": [[1, 1]]})",
       "/wheelsOverSide/0", "one rating per radius"},
      {"a rating that is text", R"({"radii": [4], "extensions": [1], "outriggers": [["5 t"]], "wheelsOverSide": [[1]], "wheelsOverEnd": [[1]]})",
       "/outriggers/0/0", "tonnes"},
      {"a negative rating", R"({"radii": [4], "extensions": [1], "outriggers": [[-1]], "wheelsOverSide": [[1]], "wheelsOverEnd": [[1]]})",
       "/outriggers/0/0", "tonnes"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    try {
      CapacityChart::parse("crane/chart.json", c.text);
      ADD_FAILURE() << "accepted";
    } catch (const LoadError& e) {
      EXPECT_EQ(e.file(), "crane/chart.json");
      // An empty pointer leaves the place unchecked, as for text that is not JSON or a table that
      // is absent; the file and the message are still checked.
      if (*c.pointer) {
        EXPECT_EQ(e.pointer(), c.pointer);
      }
      EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
    }
  }
}

TEST(CapacityChartTest, LoadingGivesOneMessageAndNoChartForAMissingOrBrokenFile) {
  // Only the broken file is in the set, so the other name has nothing to open. The broken one is
  // valid JSON whose radii are a number instead of a list.
  const ContentFiles files = ContentFiles::memory({{"crane/broken.json", "{\"radii\": 3}"}});
  for (const char* file : {"crane/missing.json", "crane/broken.json"}) {
    SCOPED_TRACE(file);
    LogCapture log;
    EXPECT_FALSE(CapacityChart::load(file, files).has_value());
    // This must stop the test on a wrong count, since the next line reads the first error.
    ASSERT_EQ(log.errors().size(), 1u);
    EXPECT_NE(log.errors()[0].text.find(file), std::string::npos) << log.errors()[0].text;
  }
  LogCapture log;
  EXPECT_TRUE(CapacityChart::load("crane/rated_capacity.json").has_value()) << "the game's own chart";
  EXPECT_TRUE(log.errors().empty());
}

}  // namespace
}  // namespace ly
