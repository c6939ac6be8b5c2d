#include "host/render/Camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include "host/core/World.h"

namespace ly {

void Camera::describe(TypeBuilder<Camera>& t) {
  t.field("fieldOfView", &Camera::fieldOfView)
      .field("nearClip", &Camera::nearClip)
      .field("farClip", &Camera::farClip)
      .field("depth", &Camera::depth)
      .field("clearSky", &Camera::clearSky);
}

Camera* Camera::rendering(World& world) {
  Camera* top = nullptr;
  for (Camera* cam : world.active<Camera>())
    if (!top || cam->depth >= top->depth) top = cam;
  return top;
}

Mat4 Camera::projection(float aspect) const {
  float nearPlane = nearClip > 1e-4f ? nearClip : 1e-4f;
  float farPlane = farClip > nearPlane * 1.001f ? farClip : nearPlane * 1.001f;
  float fov = clamp(fieldOfView, 1.f, 179.f);
  return glm::perspectiveLH_NO(glm::radians(fov), aspect > 0.f ? aspect : 1.f, nearPlane, farPlane);
}

Mat4 Camera::view() const {
  Vec3 eye = transform().position();
  Quat q = transform().rotation();
  return glm::lookAtLH(eye, eye + q * kForward, q * kUp);
}

}  // namespace ly
