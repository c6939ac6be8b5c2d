#pragma once
// The main menu: slides the menu's sub-panels in and out through the panel's animator ("Play",
// "Settings"), keeps the sound and music switches in step with the saved preferences, steps the
// graphics quality up and down and names it, and starts play by storing the chosen mode under
// "GameMode" and loading the selection scene (build index 1).
#include <string>

#include "host/core/Component.h"
#include "host/core/Describe.h"

namespace ly {

class Animator;
class Switch;
class Text;

class MenuManager : public Component {
 public:
  Ref<Animator> MenuPanel;
  Ref<Text> txtGraphics;
  Ref<Switch> chkSoundT;
  Ref<Switch> chkMusicT;

  static void describe(TypeBuilder<MenuManager>& t);
  void onFirstFrame() override;

  void PlayGame_btn();
  void Settings_btn();
  void Back_btn(std::string back);
  void SwitchToSelection(std::string GameMode);
  void ToggleSound(bool on);
  void ToggleMusic(bool on);
  // "up" and "down" step the quality level by one (kept inside the host's list); anything else
  // changes nothing. The label shows the level's name either way.
  void ChangeGraphics(std::string GraphicsSet);
  static std::string GetQualityName(int qualityNo);
};

}  // namespace ly
