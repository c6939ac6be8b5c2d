/*
 * Replays the crane's start-up sequence, with frames run between the steps.
 */
#include "support/CraneSteps.h"

namespace ly {

void readyTheCrane(HeadlessScene& scene) {
  scene.run(2);
  scene.call("Power#ONOFFTruckCrane.StartCrane");
  scene.run(40);
  scene.tap("P");
  scene.tap("K");
  scene.run(10);
}

}  // namespace ly
