#pragma once
// The short line at the foot of the screen that says why an action was refused ("Switch crane
// power on (P)") or what to do next. Any component can show a line; the scene's hint line shows
// it for a few seconds and the log keeps it, so a scene without one still says why.
#include <string>

#include "host/core/Component.h"
#include "host/core/Describe.h"
#include "host/ui/Text.h"

namespace ly {

class HintLine : public Component {
 public:
  static void describe(TypeBuilder<HintLine>& t);

  Ref<Text> text;            // where the line shows
  Ref<GameObject> panel;     // shown while a line shows (the text's backing), hidden otherwise
  float holdSeconds = 3.f;   // how long a line stays, in real seconds (it shows while paused too)

  // The hint line that started last.
  static Ref<HintLine> Instance;

  // Shows the line and logs it under `tag`. The same line again while it still shows only
  // keeps it up, so a refused key held down does not flood the log.
  static void show(World& world, const std::string& tag, const std::string& line);

  void onFirstFrame() override;
  void onFrame() override;
  const std::string& line() const { return line_; }

 private:
  void showPanel(bool shown);
  std::string line_;
  float left_ = 0.f;  // seconds the line still shows
};

}  // namespace ly
