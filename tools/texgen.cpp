// Writes the game's surface textures (256 x 256 RGBA PNG) into a folder; the build runs it so the
// textures are made by our own code, never copied. Each is a detail map: grey tones around white
// that the renderer multiplies with its material's colour, so one asphalt serves every road and a
// hazard stripe takes the yellow of whatever carries it. Every pattern repeats across its edges.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "host/render/RenderSystem.h"

namespace {

constexpr int kSize = 256;
constexpr double kTau = 6.283185307179586;

uint32_t hash(int x, int y, uint32_t seed) {
  uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u + seed * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return h ^ (h >> 16);
}

double random01(int x, int y, uint32_t seed) { return (hash(x, y, seed) & 0xffffff) / double(0xffffff); }

int wrap(int v, int period) { return ((v % period) + period) % period; }

// Value noise on a lattice of cellsX by cellsY across the tile, so it repeats at the tile's edges;
// unequal counts stretch it into streaks.
double valueNoise(double u, double v, int cellsX, int cellsY, uint32_t seed) {
  double x = u * cellsX, y = v * cellsY;
  int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
  double fx = x - x0, fy = y - y0;
  auto smooth = [](double t) { return t * t * (3.0 - 2.0 * t); };
  auto at = [&](int i, int j) { return random01(wrap(i, cellsX), wrap(j, cellsY), seed); };
  double a = at(x0, y0), b = at(x0 + 1, y0), c = at(x0, y0 + 1), d = at(x0 + 1, y0 + 1);
  double sx = smooth(fx), sy = smooth(fy);
  double bottom = a + (b - a) * sx, top = c + (d - c) * sx;
  return bottom + (top - bottom) * sy;
}

// Octaves of value noise from `cells` up, each half as strong; about 0..1.
double fractal(double u, double v, int cells, int octaves, uint32_t seed) {
  double sum = 0.0, weight = 1.0, total = 0.0;
  for (int o = 0; o < octaves; ++o) {
    sum += valueNoise(u, v, cells << o, cells << o, seed + static_cast<uint32_t>(o) * 101u) * weight;
    total += weight;
    weight *= 0.5;
  }
  return sum / total;
}

// Distance to the nearest and second nearest of `cells`² scattered points, in cell units, wrapping.
void cellular(double u, double v, int cells, uint32_t seed, double* nearest, double* second) {
  double x = u * cells, y = v * cells;
  int cx = static_cast<int>(std::floor(x)), cy = static_cast<int>(std::floor(y));
  *nearest = *second = 10.0;
  for (int j = -1; j <= 1; ++j)
    for (int i = -1; i <= 1; ++i) {
      int gx = cx + i, gy = cy + j;
      double px = gx + random01(wrap(gx, cells), wrap(gy, cells), seed);
      double py = gy + random01(wrap(gx, cells), wrap(gy, cells), seed + 7u);
      double d = std::hypot(px - x, py - y);
      if (d < *nearest) {
        *second = *nearest;
        *nearest = d;
      } else if (d < *second) {
        *second = d;
      }
    }
}

using Pattern = std::function<double(double u, double v)>;

struct Texture {
  const char* name;
  Pattern tone;  // 0 black .. 1 white at (u, v) in [0, 1)
};

double asphalt(double u, double v) {
  double patches = fractal(u, v, 4, 3, 11);
  double grain = random01(static_cast<int>(u * kSize), static_cast<int>(v * kSize), 12);
  double speck = grain > 0.97 ? 0.18 : 0.0;
  return 0.72 + 0.12 * patches + 0.14 * (grain - 0.5) + speck;
}

double concrete(double u, double v) {
  double mottle = fractal(u, v, 3, 4, 21);
  double pore = random01(static_cast<int>(u * kSize), static_cast<int>(v * kSize), 22) > 0.985 ? -0.2 : 0.0;
  // The tile is one slab: a dark joint round its edges, half of it on each side of the wrap.
  double joint = (u < 0.005 || u > 0.995 || v < 0.005 || v > 0.995) ? -0.35 : 0.0;
  return 0.84 + 0.14 * (mottle - 0.5) + pore + joint;
}

double gravel(double u, double v) {
  double nearest, second;
  cellular(u, v, 24, 31, &nearest, &second);
  double stone = std::clamp((second - nearest) * 3.0, 0.0, 1.0);  // dark in the gaps between stones
  double shade = random01(static_cast<int>(std::floor(u * 24 * 4)), static_cast<int>(std::floor(v * 24 * 4)), 32);
  return 0.45 + 0.45 * stone * (0.75 + 0.25 * shade);
}

double packedEarth(double u, double v) {
  double mottle = fractal(u, v, 4, 4, 41);
  double nearest, second;
  cellular(u, v, 12, 42, &nearest, &second);
  double pebble = nearest < 0.12 ? 0.12 : 0.0;
  return 0.7 + 0.25 * (mottle - 0.5) + pebble;
}

double paintedSteel(double u, double v) {
  double flake = fractal(u, v, 16, 2, 51);
  // Wear: thin horizontal scratches where the noise runs along a narrow band, rust where it pools.
  double scratch = std::abs(valueNoise(u, v, 2, 64, 52) - 0.5) < 0.006 ? -0.1 : 0.0;
  double rust = fractal(u, v, 5, 3, 53) > 0.74 ? -0.12 : 0.0;
  return 0.94 + 0.05 * (flake - 0.5) + scratch + rust;
}

double tyreRubber(double u, double v) {
  // Chevron tread blocks with grooves between them, eight rows around the tile.
  double row = v * 8.0;
  double chevron = std::fmod(row + std::abs(u - 0.5) * 2.0, 1.0);
  double groove = (chevron < 0.18 || std::abs(u - 0.5) < 0.03) ? 0.45 : 1.0;
  double grain = random01(static_cast<int>(u * kSize), static_cast<int>(v * kSize), 61);
  return groove * (0.86 + 0.1 * grain);
}

double hazardStripes(double u, double v) {
  // Four stripes of each tone across the diagonal: a whole number, so the tile repeats.
  double along = std::fmod((u + v) * 4.0, 1.0);
  double base = along < 0.5 ? 1.0 : 0.13;
  double wear = fractal(u, v, 8, 2, 71);
  return base * (0.93 + 0.07 * wear);
}

double containerPaint(double u, double v) {
  // Corrugation: eight ribs across, lit on one face and shaded on the other.
  double rib = std::sin(u * 8.0 * kTau);
  double dirt = fractal(u, v, 4, 3, 81);
  double streak = valueNoise(u, v, 32, 2, 82);
  return 0.86 + 0.1 * rib + 0.06 * (dirt - 0.5) - 0.06 * std::max(0.0, streak - 0.6);
}

double wood(double u, double v) {
  // Four planks along v; grain lines run the plank's length, bent by noise; a dark seam between.
  double plank = std::floor(u * 4.0);
  double within = u * 4.0 - plank;
  double bend = fractal(u, v, 4, 2, 91 + static_cast<uint32_t>(plank)) * 3.0;
  double grain = 0.5 + 0.5 * std::sin((within * 6.0 + bend) * kTau);
  double seam = (within < 0.03 || within > 0.97) ? -0.4 : 0.0;
  double tone = random01(static_cast<int>(plank), 0, 92) * 0.12;
  return 0.68 + 0.16 * grain + tone + seam;
}

const Texture kTextures[] = {
    {"asphalt", asphalt},           {"concrete", concrete},         {"gravel", gravel},
    {"packed_earth", packedEarth},  {"painted_steel", paintedSteel}, {"tyre_rubber", tyreRubber},
    {"hazard_stripes", hazardStripes}, {"container_paint", containerPaint}, {"wood", wood},
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: texgen OUTPUT_FOLDER\n");
    return 2;
  }
  std::filesystem::path folder = argv[1];
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (ec) {
    std::fprintf(stderr, "texgen: cannot make %s: %s\n", folder.string().c_str(), ec.message().c_str());
    return 1;
  }
  for (const Texture& t : kTextures) {
    std::vector<unsigned char> rgba(static_cast<size_t>(kSize) * kSize * 4);
    for (int y = 0; y < kSize; ++y)
      for (int x = 0; x < kSize; ++x) {
        double tone = std::clamp(t.tone((x + 0.5) / kSize, (y + 0.5) / kSize), 0.0, 1.0);
        auto grey = static_cast<unsigned char>(std::lround(tone * 255.0));
        size_t i = (static_cast<size_t>(y) * kSize + x) * 4;
        rgba[i] = rgba[i + 1] = rgba[i + 2] = grey;
        rgba[i + 3] = 255;
      }
    std::string error;
    std::string path = (folder / (std::string(t.name) + ".png")).string();
    if (!ly::writePng(path, kSize, kSize, rgba, &error)) {
      std::fprintf(stderr, "texgen: %s\n", error.c_str());
      return 1;
    }
  }
  return 0;
}
