/*
 * Draws a World's meshes, lights, polylines and sky into a GL framebuffer, once per camera in
 * depth order. draw() gathers the active components into a FrameScene, picks the sun and the
 * buffer sizes, and copies the kept picture instead of drawing when the frame's key matches.
 * Otherwise drawCamera fits and fills the shadow map, draws the meshes in instanced batches, then
 * the polylines and the sky, and draw() copies the result to the target. The sun, the shadow maps
 * and one instance buffer are shared between these steps, so their order matters. init() must have
 * succeeded, and the GL context must be current.
 */
#include "host/render/Renderer.h"

#include "host/render/Gl.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "host/core/Log.h"
#include "host/core/World.h"
#include "host/render/Camera.h"
#include "host/render/Light.h"
#include "host/render/Polyline.h"
#include "host/render/Primitives.h"
#include "host/render/Display.h"
#include "host/render/Quality.h"
#include "host/render/Shaders.h"
#include "host/render/SurfaceTextures.h"

namespace ly {

namespace {
Vec3 linear(Color c) {
  Vec4 f = c.toFloat();
  return Vec3(f) * Vec3(f);
}

Vec3 stored(Color c) { return Vec3(c.toFloat()); }

constexpr Vec3 kSkyAmbient{0.26f, 0.3f, 0.37f};
constexpr Vec3 kGroundAmbient{0.15f, 0.14f, 0.12f};
// The sky keeps its full light down to a dusk sun at a quarter of daylight and darkens below,
// keeping at least starlight.
constexpr float kDuskSun = 0.25f;
// Daylight is the sun's brightest channel over kDuskSun, clamped between this floor and 1: a sun
// at 0.1 gives 0.4, one at 0.25 or more gives 1, and one at 0 gives 0.03.
constexpr float kNightDaylight = 0.03f;

// The mesh shader's per-instance attribute locations.
constexpr unsigned kModelAttribute = 2;         // four columns
constexpr unsigned kNormalMatrixAttribute = 6;  // three columns
constexpr unsigned kColorAttribute = 9;
constexpr unsigned kEmissionAttribute = 10;
constexpr unsigned kSurfaceAttribute = 11;
constexpr unsigned kLastInstanceAttribute = 11;
// The texture unit of the surface textures (the shadow map has unit 0).
constexpr int kSurfaceTextureUnit = 1;

// Poses whose matrices differ by less than this in every element (about a tenth of a millimetre
// across a mesh) cast the same shadow, so a machine easing onto its springs or a part recomputed
// to the last bit does not count as moving.
constexpr float kStillTolerance = 1e-4f;
// A caster that has kept still this many frames joins the map of those standing still.
constexpr int kSettleFrames = 30;

// Packs three choices into one map key without overlap: taps of 0, 1 or 4 use bits 0 to 2, the
// texture flag bit 3 and the lamp count the bits above. Four taps, textured, three lamps give 4 +
// 8 + 48 = 60. A tap count of 8 or more would collide with the flag.
int meshProgramKind(int shadowTaps, bool textured, int lamps) { return shadowTaps | (textured ? 8 : 0) | lamps << 4; }

bool samePose(const Mat4& a, const Mat4& b) {
  for (int c = 0; c < 4; ++c)
    for (int r = 0; r < 4; ++r)
      if (std::abs(a[c][r] - b[c][r]) > kStillTolerance) return false;
  return true;
}
}  // namespace

namespace {
struct MeshDraw {
  const MeshRenderer* renderer;
  int shape;
  Mat4 model;
  glm::mat3 normalMatrix;
  Vec3 boundsMin, boundsMax;  // world box
};
}  // namespace

// What a mesh brings to its instanced draw: the per-instance attributes of the mesh shader.
struct Renderer::Instance {
  // The members are uploaded as they lie in memory, 16 + 9 + 4 + 4 + 4 = 37 floats;
  // uploadInstances asserts that size and bindInstances takes its offsets from here.
  Mat4 model;
  glm::mat3 normalMatrix;
  Vec4 color;
  Vec4 emissionSmoothness;  // emission colour as stored, and the smoothness
  Vec4 surface{-1.f, 0.f, 0.f, 0.f};  // the surface texture's layer (-1: none), its repeats per metre
};

struct Renderer::FrameScene {
  // The pointers are borrowed from the world for a single draw(). Mesh renderer addresses do
  // outlive the call in the shadow caches, but there they are only compared and never followed.
  std::vector<MeshDraw> meshes;
  std::vector<const Light*> localLights;
  std::vector<const Polyline*> polylines;
  std::vector<const Camera*> cameras;
};

Renderer::Renderer() = default;

Renderer::~Renderer() {
  if (!ready_) return;
  for (GpuMesh& m : meshes_) {
    glDeleteVertexArrays(1, &m.vao);
    glDeleteBuffers(1, &m.vbo);
    glDeleteBuffers(1, &m.ibo);
  }
  glDeleteVertexArrays(1, &emptyVao_);
  glDeleteVertexArrays(1, &lineVao_);
  glDeleteBuffers(1, &lineVbo_);
  glDeleteBuffers(1, &instanceVbo_);
  textures_.reset();
  deleteDepthMap(stillMap_);
  deleteDepthMap(movingMap_);
  scene_.reset();
  resolve_.reset();
  for (auto& [kind, program] : meshPrograms_) glDeleteProgram(program.id);
  glDeleteProgram(shadowProgram_);
  glDeleteProgram(skyProgram_);
}

// Builds the programs in a chain, each only if the one before succeeded, so skyProgram_ alone
// tells whether all three exist. On failure the programs built so far are deleted and ready_ stays
// false, which makes draw() return at once and leaves the destructor nothing to free.
bool Renderer::init(std::string* error) {
  // The plainest mesh program is built now, so a driver that cannot build it says so at start.
  MeshProgram plain = buildMeshProgram(0, false, 0, error);
  shadowProgram_ = plain.id ? buildProgram(kShadowVertexShader, kShadowFragmentShader, error) : 0;
  skyProgram_ = shadowProgram_ ? buildProgram(kSkyVertexShader, kSkyFragmentShader, error) : 0;
  if (!skyProgram_) {
    glDeleteProgram(plain.id);
    glDeleteProgram(shadowProgram_);
    shadowProgram_ = 0;
    return false;
  }
  meshPrograms_[meshProgramKind(0, false, 0)] = plain;
  shadowViewProj_ = glGetUniformLocation(shadowProgram_, "uLightViewProj");
  skyInvViewProj_ = glGetUniformLocation(skyProgram_, "uInvViewProj");
  skyZenith_ = glGetUniformLocation(skyProgram_, "uZenith");
  skyHorizon_ = glGetUniformLocation(skyProgram_, "uHorizon");
  skyBelow_ = glGetUniformLocation(skyProgram_, "uBelow");
  skySunDir_ = glGetUniformLocation(skyProgram_, "uSunDir");
  skySunGlow_ = glGetUniformLocation(skyProgram_, "uSunGlow");

  glGenBuffers(1, &instanceVbo_);
  textures_ = std::make_unique<SurfaceTextures>();
  for (int s = 0; s < static_cast<int>(meshes_.size()); ++s) {
    MeshData data = makePrimitive(static_cast<PrimitiveShape>(s));
    GpuMesh& m = meshes_[static_cast<size_t>(s)];
    glGenVertexArrays(1, &m.vao);
    // The index buffer binding and the attribute pointers are part of the vertex array's state, so
    // the array must be bound before they are set; drawing later needs only the vertex array.
    glBindVertexArray(m.vao);
    glGenBuffers(1, &m.vbo);
    glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)),
                 data.vertices.data(), GL_STATIC_DRAW);
    glGenBuffers(1, &m.ibo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(uint32_t)),
                 data.indices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<const void*>(offsetof(MeshVertex, normal)));
    // The per-instance attributes; bindInstances points them into the instance buffer.
    for (unsigned a = kModelAttribute; a <= kLastInstanceAttribute; ++a) {
      // The arrays are enabled here without a pointer of their own, so bindInstances must run
      // before a draw with this vertex array. A divisor of 1 steps them once per instance rather
      // than per vertex.
      glEnableVertexAttribArray(a);
      glVertexAttribDivisor(a, 1);
    }
    m.indexCount = static_cast<int>(data.indices.size());
  }
  glGenVertexArrays(1, &lineVao_);
  glBindVertexArray(lineVao_);
  glGenBuffers(1, &lineVbo_);
  glBindBuffer(GL_ARRAY_BUFFER, lineVbo_);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), nullptr);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), reinterpret_cast<const void*>(3 * sizeof(float)));
  glGenVertexArrays(1, &emptyVao_);
  glBindVertexArray(0);

  glGetIntegerv(GL_MAX_SAMPLES, &maxSamples_);
  ready_ = true;
  return true;
}

Renderer::MeshProgram Renderer::buildMeshProgram(int shadowTaps, bool textured, int lamps, std::string* error) const {
  MeshProgram p;
  p.id = buildProgram(kMeshVertexShader, kMeshFragmentShader, error, meshShaderDefines(shadowTaps, textured, lamps));
  if (!p.id) return p;
  auto u = [&](const char* name) { return glGetUniformLocation(p.id, name); };
  // The locations are filled by position, so this order must match the members of the uniform
  // struct. A name the linked program does not use gives -1, which the glUniform calls ignore.
  p.u = {u("uViewProj"),      u("uShadowMatrix"),   u("uNormalOffset"), u("uUnlit"),      u("uCameraPos"),
         u("uSunDir"),        u("uSunColor"),       u("uSkyAmbient"),   u("uGroundAmbient"), u("uShadowMap"),
         u("uShadowTexel"),   u("uLightPosRange"),  u("uLightColorType"), u("uLightDirCos"), u("uFogColor"),
         u("uFogDensity"),    u("uSurfaces")};
  return p;
}

const Renderer::MeshProgram& Renderer::meshProgram(int shadowTaps, bool textured, int lamps) {
  // Programs are built on first use and the entry is kept even when the build fails, so the error
  // is logged once and not each frame. drawCamera compares the addresses returned here, so entries
  // must not move when others are added.
  auto [at, added] = meshPrograms_.try_emplace(meshProgramKind(shadowTaps, textured, lamps));
  if (added) {
    std::string error;
    at->second = buildMeshProgram(shadowTaps, textured, lamps, &error);
    if (!at->second.id) Log::error("render", "a mesh shader would not build, its meshes are left out: " + error);
  }
  return at->second;
}

// Allocates only when the size or sample count changes. With samples the scene needs a second,
// single-sampled buffer to be resolved into; without them resolve_ is null and the scene buffer is
// copied straight to the target.
void Renderer::ensureSceneBuffer(int width, int height, int samples) {
  if (scene_ && scene_->width() == width && scene_->height() == height && scene_->samples() == samples) return;
  scene_ = std::make_unique<OffscreenFrame>(width, height, samples, true);
  resolve_ = samples > 0 ? std::make_unique<OffscreenFrame>(width, height, 0, false) : nullptr;
}

// Size 0 frees both maps and turns shadows off in drawCamera. The moving map is not made here:
// drawShadowPass creates it once it finds moving casters beside still ones.
void Renderer::ensureShadowMap(int size) {
  if (size == shadowSize_) return;
  stillMapValid_ = movingMapValid_ = false;
  deleteDepthMap(stillMap_);
  deleteDepthMap(movingMap_);
  shadowSize_ = size;
  if (size > 0) makeDepthMap(stillMap_, size);
}

void Renderer::makeDepthMap(DepthMap& map, int size) {
  glGenTextures(1, &map.texture);
  glBindTexture(GL_TEXTURE_2D, map.texture);
  // Both maps need this same format, because drawShadowPass blits depth from one to the other and
  // GL requires matching depth formats for that.
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // With comparison on, a shadow sampler returns how much of the lookup passes instead of a depth,
  // and linear filtering typically blends the four nearest comparisons.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  glGenFramebuffers(1, &map.framebuffer);
  glBindFramebuffer(GL_FRAMEBUFFER, map.framebuffer);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, map.texture, 0);
  GLenum none = GL_NONE;
  glDrawBuffers(1, &none);
  glReadBuffer(GL_NONE);
}

void Renderer::deleteDepthMap(DepthMap& map) {
  glDeleteFramebuffers(1, &map.framebuffer);
  glDeleteTextures(1, &map.texture);
  // Zeroing the names matters: drawShadowPass tests movingMap_.texture to know whether the map
  // exists, and GL ignores a second delete of name 0.
  map = {};
}

// Builds the light's view-projection around a sphere rather than the view's own shape: turning the
// camera changes neither the radius nor the texel size, so shadow detail stays constant.
// texelWorld receives the width of one texel in metres, for example 2 * 30 / 2048 = 0.029 for a
// radius of 30, which drawCamera passes on as the normal offset.
Mat4 Renderer::fitShadow(const Camera& camera, float aspect, Vec3 sunDirection, int size, float* texelWorld) const {
  // A sphere around the part of the view the shadows cover, seen along the sun.
  float nearPlane = std::max(camera.nearClip, 1e-4f);
  float farPlane = std::max(std::min(camera.farClip, shadowDistance), nearPlane * 1.01f);
  Mat4 inv = glm::inverse(
      glm::perspectiveLH_NO(glm::radians(clamp(camera.fieldOfView, 1.f, 179.f)), aspect, nearPlane, farPlane) *
      camera.view());
  Vec3 corners[8];
  Vec3 centre(0.f);
  for (int i = 0; i < 8; ++i) {
    // Bits 0, 1 and 2 of i pick the sign of x, y and z, so i = 5 is the corner (1, -1, 1).
    // Dividing by w undoes the perspective.
    Vec4 p = inv * Vec4(i & 1 ? 1.f : -1.f, i & 2 ? 1.f : -1.f, i & 4 ? 1.f : -1.f, 1.f);
    corners[i] = Vec3(p) / p.w;
    centre += corners[i] / 8.f;
  }
  float radius = 0.f;
  for (Vec3 c : corners) radius = std::max(radius, glm::distance(c, centre));
  radius = std::ceil(radius);
  const float behind = 80.f;  // casters between the sun and the covered sphere
  // lookAt needs an up vector that is not parallel to the line of sight, so a sun almost straight
  // overhead uses kForward.
  Vec3 up = std::abs(sunDirection.y) > 0.99f ? kForward : kUp;
  // With a radius of 30 the eye stands 110 m from the centre and the far plane lies at 140, so the
  // sphere takes up depths 80 to 140 and the first 80 m hold casters outside it.
  Mat4 view = glm::lookAtLH(centre - sunDirection * (radius + behind), centre, up);
  Mat4 proj = glm::orthoLH_NO(-radius, radius, -radius, radius, 0.f, 2.f * radius + behind);
  // Whole texel steps keep the shadow edges from crawling as the camera moves.
  Mat4 vp = proj * view;
  // Finds where the world origin lands, in texels, and moves the projection by the fraction left
  // over: at 10.3 the shift is -0.3 texel, or -0.3 * 2 / size in clip space. Fixed points in the
  // world then keep their place within a texel while the camera only translates.
  Vec4 origin = vp * Vec4(0.f, 0.f, 0.f, 1.f) * (static_cast<float>(size) * 0.5f);
  Vec4 snapped = glm::round(origin);
  Vec4 shift = (snapped - origin) * (2.f / static_cast<float>(size));
  proj[3][0] += shift.x;
  proj[3][1] += shift.y;
  *texelWorld = 2.f * radius / static_cast<float>(size);
  return proj * view;
}

namespace {
MeshDraw makeItem(const MeshRenderer& r) {
  MeshDraw item;
  item.renderer = &r;
  item.shape = static_cast<int>(r.shape);
  item.model = r.transform().localToWorld() * glm::translate(Mat4(1.f), r.offset) * glm::scale(Mat4(1.f), r.scale);
  item.normalMatrix = glm::transpose(glm::inverse(glm::mat3(item.model)));
  // The capsule stands 2 m tall, the others fit a unit cube.
  Vec3 half = r.shape == PrimitiveShape::Capsule ? Vec3(0.5f, 1.f, 0.5f) : Vec3(0.5f);
  Vec3 centre = Vec3(item.model[3]);
  Vec3 extent(0.f);
  // Each axis of the mesh adds its absolute reach along the world axes. A unit cube stretched to 2
  // m on x and turned 45 degrees about y gets 1.414 * 0.5 + 0.707 * 0.5 = 1.06 m either side in x.
  for (int axis = 0; axis < 3; ++axis) extent += glm::abs(Vec3(item.model[axis])) * half[axis];
  item.boundsMin = centre - extent;
  item.boundsMax = centre + extent;
  return item;
}

float distanceToBox(Vec3 p, Vec3 lo, Vec3 hi) { return glm::distance(p, glm::clamp(p, lo, hi)); }

// The six planes of a view-projection's clip volume in world space, normals inwards and of unit
// length, so a plane's value at a point is its distance in metres.
std::array<Vec4, 6> clipPlanes(const Mat4& m) {
  // glm stores columns, so a row collects one element from each. A visible point has -w <= x <= w,
  // which makes row 3 plus row 0 and row 3 minus row 0 non-negative; the same holds for y and z.
  auto row = [&](int r) { return Vec4(m[0][r], m[1][r], m[2][r], m[3][r]); };
  std::array<Vec4, 6> planes{row(3) + row(0), row(3) - row(0), row(3) + row(1),
                             row(3) - row(1), row(3) + row(2), row(3) - row(2)};
  for (Vec4& p : planes) {
    float length = glm::length(Vec3(p));
    if (length > 0.f) p /= length;
  }
  return planes;
}

// False only when the box lies wholly outside one of the planes, so drawing it would touch no
// pixel; a box within a millimetre of the volume is drawn.
bool boxMayShow(const std::array<Vec4, 6>& planes, Vec3 lo, Vec3 hi) {
  for (const Vec4& p : planes) {
    // Testing the corner farthest along the normal is enough: if that one is outside, the whole
    // box is. A box beyond a corner of the volume can still pass all six tests, which costs a
    // needless draw but loses no mesh.
    Vec3 farthest(p.x > 0.f ? hi.x : lo.x, p.y > 0.f ? hi.y : lo.y, p.z > 0.f ? hi.z : lo.z);
    if (glm::dot(Vec3(p), farthest) + p.w < -1e-3f) return false;
  }
  return true;
}
}  // namespace

// Replaces the whole content of the one instance buffer, so each upload must be drawn before the
// next. drawShadowPass therefore has to finish before drawCamera uploads its meshes.
void Renderer::uploadInstances(const std::vector<Instance>& instances) {
  static_assert(sizeof(Instance) == 37 * sizeof(float), "the attribute pointers expect packed floats");
  glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances.size() * sizeof(Instance)), instances.data(),
               GL_STREAM_DRAW);
}

// The plain instanced draw has no first-instance argument, so the attribute pointers start at that
// instance instead. An instance is 148 bytes: for first = 3 the colour starts at 3 * 148 + 100 =
// 544.
void Renderer::bindInstances(int shape, size_t first) {
  glBindVertexArray(meshes_[static_cast<size_t>(shape)].vao);
  glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
  const auto stride = static_cast<GLsizei>(sizeof(Instance));
  auto at = [&](size_t member) { return reinterpret_cast<const void*>(first * sizeof(Instance) + member); };
  for (unsigned c = 0; c < 4; ++c)
    glVertexAttribPointer(kModelAttribute + c, 4, GL_FLOAT, GL_FALSE, stride,
                          at(offsetof(Instance, model) + c * sizeof(Vec4)));
  for (unsigned c = 0; c < 3; ++c)
    glVertexAttribPointer(kNormalMatrixAttribute + c, 3, GL_FLOAT, GL_FALSE, stride,
                          at(offsetof(Instance, normalMatrix) + c * sizeof(Vec3)));
  glVertexAttribPointer(kColorAttribute, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(Instance, color)));
  glVertexAttribPointer(kEmissionAttribute, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(Instance, emissionSmoothness)));
  glVertexAttribPointer(kSurfaceAttribute, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(Instance, surface)));
}

// Groups the casters by shape so each shape costs one draw, lays the groups end to end in the
// buffer and walks them with first as the running start. Two casters of shape 0 and three of shape
// 2 are drawn with first at 0 and 2. The caller must have bound the depth map and the shadow
// program.
void Renderer::drawCasters(const std::vector<Caster>& casters) {
  std::array<std::vector<Instance>, kPrimitiveShapeCount> byShape;
  for (const Caster& c : casters) byShape[static_cast<size_t>(c.shape)].push_back({c.model, glm::mat3(1.f), {}, {}});
  std::vector<Instance> instances;
  instances.reserve(casters.size());
  for (const auto& list : byShape) instances.insert(instances.end(), list.begin(), list.end());
  if (instances.empty()) return;
  uploadInstances(instances);
  size_t first = 0;
  for (size_t shape = 0; shape < byShape.size(); ++shape) {
    const auto count = static_cast<GLsizei>(byShape[shape].size());
    if (count == 0) continue;
    bindInstances(static_cast<int>(shape), first);
    glDrawElementsInstanced(GL_TRIANGLES, meshes_[shape].indexCount, GL_UNSIGNED_INT, nullptr, count);
    first += byShape[shape].size();
  }
}

// Returns the texture of whichever map holds the finished shadows. It leaves its own framebuffer,
// viewport and culling state behind when it draws, so drawCamera sets those afterwards.
unsigned Renderer::drawShadowPass(const FrameScene& scene, const Mat4& lightViewProj, int size) {
  // Only casters inside the light's volume leave a shadow. Those that have stood still for a while
  // are kept in the still map, drawn again only when one of them moves or leaves, another one
  // settles, or the light moves; the moving ones are drawn over a copy of it when they move.
  const auto planes = clipPlanes(lightViewProj);
  std::unordered_map<const MeshRenderer*, Stillness> stillness;
  std::vector<Caster> settled, moving;
  for (const MeshDraw& item : scene.meshes) {
    if (!item.renderer->castShadows || !boxMayShow(planes, item.boundsMin, item.boundsMax)) continue;
    Stillness now{item.shape, item.model, 0};
    // The anchor is the pose the count began with, not the last one, so slow drift adds up until
    // it passes the tolerance and resets the count. From a first count of 0 a caster settles on
    // its 31st still pass, when frames reaches 30. One that leaves the light's volume is forgotten
    // and starts over.
    if (auto was = stillness_.find(item.renderer);
        was != stillness_.end() && was->second.shape == item.shape && samePose(was->second.anchor, item.model))
      now = {item.shape, was->second.anchor, was->second.frames + 1};
    stillness[item.renderer] = now;
    (now.frames >= kSettleFrames ? settled : moving).push_back({item.renderer, item.shape, item.model});
  }
  stillness_ = std::move(stillness);
  // Sorting by address makes the comparison with stillCasters_ independent of the order in which
  // the world lists its meshes.
  std::sort(settled.begin(), settled.end(), [](const Caster& a, const Caster& b) { return a.renderer < b.renderer; });
  auto same = [](const std::vector<Caster>& a, const std::vector<Caster>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const Caster& x, const Caster& y) {
      return x.renderer == y.renderer && x.shape == y.shape && samePose(x.model, y.model);
    });
  };

  auto begin = [&](const DepthMap& map) {
    glBindFramebuffer(GL_FRAMEBUFFER, map.framebuffer);
    glViewport(0, 0, size, size);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
    glUseProgram(shadowProgram_);
    glUniformMatrix4fv(shadowViewProj_, 1, GL_FALSE, glm::value_ptr(lightViewProj));
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes the stored depth away from the light, more so on slanted faces, to keep lit surfaces
    // from shadowing themselves.
    glPolygonOffset(1.5f, 3.f);
    glDisable(GL_CULL_FACE);
  };
  if (!stillMapValid_ || stillLight_ != lightViewProj || !same(settled, stillCasters_)) {
    begin(stillMap_);
    glClear(GL_DEPTH_BUFFER_BIT);
    drawCasters(settled);
    glDisable(GL_POLYGON_OFFSET_FILL);
    stillCasters_ = std::move(settled);
    stillLight_ = lightViewProj;
    stillMapValid_ = true;
    // The moving map is a copy of this one with more drawn over it, so it is out of date too.
    movingMapValid_ = false;
  }
  if (moving.empty()) return stillMap_.texture;
  if (stillCasters_.empty()) {
    // Nothing stands still yet (the first frames of a scene): the moving casters go straight into
    // the still map, drawn again next frame, and no second map is needed.
    begin(stillMap_);
    // No clear is needed, as the still map is empty at this point: it was either just cleared
    // above or left valid with no casters. Marking it invalid afterwards forces that clear in the
    // next pass.
    drawCasters(moving);
    glDisable(GL_POLYGON_OFFSET_FILL);
    stillMapValid_ = false;
    return stillMap_.texture;
  }
  if (!movingMap_.texture) makeDepthMap(movingMap_, size);
  if (!movingMapValid_ || !same(moving, movingCasters_)) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, stillMap_.framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, movingMap_.framebuffer);
    glDepthMask(GL_TRUE);
    glBlitFramebuffer(0, 0, size, size, 0, 0, size, size, GL_DEPTH_BUFFER_BIT, GL_NEAREST);
    begin(movingMap_);
    drawCasters(moving);
    glDisable(GL_POLYGON_OFFSET_FILL);
    movingCasters_ = std::move(moving);
    movingMapValid_ = true;
  }
  return movingMap_.texture;
}

void Renderer::drawCamera(const FrameScene& scene, const Camera& camera, int width, int height, bool drawSky,
                          bool softShadows) {
  float aspect = static_cast<float>(width) / static_cast<float>(height);
  Mat4 view = camera.view();
  Mat4 viewProj = camera.projection(aspect) * view;
  Vec3 cameraPos = camera.transform().position();

  bool shadowsOn = sun_.shadows && shadowSize_ > 0;
  Mat4 shadowMatrix(1.f);
  float texelWorld = 0.f;
  unsigned shadowTexture = 0;
  if (shadowsOn) {
    shadowMatrix = fitShadow(camera, aspect, sun_.direction, shadowSize_, &texelWorld);
    shadowTexture = drawShadowPass(scene, shadowMatrix, shadowSize_);
  }

  glBindFramebuffer(GL_FRAMEBUFFER, scene_ ? scene_->framebuffer() : drawTarget_);
  glViewport(0, 0, width, height);
  glDepthMask(GL_TRUE);
  // Only depth is cleared: the first camera covers the old colours with its sky, and a later
  // camera without clearSky draws over the picture so far.
  glClear(GL_DEPTH_BUFFER_BIT);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glFrontFace(GL_CW);
  const Vec3 skyAmbient = kSkyAmbient * sun_.daylight;
  const Vec3 groundAmbient = kGroundAmbient * sun_.daylight;
  const Vec2 texel(shadowsOn ? 1.f / static_cast<float>(shadowSize_) : 0.f);
  const Vec3 fogColor = horizonColor * sun_.daylight;
  glActiveTexture(GL_TEXTURE0 + kSurfaceTextureUnit);
  glBindTexture(GL_TEXTURE_2D_ARRAY, textures_->texture());
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, shadowTexture);
  // Each mesh program a draw of this camera uses gets the camera's and the sun's values once.
  std::vector<unsigned> prepared;
  auto use = [&](const MeshProgram& p) {
    glUseProgram(p.id);
    if (std::find(prepared.begin(), prepared.end(), p.id) != prepared.end()) return;
    prepared.push_back(p.id);
    glUniformMatrix4fv(p.u.viewProj, 1, GL_FALSE, glm::value_ptr(viewProj));
    glUniformMatrix4fv(p.u.shadowMatrix, 1, GL_FALSE, glm::value_ptr(shadowMatrix));
    glUniform1f(p.u.normalOffset, texelWorld);
    glUniform3fv(p.u.cameraPos, 1, glm::value_ptr(cameraPos));
    glUniform3fv(p.u.sunDir, 1, glm::value_ptr(sun_.direction));
    glUniform3fv(p.u.sunColor, 1, glm::value_ptr(sun_.color));
    glUniform3fv(p.u.skyAmbient, 1, glm::value_ptr(skyAmbient));
    glUniform3fv(p.u.groundAmbient, 1, glm::value_ptr(groundAmbient));
    glUniform1i(p.u.shadowMap, 0);
    glUniform1i(p.u.surfaces, kSurfaceTextureUnit);
    glUniform2fv(p.u.shadowTexel, 1, glm::value_ptr(texel));
    glUniform3fv(p.u.fogColor, 1, glm::value_ptr(fogColor));
    glUniform1f(p.u.fogDensity, fogDensity);
    glUniform1i(p.u.unlit, 0);
  };
  const int shadowTaps = shadowsOn ? (softShadows ? 4 : 1) : 0;

  // The lights nearest to the camera win when there are more than the shader holds.
  std::vector<const Light*> lights = scene.localLights;
  // Distance to the edge of the lamp's range, negative inside it. A lamp 10 m away with range 8
  // scores 2 and goes before one 6 m away with range 1, which scores 5.
  auto reach = [&](const Light* l) { return glm::distance(l->transform().position(), cameraPos) - l->range; };
  std::sort(lights.begin(), lights.end(), [&](const Light* a, const Light* b) { return reach(a) < reach(b); });
  if (lights.size() > static_cast<size_t>(Light::kMaxLocalLights)) lights.resize(Light::kMaxLocalLights);
  std::array<Vec4, Light::kMaxLocalLights> posRange{}, colorType{}, dirCos{};
  for (size_t i = 0; i < lights.size(); ++i) {
    const Light& l = *lights[i];
    posRange[i] = Vec4(l.transform().position(), std::max(l.range, 1e-3f));
    colorType[i] = Vec4(linear(l.color) * l.intensity, l.lightType == LightType::Spot ? 1.f : 0.f);
    dirCos[i] = Vec4(l.transform().forward(), std::cos(glm::radians(clamp(l.spotAngle, 1.f, 179.f) * 0.5f)));
  }

  // Nearest centres first, so the depth test spares the shading of what is hidden behind; a
  // large ground, centred under the scene, comes after the things standing on it.
  // What lies outside the view is left out after sorting, so the rest keep the order they had.
  std::vector<const MeshDraw*> order;
  order.reserve(scene.meshes.size());
  for (const MeshDraw& item : scene.meshes) order.push_back(&item);
  auto depthOf = [&](const MeshDraw* i) { return glm::distance(cameraPos, (i->boundsMin + i->boundsMax) * 0.5f); };
  std::sort(order.begin(), order.end(), [&](auto* a, auto* b) { return depthOf(a) < depthOf(b); });
  const auto planes = clipPlanes(viewProj);
  std::erase_if(order, [&](const MeshDraw* i) { return !boxMayShow(planes, i->boundsMin, i->boundsMax); });

  // Meshes of one shape lit by the same lamps, all with or all without surface textures, are one
  // instanced draw, in the place of the nearest of them and each in its own place within it.
  struct Batch {
    int shape;
    bool textured;
    int lightCount;
    std::array<int, Light::kMaxLocalLights> lights;
    std::vector<const MeshDraw*> items;
    size_t first = 0;
  };
  std::vector<Batch> batches;
  std::map<std::array<int, Light::kMaxLocalLights + 2>, size_t> batchOf;
  for (const MeshDraw* item : order) {
    std::array<int, Light::kMaxLocalLights + 2> key;
    // Meshes share a batch only when their keys are equal: shape and texture flag, lamp count,
    // then lamp indices in rising order, with -1 in unused places. A textured mesh of shape 2
    // reached by lamp 0 alone gets 5, 1, 0 and then -1s.
    key.fill(-1);
    const bool textured = textures_->layerOf(item->renderer->drawMaterial().texture) >= 0;
    key[0] = item->shape * 2 + (textured ? 1 : 0);
    int count = 0;
    for (size_t k = 0; k < lights.size() && count < Light::kMaxLocalLights; ++k)
      if (distanceToBox(Vec3(posRange[k]), item->boundsMin, item->boundsMax) < posRange[k].w)
        key[static_cast<size_t>(2 + count++)] = static_cast<int>(k);
    key[1] = count;
    auto [at, added] = batchOf.try_emplace(key, batches.size());
    if (added) {
      Batch batch{item->shape, textured, count, {}, {}};
      std::copy_n(key.begin() + 2, count, batch.lights.begin());
      batches.push_back(std::move(batch));
    }
    batches[at->second].items.push_back(item);
  }
  std::vector<Instance> instances;
  instances.reserve(order.size());
  for (Batch& batch : batches) {
    batch.first = instances.size();
    for (const MeshDraw* item : batch.items) {
      const Material& mat = item->renderer->drawMaterial();
      Vec3 emission = mat.emissive() ? stored(mat.emissionColor) : Vec3(0.f);
      Vec4 surface(static_cast<float>(textures_->layerOf(mat.texture)), 1.f / std::max(mat.textureScale, 1e-3f), 0.f, 0.f);
      instances.push_back(
          {item->model, item->normalMatrix, mat.color.toFloat(), Vec4(emission, clamp01(mat.smoothness)), surface});
    }
  }
  if (!instances.empty()) uploadInstances(instances);
  // A batch's lamps fill the first entries of its program's light arrays.
  const MeshProgram* last = nullptr;
  const Batch* lastLit = nullptr;
  for (const Batch& batch : batches) {
    const MeshProgram& program = meshProgram(shadowTaps, batch.textured, batch.lightCount);
    if (!program.id) continue;
    if (&program != last) use(program);
    // Each program keeps its own lamp arrays, so they are sent again after a change of program
    // even when the lamps are the same.
    const bool sameLamps = lastLit && lastLit->lightCount == batch.lightCount &&
                           std::equal(batch.lights.begin(), batch.lights.begin() + batch.lightCount, lastLit->lights.begin());
    if (batch.lightCount > 0 && (&program != last || !sameLamps)) {
      std::array<Vec4, Light::kMaxLocalLights> batchPosRange{}, batchColorType{}, batchDirCos{};
      for (int i = 0; i < batch.lightCount; ++i) {
        const auto k = static_cast<size_t>(batch.lights[static_cast<size_t>(i)]);
        batchPosRange[static_cast<size_t>(i)] = posRange[k];
        batchColorType[static_cast<size_t>(i)] = colorType[k];
        batchDirCos[static_cast<size_t>(i)] = dirCos[k];
      }
      glUniform4fv(program.u.lightPosRange, batch.lightCount, glm::value_ptr(batchPosRange[0]));
      glUniform4fv(program.u.lightColorType, batch.lightCount, glm::value_ptr(batchColorType[0]));
      glUniform4fv(program.u.lightDirCos, batch.lightCount, glm::value_ptr(batchDirCos[0]));
    }
    last = &program;
    lastLit = &batch;
    bindInstances(batch.shape, batch.first);
    glDrawElementsInstanced(GL_TRIANGLES, meshes_[static_cast<size_t>(batch.shape)].indexCount, GL_UNSIGNED_INT,
                            nullptr, static_cast<GLsizei>(batch.items.size()));
  }
  // This kind exists whenever ready_ is set, since init() fails without it. It must be in use
  // before drawPolylines sets the unlit flag, as glUniform writes to the current program.
  const MeshProgram& lines = meshProgram(0, false, 0);
  use(lines);
  drawPolylines(scene, cameraPos, lines);

  if (drawSky) {
    glEnable(GL_DEPTH_TEST);
    // The depth buffer was cleared to 1, the farthest value, and GL_LESS would reject a sky drawn
    // at exactly that depth. Depth writes stay off meanwhile and are restored below, because a
    // later depth clear obeys the mask too.
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glUseProgram(skyProgram_);
    Mat4 inv = glm::inverse(viewProj);
    glUniformMatrix4fv(skyInvViewProj_, 1, GL_FALSE, glm::value_ptr(inv));
    const Vec3 zenith = zenithColor * sun_.daylight;
    const Vec3 horizon = horizonColor * sun_.daylight;
    const Vec3 below = belowHorizonColor * sun_.daylight;
    glUniform3fv(skyZenith_, 1, glm::value_ptr(zenith));
    glUniform3fv(skyHorizon_, 1, glm::value_ptr(horizon));
    glUniform3fv(skyBelow_, 1, glm::value_ptr(below));
    glUniform3fv(skySunDir_, 1, glm::value_ptr(sun_.direction));
    Vec3 glow = glm::min(sun_.color, Vec3(1.f));
    glUniform3fv(skySunGlow_, 1, glm::value_ptr(glow));
    glBindVertexArray(emptyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LESS);
  }
}

// Turns each line into a flat ribbon that faces the camera, so the vertices are rebuilt for each
// camera. Lines with fewer than two points are skipped.
void Renderer::drawPolylines(const FrameScene& scene, Vec3 cameraPos, const MeshProgram& program) {
  if (scene.polylines.empty()) return;
  // Two vertices per point, each polyline one strip: position then a normal facing the camera.
  lineVertices_.clear();
  struct Strip {
    const Polyline* line;
    int first, count;
  };
  std::vector<Strip> strips;
  for (const Polyline* line : scene.polylines) {
    const auto& pts = line->points;
    size_t n = pts.size();
    if (n < 2) continue;
    std::vector<float> along(n, 0.f);
    for (size_t i = 1; i < n; ++i) along[i] = along[i - 1] + glm::distance(pts[i - 1], pts[i]);
    float total = along[n - 1];
    int first = static_cast<int>(lineVertices_.size() / 6);
    for (size_t i = 0; i < n; ++i) {
      Vec3 p = pts[i];
      // Inner points take the direction from the neighbour before to the one after; an end point
      // uses itself in place of the missing one. Coinciding points fall back to kUp, as a zero
      // vector cannot be normalised.
      Vec3 tangent = pts[std::min(i + 1, n - 1)] - pts[i > 0 ? i - 1 : 0];
      if (glm::length(tangent) < 1e-6f) tangent = kUp;
      tangent = glm::normalize(tangent);
      Vec3 toCamera = cameraPos - p;
      Vec3 side = glm::cross(tangent, toCamera);
      // Seen end-on, the line gives no sideways direction, so an axis well away from the tangent
      // is used instead of the camera's.
      if (glm::length(side) < 1e-6f) side = glm::cross(tangent, std::abs(tangent.y) < 0.9f ? kUp : kRight);
      side = glm::normalize(side);
      float t = total > 0.f ? along[i] / total : 0.f;
      // Width follows the distance covered, not the point index. From 0.2 to 0.1 with a multiplier
      // of 1, halfway along gives 0.15, so each side moves out 0.075.
      float half = 0.5f * lerp(line->startWidth, line->endWidth, t) * line->widthMultiplier;
      Vec3 facing = glm::length(toCamera) > 1e-6f ? glm::normalize(toCamera) : kUp;
      for (Vec3 v : {p - side * half, p + side * half})
        lineVertices_.insert(lineVertices_.end(), {v.x, v.y, v.z, facing.x, facing.y, facing.z});
    }
    strips.push_back({line, first, static_cast<int>(2 * n)});
  }
  if (strips.empty()) return;
  glBindVertexArray(lineVao_);
  glBindBuffer(GL_ARRAY_BUFFER, lineVbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(lineVertices_.size() * sizeof(float)), lineVertices_.data(),
               GL_STREAM_DRAW);
  glDisable(GL_CULL_FACE);
  // The ribbons are in world space already: the line's vertex array has no per-instance arrays, so
  // the shader reads the attributes' current values, set here.
  const Mat4 identity(1.f);
  const glm::mat3 identity3(1.f);
  for (int c = 0; c < 4; ++c) glVertexAttrib4fv(kModelAttribute + static_cast<unsigned>(c), glm::value_ptr(identity[c]));
  for (int c = 0; c < 3; ++c) glVertexAttrib3fv(kNormalMatrixAttribute + static_cast<unsigned>(c), glm::value_ptr(identity3[c]));
  glVertexAttrib4f(kSurfaceAttribute, -1.f, 0.f, 0.f, 0.f);
  glUniform1i(program.u.unlit, 1);
  for (const Strip& s : strips) {
    Vec4 color = s.line->drawColor().toFloat();
    Vec3 emission = s.line->material && s.line->material->emissive() ? stored(s.line->material->emissionColor) : Vec3(0.f);
    glVertexAttrib4fv(kColorAttribute, glm::value_ptr(color));
    glVertexAttrib4f(kEmissionAttribute, emission.x, emission.y, emission.z, 0.f);
    glDrawArrays(GL_TRIANGLE_STRIP, s.first, s.count);
  }
  glUniform1i(program.u.unlit, 0);
}

void Renderer::draw(World& world, const RenderTarget& target) {
  if (!ready_ || target.width <= 0 || target.height <= 0) return;
  FrameScene scene;
  // Starting from a default Sun keeps the light of an earlier frame or another world out of this
  // one. The sun and the shadow map size must both be settled before frameKey, which reads them.
  sun_ = Sun{};
  const Light* sunLight = nullptr;
  for (const MeshRenderer* m : world.active<MeshRenderer>()) scene.meshes.push_back(makeItem(*m));
  // Of several directional lights only the strongest becomes the sun, the first one on a tie; the
  // others add no light.
  for (const Light* l : world.active<Light>()) {
    if (l->lightType != LightType::Directional) scene.localLights.push_back(l);
    else if (!sunLight || l->intensity > sunLight->intensity) sunLight = l;
  }
  for (const Polyline* p : world.active<Polyline>()) scene.polylines.push_back(p);
  for (const Camera* cam : world.active<Camera>()) scene.cameras.push_back(cam);
  std::stable_sort(scene.cameras.begin(), scene.cameras.end(),
                   [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
  if (sunLight) {
    Vec3 d = sunLight->transform().forward();
    sun_.direction = glm::length(d) > 1e-6f ? glm::normalize(d) : -kUp;
    sun_.color = linear(sunLight->color) * sunLight->intensity;
    sun_.shadows = sunLight->shadows;
    sun_.daylight = clamp(std::max({sun_.color.x, sun_.color.y, sun_.color.z}) / kDuskSun, kNightDaylight, 1.f);
  }

  const QualityLevel& quality = Quality::active();
  ensureShadowMap(quality.shadowMapSize);
  float renderScale = clamp(quality.renderScale * Display::resolutionScale(), 0.1f, 1.f);
  // At least one pixel each way. A 1280 x 720 target at a scale of 0.75 is drawn at 960 x 540.
  int width = std::max(1, static_cast<int>(std::lround(static_cast<float>(target.width) * renderScale)));
  int height = std::max(1, static_cast<int>(std::lround(static_cast<float>(target.height) * renderScale)));
  int samples = Quality::samplesWithin(quality.msaaSamples, maxSamples_);
  bool own = samples > 0 || width != target.width || height != target.height;
  if (own) {
    ensureSceneBuffer(width, height, samples);
  } else {
    // A null scene_ is what tells drawCamera to draw into drawTarget_, so the buffers must go and
    // not just lie idle.
    scene_.reset();
    resolve_.reset();
  }
  drawTarget_ = target.framebuffer;

  glDisable(GL_BLEND);
  // A scissor test left on by an overlay would cut off the blits and clears below.
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_STENCIL_TEST);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  FrameKey key = frameKey(scene, target, width, height, samples);
  const bool keptFits = kept_ && kept_->width() == target.width && kept_->height() == target.height;
  // The comparison is with the key the kept picture was drawn from, not with the last frame, so
  // slow movement adds up and ends the reuse. The camera count in the key keeps a world without
  // cameras from matching.
  if (reuseStillFrames && keptValid_ && keptFits && sameFrame(key, keptKey_)) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, kept_->framebuffer());
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, target.framebuffer);
    glBlitFramebuffer(0, 0, target.width, target.height, 0, 0, target.width, target.height, GL_COLOR_BUFFER_BIT,
                      GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
    glViewport(0, 0, target.width, target.height);
    return;
  }
  if (scene.cameras.empty()) {
    // Nothing looks at the scene: a black frame, as a game with no camera shows.
    glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
    glViewport(0, 0, target.width, target.height);
    glClearColor(0.f, 0.f, 0.f, 1.f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    return;
  }
  for (size_t i = 0; i < scene.cameras.size(); ++i)
    drawCamera(scene, *scene.cameras[i], width, height, i == 0 || scene.cameras[i]->clearSky, quality.softShadows);

  if (own) {
    unsigned source = scene_->framebuffer();
    if (samples > 0) {
      // A multisampled framebuffer can only be blitted at the same size, so resolving and
      // stretching take two steps.
      glBindFramebuffer(GL_READ_FRAMEBUFFER, scene_->framebuffer());
      glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolve_->framebuffer());
      glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
      source = resolve_->framebuffer();
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, source);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, target.framebuffer);
    glBlitFramebuffer(0, 0, width, height, 0, 0, target.width, target.height, GL_COLOR_BUFFER_BIT,
                      width == target.width ? GL_NEAREST : GL_LINEAR);
  }
  // A frame alike the one before is kept: the scene stands still, so the next is likely alike too.
  keptValid_ = reuseStillFrames && sameFrame(key, lastKey_);
  // The first of a run of like frames only leaves its key, the second is drawn and copied into
  // kept_, and from the third on the copy is shown. Overlays are not in it, since
  // RenderSystem::drawFrame draws them after this call.
  if (keptValid_) {
    if (!kept_ || kept_->width() != target.width || kept_->height() != target.height)
      kept_ = std::make_unique<OffscreenFrame>(target.width, target.height, 0, false);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, target.framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, kept_->framebuffer());
    glBlitFramebuffer(0, 0, target.width, target.height, 0, 0, target.width, target.height, GL_COLOR_BUFFER_BIT,
                      GL_NEAREST);
    keptKey_ = key;
  }
  lastKey_ = std::move(key);
  glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
  glViewport(0, 0, target.width, target.height);
  glBindVertexArray(0);
  glUseProgram(0);
}

// Gathers the values the picture depends on, so anything new that changes it must be added here or
// a reused frame will show the old state. poses holds positions, directions and view matrices,
// compared with a tolerance; exact holds the rest. The target's framebuffer is left out, because
// the reuse path copies into whichever one it is given.
Renderer::FrameKey Renderer::frameKey(const FrameScene& scene, const RenderTarget& target, int width, int height,
                                      int samples) const {
  FrameKey key;
  auto exact = [&](std::initializer_list<float> values) { key.exact.insert(key.exact.end(), values); };
  auto vec = [&](std::vector<float>& to, Vec3 v) { to.insert(to.end(), {v.x, v.y, v.z}); };
  auto matrix = [&](const Mat4& m) {
    for (int c = 0; c < 4; ++c) key.poses.insert(key.poses.end(), {m[c][0], m[c][1], m[c][2], m[c][3]});
  };
  auto color = [&](Color c) { exact({float(c.r), float(c.g), float(c.b), float(c.a)}); };
  const QualityLevel& quality = Quality::active();
  exact({float(target.width), float(target.height), float(width), float(height),
         float(samples), float(shadowSize_), quality.softShadows ? 1.f : 0.f, fogDensity, shadowDistance,
         sun_.shadows ? 1.f : 0.f, sun_.daylight});
  for (Vec3 v : {zenithColor, horizonColor, belowHorizonColor, sun_.direction, sun_.color}) vec(key.exact, v);
  const float aspect = static_cast<float>(width) / static_cast<float>(height);
  for (const Camera* camera : scene.cameras) {
    exact({camera->clearSky ? 1.f : 0.f});
    const Mat4 projection = camera->projection(aspect);
    for (int c = 0; c < 4; ++c) exact({projection[c][0], projection[c][1], projection[c][2], projection[c][3]});
    matrix(camera->view());
  }
  for (const MeshDraw& item : scene.meshes) {
    const Material& mat = item.renderer->drawMaterial();
    // The texture by a 24-bit digest of its name: exact in a float, and a clash only costs a redraw's skip.
    const float texture = static_cast<float>(std::hash<std::string>{}(mat.texture) & 0xffffff);
    exact({float(item.shape), item.renderer->castShadows ? 1.f : 0.f, mat.emissive() ? 1.f : 0.f, mat.smoothness,
           texture, mat.textureScale});
    color(mat.color);
    color(mat.emissionColor);
    matrix(item.model);
  }
  for (const Light* l : scene.localLights) {
    exact({static_cast<float>(static_cast<int>(l->lightType)), l->range, l->intensity, l->spotAngle});
    color(l->color);
    vec(key.poses, l->transform().position());
    vec(key.poses, l->transform().forward());
  }
  for (const Polyline* line : scene.polylines) {
    exact({float(line->points.size()), line->startWidth, line->endWidth, line->widthMultiplier});
    color(line->drawColor());
    const bool glows = line->material && line->material->emissive();
    color(glows ? line->material->emissionColor : Color(0, 0, 0, 0));
    for (Vec3 p : line->points) vec(key.poses, p);
  }
  // The counts tell apart scenes whose values happen to run together alike although they are
  // divided differently between meshes, lights and lines.
  exact({float(scene.meshes.size()), float(scene.localLights.size()), float(scene.polylines.size()),
         float(scene.cameras.size())});
  return key;
}

// A NaN equals nothing, itself included, so a frame with one in its key is drawn afresh. Pose
// lists of unequal length do not match either, as std::equal is given both ends.
bool Renderer::sameFrame(const FrameKey& a, const FrameKey& b) {
  return a.exact == b.exact &&
         std::equal(a.poses.begin(), a.poses.end(), b.poses.begin(), b.poses.end(),
                    [](float x, float y) { return std::abs(x - y) <= kStillTolerance; });
}

}  // namespace ly
