/*
 * Passes the player's choices on to Display and keeps no copy of them. The switch and the label
 * are filled from Display in the first frame, and the label is read back after each step.
 */
#include "shell/DisplaySettings.h"

#include "host/core/Registry.h"
#include "host/render/Display.h"
#include "host/ui/Switch.h"
#include "host/ui/Text.h"

namespace ly {

void DisplaySettings::describe(TypeBuilder<DisplaySettings>& t) {
  t.about("The menu's display settings: the fullscreen switch and the resolution-scale steps, kept in the saved settings.")
      .field("chkFullscreenT", &DisplaySettings::chkFullscreenT)
      .about("the fullscreen switch; shows the window's state before the first frame")
      .field("txtScale", &DisplaySettings::txtScale)
      .about("label showing the resolution scale, such as \"80%\"")
      .handler("ToggleFullscreen", &DisplaySettings::ToggleFullscreen)
      .about("switch event: fullscreen on (true) or a window")
      .handler("ChangeScale", &DisplaySettings::ChangeScale)
      .about("button: \"up\" or \"down\" one step of the resolution scale, kept inside its range");
}

void DisplaySettings::onFirstFrame() {
  // Set without notifying, so showing the present state is not taken for a request to change the
  // window.
  chkFullscreenT->setOnWithoutNotify(Display::fullscreen());
  chkFullscreenT->onValueChanged.listen(*this, [this](bool on) { ToggleFullscreen(on); });
  txtScale->text = std::to_string(Display::resolutionPercent()) + "%";
}

void DisplaySettings::ToggleFullscreen(bool on) { Display::setFullscreen(on); }

// Any other word leaves the scale alone and only rewrites the label.
void DisplaySettings::ChangeScale(std::string step) {
  if (step == "up") Display::setResolutionPercent(Display::resolutionPercent() + Display::kPercentStep);
  if (step == "down") Display::setResolutionPercent(Display::resolutionPercent() - Display::kPercentStep);
  // Read back instead of computed here, so at the end of the range the label shows the scale in
  // force.
  txtScale->text = std::to_string(Display::resolutionPercent()) + "%";
}

}  // namespace ly
