#pragma once
// The time-mode clock of the forklift yard: in time mode it runs down while a cargo is carried,
// gains each delivery's bonus, and ends the game through the game manager at zero. Outside time
// mode its object hides itself at creation, label and all.
#include "host/core/Component.h"
#include "host/core/Describe.h"
#include "host/ui/Text.h"

namespace ly {

class GameManager;

class TimerScript : public Component {
 public:
  static Ref<TimerScript> Instance;

  float TimerValue = 60.f;  // s left
  Ref<Text> txtTimer;       // shows TimerValue with two decimals
  bool TimedMode = false;   // the clock runs while set
  Ref<GameManager> _gamemanager;

  static void describe(TypeBuilder<TimerScript>& t);
  // The menu chose time mode ("GameMode" is "TimeMode").
  static bool timeMode(World& world);
  // The clock the deliveries feed: the scene's clock when the menu chose time mode, none otherwise
  // or in a level that has no such clock (one that runs its own countdown instead).
  static TimerScript* inPlay(World& world);
  // Two decimals and thousands grouped, as the clock shows seconds: 1234.5 is "1,234.50".
  static std::string format(float seconds);

  void onCreate() override;
  void onFrame() override;
  // One tick: the frame's time off the clock, game over at zero.
  void Timer();
};

}  // namespace ly
