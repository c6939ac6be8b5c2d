/*
 * Rates the load on the hook against the crane's chart and uses the result in two ways. The late
 * frame measures the present pose and feeds the read-outs, lamp and alarm, while refuses()
 * predicts the pose one frame ahead for a motion and answers whether to stop it. Both go through
 * momentAt and capacityAt, so display and limiter judge by the same rules. The chart is loaded on
 * the first frame; without one the limiter refuses nothing. Calculations run in kilograms and
 * metres, and the shown load and capacity are in tonnes.
 */
#include "crane/LoadMomentIndicator.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "crane/CraneController.h"
#include "crane/CraneLoads.h"
#include "host/audio/AudioSource.h"
#include "host/core/Registry.h"
#include "host/core/World.h"
#include "host/physics/PhysicsWorld.h"
#include "host/store/PreferenceKeys.h"
#include "host/store/SaveStore.h"
#include "host/ui/Image.h"
#include "host/ui/Text.h"
#include "shell/HintLine.h"

namespace ly {

namespace {
// A part counts as at its end stop within this, m.
constexpr float kAtStop = 0.01f;
// What the read-out shows for a load with no rating where it is.
constexpr float kNotRated = 999.f;

// Drops the height: (3, 7, 4) becomes (3, 4), a level distance of 5.
Vec2 level(Vec3 v) { return {v.x, v.z}; }

std::string format(const char* pattern, float value) {
  char text[48];
  std::snprintf(text, sizeof text, pattern, static_cast<double>(value));
  return text;
}
}  // namespace

void LoadMomentIndicator::onFirstFrame() { chart_ = CapacityChart::load(chartFile); }

bool LoadMomentIndicator::limiterOn() const {
  return loadLimiter || preferences(world()).get(pref::loadLimiter) != 0;
}

bool LoadMomentIndicator::outriggersSet() const {
  const CraneController& c = *craneControllerScript;
  auto at = [](const Ref<Transform>& part, Vec3 stop) { return glm::length(part->localPosition() - stop) < kAtStop; };
  // All eight parts must be at their stops; a single one short of it puts the crane on the
  // lower-level wheel ratings chosen in capacityAt.
  return at(c.rackFL, c.uPRackFL) && at(c.rackFR, c.uPRackFR) && at(c.rackBL, c.uPRackBL) && at(c.rackBR, c.uPRackBR) &&
         at(c.supportFL, c.forSupportFL) && at(c.supportFR, c.forSupportFR) && at(c.supportBL, c.forSupportBL) &&
         at(c.supportBR, c.forSupportBR);
}

float LoadMomentIndicator::extension() const {
  const CraneController& c = *craneControllerScript;
  const float travel = glm::length(c.forArrow_3 - c.backArrow_3);
  // A boom with no travel counts as fully out, which also avoids dividing by zero. Otherwise 2 m
  // out of 8 m gives 0.25.
  if (travel <= 0.f) return 1.f;
  return std::clamp(glm::length(c.arrowFor[3]->localPosition() - c.backArrow_3) / travel, 0.f, 1.f);
}

float LoadMomentIndicator::measuredLoadKg() const {
  const float g = glm::length(world().system<PhysicsWorld>().gravity());
  // Force over gravity gives mass: 19620 N at 9.81 m/s² is 2000 kg. Without gravity the result is
  // 0 instead of a division by zero.
  return g > 0.f ? glm::length(craneLoadsScript->ropePull()) / g : 0.f;
}

float LoadMomentIndicator::capacityAt(Vec3 tip, float boomOut) const {
  if (!chart_) return 0.f;
  const CraneController& c = *craneControllerScript;
  const Vec2 out = level(tip - c.rotationCrane->position());
  CapacityChart::Setup setup = CapacityChart::Setup::Outriggers;
  if (!outriggersSet()) {
    const float fromAxis = angleBetween(out, level(craneLoadsScript->truckBody->transform().forward()));
    const float sector = chart_->endSectorDegrees();
    // Both ends of the truck count as "over end". With a sector of 30 degrees, for example, 0 to
    // 30 and 150 to 180 degrees from the forward axis are over the end, and 90 is over the side.
    setup = fromAxis <= sector || fromAxis >= 180.f - sector ? CapacityChart::Setup::WheelsOverEnd
                                                              : CapacityChart::Setup::WheelsOverSide;
  }
  return chart_->capacity(setup, glm::length(out), boomOut);
}

float LoadMomentIndicator::momentAt(Vec3 tip, float boomOut, float loadKg) const {
  const float rated = capacityAt(tip, boomOut);
  // 1500 kg where 2000 kg is rated gives 75.
  if (rated > 0.f) return 100.f * loadKg / rated;
  // Where the chart gives no rating, any load reads as 999, which is past kOverload and so counts
  // as an overload; an empty rope reads 0.
  return loadKg > 0.f ? kNotRated : 0.f;
}

bool LoadMomentIndicator::refuses(CraneMotion motion) {
  if (!chart_ || !limiterOn()) return false;
  const CraneController& c = *craneControllerScript;
  const CraneLoads& loads = *craneLoadsScript;
  const float dt = world().time().delta;
  const Vec3 tip = loads.boomTip->position();
  const float boomOut = extension();
  const float kg = measuredLoadKg();
  const float now = momentAt(tip, boomOut, kg);
  // Starting from the present moment means a case that breaks out early, such as a boom without
  // travel, predicts no change and is not stopped.
  float next = now;
  switch (motion) {
    case CraneMotion::HoistUp: {
      // Hauling in takes up all that is tied to the hook, the part still on the ground too.
      const RigidBody* hookBody = loads.hook->getComponent<RigidBody>();
      // With 500 kg on the rope and a carried mass of 2000 kg, the test uses 2000.
      next = momentAt(tip, boomOut, std::max(kg, hookBody ? hookBody->carriedMass() : 0.f));
      break;
    }
    case CraneMotion::LuffDown: {
      const Transform& pivot = *c.arrow0;
      const float angle = pivot.localEuler().x;
      // The clamp keeps the prediction inside the luffing limits. At 10 degrees with a step of 0.5
      // and a minimum of 9.8, the turn is -0.2.
      const float turn = std::clamp(angle - c.speedArrow0 * dt, c.minValueArrow0, c.maxValueArrow0) - angle;
      const Vec3 moved = pivot.position() + angleAxis(turn, pivot.right()) * (tip - pivot.position());
      next = momentAt(moved, boomOut, kg);
      break;
    }
    case CraneMotion::TelescopeOut: {
      const Vec3 travel = c.forArrow_3 - c.backArrow_3;
      const float length = glm::length(travel);
      if (length <= 0.f) break;
      const float done = glm::length(c.arrowFor[3]->localPosition() - c.backArrow_3);
      // Limits the step to the travel left: 7.95 m out of 8 m with a step of 0.1 m leaves 0.05 m.
      const float step = std::clamp(c.speedArrowFor * dt, 0.f, std::max(0.f, length - done));
      const Vec3 along = glm::normalize(c.arrow0->rotation() * travel);
      next = momentAt(tip + along * step, std::min(1.f, (done + step) / length), kg);
      break;
    }
    case CraneMotion::SlewRight:
    case CraneMotion::SlewLeft: {
      const float turn = c.speedRotationCrane * dt * (motion == CraneMotion::SlewRight ? 1.f : -1.f);
      const Vec3 axis = c.rotationCrane->position();
      // Turning about the vertical keeps the radius, so a slew affects the rating through the
      // over-end or over-side sector.
      next = momentAt(axis + angleAxis(turn, kUp) * (tip - axis), boomOut, kg);
      break;
    }
  }
  // Hauling in never eases the load; the other motions may go on while they bring it down.
  const bool stop = next >= kOverload && (motion == CraneMotion::HoistUp || next > now);
  if (stop)
    HintLine::show(world(), "crane",
                   "Load limiter: that would take the load past the chart's rating. Luff up, pull the boom in or set the load down");
  return stop;
}

void LoadMomentIndicator::onLateFrame() {
  const CraneController& c = *craneControllerScript;
  const Vec3 tip = craneLoadsScript->boomTip->position();
  const float kg = measuredLoadKg();
  // These fields are refreshed with crane power off too, although show() then leaves the texts as
  // they were.
  radius = glm::length(level(tip - c.rotationCrane->position()));
  load = kg / 1000.f;
  capacity = capacityAt(tip, extension()) / 1000.f;
  moment = chart_ ? momentAt(tip, extension(), kg) : 0.f;
  show();
}

void LoadMomentIndicator::show() {
  const bool powered = craneControllerScript->onOffCrane_Bool;
  if (GameObject* panel = readout.get(); panel && panel->activeSelf() != powered) panel->setActive(powered);
  const bool over = chart_ && moment >= kOverload;
  if (AudioSource* alarm = overloadAlarm.get()) {
    // Testing isPlaying() on both sides starts and stops the alarm on a change, instead of
    // restarting it every frame.
    if (over && powered && !alarm->isPlaying())
      alarm->play();
    else if ((!over || !powered) && alarm->isPlaying())
      alarm->stop();
  }
  if (!powered) return;
  textRadius->text = format("R %.1f m", radius);
  textLoad->text = format("Load %.2f t", load);
  textCapacity->text = chart_ ? format("Chart %.2f t", capacity) : std::string("No chart");
  textMoment->text = chart_ ? format("%.0f %%", std::min(moment, kNotRated)) : std::string("--");
  // The order of the tests matters: red must come before amber, because 100 also passes the amber
  // limit. Amber also stands for a missing chart.
  momentLamp->color = !chart_ ? kAmber : moment >= kOverload ? kRed : moment >= kAmberFrom ? kAmber : kGreen;
}

void LoadMomentIndicator::describe(TypeBuilder<LoadMomentIndicator>& t) {
  t.about(
      "The crane's load moment indicator: radius, load on the hook, the chart's rating there and the moment in per cent; with the load limiter on it stops the motions that would overload the crane.");
  using C = LoadMomentIndicator;
  t.field("craneControllerScript", &C::craneControllerScript).about("the crane whose boom, outriggers and power it reads")
      .field("craneLoadsScript", &C::craneLoadsScript).about("the crane truck's loads: the rope's pull and the boom tip")
      .field("chartFile", &C::chartFile).about("the rated-capacity chart, an asset path")
      .field("loadLimiter", &C::loadLimiter).about("this level works with the load limiter on, whatever the setting")
      .field("readout", &C::readout).about("the read-outs' panel, shown while crane power is on")
      .field("textRadius", &C::textRadius).about("shows the working radius")
      .field("textLoad", &C::textLoad).about("shows the load on the hook")
      .field("textCapacity", &C::textCapacity).about("shows the chart's rating at this radius and extension")
      .field("textMoment", &C::textMoment).about("shows the load moment in per cent")
      .field("momentLamp", &C::momentLamp).about("green below 90 %, amber from 90 %, red from 100 %")
      .field("overloadAlarm", &C::overloadAlarm).about("optional: the alarm that sounds from 100 %")
      .field("radius", &C::radius).about("working radius, level from the slew axis to the boom tip", "m").runtime()
      .field("load", &C::load).about("load on the hook, hook block included", "t").runtime()
      .field("capacity", &C::capacity).about("the chart's rating here", "t").runtime()
      .field("moment", &C::moment).about("the load as a share of the rating", "%").runtime();
}

}  // namespace ly
