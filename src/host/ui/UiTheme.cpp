#include "host/ui/UiTheme.h"

#include <algorithm>

namespace ly {

const UiTheme& UiTheme::standard() {
  static const UiTheme theme;
  return theme;
}

namespace {

UiQuad rim(const UiQuad& plate, float width, Vec4 color) {
  UiQuad q = plate;
  q.ring = width;
  q.shade = 0.f;
  q.color = color;
  return q;
}

}  // namespace

void UiTheme::addPlate(std::vector<UiQuad>& out, UiQuad plate, UiPlate kind, float pixelsPerUnit) const {
  const float alpha = plate.color.w;
  if (alpha <= 0.f) {
    out.push_back(plate);  // an invisible hit area stays one quad and casts nothing
    return;
  }
  const bool raised = kind == UiPlate::Panel || kind == UiPlate::Button || kind == UiPlate::Knob;
  if (raised) {
    UiQuad shadow = plate;
    shadow.center.y -= shadowDrop * pixelsPerUnit * (kind == UiPlate::Panel ? 2.f : 1.f);
    shadow.softness = shadowBlur * pixelsPerUnit * (kind == UiPlate::Panel ? 2.f : 1.f);
    shadow.color = Vec4(0.f, 0.f, 0.f, (kind == UiPlate::Panel ? panelShadowAlpha : shadowAlpha) * alpha);
    out.push_back(shadow);
  }
  if (kind == UiPlate::PressedButton) plate.center.y -= pressDepth * pixelsPerUnit;
  plate.shade = kind == UiPlate::Panel ? panelBevel : raised ? bevel : -bevel;
  out.push_back(plate);
  float width = std::max(1.f, rimWidth * pixelsPerUnit);
  if (raised) out.push_back(rim(plate, width, Vec4(1.f, 1.f, 1.f, rimLight * alpha)));
  else out.push_back(rim(plate, width, Vec4(0.f, 0.f, 0.f, rimDark * alpha)));
}

}  // namespace ly
