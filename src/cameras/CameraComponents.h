#pragma once

namespace ly {
// Registers the camera components: the orbit cameras, the free-flight camera and the follow rig.
void registerCameraComponents();
}  // namespace ly
