#pragma once
// The crane missions played as a careful player works them, through the crane's own handlers
// (the on-screen buttons' press and release) and its keys, for the scene tests that need a level
// won or a lift made.
#include <string>

#include "support/HeadlessScene.h"

namespace ly {
namespace mission {

inline const std::string kCrane = "CraneTruck/Carrier/TurretMount/Crane#CraneController.";

inline void tap(HeadlessScene& scene, const std::string& key) {
  scene.key(key, true);
  scene.run(1);
  scene.key(key, false);
  scene.run(1);
}

inline void hold(HeadlessScene& scene, const std::string& press, const std::string& release, int frames) {
  scene.call(kCrane + press);
  scene.run(frames);
  scene.call(kCrane + release);
}

// Engine on, crane power on by its key, hook out by its key.
inline void readyTheCrane(HeadlessScene& scene) {
  scene.run(2);
  scene.call("Power#ONOFFTruckCrane.StartCrane");
  scene.run(40);
  tap(scene, "P");
  tap(scene, "K");
  scene.run(10);
}

// Ties the crate under the hook and lifts it clear: rope in, boom up.
inline void pickUp(HeadlessScene& scene, int ropeOut) {
  hold(scene, "halatindirac", "halatindiracdur", ropeOut);
  scene.run(30);
  tap(scene, "L");
  hold(scene, "halatkaldirac", "halatkaldiracdur", 80);
  scene.run(20);
  hold(scene, "kolukaldir", "kolkaldirdur", 90);
  scene.run(20);
}

// Slews to the flatbed, lowers the boom and the rope, and lets the crate go on the bed.
inline void setDownRight(HeadlessScene& scene, int slewFrames) {
  hold(scene, "kabinsagac", "kabinsagacdur", slewFrames);  // 12 degrees a second
  scene.run(90);
  hold(scene, "koluindir", "kolindirdur", 90);
  scene.run(30);
  hold(scene, "halatindirac", "halatindiracdur", 30);
  scene.run(60);
  tap(scene, "L");
  scene.run(20);
}

// Mission 1 as a careful player works it: crate A a quarter turn and a little more to the
// right, back left to crate B, and crate B onto the bed beside A.
inline void playMissionOne(HeadlessScene& scene) {
  readyTheCrane(scene);
  pickUp(scene, 40);
  setDownRight(scene, 475);
  hold(scene, "halatkaldirac", "halatkaldiracdur", 40);
  scene.run(10);
  hold(scene, "kabinsolac", "kabinsolacdur", 625);
  scene.run(90);
  pickUp(scene, 80);
  setDownRight(scene, 575);
  scene.run(40);
}

}  // namespace mission
}  // namespace ly
