#pragma once

namespace ly {
// Registers MeshRenderer, Light, Camera and Polyline.
void registerRenderComponents();
}  // namespace ly
