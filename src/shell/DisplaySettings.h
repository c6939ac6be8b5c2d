#pragma once
// The menu's display section: the fullscreen switch and the resolution-scale steps (the share of
// the window's pixels the 3D frame is drawn at), both kept in the saved settings by the host.
#include <string>

#include "host/core/Component.h"
#include "host/core/Describe.h"

namespace ly {

class Switch;
class Text;

class DisplaySettings : public Component {
 public:
  Ref<Switch> chkFullscreenT;
  Ref<Text> txtScale;

  static void describe(TypeBuilder<DisplaySettings>& t);
  void onFirstFrame() override;

  void ToggleFullscreen(bool on);
  // "up" and "down" step the scale by one step, kept inside its range; the label follows.
  void ChangeScale(std::string step);
};

}  // namespace ly
