#pragma once
// An on-screen button with separate press and release events: `onPress` fires when the first
// pointer goes down on it, `onRelease` when the last pointer holding it comes up, wherever that
// pointer has moved. While held, the object's image takes `pressedColor`.
#include <set>

#include "host/core/Color.h"
#include "host/core/Describe.h"
#include "host/ui/UiEvent.h"

namespace ly {

class Button : public Component {
 public:
  UiEvent<> onPress;
  UiEvent<> onRelease;
  bool interactable = true;
  Color pressedColor{200, 200, 200, 255};

  static void describe(TypeBuilder<Button>& t);

  void onPointerDown(const PointerEvent& e) override;
  void onPointerUp(const PointerEvent& e) override;
  void onActiveChanged(bool active) override;

  bool held() const { return !holders_.empty(); }

 private:
  void showHeld(bool held);
  Color tint(Color c) const;
  std::set<int> holders_;
  Color normalColor_;
};

}  // namespace ly
