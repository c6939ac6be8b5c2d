#include "shell/LevelGoal.h"

#include <cmath>
#include <cstdio>

#include "host/core/World.h"
#include "host/physics/Collider.h"
#include "host/store/SaveStore.h"

namespace ly {

void LevelGoal::describe(TypeBuilder<LevelGoal>& t) {
  using C = LevelGoal;
  t.field("levelEnd", &C::levelEnd)
      .field("counter", &C::counter)
      .field("countLabel", &C::countLabel)
      .field("parTime", &C::parTime)
      .field("cargo", &C::cargo)
      .field("dropSpeed", &C::dropSpeed)
      .field("knockSpeedChange", &C::knockSpeedChange)
      .field("outriggerJacks", &C::outriggerJacks)
      .field("jackDrop", &C::jackDrop)
      .field("liftHeight", &C::liftHeight)
      .field("stars", &C::stars)
      .field("starLit", &C::starLit)
      .field("starDim", &C::starDim)
      .field("resultLabel", &C::resultLabel)
      .field("elapsed", &C::elapsed)
      .field("clean", &C::clean)
      .field("liftedOnWheels", &C::liftedOnWheels)
      .field("scored", &C::scored);
}

void LevelGoal::onFrame() {
  if (!scored) elapsed += world().time().delta;
  if (Text* label = countLabel.get())
    label->text = "Cargo " + std::to_string(preferences(world()).get(pref::sayi)) + " / " +
                  std::to_string(counter->kargosayisi);
}

void LevelGoal::onPhysicsStep() {
  if (scored) return;
  if (lastVelocity_.size() != cargo.size()) {
    lastVelocity_.assign(cargo.size(), Vec3(0.f));
    startHeight_.clear();
    for (const Ref<RigidBody>& body : cargo) startHeight_.push_back(body ? body->transform().position().y : 0.f);
  }
  for (size_t i = 0; i < cargo.size(); ++i) {
    RigidBody* b = cargo[i].get();
    if (!b) continue;
    Vec3 v = b->velocity();
    if (-v.y > dropSpeed || glm::length(v - lastVelocity_[i]) > knockSpeedChange) clean = false;
    lastVelocity_[i] = v;
    if (!outriggerJacks.empty() && b->transform().position().y > startHeight_[i] + liftHeight && !outriggersSet())
      liftedOnWheels = true;
  }
}

bool LevelGoal::outriggersSet() const {
  for (const Ref<Transform>& jack : outriggerJacks)
    if (jack->localPosition().y > -jackDrop) return false;
  return true;
}

int LevelGoal::starsEarned() const {
  if (elapsed <= parTime && clean && !liftedOnWheels) return 3;
  return elapsed <= 2.f * parTime ? 2 : 1;
}

void LevelGoal::onTriggerEnter(Collider& other) {
  if (scored || other.gameObject().tag() != "win") return;
  scored = true;
  int earned = starsEarned();
  levelEnd->starsCount = earned;
  for (int i = 0; i < stars.Length(); ++i) stars[i]->color = i < earned ? starLit : starDim;
  if (Text* label = resultLabel.get()) {
    char line[96];
    int seconds = static_cast<int>(std::lround(elapsed));
    std::snprintf(line, sizeof line, "Time %d:%02d (par %d:%02d)%s", seconds / 60, seconds % 60,
                  static_cast<int>(parTime) / 60, static_cast<int>(parTime) % 60,
                  !clean ? " - cargo handled roughly" : liftedOnWheels ? " - lifted without the outriggers" : "");
    label->text = line;
  }
}

}  // namespace ly
