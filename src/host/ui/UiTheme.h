#pragma once
// The one look of every canvas: buttons, switches, sliders and panels are drawn as plates lit from
// above (a soft drop shadow, a bevel lighter at the top, a thin rim), and a held button sinks into
// its place. The draw list asks the theme for the quads of each plate, so every HUD and menu gets
// the same style without any content file naming it. Sizes are canvas units, scaled with the
// canvas like everything else on it.
#include <vector>

#include "host/ui/UiDrawList.h"

namespace ly {

enum class UiPlate {
  Panel,          // a rounded backdrop that holds other controls
  Button,         // a control that takes a press, standing proud
  PressedButton,  // the same while a pointer holds it
  Track,          // the groove of a switch or a slider, sunk into its panel
  Knob,           // what slides in a track
};

struct UiTheme {
  float shadowDrop = 2.5f;      // how far below a raised plate its shadow falls
  float shadowBlur = 6.f;       // width of the shadow's soft edge
  float shadowAlpha = 0.45f;    // the shadow's darkness under an opaque plate
  float panelShadowAlpha = 0.3f;
  float bevel = 0.14f;          // top lighter and bottom darker by this fraction of the colour
  float panelBevel = 0.05f;
  float rimWidth = 1.25f;
  float rimLight = 0.2f;        // white over a raised plate's edge
  float rimDark = 0.35f;        // black over a sunk plate's edge
  float pressDepth = 1.5f;      // how far a held button sinks

  static const UiTheme& standard();

  // Appends the quads of one plate: `plate` is its filled shape in screen pixels as an unstyled
  // image would draw it, `pixelsPerUnit` the canvas scale at the element.
  void addPlate(std::vector<UiQuad>& out, UiQuad plate, UiPlate kind, float pixelsPerUnit) const;
};

}  // namespace ly
