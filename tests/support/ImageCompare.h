#pragma once
// Screenshot checks: a frame compared with a stored reference PNG in tests/host/render/reference.
// To regenerate the references after a deliberate change of the look, run the render tests with
// LIFTYARD_UPDATE_REFERENCES=1 and look at every image it writes before committing it.
#include <string>
#include <vector>

#include "host/core/Math.h"

namespace ly {

class World;
class Camera;

struct FrameImage {
  int width = 0;
  int height = 0;
  std::vector<unsigned char> rgba;  // top row first
  Vec4 at(int x, int y) const;      // channels 0-255
  float brightness(int x, int y) const;
};

// The world rendered off-screen at that size; fails the test (and returns an empty image) when
// the machine cannot render.
FrameImage renderImage(World& world, int width, int height);

// Pixels whose channels differ by more than `tolerance` in any channel.
std::vector<bool> differingPixels(const FrameImage& a, const FrameImage& b, int tolerance = 8);
int countTrue(const std::vector<bool>& mask);

// Empty when the image matches reference/<name>.png within 0.1% of pixels; else what differs.
// The frame is written to <build>/render-actual/<name>.png either way, for looking at.
std::string compareWithReference(const FrameImage& image, const std::string& name);

// Where a world point lands in an image of that size, pixels from the top left.
Vec2 projectToPixel(const Camera& camera, Vec3 world, int width, int height);

}  // namespace ly
