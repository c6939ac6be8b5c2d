#include "shell/win.h"

#include "host/content/BuildSettings.h"
#include "host/core/World.h"
#include "host/physics/Collider.h"
#include "host/render/Quality.h"
#include "host/store/SaveStore.h"

namespace ly {

namespace {
constexpr const char* kLevelSelect = "Level Select";
}

void win::describe(TypeBuilder<win>& t) {
  t.field("completeLevel", &win::completeLevel)
      .field("starsCount", &win::starsCount)
      .field("levelbasarili", &win::levelbasarili)
      .handler("Execute", &win::Execute)
      .handler("levelatla", &win::levelatla)
      .handler("tekrargame", &win::tekrargame)
      .handler("home", &win::home)
      .handler("levelsec", &win::levelsec)
      .handler("serbest", &win::serbest)
      .handler("yuksek", &win::yuksek)
      .handler("orta", &win::orta)
      .handler("dusuk", &win::dusuk)
      .handler("sayacsil", &win::sayacsil)
      .handler("rateus", &win::rateus)
      .handler("moreoyun", &win::moreoyun)
      .handler("ciks", &win::ciks);
}

void win::onTriggerEnter(Collider& other) {
  if (other.gameObject().tag() == "win") levelbasarili->setActive(true);
}

void win::Execute() {
  LevelProgress& progress = levelProgress(world());
  // Stars are only ever set, never cleared: a weaker replay keeps the best result.
  for (int i = 1; i <= starsCount; ++i) progress.setFlag(progress.runningLevel(), "star_" + std::to_string(i), true);
  if (completeLevel) progress.setCompleted(progress.runningLevel(), true);
  progress.loadLevel(kLevelSelect);
}

void win::levelatla() {
  LevelProgress& progress = levelProgress(world());
  progress.setCompleted(progress.runningLevel(), true);
  progress.loadLevel(kLevelSelect);
}

void win::tekrargame() { world().requestScene(world().activeSceneIndex()); }

void win::home() { world().requestScene("Giris"); }

void win::levelsec() { world().requestScene("Level Selects"); }

void win::serbest() { world().requestScene("serbest"); }

void win::yuksek() { Quality::setLevel(3, true); }

void win::orta() { Quality::setLevel(2, true); }

void win::dusuk() { Quality::setLevel(0, true); }

void win::sayacsil() { preferences(world()).remove(pref::sayi.key); }

void win::rateus() { openSettingsLink(world(), buildSettings(world()).storePage, "store page"); }

void win::moreoyun() { openSettingsLink(world(), buildSettings(world()).moreGames, "more-games"); }

void win::ciks() { world().requestQuit(); }

}  // namespace ly
