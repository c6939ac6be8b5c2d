/*
 * Places the camera each late frame from a yaw and a pitch that either the player's look input or
 * the crane's hook controls. A flag starts the hook framing when this object's camera begins to
 * render and ends it when look is held; while it is set, aimAtHook can overwrite x and y before
 * orbit::turnAndPlace uses them. The cab node is optional, but the key bindings record is read
 * every frame and must be assigned.
 */
#include "cameras/CamCabine.h"

#include "cameras/OrbitView.h"
#include "crane/CraneController.h"
#include "crane/KeyController.h"
#include "host/core/Registry.h"
#include "host/core/World.h"
#include "host/render/Camera.h"

namespace ly {

void CamCabine::describe(TypeBuilder<CamCabine>& t) {
  t.about("The cabin camera: looks out of the crane operator's cab, turned by the mouse.");
  t.field("keyControllerScript", &CamCabine::keyControllerScript).about("the key bindings record (orbit look key)")
      .field("cabina", &CamCabine::cabina).about("the cab node the camera sits in")
      .field("x", &CamCabine::x).about("yaw about the target", "deg")
      .field("y", &CamCabine::y).about("pitch above the target", "deg").range(-90, 90)
      .field("xSpeed", &CamCabine::xSpeed).about("yaw per unit of mouse movement", "deg").range(0, 2000)
      .field("ySpeed", &CamCabine::ySpeed).about("pitch per unit of mouse movement", "deg").range(0, 2000)
      .field("yMinLi", &CamCabine::yMinLi).about("lowest pitch", "deg").range(-90, 90)
      .field("yMaxLi", &CamCabine::yMaxLi).about("highest pitch", "deg").range(-90, 90)
      .field("distance", &CamCabine::distance).about("distance from the orbit centre", "m").range(0, 500)
      .field("crane", &CamCabine::crane).about("optional: the crane whose hook, once out, the view frames")
      .field("frameDrop", &CamCabine::frameDrop)
          .about("how far below the hook the view aims, so the load under it shows", "m").range(0, 20)
      .field("framing", &CamCabine::framing_).about("the view follows the hook until the player turns it").runtime();
}

void CamCabine::aimAtHook() {
  if (!crane || crane->onHook_Bool) return;
  const Vec3 aim = crane->hook->transform().position() - kUp * frameDrop;
  const Vec3 toAim = aim - cabina->position();
  // A near-zero vector has no direction to normalize; the old yaw and pitch stay.
  if (glm::length(toAim) < 1e-3f) return;
  const Vec3 euler = quatToEuler(lookRotation(glm::normalize(toAim)));
  x = euler.y;
  // Brings pitch into the signed range its limits use: 350 becomes -10, which lies within the
  // default -30 to 85, while 20 stays 20.
  y = euler.x > 180.f ? euler.x - 360.f : euler.x;
}

void CamCabine::onLateFrame() {
  Input& input = world().input();
  const Camera* view = gameObject().getComponent<Camera>();
  const bool rendering = view && view->enabled();
  // Only the change from not rendering to rendering starts framing, so a view the player has
  // turned stays theirs until the next swap.
  if (rendering && !rendering_) framing_ = true;
  rendering_ = rendering;
  if (input.lookHeld()) framing_ = false;
  if (cabina && framing_) aimAtHook();
  if (cabina) orbit::turnAndPlace(transform(), *cabina, input, x, y, xSpeed, ySpeed, yMinLi, yMaxLi, distance);
  KeyCode freezeKey = keyControllerScript->cameraOnMouse;
  // Comes after the turn, so speeds changed here count from the next frame.
  orbit::freeze(input, freezeKey, xSpeed, ySpeed);
  orbit::applyCursor(input, input.held(freezeKey));
}

}  // namespace ly
