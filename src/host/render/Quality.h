#pragma once
// The graphics quality levels, from the cheapest up. The game keeps one current level; raising at
// the top or lowering at the bottom leaves it where it is.
#include <limits>
#include <string>
#include <vector>

namespace ly {

struct QualityLevel {
  std::string name;
  int shadowMapSize = 0;   // texels per side; 0 draws no shadows
  int msaaSamples = 0;     // 0 = no anti-aliasing
  float renderScale = 1.f; // the 3D frame's size relative to the window
  bool softShadows = false; // shadow edges filtered over more texels
};

// A phone's WebGL pays for every anti-aliasing sample in memory and fill (8 samples of a 2340 x 1080
// frame take 160 MB), so the browser build draws with at most 4 whatever the level asks.
inline constexpr int kBrowserMaxSamples = 4;
#ifdef __EMSCRIPTEN__
inline constexpr int kPlatformMaxSamples = kBrowserMaxSamples;
#else
inline constexpr int kPlatformMaxSamples = std::numeric_limits<int>::max();
#endif

class Quality {
 public:
  static const std::vector<QualityLevel>& levels();
  static int count() { return static_cast<int>(levels().size()); }
  // The name of level `index`, "" when there is no such level.
  static std::string name(int index);
  static int defaultLevel();

  static int level();
  // The settings drawn with now. Shadow size and anti-aliasing need new GPU buffers: a change made
  // without applyExpensiveChanges takes the cheap settings (render scale) at once and the others
  // at the next scene load. Soft shadows are cheap and change at once.
  static const QualityLevel& active();
  // Kept inside the list.
  static void setLevel(int index, bool applyExpensiveChanges);
  static void raise(bool applyExpensiveChanges) { setLevel(level() + 1, applyExpensiveChanges); }
  static void lower(bool applyExpensiveChanges) { setLevel(level() - 1, applyExpensiveChanges); }
  // Takes the pending expensive settings (the renderer calls this when a scene loads).
  static void applyPending();
  // Whether a level was set (from the saved settings, the menu, the speed measure) rather than left
  // at the default.
  static bool chosen();
  // Sets the level measured for this machine on a first start: one the saved settings keep even
  // when it is the default. Any later setLevel makes it an ordinary choice again.
  static void setMeasuredLevel(int index);
  static bool measured();
  // The anti-aliasing samples a frame is drawn with when a level asks for `wanted`: no more than
  // the GPU offers (`gpuMaxSamples`) nor than the platform allows.
  static int samplesWithin(int wanted, int gpuMaxSamples, int platformMaxSamples = kPlatformMaxSamples);
};

}  // namespace ly
