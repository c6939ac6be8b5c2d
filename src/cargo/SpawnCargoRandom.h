#pragma once
// The forklift yard's spawner: places a copy of a random cargo template at a random spawn point,
// and shows the finish marker at another random spawn point once that cargo is picked up. The
// random numbers are the world's seeded ones, so a run repeats with its seed.
#include "host/core/Component.h"
#include "host/core/Describe.h"

namespace ly {

class SpawnCargoRandom : public Component {
 public:
  static Ref<SpawnCargoRandom> Instance;

  List<Ref<Transform>> spawnPoints;  // places for new cargo and for the finish marker
  List<Ref<Transform>> cargoPrefabs;  // cargo templates (kept under a hidden holder); a spawn copies one
  Ref<GameObject> finishPrefabs;      // the finish marker in the scene, moved, shown and hidden
  int spawnPointIndexC = 0;           // spawn point of the last cargo
  int spawnPointIndexF = 0;           // spawn point of the last finish marker

  static void describe(TypeBuilder<SpawnCargoRandom>& t);

  void onCreate() override;
  void contentWarnings(std::vector<std::string>& out) const override;

  void spawnCargo();
  void spawnFinish();

 private:
  int drawSpawnPoint();
};

}  // namespace ly
