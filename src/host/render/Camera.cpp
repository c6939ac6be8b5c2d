/*
 * Describes the camera's fields, picks the camera that ends on top, and turns camera settings and
 * node pose into projection and view matrices.
 */
#include "host/render/Camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include "host/core/Registry.h"
#include "host/core/World.h"

namespace ly {

void Camera::describe(TypeBuilder<Camera>& t) {
  t.about("A camera: enabled cameras render, the highest depth on top.");
  t.field("fieldOfView", &Camera::fieldOfView).about("vertical field of view", "deg").range(1, 179)
      .field("nearClip", &Camera::nearClip).about("nearest distance drawn", "m").range(0.001, 100)
      .field("farClip", &Camera::farClip).about("farthest distance drawn", "m").range(1, 100000)
      .field("depth", &Camera::depth).about("cameras with higher depth draw later, on top")
      .field("clearSky", &Camera::clearSky).about("clear to the sky colour before drawing");
}

Camera* Camera::rendering(World& world) {
  Camera* top = nullptr;
  // With >= the later of two equal depths wins: depths 0, 1, 1 give the third camera.
  for (Camera* cam : world.active<Camera>())
    if (!top || cam->depth >= top->depth) top = cam;
  return top;
}

Mat4 Camera::projection(float aspect) const {
  // Both planes are forced into a usable order, so the depth division never hits zero: near 10
  // with far 5 gives far 10.01.
  float nearPlane = nearClip > 1e-4f ? nearClip : 1e-4f;
  float farPlane = farClip > nearPlane * 1.001f ? farClip : nearPlane * 1.001f;
  float fov = clamp(fieldOfView, 1.f, 179.f);
  return glm::perspectiveLH_NO(glm::radians(fov), aspect > 0.f ? aspect : 1.f, nearPlane, farPlane);
}

Mat4 Camera::view() const {
  Vec3 eye = transform().position();
  Quat q = transform().rotation();
  // The up vector turns with the node, so looking straight up or down still gives a valid view.
  return glm::lookAtLH(eye, eye + q * kForward, q * kUp);
}

}  // namespace ly
