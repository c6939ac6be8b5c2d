#include "shell/DisplaySettings.h"

#include "host/render/Display.h"
#include "host/ui/Switch.h"
#include "host/ui/Text.h"

namespace ly {

void DisplaySettings::describe(TypeBuilder<DisplaySettings>& t) {
  t.field("chkFullscreenT", &DisplaySettings::chkFullscreenT)
      .field("txtScale", &DisplaySettings::txtScale)
      .handler("ToggleFullscreen", &DisplaySettings::ToggleFullscreen)
      .handler("ChangeScale", &DisplaySettings::ChangeScale);
}

void DisplaySettings::onFirstFrame() {
  chkFullscreenT->setOnWithoutNotify(Display::fullscreen());
  chkFullscreenT->onValueChanged.listen(*this, [this](bool on) { ToggleFullscreen(on); });
  txtScale->text = std::to_string(Display::resolutionPercent()) + "%";
}

void DisplaySettings::ToggleFullscreen(bool on) { Display::setFullscreen(on); }

void DisplaySettings::ChangeScale(std::string step) {
  if (step == "up") Display::setResolutionPercent(Display::resolutionPercent() + Display::kPercentStep);
  if (step == "down") Display::setResolutionPercent(Display::resolutionPercent() - Display::kPercentStep);
  txtScale->text = std::to_string(Display::resolutionPercent()) + "%";
}

}  // namespace ly
