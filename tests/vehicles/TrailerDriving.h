#pragma once
// Driving a truck to its semi-trailer as a player does: with the keys, inching back until the
// coupling ring shows (straight back, or out of free mode's parking place beside the trailer:
// pull forward, then back round onto the trailer's line), then towing at a chosen pace.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "host/core/Transform.h"
#include "host/input/Input.h"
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

inline void startTheTruck(HeadlessScene& scene) {
  scene.run(2);
  scene.call("Power#ONOFFTruckCrane.StartTruck");
  scene.run(40);
}

// A steering wish in -1 (full left) .. 1 (full right) followed with the steering keys as a
// player's thumbs do: the wheel turns while A or D is held and centres when both are let go.
inline void steerToward(HeadlessScene& scene, float wish) {
  const float now = scene.world().input().axis("Horizontal");
  scene.key("D", wish > now + 0.02f);
  scene.key("A", wish < now - 0.02f);
}

// The steering that heads the truck's back axle (where its fifth wheel sits) for a point on the
// trailer's centre line `look` metres on, ahead or behind as it drives, as pure pursuit steers:
// reversing, the back of the truck goes the way the wheel turns, so both ways steer toward it.
inline float steerForTheTrailersLine(HeadlessScene& scene, bool reversing, float look) {
  // The truck turns wider than its 4.35 m wheelbase says: its tandem rear axles scrub.
  constexpr float kWheelbase = 6.5f, kMaxSteerDegrees = 30.f;
  const Transform& truck = scene.object("Truck").transform();
  const Vec3 axis = scene.object(kTrailerPath).transform().forward();
  const Vec3 pin = scene.object(kTrailerPath + "/Kingpin").transform().position();
  const Vec3 at = scene.object("Truck/FifthWheel/Point").transform().position();
  const float along = glm::dot(at - pin, axis);
  Vec3 aim = pin + axis * (reversing ? along - look : along + look) - at;
  aim.y = 0.f;
  const Vec3 heading = reversing ? -truck.forward() : truck.forward();
  const float alpha = std::atan2(glm::dot(aim, truck.right()), glm::dot(aim, heading));
  const float steer = std::atan(2.f * kWheelbase * std::sin(alpha) / std::max(glm::length(aim), 1.f));
  return std::clamp(glm::degrees(steer) / kMaxSteerDegrees, -1.f, 1.f);
}

inline void letGoOfTheSteering(HeadlessScene& scene) {
  scene.key("A", false);
  scene.key("D", false);
}

// Drives forward along the trailer's line, steering onto it, until the truck's centre is past
// `z`, then lets the coasting brake stop it.
inline void pullForwardOntoTheTrailersLine(HeadlessScene& scene, float z) {
  const Transform& truck = scene.object("Truck").transform();
  for (int i = 0; i < 1200 && truck.position().z < z; ++i) {
    steerToward(scene, steerForTheTrailersLine(scene, false, 7.f));
    scene.key("W", truckSpeed(scene) < 2.f);
    scene.run(1);
  }
  scene.key("W", false);
  letGoOfTheSteering(scene);
  for (int i = 0; i < 300 && truckSpeed(scene) > 0.05f; ++i) scene.run(1);
}

// Free mode parks the truck beside its trailer, on its left. As a driver does: pull forward and
// over onto the trailer's line (the truck's centre up to z = 10 m, short of the pipe bundle
// ahead), stop, and back along the line under the kingpin, slower as it nears, until the ring
// shows; a fifth wheel that passes the kingpin off its line pulls forward 5 m and tries again.
// False when the ring never showed.
inline bool pullOutAndBackUnderTheTrailer(HeadlessScene& scene) {
  startTheTruck(scene);
  pullForwardOntoTheTrailersLine(scene, 10.f);
  const Transform& truck = scene.object("Truck").transform();
  const Transform& trailer = scene.object(kTrailerPath).transform();
  const Transform& fifthWheel = scene.object("Truck/FifthWheel/Point").transform();
  const Transform& kingpin = scene.object(kTrailerPath + "/Kingpin").transform();
  bool shown = false;
  for (int attempt = 0; attempt < 3 && !shown; ++attempt) {
    if (attempt > 0) pullForwardOntoTheTrailersLine(scene, truck.position().z + 5.f);
    for (int i = 0; i < 4000 && !shown; ++i) {
      shown = couplingRingShows(scene);
      const float ahead = glm::dot(fifthWheel.position() - kingpin.position(), trailer.forward());
      if (ahead < -0.3f) break;  // past it
      steerToward(scene, shown ? 0.f : steerForTheTrailersLine(scene, true, 6.f));
      const float gap = glm::distance(fifthWheel.position(), kingpin.position());
      scene.key("S", !shown && truckSpeed(scene) < std::clamp(0.25f * gap, 0.12f, 0.4f));
      scene.run(1);
    }
    scene.key("S", false);
    letGoOfTheSteering(scene);
    scene.run(60);
  }
  return shown;
}

// Starts the truck's engine and backs it under the trailer at a crawl until the ring shows, then
// lets the coasting brake stop it. False when the ring never showed.
inline bool backUnderTheTrailer(HeadlessScene& scene, const std::string& ring = "YardUi/CouplingHint") {
  startTheTruck(scene);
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
