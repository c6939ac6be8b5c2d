#pragma once
// A car on any number of physics wheels: one axle pair steers from the on-screen steering wheel
// on the car's object, the engine torque is shared among the driven wheels, the brake input
// brakes while rolling forward and reverses otherwise, the top speed is capped in a chosen unit,
// the velocity turns with the body (steer helper), speed presses the car down (downforce),
// slipping driven wheels trim the torque (traction control) and a five-gear rev read-out follows
// the speed. Every motion comes through Move; the wheel models are placed there too. A car that
// nobody drives stands on its parking brake: from its creation, after a physics step with no Move,
// and while it is disabled; the next Move lets it off.
#include "host/core/Component.h"
#include "host/core/Describe.h"
#include "host/physics/PhysicsWheel.h"
#include "host/physics/RigidBody.h"
#include "vehicles/ParkingBrake.h"

namespace ly {

class SteeringWheel;

enum class CarDriveType { FrontWheelDrive = 0, RearWheelDrive = 1, FourWheelDrive = 2 };
enum class SpeedType { MPH = 0, KPH = 1 };

class NewCarController : public Component {
 public:
  // Wheels whose models are placed and that take part in four-wheel drive, braking and reversing.
  int colWheels = 4;
  bool FrontSteerWheels = true;  // true: wheels 0 and 1 steer; false: wheels 2 and 3
  CarDriveType m_CarDriveType = CarDriveType::FourWheelDrive;
  // 0 and 1 the front pair, 2 and 3 the rear pair; at least four and at least colWheels.
  List<Ref<PhysicsWheel>> m_WheelColliders = List<Ref<PhysicsWheel>>(4);
  List<Ref<GameObject>> m_WheelMeshes = List<Ref<GameObject>>(4);  // models, paired by index
  Vec3 m_CentreOfMassOffset{0.f};     // body's centre of mass, its local axes
  float m_MaximumSteerAngle = 25.f;   // degrees at full lock of the on-screen wheel
  float m_SteerHelper = 0.f;          // 0 to 1: share of the body's yaw change given to the velocity
  float m_TractionControl = 0.f;      // 0 to 1: torque trimming; also lowers the starting torque
  float m_FullTorqueOverAllWheels = 0.f;  // N·m
  float m_ReverseTorque = 0.f;        // N·m per wheel at full brake input when reversing
  float m_Downforce = 100.f;          // N per m/s of speed
  SpeedType m_SpeedType = SpeedType::MPH;
  float m_Topspeed = 200.f;           // in m_SpeedType
  static int NoOfGears;               // gears of the rev read-out
  float m_RevRangeBoundary = 1.f;     // rev level where the gears' ranges meet
  float m_SlipLimit = 0.f;            // forward slip at which traction control cuts torque
  float m_BrakeTorque = 0.f;          // N·m per wheel at full brake input rolling forward

  // The car the on-screen pedals drive: the last one created.
  static Ref<NewCarController> Instance;

  // The only way to drive the car: steering is taken from the on-screen wheel, not the argument;
  // accel 0 to 1; footbrake -1 to 0 brakes or reverses; handbrake 0 to 1 on wheels 2 and 3.
  void Move(float steering, float accel, float footbrake, float handbrake);

  bool Skidding() const { return false; }
  float BrakeInput() const { return brakeInput_; }
  float CurrentSteerAngle() const { return m_SteerAngle; }
  // Miles per hour, whatever the speed cap's unit.
  float CurrentSpeed() const;
  float MaxSpeed() const { return m_Topspeed; }
  float Revs() const { return revs_; }
  float AccelInput() const { return accelInput_; }
  int gear() const { return m_GearNum; }
  float currentTorque() const { return m_CurrentTorque; }

  void onCreate() override;
  void onActiveChanged(bool active) override;
  void onPhysicsStep() override;
  // Wheel arrays shorter than colWheels or than the four wheels it steers and brakes, and a car
  // object with no SteeringWheel: each move would stop there.
  void contentWarnings(std::vector<std::string>& out) const override;

  static void describe(TypeBuilder<NewCarController>& t);

 private:
  void moveSteps(float accel, float footbrake, float handbrake);
  void placeWheelModels();
  void park(bool on);
  SteeringWheel& steeringWheel() const;
  RigidBody& frontBody() const;
  void SteerHelper();
  void ApplyDrive(float accel, float footbrake);
  void CapSpeed();
  void CalculateRevs();
  void GearChanging();
  void AddDownForce();
  void TractionControl();
  void AdjustTorque(float forwardSlip);

  float m_MaxHandbrakeTorque = 0.f;  // the largest float from creation: any hand brake locks
  float m_SteerAngle = 0.f;
  int m_GearNum = 0;
  float m_GearFactor = 0.f;
  float m_OldRotation = 0.f;  // body yaw at the last steer-helper step, degrees
  float m_CurrentTorque = 0.f;
  Ref<RigidBody> m_Rigidbody;
  float brakeInput_ = 0.f;
  float accelInput_ = 0.f;
  float revs_ = 0.f;
  bool moveFailed_ = false;  // a failed Move has been logged; cleared by one that completes
  ParkingBrake parkingBrake_;
  bool driven_ = false;  // a Move came since the last physics step
};

}  // namespace ly
