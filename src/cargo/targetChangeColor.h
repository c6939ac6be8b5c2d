#pragma once
// The finish marker's colour: green while a "Cargo" object is in its trigger volume, blue again
// when it leaves or a delivery is made.
#include "host/core/Color.h"
#include "host/core/Component.h"
#include "host/core/Describe.h"
#include "host/render/MeshRenderer.h"

namespace ly {

class targetChangeColor : public Component {
 public:
  static Ref<targetChangeColor> Instance;

  List<Ref<MeshRenderer>> _rend;  // the marker's visible parts
  Color baseColor{0, 0, 255, 255};
  Color finishColor{0, 255, 0, 255};

  static void describe(TypeBuilder<targetChangeColor>& t);

  void onCreate() override;
  void onTriggerEnter(Collider& other) override;
  void onTriggerLeave(Collider& other) override;

  // Every part back to the base colour.
  void ChangeColor();

 private:
  void paint(Color c);
};

}  // namespace ly
