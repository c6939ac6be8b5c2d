/*
 * Makes the four component types known to the shared Registry by name, each added in turn by one
 * call to registerRenderComponents.
 */
#include "host/render/RenderComponents.h"

#include "host/core/Registry.h"
#include "host/render/Camera.h"
#include "host/render/Light.h"
#include "host/render/MeshRenderer.h"
#include "host/render/Polyline.h"

namespace ly {

void registerRenderComponents() {
  Registry& r = Registry::instance();
  r.add<MeshRenderer>("MeshRenderer");
  r.add<Light>("Light");
  r.add<Camera>("Camera");
  r.add<Polyline>("Polyline");
}

}  // namespace ly
