#pragma once
// The crane's load moment indicator: the working radius, the load on the hook (as the rope pulls
// on the boom tip), the rated capacity there from the crane's chart (with the outriggers set or on
// the wheels, over the side or over the end) and the load as a share of it, green below 90 %,
// amber from 90 %, red from 100 % with the overload alarm sounding.
// With the load limiter on (the level asks for it, or the player's setting), a motion that would
// take the moment past 100 % is stopped — hoisting up, luffing down, telescoping out, slewing onto
// a side rated lower — while the motions that bring it down still work.
#include <optional>
#include <string>

#include "crane/CapacityChart.h"
#include "host/core/Color.h"
#include "host/core/Component.h"
#include "host/core/Describe.h"
#include "host/core/GameObject.h"

namespace ly {

class AudioSource;
class CraneController;
class CraneLoads;
class Image;
class Text;

enum class CraneMotion { HoistUp, LuffDown, TelescopeOut, SlewRight, SlewLeft };

class LoadMomentIndicator : public Component {
 public:
  Ref<CraneController> craneControllerScript;
  Ref<CraneLoads> craneLoadsScript;
  std::string chartFile = "crane/rated_capacity.json";
  bool loadLimiter = false;  // this level works with the limiter on, whatever the setting
  Ref<GameObject> readout;   // the read-outs, shown while crane power is on
  Ref<Text> textRadius;
  Ref<Text> textLoad;
  Ref<Text> textCapacity;
  Ref<Text> textMoment;
  Ref<Image> momentLamp;         // coloured by the moment
  Ref<AudioSource> overloadAlarm;  // optional: sounds while the moment is 100 % or more

  // What the indicator reads now.
  float radius = 0.f;    // m, from the slew axis to the boom tip, level
  float load = 0.f;      // t on the hook, hook block included
  float capacity = 0.f;  // t, the chart's rating here
  float moment = 0.f;    // % of the rating

  static inline const Color kGreen{70, 200, 90, 255};
  static inline const Color kAmber{245, 170, 30, 255};
  static inline const Color kRed{230, 50, 40, 255};
  static constexpr float kAmberFrom = 90.f;
  static constexpr float kOverload = 100.f;

  static void describe(TypeBuilder<LoadMomentIndicator>& t);

  void onFirstFrame() override;
  void onLateFrame() override;

  bool limiterOn() const;
  // Whether the limiter stops one frame of this motion now; a stopped motion says why.
  bool refuses(CraneMotion motion);

 private:
  bool outriggersSet() const;
  float extension() const;
  float measuredLoadKg() const;
  // The moment, %, with the boom tip at `tip` and the boom run out by `extension`.
  float momentAt(Vec3 tip, float extension, float loadKg) const;
  float capacityAt(Vec3 tip, float extension) const;
  void show();
  std::optional<CapacityChart> chart_;
};

}  // namespace ly
