/*
 * Gathers evidence during play and turns it into stars once. Physics steps mark rough handling and
 * early lifts, frames add up the time, and the trigger reads both when the "win" object arrives.
 * The marks go one way: nothing here clears them, so one knock counts for the whole run. Once
 * `scored` is set, time and handling are frozen, while the HUD count goes on being refreshed.
 */
#include "shell/LevelGoal.h"

#include <cmath>
#include <cstdio>

#include "host/core/Registry.h"
#include "host/core/World.h"
#include "host/physics/Collider.h"
#include "host/store/SaveStore.h"

namespace ly {

void LevelGoal::describe(TypeBuilder<LevelGoal>& t) {
  using C = LevelGoal;
  t.about("A mission's goal and score: the cargo count against the target, the level's time against par, rough handling of the cargo, and the stars it earns when the level ends.")
      .field("levelEnd", &C::levelEnd)
      .about("the level end whose stars this sets before its panel shows")
      .field("counter", &C::counter)
      .about("the delivery counter whose count and target the HUD shows")
      .field("countLabel", &C::countLabel)
      .about("HUD label of the count, such as \"Cargo 1 / 2\"")
      .field("parTime", &C::parTime)
      .about("game time within which a clean run earns three stars", "s").range(1, 3600)
      .field("cargo", &C::cargo)
      .about("bodies watched for rough handling")
      .field("dropSpeed", &C::dropSpeed)
      .about("downward speed that counts as a drop (a free fall from 1 m is 4.43)", "m/s").range(0, 100)
      .field("knockSpeedChange", &C::knockSpeedChange)
      .about("speed change within one physics step that counts as a knock", "m/s").range(0, 100)
      .field("outriggerJacks", &C::outriggerJacks)
      .about("the crane's outrigger jacks that must be down before cargo is lifted (optional)")
      .field("jackDrop", &C::jackDrop)
      .about("how far each jack must be lowered, local", "m").range(0, 10)
      .field("liftHeight", &C::liftHeight)
      .about("how far a cargo rises before it counts as lifted", "m").range(0, 10)
      .field("stars", &C::stars)
      .about("the success panel's star glyphs, lit in order")
      .field("starLit", &C::starLit)
      .about("colour of an earned star")
      .field("starDim", &C::starDim)
      .about("colour of a star not earned")
      .field("resultLabel", &C::resultLabel)
      .about("the success panel's line on time and handling")
      .field("clock", &C::clock)
      .about("the forklift's time-mode clock: in time mode the time it has left sets the stars (optional)")
      .field("timeLeftForThree", &C::timeLeftForThree)
      .about("time left on the clock that earns three stars with clean handling", "s").range(0, 86400)
      .field("timeLeftForTwo", &C::timeLeftForTwo)
      .about("time left on the clock that earns two stars", "s").range(0, 86400)
      .field("elapsed", &C::elapsed)
      .about("game time since the level started", "s").runtime()
      .field("clean", &C::clean)
      .about("no drop or knock so far").runtime()
      .field("liftedOnWheels", &C::liftedOnWheels)
      .about("a cargo was lifted before every outrigger jack was down").runtime()
      .field("scored", &C::scored)
      .about("the stars have been set for this run").runtime();
}

void LevelGoal::onFrame() {
  // Uses the scaled delta, so time spent paused does not count against par.
  if (!scored) elapsed += world().time().delta;
  // A level without cargo to deliver (a driving course) has no counter and no count to show.
  Text* label = countLabel.get();
  // The count comes from the saved preferences and the counter supplies only the target, so both
  // must be there for the label to change.
  if (label && counter)
    label->text = "Cargo " + std::to_string(preferences(world()).get(pref::sayi)) + " / " +
                  std::to_string(counter->kargosayisi);
}

void LevelGoal::onPhysicsStep() {
  if (scored) return;
  // Runs at the first step and again if the list changes length. Velocities start at zero and the
  // present heights become the base for lifting. An empty reference still gets an entry, which
  // keeps the indexes of the three lists in step.
  if (lastVelocity_.size() != cargo.size()) {
    lastVelocity_.assign(cargo.size(), Vec3(0.f));
    startHeight_.clear();
    for (const Ref<RigidBody>& body : cargo) startHeight_.push_back(body ? body->transform().position().y : 0.f);
  }
  for (size_t i = 0; i < cargo.size(); ++i) {
    RigidBody* b = cargo[i].get();
    if (!b) continue;
    Vec3 v = b->velocity();
    // Falling gives a negative v.y, so -5 m/s reads as 5 and passes the 4.43 limit. The second
    // test measures the change of the whole vector, so a turn counts as well as a stop: going from
    // 2 to -1.5 m/s along one axis is a change of 3.5, over the limit of 3.
    if (-v.y > dropSpeed || glm::length(v - lastVelocity_[i]) > knockSpeedChange) clean = false;
    lastVelocity_[i] = v;
    // A cargo that started at height 1.0 counts as lifted above 1.3 with the default. With no
    // jacks listed the rule is off.
    if (!outriggerJacks.empty() && b->transform().position().y > startHeight_[i] + liftHeight && !outriggersSet())
      liftedOnWheels = true;
  }
}

// Lowering makes a jack's local y negative. With a drop of 0.8, a jack at -0.5 is still up and one
// at -0.8 or below is down; a single raised jack fails them all.
bool LevelGoal::outriggersSet() const {
  for (const Ref<Transform>& jack : outriggerJacks)
    if (jack->localPosition().y > -jackDrop) return false;
  return true;
}

// Null means the run is scored by the time taken. Both the stars and the result line ask here, so
// they agree on which time counts.
const TimerScript* LevelGoal::scoringClock() const {
  const TimerScript* timeModeClock = clock.get();
  return timeModeClock && TimerScript::timeMode(world()) ? timeModeClock : nullptr;
}

int LevelGoal::starsEarned() const {
  if (const TimerScript* c = scoringClock()) {
    // With the defaults, 100 s left earns 3 when clean and 2 when not, and 30 s left earns 1.
    // Lifting before the jacks are down plays no part in this branch.
    if (c->TimerValue >= timeLeftForThree && clean) return 3;
    return c->TimerValue >= timeLeftForTwo ? 2 : 1;
  }
  // With a par of 120 s, a clean run of 110 s earns 3, the same run with a knock 2, and anything
  // over 240 s earns 1.
  if (elapsed <= parTime && clean && !liftedOnWheels) return 3;
  return elapsed <= 2.f * parTime ? 2 : 1;
}

void LevelGoal::onTriggerEnter(Collider& other) {
  if (scored || other.gameObject().tag() != "win") return;
  // Set at once, so a second "win" collider entering the trigger cannot score the run again.
  scored = true;
  int earned = starsEarned();
  levelEnd->starsCount = earned;
  for (int i = 0; i < stars.Length(); ++i) stars[i]->color = i < earned ? starLit : starDim;
  if (Text* label = resultLabel.get()) {
    const TimerScript* c = scoringClock();
    // Rounded for display only, so 89.6 s reads as 1:30; the stars were judged on the exact time.
    const int seconds = static_cast<int>(std::lround(c ? c->TimerValue : elapsed));
    const int target = static_cast<int>(c ? timeLeftForThree : parTime);
    char line[112];
    // Both formats take the same four numbers and one note, so they must change together. Rough
    // handling hides the note on outriggers when both apply.
    std::snprintf(line, sizeof line, c ? "Time left %d:%02d (three stars from %d:%02d)%s" : "Time %d:%02d (par %d:%02d)%s",
                  seconds / 60, seconds % 60, target / 60, target % 60,
                  !clean ? " - cargo handled roughly" : liftedOnWheels ? " - lifted without the outriggers" : "");
    label->text = line;
  }
}

}  // namespace ly
