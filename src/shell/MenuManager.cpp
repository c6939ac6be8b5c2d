#include "shell/MenuManager.h"

#include "host/render/Quality.h"
#include "host/store/SaveStore.h"
#include "host/ui/Animator.h"
#include "host/ui/Switch.h"
#include "host/ui/Text.h"
#include "shell/PreferenceSwitch.h"

namespace ly {

namespace {
// The selection scene's place in the build list.
constexpr int kSelectionBuildIndex = 1;
}  // namespace

void MenuManager::describe(TypeBuilder<MenuManager>& t) {
  t.field("MenuPanel", &MenuManager::MenuPanel)
      .field("txtGraphics", &MenuManager::txtGraphics)
      .field("chkSoundT", &MenuManager::chkSoundT)
      .field("chkMusicT", &MenuManager::chkMusicT)
      .handler("PlayGame_btn", &MenuManager::PlayGame_btn)
      .handler("Settings_btn", &MenuManager::Settings_btn)
      .handler("Back_btn", &MenuManager::Back_btn)
      .handler("SwitchToSelection", &MenuManager::SwitchToSelection)
      .handler("ToggleSound", &MenuManager::ToggleSound)
      .handler("ToggleMusic", &MenuManager::ToggleMusic)
      .handler("ChangeGraphics", &MenuManager::ChangeGraphics);
}

void MenuManager::onFirstFrame() {
  chkSoundT->onValueChanged.listen(*this, [this](bool on) { ToggleSound(on); });
  chkMusicT->onValueChanged.listen(*this, [this](bool on) { ToggleMusic(on); });
  restoreSwitch(*chkSoundT, preferences(world()), pref::chkSounds);
  restoreSwitch(*chkMusicT, preferences(world()), pref::chkMusic);
  txtGraphics->text = GetQualityName(Quality::level());
}

void MenuManager::PlayGame_btn() { MenuPanel->setBool("Play", true); }

void MenuManager::Settings_btn() { MenuPanel->setBool("Settings", true); }

void MenuManager::Back_btn(std::string back) { MenuPanel->setBool(back, false); }

void MenuManager::SwitchToSelection(std::string GameMode) {
  preferences(world()).set(pref::GameMode, std::move(GameMode));
  world().requestScene(kSelectionBuildIndex);
}

void MenuManager::ToggleSound(bool on) { preferences(world()).set(pref::chkSounds, on ? "true" : "false"); }

void MenuManager::ToggleMusic(bool on) { preferences(world()).set(pref::chkMusic, on ? "true" : "false"); }

void MenuManager::ChangeGraphics(std::string GraphicsSet) {
  // Expensive changes (shadow maps, anti-aliasing) wait for the next scene load.
  if (GraphicsSet == "up") Quality::raise(false);
  if (GraphicsSet == "down") Quality::lower(false);
  txtGraphics->text = GetQualityName(Quality::level());
}

std::string MenuManager::GetQualityName(int qualityNo) { return Quality::name(qualityNo); }

}  // namespace ly
