/*
 * Turns each Move into one full step of the car, from steering and drive torque to speed cap, rev
 * read-out and downforce. Some results carry over: traction control ends a step by trimming
 * m_CurrentTorque, which the next step's drive uses, and the gear chosen in one step shapes the
 * revs of the next. The driven_ flag joins Move to the physics step, which parks the car when no
 * Move has set it. A missing part ends a Move through MissingReference, caught in one place.
 */
#include "vehicles/NewCarController.h"

#include <algorithm>
#include <glm/geometric.hpp>
#include <limits>

#include "host/core/Registry.h"
#include "host/core/World.h"
#include "host/ui/NamedValues.h"
#include "vehicles/SteeringWheel.h"

namespace ly {

// The value is written and read through a name table, so an enumerator added to CarDriveType needs
// a row in kDriveTypes as well.
template <>
struct FieldTraits<CarDriveType> {
  static constexpr const char* name = "a drive type: \"FrontWheelDrive\", \"RearWheelDrive\" or \"FourWheelDrive\"";
  static Json write(const CarDriveType& v);
  static void read(CarDriveType& v, const Json& j, LoadContext& ctx);
  static void copy(CarDriveType& to, const CarDriveType& from, const CloneMap&) { to = from; }
};

template <>
struct FieldTraits<SpeedType> {
  static constexpr const char* name = "a speed unit: \"MPH\" or \"KPH\"";
  static Json write(const SpeedType& v);
  static void read(SpeedType& v, const Json& j, LoadContext& ctx);
  static void copy(SpeedType& to, const SpeedType& from, const CloneMap&) { to = from; }
};

namespace {
// Factors from metres per second: 10 m/s is about 22.4 mph or 36 km/h.
constexpr float kMphPerMetrePerSecond = 2.2369363f;
constexpr float kKphPerMetrePerSecond = 3.6f;
// Brake input at or below this speed (mph), or while not rolling forward, reverses instead.
constexpr float kReverseBelowMph = 5.f;
// Velocity within this angle (degrees) of the body's forward counts as rolling forward.
constexpr float kForwardCone = 50.f;
// Yaw changes this large (degrees) in one step are a wrap from 359 to 0, not a turn.
constexpr float kSteerHelperJump = 10.f;
// Torque in N·m changed per sampled wheel in a Move, before scaling by m_TractionControl.
constexpr float kTorqueTrimStep = 10.f;
// Per second: with a step of 0.02 s the gear factor closes a tenth of the gap to its target.
constexpr float kGearFactorRate = 5.f;

constexpr std::pair<CarDriveType, const char*> kDriveTypes[] = {{CarDriveType::FrontWheelDrive, "FrontWheelDrive"},
                                                                {CarDriveType::RearWheelDrive, "RearWheelDrive"},
                                                                {CarDriveType::FourWheelDrive, "FourWheelDrive"}};
constexpr std::pair<SpeedType, const char*> kSpeedTypes[] = {{SpeedType::MPH, "MPH"}, {SpeedType::KPH, "KPH"}};

// Rises quickly at first and flattens towards 1: 0 gives 0, 0.5 gives 0.75 and 1 gives 1.
float curveFactor(float x) { return 1.f - (1.f - x) * (1.f - x); }
}  // namespace

Json FieldTraits<CarDriveType>::write(const CarDriveType& v) { return writeNamedValue(kDriveTypes, v); }
void FieldTraits<CarDriveType>::read(CarDriveType& v, const Json& j, LoadContext& ctx) {
  // The name constant is handed over as the text of what was expected, which is why it lists the
  // accepted values.
  if (!readNamedValue(kDriveTypes, v, j)) ctx.fail(name, j);
}
Json FieldTraits<SpeedType>::write(const SpeedType& v) { return writeNamedValue(kSpeedTypes, v); }
void FieldTraits<SpeedType>::read(SpeedType& v, const Json& j, LoadContext& ctx) {
  if (!readNamedValue(kSpeedTypes, v, j)) ctx.fail(name, j);
}

// Shared by all cars. CalculateRevs and GearChanging divide by it, so it must stay at 1 or more.
int NewCarController::NoOfGears = 5;
Ref<NewCarController> NewCarController::Instance;

void NewCarController::onCreate() {
  Instance = refAs<NewCarController>();
  // The centre of mass goes to the body that wheel 0 is attached to, while speed and velocity use
  // the body found on the car's own object. This call is outside Move's catch, so a wheel 0
  // without a body throws out of onCreate.
  frontBody().setCenterOfMass(m_CentreOfMassOffset);
  m_MaxHandbrakeTorque = std::numeric_limits<float>::max();
  RigidBody* body = getComponent<RigidBody>();
  m_Rigidbody = body ? body->refAs<RigidBody>() : Ref<RigidBody>{};
  // With 1000 N·m and a control strength of 0.8 the car starts at 200 N·m. In four-wheel drive
  // without slip each Move adds four trims of 8, so full torque is back after 25 moves. A strength
  // of 0 starts at full torque and never trims.
  m_CurrentTorque = m_FullTorqueOverAllWheels - m_TractionControl * m_FullTorqueOverAllWheels;
  park(true);
}

void NewCarController::onActiveChanged(bool active) {
  if (!active) park(true);
}

void NewCarController::onPhysicsStep() {
  // Testing before clearing makes this work whichever runs first in a step: a Move made after this
  // hook leaves the flag set for the next one.
  if (!driven_) park(true);
  driven_ = false;
}

void NewCarController::park(bool on) {
  // The brake takes two wheel lists. The whole car goes in as the first, so the second is empty.
  static const List<Ref<PhysicsWheel>> kNone;
  parkingBrake_.set(on, m_WheelColliders, kNone);
}

float NewCarController::CurrentSpeed() const { return glm::length(m_Rigidbody->velocity()) * kMphPerMetrePerSecond; }

SteeringWheel& NewCarController::steeringWheel() const {
  // Looked up on each call rather than kept, so a SteeringWheel added after creation is found by
  // the next Move.
  SteeringWheel* wheel = getComponent<SteeringWheel>();
  if (!wheel) throw MissingReference(gameObject().name() + " has no SteeringWheel");
  return *wheel;
}

RigidBody& NewCarController::frontBody() const {
  RigidBody* body = m_WheelColliders[0]->attachedRigidBody();
  if (!body) throw MissingReference("wheel 0 of " + gameObject().name() + " is on no rigid body");
  return *body;
}

// Logs once per run of failures, since a Move that completes rearms the message. Steps finished
// before the throw keep their effect, and exceptions of other types pass through to the caller.
void NewCarController::Move(float steering, float accel, float footbrake, float handbrake) {
  // A car missing a piece stops each call where the piece is needed; said once, not every step.
  try {
    moveSteps(accel, footbrake, handbrake);
    moveFailed_ = false;
  } catch (const MissingReference& e) {
    if (!moveFailed_) world().logHookError(*this, "Move", e.what());
    moveFailed_ = true;
  }
}

void NewCarController::moveSteps(float accel, float footbrake, float handbrake) {
  driven_ = true;
  // The parking brake comes off before the drive and brake steps, so the torques they write are
  // not undone by its release.
  park(false);
  placeWheelModels();
  // The pedals take opposite halves of their input, so a caller may pass one axis to both: 0.6
  // gives throttle 0.6 and no brake, -0.6 gives no throttle and brake 0.6.
  accel = accelInput_ = clamp(accel, 0.f, 1.f);
  footbrake = brakeInput_ = -clamp(footbrake, -1.f, 0.f);
  handbrake = clamp(handbrake, 0.f, 1.f);

  // A wheel value of 0.5 with a maximum of 25 degrees steers by 12.5 degrees.
  m_SteerAngle = steeringWheel().GetClampedValue() * m_MaximumSteerAngle;
  const size_t steered = FrontSteerWheels ? 0 : 2;
  m_WheelColliders[steered]->steerAngle = m_SteerAngle;
  m_WheelColliders[steered + 1]->steerAngle = m_SteerAngle;

  SteerHelper();
  ApplyDrive(accel, footbrake);
  CapSpeed();
  if (handbrake > 0.f) {
    // Comes after ApplyDrive, which can write the brake torque of these same wheels, so the hand
    // brake has the last word. The clamp to 1 above keeps this product from overflowing.
    const float torque = handbrake * m_MaxHandbrakeTorque;
    m_WheelColliders[2]->brakeTorque = torque;
    m_WheelColliders[3]->brakeTorque = torque;
  }
  // Revs are worked out before the gear may change, so a shift shows in the read-out from the next
  // Move on.
  CalculateRevs();
  GearChanging();
  AddDownForce();
  TractionControl();
}

void NewCarController::placeWheelModels() {
  for (int i = 0; i < colWheels; ++i) {
    Vec3 position;
    Quat rotation;
    m_WheelColliders[i]->getWorldPose(position, rotation);
    Transform& model = m_WheelMeshes[i]->transform();
    model.setPosition(position);
    model.setRotation(rotation);
  }
}

void NewCarController::SteerHelper() {
  for (size_t i = 0; i < 4; ++i) {
    WheelHit hit;
    m_WheelColliders[i]->getGroundHit(hit);
    if (hit.normal == Vec3(0.f)) return;  // a wheel in the air: the velocity keeps its way
  }
  const float yaw = transform().euler().y;
  // With a helper share of 0.5, a yaw going from 30 to 32 turns the velocity by 1 degree and keeps
  // its length. A yaw going from 359 to 1 differs by 358 and is skipped.
  if (std::fabs(m_OldRotation - yaw) < kSteerHelperJump) {
    const float turn = (yaw - m_OldRotation) * m_SteerHelper;
    m_Rigidbody->setVelocity(angleAxis(turn, kUp) * m_Rigidbody->velocity());
  }
  // Stored even when the turn was skipped, so a wrap costs one step and the next comparison starts
  // from the new yaw.
  m_OldRotation = yaw;
}

// Motor torque is set from the throttle first, then the brake input is laid over it. The order
// matters because reversing replaces the motor torque just written.
void NewCarController::ApplyDrive(float accel, float footbrake) {
  switch (m_CarDriveType) {
    case CarDriveType::FourWheelDrive: {
      // A quarter per wheel however many wheels there are: six wheels share one and a half times it.
      const float thrust = accel * (m_CurrentTorque / 4.f);
      for (int i = 0; i < colWheels; ++i) m_WheelColliders[i]->motorTorque = thrust;
      break;
    }
    case CarDriveType::FrontWheelDrive:
    case CarDriveType::RearWheelDrive: {
      const float thrust = accel * (m_CurrentTorque / 2.f);
      const size_t first = m_CarDriveType == CarDriveType::FrontWheelDrive ? 0 : 2;
      m_WheelColliders[first]->motorTorque = thrust;
      m_WheelColliders[first + 1]->motorTorque = thrust;
      break;
    }
  }
  // Speed is tested first, so no angle is taken of a zero velocity at a standstill. A car sliding
  // sideways fails the cone test even when fast.
  const bool rollingForward = CurrentSpeed() > kReverseBelowMph &&
                              angleBetween(transform().forward(), m_Rigidbody->velocity()) < kForwardCone;
  for (int i = 0; i < colWheels; ++i) {
    PhysicsWheel& wheel = *m_WheelColliders[i];
    if (rollingForward) {
      // At 20 mph forward, a brake input of 0.5 and a brake torque of 2000 put 1000 on each wheel.
      // At 3 mph the same input clears the brake and drives backwards at half of m_ReverseTorque.
      wheel.brakeTorque = m_BrakeTorque * footbrake;
    } else if (footbrake > 0.f) {
      wheel.brakeTorque = 0.f;
      wheel.motorTorque = -m_ReverseTorque * footbrake;
    }
  }
}

void NewCarController::CapSpeed() {
  const Vec3 velocity = m_Rigidbody->velocity();
  const float speed = glm::length(velocity);
  const float perMetrePerSecond = m_SpeedType == SpeedType::KPH ? kKphPerMetrePerSecond : kMphPerMetrePerSecond;
  // With a cap of 100 km/h, 30 m/s counts as 108 and is cut to about 27.8 m/s in the same
  // direction. For a cap of zero or more, the test also keeps a zero speed away from the division.
  if (speed * perMetrePerSecond > m_Topspeed) m_Rigidbody->setVelocity(velocity / speed * (m_Topspeed / perMetrePerSecond));
}

void NewCarController::CalculateRevs() {
  const float f = 1.f / static_cast<float>(NoOfGears);
  const float ratio = std::fabs(CurrentSpeed() / MaxSpeed());
  // Each gear covers an equal share of the speed ratio. With five gears, gear 2 spans 0.4 to 0.6,
  // so a ratio of 0.5 gives a target of 0.5.
  const float target = inverseLerp(f * static_cast<float>(m_GearNum), f * static_cast<float>(m_GearNum + 1), ratio);
  m_GearFactor = lerp(m_GearFactor, target, world().time().delta * kGearFactorRate);

  const float g = static_cast<float>(m_GearNum) / static_cast<float>(NoOfGears);
  // A higher gear starts from a higher rev level. For gear 2 of five and a boundary of 0.5, low is
  // 0.32 and high is 0.7, so a gear factor of 0.5 reads 0.51.
  const float low = curveFactor(g) * m_RevRangeBoundary;
  const float high = (1.f - g) * m_RevRangeBoundary + g;
  revs_ = (1.f - m_GearFactor) * low + m_GearFactor * high;
}

void NewCarController::GearChanging() {
  const float ratio = std::fabs(CurrentSpeed() / MaxSpeed());
  const float up = static_cast<float>(m_GearNum + 1) / static_cast<float>(NoOfGears);
  const float down = static_cast<float>(m_GearNum) / static_cast<float>(NoOfGears);
  // At most one gear changes per call, since the ratio cannot be under down and over up at once.
  // Gear 2 of five drops below 0.4 and rises above 0.6; a ratio exactly on a limit changes
  // nothing.
  if (m_GearNum > 0 && ratio < down) --m_GearNum;
  if (ratio > up && m_GearNum < NoOfGears - 1) ++m_GearNum;
}

void NewCarController::AddDownForce() {
  RigidBody& body = frontBody();
  // Pushes along the car's own down axis, not the world's, so a tilted car is pressed towards its
  // wheels. At 20 m/s a factor of 100 gives 2000 N.
  body.addForce(-transform().up() * m_Downforce * glm::length(body.velocity()));
}

void NewCarController::TractionControl() {
  // Four-wheel drive samples wheels 0 to 3, whatever colWheels is.
  const size_t first = m_CarDriveType == CarDriveType::RearWheelDrive ? 2 : 0;
  const size_t last = m_CarDriveType == CarDriveType::FourWheelDrive ? 3 : first + 1;
  for (size_t i = first; i <= last; ++i) {
    WheelHit hit;
    m_WheelColliders[i]->getGroundHit(hit);
    // Every sampled wheel trims the shared torque on its own, so a Move makes two trims with two
    // driven wheels and four in four-wheel drive.
    AdjustTorque(hit.forwardSlip);
  }
}

void NewCarController::AdjustTorque(float forwardSlip) {
  // The torque can pass below zero by one trim at most: at full strength 3 falls to -7, and the
  // next call takes the other branch and adds 10 whatever the slip.
  if (forwardSlip >= m_SlipLimit && m_CurrentTorque >= 0.f) {
    m_CurrentTorque -= kTorqueTrimStep * m_TractionControl;
  } else {
    m_CurrentTorque += kTorqueTrimStep * m_TractionControl;
    if (m_CurrentTorque > m_FullTorqueOverAllWheels) m_CurrentTorque = m_FullTorqueOverAllWheels;
  }
}

void NewCarController::contentWarnings(std::vector<std::string>& out) const {
  // A negative count is taken as 0, because converting it straight to size_t would give a huge
  // number. It also matches the wheel loops, which then run no turns.
  const size_t wheels = colWheels < 0 ? 0 : static_cast<size_t>(colWheels);
  auto tooShort = [&](const char* field, size_t size, size_t needed) {
    if (size < needed)
      out.push_back("NewCarController: " + std::string(field) + " has " + std::to_string(size) + " entries for colWheels " +
                    std::to_string(colWheels) + " (it needs " + std::to_string(needed) +
                    "); every move of the car stops at the first one missing");
  };
  // Wheels 0 to 3 steer, brake and are sampled whatever colWheels is.
  tooShort("m_WheelColliders", m_WheelColliders.size(), std::max<size_t>(4, wheels));
  // Models are needed only up to colWheels: a count of 2 asks for four colliders but two models, a
  // count of 6 for six of each.
  tooShort("m_WheelMeshes", m_WheelMeshes.size(), wheels);
  if (!getComponent<SteeringWheel>())
    out.push_back("NewCarController: its object has no SteeringWheel, so the car cannot steer and every move stops there");
}

void NewCarController::describe(TypeBuilder<NewCarController>& t) {
  using C = NewCarController;
  t.about("A car on any number of physics wheels, driven through Move and steered by the SteeringWheel on its object.");
  t.field("colWheels", &C::colWheels).about("wheels placed, driven in four-wheel drive, braked and reversed").range(0, 64)
      .field("FrontSteerWheels", &C::FrontSteerWheels).about("true: wheels 0 and 1 steer; false: wheels 2 and 3")
      .field("m_CarDriveType", &C::m_CarDriveType).about("which wheels are driven")
      .field("m_WheelColliders", &C::m_WheelColliders).about("the physics wheels: 0 and 1 front, 2 and 3 rear")
      .field("m_WheelMeshes", &C::m_WheelMeshes).about("the wheel models, paired by index")
      .field("m_CentreOfMassOffset", &C::m_CentreOfMassOffset).about("centre of mass of the body, its local axes", "m")
      .field("m_MaximumSteerAngle", &C::m_MaximumSteerAngle)
          .about("steer angle at full lock of the wheel; negative for steered wheels behind the centre (a forklift), so the car turns the way the wheel does", "deg")
          .range(-90, 90)
      .field("m_SteerHelper", &C::m_SteerHelper).about("share of the body's yaw change given to the velocity").range(0, 1)
      .field("m_TractionControl", &C::m_TractionControl).about("strength of the torque trimming on slip").range(0, 1)
      .field("m_FullTorqueOverAllWheels", &C::m_FullTorqueOverAllWheels).about("engine torque", "N m").range(0, 1e6)
      .field("m_ReverseTorque", &C::m_ReverseTorque).about("motor torque per wheel reversing at full brake input", "N m").range(0, 1e6)
      .field("m_Downforce", &C::m_Downforce).about("downforce per unit of speed", "N s/m").range(0, 1e6)
      .field("m_SpeedType", &C::m_SpeedType).about("unit of the top speed")
      .field("m_Topspeed", &C::m_Topspeed).about("top speed, in m_SpeedType").range(0, 1000)
      .field("m_RevRangeBoundary", &C::m_RevRangeBoundary).about("rev level where the gears' ranges meet").range(0, 1)
      .field("m_SlipLimit", &C::m_SlipLimit).about("forward slip at which traction control cuts torque")
      .field("m_BrakeTorque", &C::m_BrakeTorque).about("brake torque per wheel at full brake input", "N m").range(0, 1e9)
      .field("m_SteerAngle", &C::m_SteerAngle).about("steer angle of the last move", "deg").runtime()
      .field("m_GearNum", &C::m_GearNum).about("gear of the rev read-out, from 0").runtime()
      .field("m_CurrentTorque", &C::m_CurrentTorque).about("engine torque after traction control", "N m").runtime();
}

}  // namespace ly
