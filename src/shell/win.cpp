/*
 * Reaching the trigger only shows the success panel; nothing is saved until one of its buttons is
 * pressed. Execute and levelatla write to the level-progress store and load the level selection
 * through it, while the other scene buttons go straight to the world and record nothing. The
 * remaining buttons change the quality, clear the saved count, open links or quit.
 */
#include "shell/win.h"

#include "host/content/BuildSettings.h"
#include "host/core/Registry.h"
#include "host/core/World.h"
#include "host/physics/Collider.h"
#include "host/render/Quality.h"
#include "host/store/SaveStore.h"

namespace ly {

namespace {
constexpr const char* kLevelSelect = "Level Select";
}

void win::describe(TypeBuilder<win>& t) {
  t.about("The level end: an object tagged \"win\" entering its trigger shows the level-success panel, whose buttons record stars and completion and move on.")
      .field("completeLevel", &win::completeLevel)
      .about("Execute records the level as completed")
      .field("starsCount", &win::starsCount)
      .about("stars Execute records (set by the level's goal when it scores)").range(0, 3)
      .field("levelbasarili", &win::levelbasarili)
      .about("the level-success panel")
      .handler("Execute", &win::Execute)
      .about("button: record the stars and completion, then load \"Level Select\"")
      .handler("levelatla", &win::levelatla)
      .about("button: record the level completed and load \"Level Select\"")
      .handler("tekrargame", &win::tekrargame)
      .about("button: play the level again")
      .handler("home", &win::home)
      .about("button: go to the main menu \"Giris\"")
      .handler("levelsec", &win::levelsec)
      .about("button: go to the machines screen \"Level Selects\"")
      .handler("serbest", &win::serbest)
      .about("button: go to free mode \"serbest\"")
      .handler("yuksek", &win::yuksek)
      .about("button: highest graphics quality")
      .handler("orta", &win::orta)
      .about("button: medium graphics quality")
      .handler("dusuk", &win::dusuk)
      .about("button: lowest graphics quality")
      .handler("sayacsil", &win::sayacsil)
      .about("button: clear the saved delivery count \"sayi\"")
      .handler("rateus", &win::rateus)
      .about("button: open the store page of the build settings")
      .handler("moreoyun", &win::moreoyun)
      .about("button: open the more-games link of the build settings")
      .handler("ciks", &win::ciks)
      .about("button: quit the game");
}

// The tag is tested on the object that enters, not on this one; objects with other tags are
// ignored.
void win::onTriggerEnter(Collider& other) {
  if (other.gameObject().tag() == "win") levelbasarili->setActive(true);
}

// With starsCount 2 this sets "star_1" and "star_2" and leaves "star_3" as it was; with 0 the loop
// sets none. The flags belong to the running level, so they are written before another level is
// loaded.
void win::Execute() {
  LevelProgress& progress = levelProgress(world());
  // Stars are only ever set, never cleared: a weaker replay keeps the best result.
  for (int i = 1; i <= starsCount; ++i) progress.setFlag(progress.runningLevel(), "star_" + std::to_string(i), true);
  // Stars are recorded even when this is false; the level then simply isn't marked completed by
  // this button.
  if (completeLevel) progress.setCompleted(progress.runningLevel(), true);
  progress.loadLevel(kLevelSelect);
}

// Marks completion whatever completeLevel says, and records no stars.
void win::levelatla() {
  LevelProgress& progress = levelProgress(world());
  progress.setCompleted(progress.runningLevel(), true);
  progress.loadLevel(kLevelSelect);
}

// Reloads by index, so the same button works in whichever level is running.
void win::tekrargame() { world().requestScene(world().activeSceneIndex()); }

void win::home() { world().requestScene("Giris"); }

void win::levelsec() { world().requestScene("Level Selects"); }

void win::serbest() { world().requestScene("serbest"); }

// The three quality buttons use fixed places in the quality list, 3, 2 and 0, so reordering or
// shortening that list changes what they select. Place 1 has no button here.
void win::yuksek() { Quality::setLevel(3, true); }

void win::orta() { Quality::setLevel(2, true); }

void win::dusuk() { Quality::setLevel(0, true); }

// Removes the key instead of storing zero, so the next read finds nothing saved and falls back to
// its default.
void win::sayacsil() { preferences(world()).remove(pref::sayi.key); }

// This link and the one below come from the build settings, so changing an address needs no change
// here.
void win::rateus() { openSettingsLink(world(), buildSettings(world()).storePage, "store page"); }

void win::moreoyun() { openSettingsLink(world(), buildSettings(world()).moreGames, "more-games"); }

void win::ciks() { world().requestQuit(); }

}  // namespace ly
