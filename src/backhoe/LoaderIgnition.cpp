/*
 * Switches the loader's drive and engine sound together, from a button handler or an optional key
 * that both end in Toggle.
 */
#include "backhoe/LoaderIgnition.h"

#include "host/audio/AudioSource.h"
#include "host/core/Registry.h"
#include "host/core/World.h"
#include "vehicles/CarControllerEX.h"

namespace ly {

void LoaderIgnition::describe(TypeBuilder<LoaderIgnition>& t) {
  t.about("The loader's ignition: starts and stops its drive and engine sound.")
      .field("drive", &LoaderIgnition::drive)
      .about("the loader's drive, left disabled in content until the engine starts")
      .field("key", &LoaderIgnition::key)
      .about("key that turns the ignition like the button (none: button only)")
      .handler("Toggle", &LoaderIgnition::Toggle)
      .about("press: start a stopped engine, stop a running one");
}

void LoaderIgnition::onFrame() {
  // The test for none keeps an unset key from reaching the input at all.
  if (key != KeyCode::None && world().input().pressed(key)) Toggle();
}

void LoaderIgnition::Toggle() {
  CarControllerEX& car = *drive;
  // The drive's own enabled state is the only record of whether the engine runs, so a drive
  // switched elsewhere is still toggled the right way.
  const bool start = !car.enabled();
  car.setEnabled(start);
  AudioSource& engine = *car.audioSourceCar;
  // The drive's first frame starts the sound the first time; a restart plays it here.
  if (!start)
    engine.stop();
  else if (!engine.isPlaying())
    engine.play();
}

}  // namespace ly
