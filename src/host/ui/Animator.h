#pragma once
// A panel animation driven by named boolean parameters. Each state names the parameter that
// selects it (`when`; the first state whose parameter is true wins, a state with an empty `when`
// is the default) and the pose of one or more panels in it: anchored position and opacity. On a
// change of state the panels slide and fade to the new poses over `duration` seconds of real
// time (menus move while the game is paused); `onEnter` fires when a state has been reached.
//   {"type": "Animator", "parameters": ["Play", "Settings"], "duration": 0.35, "states": [
//     {"name": "Main", "poses": [{"panel": {"ref": "Menu/Main"}, "position": [0, 0]}]},
//     {"name": "Play", "when": "Play", "poses": [{"panel": {"ref": "Menu/Main"}, "position": [-1400, 0], "alpha": 0}]}]}
#include <map>
#include <string>

#include "host/core/Describe.h"
#include "host/ui/UiEvent.h"

namespace ly {

class RectTransform;

struct PanelPose {
  Ref<RectTransform> panel;
  Vec2 position{0.f};
  float alpha = 1.f;
};

struct AnimatorState {
  std::string name;
  std::string when;
  List<PanelPose> poses;
  UiEvent<> onEnter;
};

class Animator : public Component {
 public:
  List<std::string> parameters;
  List<AnimatorState> states;
  float duration = 0.3f;

  static void describe(TypeBuilder<Animator>& t);
  void onFirstFrame() override;
  void onFrame() override;

  // An unknown parameter name is logged and ignored.
  void setBool(const std::string& parameter, bool value);
  bool getBool(const std::string& parameter) const;
  // The state the panels are in or moving to; empty when there are no states.
  std::string currentState() const;
  bool inTransition() const { return progress_ < 1.f; }

 private:
  struct Start {
    Vec2 position;
    float alpha;
  };
  int chooseState() const;
  void enter(int state, bool immediately);
  void applyPoses(float t);
  std::map<std::string, bool> values_;
  std::vector<Start> starts_;
  int current_ = -1;
  float progress_ = 1.f;
  bool entered_ = true;
};

}  // namespace ly
