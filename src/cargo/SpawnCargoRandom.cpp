/*
 * Keeps the yard supplied: one cargo copy at creation, another after each delivery, and the single
 * finish marker moved to a new draw on the first pick-up. The delivery zone and the pick-up
 * trigger call in through Instance. The two stored indices link the spawns, since each draws
 * against the other's last point to keep cargo and marker apart. Draws come from the world's
 * random source in a fixed order, so adding or moving one changes what follows for a given seed.
 */
#include "cargo/SpawnCargoRandom.h"

#include "cargo/StartTimerDown.h"
#include "host/core/Log.h"
#include "host/core/Registry.h"
#include "host/core/World.h"

namespace ly {

Ref<SpawnCargoRandom> SpawnCargoRandom::Instance;

void SpawnCargoRandom::describe(TypeBuilder<SpawnCargoRandom>& t) {
  using C = SpawnCargoRandom;
  t.about("The forklift yard's spawner of cargo and of the finish marker, at random spawn points.")
      .field("spawnPoints", &C::spawnPoints).about("places for new cargo and for the finish marker")
      .field("cargoPrefabs", &C::cargoPrefabs).about("cargo templates; each spawn copies one of them at random")
      .field("finishPrefabs", &C::finishPrefabs).about("the finish marker in the scene (moved and shown, never copied)")
      .field("spawnPointIndexC", &C::spawnPointIndexC).about("index of the spawn point of the last cargo")
      .field("spawnPointIndexF", &C::spawnPointIndexF).about("index of the spawn point of the last finish marker")
      .handler("spawnCargo", &C::spawnCargo).about("place a copy of a random template at a random spawn point")
      .handler("spawnFinish", &C::spawnFinish).about("show the finish marker at a random spawn point");
}

void SpawnCargoRandom::onCreate() {
  Instance = refAs<SpawnCargoRandom>();
  // The pick-up count outlives scenes; a yard left with a pallet on the forks (a restart) would
  // otherwise never show its finish marker again.
  StartTimerDown::count = 0;
  // No marker is placed yet, but the index it starts with (0 by default) still counts, so the
  // first cargo is steered off that point.
  spawnCargo();
  finishPrefabs->setActive(false);
}

void SpawnCargoRandom::contentWarnings(std::vector<std::string>& out) const {
  if (spawnPoints.empty()) out.push_back("SpawnCargoRandom: spawnPoints is empty: no cargo and no finish marker can be placed");
  if (cargoPrefabs.empty()) out.push_back("SpawnCargoRandom: cargoPrefabs is empty: no cargo can be spawned");
  if (!finishPrefabs) out.push_back("SpawnCargoRandom: finishPrefabs names no finish marker: deliveries cannot be made");
}

int SpawnCargoRandom::drawSpawnPoint() {
  if (spawnPoints.empty()) throw MissingReference("SpawnCargoRandom has no spawn points");
  // The result is used directly as an index, so the upper bound must be exclusive: 4 points give 0
  // to 3.
  return world().random().range(0, spawnPoints.Length());
}

void SpawnCargoRandom::spawnCargo() {
  // With 4 points the cargo lands on the marker's point only if both draws hit it, 1 chance in 16;
  // with a single point they always share it.
  spawnPointIndexC = drawSpawnPoint();
  // One redraw away from the marker's point; whatever it gives stands.
  if (spawnPointIndexC == spawnPointIndexF) spawnPointIndexC = drawSpawnPoint();
  if (cargoPrefabs.empty()) throw MissingReference("SpawnCargoRandom has no cargo templates");
  const int templateIndex = world().random().range(0, cargoPrefabs.Length());
  Transform& point = *spawnPoints[static_cast<size_t>(spawnPointIndexC)];
  GameObject& copy = world().instantiate(cargoPrefabs[static_cast<size_t>(templateIndex)]->gameObject());
  // Position and rotation come from the spawn point; the copy's scale is left alone.
  copy.transform().setPosition(point.position());
  copy.transform().setRotation(point.rotation());
  // Templates wait under a hidden holder; the copy is in play.
  copy.setActive(true);
}

void SpawnCargoRandom::spawnFinish() {
  if (!finishPrefabs)
    Log::info("cargo", "Please insert prefab 'targetForCargo'");
  else
    finishPrefabs->setActive(true);
  // Drawn even when no marker is set, so the index and the random sequence advance alike in both
  // cases.
  spawnPointIndexF = drawSpawnPoint();
  if (spawnPointIndexF == spawnPointIndexC) spawnPointIndexF = drawSpawnPoint();
  if (GameObject* marker = finishPrefabs.get())
    marker->transform().setPosition(spawnPoints[static_cast<size_t>(spawnPointIndexF)]->position());
}

}  // namespace ly
