#pragma once
// The player's display settings: fullscreen, and the resolution scale, the share of the
// window's pixels the 3D frame is drawn at (on top of the quality level's own scale). The window
// follows them every frame; the saved settings keep them between runs.
namespace ly {

class Display {
 public:
  static constexpr int kMinPercent = 50;
  static constexpr int kMaxPercent = 100;
  static constexpr int kPercentStep = 10;

  static bool fullscreen();
  static void setFullscreen(bool on);
  static int resolutionPercent();
  // Kept inside kMinPercent..kMaxPercent.
  static void setResolutionPercent(int percent);
  static float resolutionScale() { return static_cast<float>(resolutionPercent()) / 100.f; }
};

}  // namespace ly
