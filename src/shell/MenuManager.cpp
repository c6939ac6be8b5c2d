/*
 * Connects the menu's widgets to the saved preferences, the panel animator and the quality list.
 * The first frame subscribes to the switches, restores them and fills the quality label; after
 * that the handlers do one small job each. The preferences hold the switches' saved state and
 * Quality holds the level, so this component has no state of its own beyond its references.
 */
#include "shell/MenuManager.h"

#include "host/core/Registry.h"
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
  t.about("The main menu: the Play and Settings panels, the game mode choice, the sound and music switches and the graphics quality, kept in the saved preferences.")
      .field("MenuPanel", &MenuManager::MenuPanel)
      .about("animator sliding the menu's panels (booleans \"Play\", \"Settings\")")
      .field("txtGraphics", &MenuManager::txtGraphics)
      .about("label showing the graphics quality's name")
      .field("chkSoundT", &MenuManager::chkSoundT)
      .about("sound switch, restored from and saved to \"chkSounds\"")
      .field("chkMusicT", &MenuManager::chkMusicT)
      .about("music switch, restored from and saved to \"chkMusic\"")
      .handler("PlayGame_btn", &MenuManager::PlayGame_btn)
      .about("button: slide in the Play panel")
      .handler("Settings_btn", &MenuManager::Settings_btn)
      .about("button: slide in the Settings panel")
      .handler("Back_btn", &MenuManager::Back_btn)
      .about("button: slide out the panel named by the argument (\"Play\", \"Settings\")")
      .handler("SwitchToSelection", &MenuManager::SwitchToSelection)
      .about("button: save the game mode under \"GameMode\" and load the selection scene (build index 1)")
      .handler("ToggleSound", &MenuManager::ToggleSound)
      .about("switch event: save the sound switch (\"chkSounds\")")
      .handler("ToggleMusic", &MenuManager::ToggleMusic)
      .about("switch event: save the music switch (\"chkMusic\")")
      .handler("ChangeGraphics", &MenuManager::ChangeGraphics)
      .about("button: \"up\" or \"down\" one graphics quality level, kept inside the list");
}

// The handlers are subscribed before the switches are restored, so a restore can already run
// ToggleSound or ToggleMusic and save the value just read. That is harmless for a stored "true" or
// "false", and with nothing stored it can put the default "true" into the preferences.
void MenuManager::onFirstFrame() {
  chkSoundT->onValueChanged.listen(*this, [this](bool on) { ToggleSound(on); });
  chkMusicT->onValueChanged.listen(*this, [this](bool on) { ToggleMusic(on); });
  restoreSwitch(*chkSoundT, preferences(world()), pref::chkSounds);
  restoreSwitch(*chkMusicT, preferences(world()), pref::chkMusic);
  txtGraphics->text = GetQualityName(Quality::level());
}

void MenuManager::PlayGame_btn() { MenuPanel->setBool("Play", true); }

void MenuManager::Settings_btn() { MenuPanel->setBool("Settings", true); }

// The argument is used directly as the animator's boolean name, so it has to be spelled exactly as
// in PlayGame_btn or Settings_btn.
void MenuManager::Back_btn(std::string back) { MenuPanel->setBool(back, false); }

void MenuManager::SwitchToSelection(std::string GameMode) {
  // The mode is stored before the scene is requested, so it is already in the preferences when the
  // selection scene starts.
  preferences(world()).set(pref::GameMode, std::move(GameMode));
  world().requestScene(kSelectionBuildIndex);
}

// Saved as the words "true" and "false", not as numbers, because restoreSwitch compares the stored
// text with these two words.
void MenuManager::ToggleSound(bool on) { preferences(world()).set(pref::chkSounds, on ? "true" : "false"); }

void MenuManager::ToggleMusic(bool on) { preferences(world()).set(pref::chkMusic, on ? "true" : "false"); }

void MenuManager::ChangeGraphics(std::string GraphicsSet) {
  // Expensive changes (shadow maps, anti-aliasing) wait for the next scene load.
  if (GraphicsSet == "up") Quality::raise(false);
  if (GraphicsSet == "down") Quality::lower(false);
  // Read back from Quality instead of counted here, so at either end of the list the label keeps
  // naming the level in force.
  txtGraphics->text = GetQualityName(Quality::level());
}

std::string MenuManager::GetQualityName(int qualityNo) { return Quality::name(qualityNo); }

}  // namespace ly
