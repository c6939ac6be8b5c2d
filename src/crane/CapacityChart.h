#pragma once
// The crane's rated-capacity chart, laid out as a crane's load chart is: the working radius (from
// the slew axis to the hook, m) down the side, the boom extension across, the rated load in tonnes
// in each cell; one table with the outriggers set (all round) and two on the wheels (over the
// side, and over the front or back within `endSectorDegrees` of the truck's axis). A cell of 0 is
// not rated (out of reach at that extension).
//   {"radii": [3, 4, 6], "extensions": [0, 0.5, 1],
//    "outriggers": [[..per radius..], ..per extension..], "wheelsOverSide": [...],
//    "wheelsOverEnd": [...], "endSectorDegrees": 10}
// Read as an operator reads it: an extension between two columns takes the longer boom's column;
// between two radii the rating runs straight from one to the next; inside the first radius the
// first row holds, past the last radius nothing is rated.
#include <optional>
#include <string>
#include <vector>

namespace ly {

class ContentFiles;

class CapacityChart {
 public:
  enum class Setup { Outriggers, WheelsOverSide, WheelsOverEnd };

  // Throws LoadError naming the file and the JSON pointer of what is wrong.
  static CapacityChart parse(const std::string& file, const std::string& text);
  // Never throws: a missing or wrong file is logged once, naming it, and gives no chart. Without
  // `files`, from the game's content on disk.
  static std::optional<CapacityChart> load(const std::string& file);
  static std::optional<CapacityChart> load(const std::string& file, const ContentFiles& files);

  // Rated load, kg; extension is the share of the boom's travel run out, 0 to 1.
  float capacity(Setup setup, float radius, float extension) const;
  float endSectorDegrees() const { return endSector_; }

 private:
  std::vector<float> radii_;
  std::vector<float> extensions_;
  std::vector<std::vector<float>> tables_[3];  // tonnes, [extension][radius], by Setup
  float endSector_ = 10.f;
};

}  // namespace ly
