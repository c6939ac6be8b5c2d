/*
 * Turns a JSON load chart into rating tables and answers how much the crane may lift at a given
 * radius and boom extension. Parsing checks everything up front: rising radii and extensions, a
 * last column of 1, and tables whose rows and cells match those lists. Because of that, the lookup
 * indexes without further bounds checks. Loading wraps parsing, and turns a missing file or a
 * LoadError into one log line and an empty result.
 */
#include "crane/CapacityChart.h"

#include <algorithm>
#include <cmath>

#include "host/content/ContentLoader.h"
#include "host/core/Log.h"
#include "host/core/Registry.h"

namespace ly {

namespace {
// The order must match the Setup enum: parse fills tables_ by position in this list, and capacity
// picks a table by casting the enum value to an index.
constexpr const char* kTableKeys[3] = {"outriggers", "wheelsOverSide", "wheelsOverEnd"};
constexpr float kMostTonnes = 1000.f;
}  // namespace

CapacityChart CapacityChart::parse(const std::string& file, const std::string& text) {
  Json doc = parseContent(file, text);
  auto fail = [&](const std::string& pointer, const std::string& message) { throw LoadError(file, pointer, message); };
  if (!doc.is_object()) fail("", "expected an object, got " + jsonKind(doc));
  for (auto& [key, value] : doc.items()) {
    bool known = key == "radii" || key == "extensions" || key == "endSectorDegrees";
    for (const char* k : kTableKeys) known = known || key == k;
    if (!known)
      fail("/" + pointerToken(key),
           "unknown key \"" + key + "\" (expected radii, extensions, outriggers, wheelsOverSide, wheelsOverEnd, endSectorDegrees)");
  }
  // The type test comes first because reading a double from a non-number would throw a different
  // error from LoadError. The range is checked on the double, before it is narrowed to float.
  auto number = [&](const Json& j, const std::string& at, float lo, float hi, const char* what) {
    if (!j.is_number() || !std::isfinite(j.get<double>()) || j.get<double>() < lo || j.get<double>() > hi)
      fail(at, std::string("expected ") + what + ", got " + (j.is_number() ? j.dump() : jsonKind(j)));
    return j.get<float>();
  };
  // A list of numbers, each above the one before.
  auto rising = [&](const char* key, float lo, float hi, const char* what) {
    const std::string at = std::string("/") + key;
    if (!doc.contains(key)) fail("", std::string("missing \"") + key + "\"");
    const Json& list = doc[key];
    if (!list.is_array() || list.empty()) fail(at, "expected a list of " + std::string(what) + ", got " + jsonKind(list));
    std::vector<float> values;
    for (size_t i = 0; i < list.size(); ++i) {
      values.push_back(number(list[i], at + "/" + std::to_string(i), lo, hi, what));
      // The comparison is made on the stored floats, so two values that round to the same float
      // are refused too. capacity divides by the gap between neighbouring radii and needs it above
      // zero.
      if (i > 0 && values[i] <= values[i - 1]) fail(at + "/" + std::to_string(i), "expected each value above the one before");
    }
    return values;
  };

  CapacityChart chart;
  chart.radii_ = rising("radii", 0.f, 200.f, "a radius from 0 to 200 m");
  chart.extensions_ = rising("extensions", 0.f, 1.f, "an extension share from 0 to 1");
  // A fully extended boom must have a column of its own, since capacity falls back to the last
  // column for anything longer than the rest.
  if (chart.extensions_.back() != 1.f)
    fail("/extensions/" + std::to_string(chart.extensions_.size() - 1), "expected the last column to be the full extension, 1");
  if (doc.contains("endSectorDegrees"))
    chart.endSector_ = number(doc["endSectorDegrees"], "/endSectorDegrees", 0.f, 90.f, "degrees from 0 to 90");
  for (int t = 0; t < 3; ++t) {
    const std::string at = std::string("/") + kTableKeys[t];
    if (!doc.contains(kTableKeys[t])) fail("", std::string("missing \"") + kTableKeys[t] + "\"");
    const Json& table = doc[kTableKeys[t]];
    if (!table.is_array() || table.size() != chart.extensions_.size())
      fail(at, "expected one row per extension (" + std::to_string(chart.extensions_.size()) + "), got " +
                   (table.is_array() ? std::to_string(table.size()) + " rows" : jsonKind(table)));
    for (size_t e = 0; e < table.size(); ++e) {
      const std::string rowAt = at + "/" + std::to_string(e);
      const Json& row = table[e];
      if (!row.is_array() || row.size() != chart.radii_.size())
        fail(rowAt, "expected one rating per radius (" + std::to_string(chart.radii_.size()) + "), got " +
                        (row.is_array() ? std::to_string(row.size()) : jsonKind(row)));
      std::vector<float> tonnes;
      for (size_t r = 0; r < row.size(); ++r)
        tonnes.push_back(number(row[r], rowAt + "/" + std::to_string(r), 0.f, kMostTonnes, "tonnes from 0 to 1000"));
      chart.tables_[t].push_back(std::move(tonnes));
    }
  }
  return chart;
}

std::optional<CapacityChart> CapacityChart::load(const std::string& file) { return load(file, ContentFiles::disk()); }

std::optional<CapacityChart> CapacityChart::load(const std::string& file, const ContentFiles& files) {
  try {
    std::optional<std::string> text = files.read(file);
    if (!text) {
      Log::error("crane", file + ": no such file (looked for " + files.where(file) + "); the load moment indicator is off");
      return std::nullopt;
    }
    return parse(file, *text);
  } catch (const LoadError& e) {
    Log::error("crane", std::string(e.what()) + "; the load moment indicator is off");
    return std::nullopt;
  }
}

float CapacityChart::capacity(Setup setup, float radius, float extension) const {
  const auto& table = tables_[static_cast<int>(setup)];
  // The shortest boom at least as long as this one; a hair under a column still reads it.
  size_t column = std::lower_bound(extensions_.begin(), extensions_.end(), extension - 1e-3f) - extensions_.begin();
  const std::vector<float>& row = table[std::min(column, extensions_.size() - 1)];
  if (!(radius > radii_.front())) return row.front() * 1000.f;
  if (radius > radii_.back()) return 0.f;
  const size_t above = std::upper_bound(radii_.begin(), radii_.end(), radius) - radii_.begin();
  // Only a radius equal to the last one gets here, as upper_bound then finds nothing above it.
  if (above >= radii_.size()) return row.back() * 1000.f;
  const size_t below = above - 1;
  // With radii 3, 4 and 6 and a radius of 5, below is 1, above is 2 and t is 0.5; ratings of 20 t
  // and 12 t there give 16 t, returned as 16000 kg.
  const float t = (radius - radii_[below]) / (radii_[above] - radii_[below]);
  return (row[below] + (row[above] - row[below]) * t) * 1000.f;
}

}  // namespace ly
