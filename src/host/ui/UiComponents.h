#pragma once

namespace ly {
// Registers the UI components: Canvas, RectTransform, Image, Text, Button, Switch, Slider,
// PointerTrigger, Animator.
void registerUiComponents();
}  // namespace ly
