#pragma once
// How an on-screen switch shows its state: its label reads `onText` or `offText` and its
// background takes `onColor` or `offColor`, so the player sees at a glance whether the engine or
// the lights are on. It may sit on any object, since it names the label and the background it
// changes; whoever knows the state calls show() every frame.
#include <string>

#include "host/core/Color.h"
#include "host/core/Component.h"
#include "host/core/Describe.h"

namespace ly {

class Image;
class Text;

class ToggleLook : public Component {
 public:
  static void describe(TypeBuilder<ToggleLook>& t);

  Ref<Text> label;
  Ref<Image> background;
  std::string onText;
  std::string offText;
  Color onColor{40, 130, 70, 235};
  Color offColor{34, 40, 50, 220};

  void show(bool on);
  bool on() const { return on_; }

 private:
  bool on_ = false;
};

}  // namespace ly
