#pragma once
// Draws a world's enabled cameras with OpenGL: the sun's shadow map, the lit meshes, the
// polylines and the sky. Made and used only while its GL context is current.
#include <array>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "host/core/Math.h"
#include "host/render/MeshRenderer.h"
#include "host/render/OffscreenFrame.h"

namespace ly {

class SurfaceTextures;
class World;
class Camera;
class Light;

struct RenderTarget {
  int width = 0;
  int height = 0;
  unsigned framebuffer = 0;  // 0 = the window
};

class Renderer {
 public:
  Renderer();
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // Compiles the shaders and uploads the meshes; false with *error when the context cannot.
  bool init(std::string* error);
  // One frame of every enabled camera, lowest depth first, into the target.
  void draw(World& world, const RenderTarget& target);

  // The sky's colours, as the fog fades into the horizon.
  Vec3 zenithColor{0.28f, 0.48f, 0.78f};
  Vec3 horizonColor{0.72f, 0.8f, 0.88f};
  Vec3 belowHorizonColor{0.42f, 0.44f, 0.4f};
  float fogDensity = 0.0025f;
  // How far from the camera the sun's shadows reach, metres.
  float shadowDistance = 40.f;
  // A frame alike the last one (nothing in the scene moved, changed or came or went) is a copy of
  // it. Off, every frame is drawn in full: for timing what drawing costs.
  bool reuseStillFrames = true;

 private:
  struct GpuMesh {
    unsigned vao = 0, vbo = 0, ibo = 0;
    int indexCount = 0;
  };
  struct Sun {
    Vec3 direction{0.3f, -0.8f, 0.5f};
    Vec3 color{0.f};
    bool shadows = false;
    // The share of the day's sky and ambient light: below 1 under a sun dimmer than dusk, so a
    // night scene's sky and shade go dark and its lamps show.
    float daylight = 1.f;
  };
  struct FrameScene;
  struct Instance;
  // One depth map of the sun's: a texture and the framebuffer that draws into it.
  struct DepthMap {
    unsigned texture = 0, framebuffer = 0;
  };
  // A shadow caster as it was drawn into the map of the casters that stand still.
  struct Caster {
    const MeshRenderer* renderer;
    int shape;
    Mat4 model;
  };
  // How long a caster has kept within a hair of `anchor`, its pose when it last moved.
  struct Stillness {
    int shape;
    Mat4 anchor;
    int frames;
  };

  void ensureSceneBuffer(int width, int height, int samples);
  void ensureShadowMap(int size);
  void makeDepthMap(DepthMap& map, int size);
  static void deleteDepthMap(DepthMap& map);
  Mat4 fitShadow(const Camera& camera, float aspect, Vec3 sunDirection, int size, float* texelWorld) const;
  // Fills the shadow map for this frame and returns the texture to sample.
  unsigned drawShadowPass(const FrameScene& scene, const Mat4& lightViewProj, int size);
  // Draws the casters into the bound depth map, one instanced draw per shape.
  void drawCasters(const std::vector<Caster>& casters);
  // Uploads the instances and points each mesh's per-instance attributes at `first` onwards.
  void uploadInstances(const std::vector<Instance>& instances);
  void bindInstances(int shape, size_t first);
  void drawCamera(const FrameScene& scene, const Camera& camera, int width, int height, bool drawSky,
                  bool softShadows);
  struct MeshProgram;
  void drawPolylines(const FrameScene& scene, Vec3 cameraPos, const MeshProgram& program);
  // What a frame shows, to tell whether the next one would show the same.
  struct FrameKey {
    std::vector<float> exact;  // sizes, settings, lights' looks, surfaces: equal or not
    std::vector<float> poses;  // matrices and points: alike within a hair
  };
  FrameKey frameKey(const FrameScene& scene, const RenderTarget& target, int width, int height, int samples) const;
  static bool sameFrame(const FrameKey& a, const FrameKey& b);

  unsigned shadowProgram_ = 0, skyProgram_ = 0;
  std::array<GpuMesh, kPrimitiveShapeCount> meshes_{};
  unsigned emptyVao_ = 0;
  unsigned lineVao_ = 0, lineVbo_ = 0;
  unsigned instanceVbo_ = 0;
  std::unique_ptr<SurfaceTextures> textures_;
  // The map of the casters that stand still, kept from frame to frame, and the map sampled while
  // some casters move: a copy of it with the moving ones drawn over.
  DepthMap stillMap_, movingMap_;
  int shadowSize_ = 0;
  // The frame at render scale and with anti-aliasing, when either is on; a multisampled one is
  // resolved into a plain frame of its own size and format before it goes to the target, which
  // may differ in format or be multisampled itself (a browser's drawing buffer): a multisampled
  // blit to such a target draws nothing.
  std::unique_ptr<OffscreenFrame> scene_, resolve_;
  int maxSamples_ = 0;
  unsigned drawTarget_ = 0;
  struct MeshUniforms {
    int viewProj, shadowMatrix, normalOffset, unlit, cameraPos, sunDir, sunColor, skyAmbient, groundAmbient,
        shadowMap, shadowTexel, lightPosRange, lightColorType, lightDirCos, fogColor, fogDensity, surfaces;
  };
  // The mesh shaders built for one kind of draw: its shadow taps, surface textures and lamps.
  struct MeshProgram {
    unsigned id = 0;  // 0: it would not build (said once)
    MeshUniforms u{};
  };
  // The program for that kind of draw, built on first use.
  const MeshProgram& meshProgram(int shadowTaps, bool textured, int lamps);
  MeshProgram buildMeshProgram(int shadowTaps, bool textured, int lamps, std::string* error) const;
  std::map<int, MeshProgram> meshPrograms_;
  int shadowViewProj_ = -1;
  int skyInvViewProj_ = -1, skyZenith_ = -1, skyHorizon_ = -1, skyBelow_ = -1, skySunDir_ = -1, skySunGlow_ = -1;
  std::vector<float> lineVertices_;
  // The shadow casters' stillness, what the still map holds (sorted by renderer) and from which
  // light, and what was drawn over its copy in the moving map.
  std::unordered_map<const MeshRenderer*, Stillness> stillness_;
  std::vector<Caster> stillCasters_;
  Mat4 stillLight_{0.f};
  bool stillMapValid_ = false;
  std::vector<Caster> movingCasters_;
  bool movingMapValid_ = false;
  // The last frame's picture, kept while the frames before the overlays come out alike (an idle
  // yard): the next alike frame is a copy of it. Made only once a frame repeats.
  std::unique_ptr<OffscreenFrame> kept_;
  FrameKey keptKey_, lastKey_;
  bool keptValid_ = false;
  Sun sun_;
  bool ready_ = false;
};

}  // namespace ly
