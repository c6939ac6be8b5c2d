/*
 * Holds the GLSL for the meshes, the sun's shadow map and the sky, and turns a pair of bodies into
 * a linked program. The bodies carry no version line: buildProgram passes each through compile,
 * which puts the prefix and the caller's defines in front. The mesh fragment body also needs the
 * text of meshShaderDefines, as its branches and lamp calls are macros. A vertex shader's outputs
 * and its fragment shader's inputs match by name, type and flatness, so they change together.
 * Building needs a current GL context.
 */
#include "host/render/Shaders.h"

#include "host/render/Gl.h"

#include <string>
#include <vector>

namespace ly {

// Colours are lit in linear light, approximated as the square of the stored value.
// Each mesh is one instance: its matrices and surface come with it as per-instance attributes, so a
// row of alike meshes is one draw.
const char* const kMeshVertexShader = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in mat4 aModel;
layout(location = 6) in mat3 aNormalMatrix;
layout(location = 9) in vec4 aColor;
layout(location = 10) in vec4 aEmissionSmoothness;
layout(location = 11) in vec4 aSurface;
uniform mat4 uViewProj;
uniform mat4 uShadowMatrix;
uniform float uNormalOffset;
out vec3 vWorld;
out vec3 vNormal;
out vec4 vShadow;
flat out vec4 vColor;
flat out vec4 vEmissionSmoothness;
out vec3 vSurfacePos;
out vec3 vSurfaceNormal;
flat out vec4 vSurface;
void main() {
  vec4 world = aModel * vec4(aPosition, 1.0);
  // Surface textures keep to the mesh as it moves: projected in its own axes, in metres of its size.
  vec3 size = vec3(length(aModel[0].xyz), length(aModel[1].xyz), length(aModel[2].xyz));
  vSurfacePos = aPosition * size * aSurface.y;
  vSurfaceNormal = aNormal;
  vSurface = aSurface;
  vWorld = world.xyz;
  vNormal = aNormalMatrix * aNormal;
  vec3 n = length(vNormal) > 0.0 ? normalize(vNormal) : vec3(0.0);
  vShadow = uShadowMatrix * vec4(world.xyz + n * uNormalOffset, 1.0);
  vColor = aColor;
  vEmissionSmoothness = aEmissionSmoothness;
  gl_Position = uViewProj * world;
}
)";

// The square root at the end undoes the squaring of stored colours: an unlit 0.5 without fog or
// emission becomes 0.25 and comes out as 0.5 again. Normals facing away from the camera are
// flipped, so both sides of a surface are lit. Points outside the shadow map count as sunlit. A
// lamp fades to nothing at its range; at half of it the factor is (1 - 0.25) squared, about 0.56.
// A spot reaches full strength a quarter of the way from its outer cosine to 1: from 0.8, at 0.85.
const char* const kMeshFragmentShader = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec4 vShadow;
flat in vec4 vColor;
flat in vec4 vEmissionSmoothness;
in vec3 vSurfacePos;
in vec3 vSurfaceNormal;
flat in vec4 vSurface;
uniform sampler2DArray uSurfaces;
uniform int uUnlit;
uniform vec3 uCameraPos;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
uniform vec3 uSkyAmbient;
uniform vec3 uGroundAmbient;
uniform sampler2DShadow uShadowMap;
uniform vec2 uShadowTexel;
uniform vec4 uLightPosRange[16];
uniform vec4 uLightColorType[16];
uniform vec4 uLightDirCos[16];
uniform vec3 uFogColor;
uniform float uFogDensity;
out vec4 fragColor;

// Software GL runs both sides of every branch, so what a draw leaves out is left out when the
// program is built: SHADOW_TAPS (0 none, 1 hard, 4 soft), TEXTURED and LAMP_COUNT, the lamps
// that reach the draw, are defined in front (meshShaderDefines).
float sunShadow() {
#if SHADOW_TAPS == 0
  return 1.0;
#else
  vec3 p = vShadow.xyz / vShadow.w * 0.5 + 0.5;
  if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
#if SHADOW_TAPS == 1
  // One filtered tap blends four texels.
  return texture(uShadowMap, p);
#else
  // Soft shadows take four such taps a texel to each side, blending the four by four texels
  // around the point into an edge without stair-steps.
  float lit = texture(uShadowMap, vec3(p.xy + vec2(-1.0, -1.0) * uShadowTexel, p.z));
  lit += texture(uShadowMap, vec3(p.xy + vec2(1.0, -1.0) * uShadowTexel, p.z));
  lit += texture(uShadowMap, vec3(p.xy + vec2(-1.0, 1.0) * uShadowTexel, p.z));
  lit += texture(uShadowMap, vec3(p.xy + vec2(1.0, 1.0) * uShadowTexel, p.z));
  return lit * 0.25;
#endif
#endif
}

// The surface texture seen from the side the mesh faces most: one fetch, exact on boxes.
vec3 surfaceTone() {
#if TEXTURED
  vec3 n = abs(vSurfaceNormal);
  vec2 uv = n.x >= n.y && n.x >= n.z ? vSurfacePos.zy : n.y >= n.z ? vSurfacePos.xz : vSurfacePos.xy;
  vec3 tone = texture(uSurfaces, vec3(uv, vSurface.x)).rgb;
  return tone * tone;
#else
  return vec3(1.0);
#endif
}

// Lamps light diffusely; the draw's lamps are the first entries of the arrays.
vec3 lamp(int i, vec3 N, vec3 albedo) {
  vec3 d = uLightPosRange[i].xyz - vWorld;
  float dist = length(d);
  vec3 Ld = d / max(dist, 1e-4);
  float fall = clamp(1.0 - (dist * dist) / (uLightPosRange[i].w * uLightPosRange[i].w), 0.0, 1.0);
  float attenuation = fall * fall;
  if (uLightColorType[i].w > 0.5) {
    float cosOuter = uLightDirCos[i].w;
    attenuation *= smoothstep(cosOuter, mix(cosOuter, 1.0, 0.25), dot(-Ld, uLightDirCos[i].xyz));
  }
  return albedo * max(dot(N, Ld), 0.0) * uLightColorType[i].rgb * attenuation;
}

void main() {
  vec3 albedo = vColor.rgb * vColor.rgb * surfaceTone();
  float smoothness = vEmissionSmoothness.a;
  vec3 toCamera = uCameraPos - vWorld;
  float distance = length(toCamera);
  vec3 V = toCamera / max(distance, 1e-4);
  vec3 color;
  if (uUnlit != 0) {
    color = albedo;
  } else {
    vec3 N = normalize(vNormal);
    if (dot(N, V) < 0.0) N = -N;
    float shininess = mix(8.0, 128.0, smoothness);
    float specularScale = smoothness * 0.5;
    vec3 L = -uSunDir;
    float shadow = sunShadow();
    float ndl = max(dot(N, L), 0.0);
    float spec = pow(max(dot(N, normalize(L + V)), 0.0), shininess) * specularScale * step(0.0001, ndl);
    color = albedo * mix(uGroundAmbient, uSkyAmbient, N.y * 0.5 + 0.5);
    color += (albedo * ndl + spec) * uSunColor * shadow;
    LAMPS
  }
  color += vEmissionSmoothness.rgb * vEmissionSmoothness.rgb;
  float fog = 1.0 - exp(-distance * uFogDensity);
  color = mix(color, uFogColor * uFogColor, fog);
  fragColor = vec4(sqrt(max(color, vec3(0.0))), vColor.a);
}
)";

// Locations 0 and 2 are those of the mesh vertex shader, so the same vertex and instance
// attributes can feed both. The matrix takes locations 2 to 5.
const char* const kShadowVertexShader = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 2) in mat4 aModel;
uniform mat4 uLightViewProj;
void main() { gl_Position = uLightViewProj * aModel * vec4(aPosition, 1.0); }
)";

// Depth is written from gl_Position without any colour output, but GLES will not link a program
// that lacks a fragment stage.
const char* const kShadowFragmentShader = R"(
void main() {}
)";

// One triangle that covers the screen; the sky's colour comes from the view direction.
const char* const kSkyVertexShader = R"(
out vec2 vNdc;
void main() {
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
  vNdc = p;
  // At the far plane: drawn after the meshes, it fills only what they left uncovered.
  gl_Position = vec4(p, 1.0, 1.0);
}
)";

// Unprojecting the pixel at the near and far planes gives the view direction without the camera's
// position. The square root lifts the zenith colour quickly: at dir.y 0.25 the blend is already
// half. Below the horizon it is complete at dir.y -1/6. Colours here are mixed as stored, not
// squared as in the mesh shader.
const char* const kSkyFragmentShader = R"(
in vec2 vNdc;
uniform mat4 uInvViewProj;
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform vec3 uBelow;
uniform vec3 uSunDir;
uniform vec3 uSunGlow;
out vec4 fragColor;
void main() {
  vec4 nearPoint = uInvViewProj * vec4(vNdc, -1.0, 1.0);
  vec4 farPoint = uInvViewProj * vec4(vNdc, 1.0, 1.0);
  vec3 dir = normalize(farPoint.xyz / farPoint.w - nearPoint.xyz / nearPoint.w);
  vec3 color = dir.y >= 0.0 ? mix(uHorizon, uZenith, sqrt(dir.y)) : mix(uHorizon, uBelow, min(-dir.y * 6.0, 1.0));
  float sun = max(dot(dir, -uSunDir), 0.0);
  color += uSunGlow * (pow(sun, 600.0) * 2.0 + pow(sun, 12.0) * 0.15);
  fragColor = vec4(min(color, vec3(1.0)), 1.0);
}
)";

std::string shaderPrefix() {
  if (isDesktopGl()) return "#version 330 core\n";
  // GLES gives fragment shaders no default float precision, and these two sampler types have none
  // in either stage; the mesh shader would not compile without these lines.
  return "#version 300 es\nprecision highp float;\nprecision highp int;\nprecision highp sampler2DShadow;\n"
         "precision highp sampler2DArray;\n";
}

namespace {
// A shader's or a program's log, through the matching pair of GL queries.
template <class GetIv, class GetLog>
std::string infoLog(GLuint object, GetIv getIv, GetLog getLog) {
  GLint length = 0;
  getIv(object, GL_INFO_LOG_LENGTH, &length);
  // GL's length counts the closing zero. With no log, one zeroed character remains, so the result
  // is an empty string and not a read past the end.
  std::vector<char> log(static_cast<size_t>(length > 1 ? length : 1));
  getLog(object, length, nullptr, log.data());
  return log.data();
}

// Returns a shader the caller must delete, or 0 with nothing left to clean up. A null error only
// drops the message.
GLuint compile(GLenum stage, const char* body, const std::string& defines, std::string* error) {
  // The prefix must stay in front, since GLSL allows nothing but blanks and comments before
  // #version.
  std::string source = shaderPrefix() + defines + body;
  const char* text = source.c_str();
  GLuint shader = glCreateShader(stage);
  glShaderSource(shader, 1, &text, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    if (error)
      *error = std::string(stage == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " +
               infoLog(shader, glGetShaderiv, glGetShaderInfoLog);
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}
}  // namespace

// For 4 taps, textured and 2 lamps this defines SHADOW_TAPS as 4, TEXTURED as 1 and LAMPS as two
// calls, lamp(0, ...) and lamp(1, ...). With no lamps LAMPS is defined but empty, so its line in
// the shader's main vanishes.
std::string meshShaderDefines(int shadowTaps, bool textured, int lamps) {
  std::string defines = "#define SHADOW_TAPS " + std::to_string(shadowTaps) + "\n#define TEXTURED " +
                        std::to_string(textured ? 1 : 0) + "\n#define LAMPS";
  // The calls stay on one line because a newline ends the macro. color, N and albedo are locals of
  // the fragment shader's main and must keep those names.
  for (int i = 0; i < lamps; ++i) defines += " color += lamp(" + std::to_string(i) + ", N, albedo);";
  return defines + "\n";
}

// Both stages get the same defines. The caller owns the program returned.
unsigned buildProgram(const char* vertexBody, const char* fragmentBody, std::string* error, const std::string& defines) {
  GLuint vs = compile(GL_VERTEX_SHADER, vertexBody, defines, error);
  if (!vs) return 0;
  GLuint fs = compile(GL_FRAGMENT_SHADER, fragmentBody, defines, error);
  if (!fs) {
    glDeleteShader(vs);
    return 0;
  }
  GLuint program = glCreateProgram();
  glAttachShader(program, vs);
  glAttachShader(program, fs);
  glLinkProgram(program);
  // Deleting an attached shader only marks it: it lives until the program goes, so the caller has
  // just one object to free.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (!ok) {
    // The log has to be read before the program is deleted.
    if (error) *error = "link: " + infoLog(program, glGetProgramiv, glGetProgramInfoLog);
    glDeleteProgram(program);
    return 0;
  }
  return program;
}

}  // namespace ly
