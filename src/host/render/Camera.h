#pragma once
// A view into the scene from its object's node, looking along +Z. Only enabled cameras on active
// objects render; with several, they draw in depth order and the highest depth ends on top, so
// switching which camera is enabled switches the view.
#include "host/core/Component.h"
#include "host/core/Describe.h"

namespace ly {

class Camera : public Component {
 public:
  static void describe(TypeBuilder<Camera>& t);

  float fieldOfView = 60.f;  // degrees, vertical
  float nearClip = 0.3f;     // metres
  float farClip = 1000.f;    // metres
  float depth = 0.f;
  // Off: the camera draws over what lower cameras drew, keeping their sky.
  bool clearSky = true;

  // The camera whose view ends on top this frame (the enabled one of highest depth), or nullptr.
  // The listener follows it.
  static Camera* rendering(World& world);

  // Projection for a viewport of that aspect (width / height), in the game's left-handed world.
  Mat4 projection(float aspect) const;
  Mat4 view() const;
};

}  // namespace ly
