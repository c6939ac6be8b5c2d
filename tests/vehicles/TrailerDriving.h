#pragma once
// Driving the free-mode truck to its semi-trailer as a player does: with the keys, inching back
// until the coupling ring shows, then towing at a chosen pace.
#include <gtest/gtest.h>

#include <string>

#include "host/physics/RigidBody.h"
#include "host/ui/Image.h"
#include "support/HeadlessScene.h"

namespace ly {

inline const std::string kTrailerPath = "SemiTrailer";
inline const std::string kTrailerField = "SemiTrailer#Trailer.";

inline void tapKey(HeadlessScene& scene, const std::string& key) {
  scene.key(key, true);
  scene.run(1);
  scene.key(key, false);
  scene.run(1);
}

inline float truckSpeed(HeadlessScene& scene) { return glm::length(scene.component<RigidBody>("Truck").velocity()); }

// The coupling ring of the free-mode yard, or of another scene's canvas.
inline bool couplingRingShows(HeadlessScene& scene, const std::string& ring = "YardUi/CouplingHint") {
  return scene.component<Image>(ring).enabled();
}

// Holds `key` while the truck is slower than `speed` (m/s) and lets it go while faster, for a
// number of frames, as a player keeps a pace with the pedal.
inline void keepPace(HeadlessScene& scene, const std::string& key, float speed, int frames) {
  for (int i = 0; i < frames; ++i) {
    scene.key(key, truckSpeed(scene) < speed);
    scene.run(1);
  }
  scene.key(key, false);
}

// Starts the truck's engine and backs it under the trailer at a crawl until the ring shows, then
// lets the coasting brake stop it. False when the ring never showed.
inline bool backUnderTheTrailer(HeadlessScene& scene, const std::string& ring = "YardUi/CouplingHint") {
  scene.run(2);
  scene.call("Power#ONOFFTruckCrane.StartTruck");
  scene.run(40);
  bool shown = false;
  for (int i = 0; i < 1500 && !shown; ++i) {
    shown = couplingRingShows(scene, ring);
    scene.key("S", !shown && truckSpeed(scene) < 0.5f);
    scene.run(1);
  }
  scene.key("S", false);
  scene.run(60);
  return shown;
}

}  // namespace ly
