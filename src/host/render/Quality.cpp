/*
 * Keeps one process-wide quality state: the level asked for and the settings in use, which differ
 * while expensive changes are pending. setLevel() moves both or only the cheap part, and
 * applyPending() brings them back together.
 */
#include "host/render/Quality.h"

#include <algorithm>

namespace ly {

namespace {
struct QualityState {
  int level = 0;
  QualityLevel active;
  bool chosen = false;
  bool measured = false;
};

QualityState& state() {
  // Built on first use, with the default level's settings already active.
  static QualityState s{Quality::defaultLevel(), Quality::levels()[Quality::defaultLevel()], false, false};
  return s;
}
}  // namespace

const std::vector<QualityLevel>& Quality::levels() {
  static const std::vector<QualityLevel> list{
      {"Very Low", 0, 0, 0.5f, false}, {"Low", 512, 0, 0.75f, false},   {"Medium", 1024, 0, 1.f, true},
      {"High", 2048, 2, 1.f, true},     {"Very High", 2048, 4, 1.f, true}, {"Ultra", 4096, 8, 1.f, true},
  };
  return list;
}

std::string Quality::name(int index) {
  if (index < 0 || index >= count()) return "";
  return levels()[static_cast<size_t>(index)].name;
}

int Quality::defaultLevel() { return 2; }

int Quality::level() { return state().level; }

const QualityLevel& Quality::active() { return state().active; }

void Quality::setLevel(int index, bool applyExpensiveChanges) {
  QualityState& s = state();
  s.chosen = true;
  s.measured = false;
  // Clamped to the list: with six levels, -1 becomes 0 and 6 becomes 5.
  s.level = index < 0 ? 0 : index >= count() ? count() - 1 : index;
  const QualityLevel& wanted = levels()[static_cast<size_t>(s.level)];
  if (applyExpensiveChanges) {
    s.active = wanted;
  } else {
    // Going from Medium to Ultra this way, level() gives 5 while active() keeps 1024 shadow texels
    // and 0 samples.
    s.active.name = wanted.name;
    s.active.renderScale = wanted.renderScale;
    s.active.softShadows = wanted.softShadows;
  }
}

void Quality::applyPending() { state().active = levels()[static_cast<size_t>(state().level)]; }

bool Quality::chosen() { return state().chosen; }

void Quality::setMeasuredLevel(int index) {
  setLevel(index, true);
  // Set after setLevel(), which clears the flag.
  state().measured = true;
}

bool Quality::measured() { return state().measured; }

int Quality::samplesWithin(int wanted, int gpuMaxSamples, int platformMaxSamples) {
  // The smallest limit wins: 8 wanted on a GPU offering 4 gives 4; a negative result becomes 0.
  return std::max(0, std::min({wanted, gpuMaxSamples, platformMaxSamples}));
}

}  // namespace ly
