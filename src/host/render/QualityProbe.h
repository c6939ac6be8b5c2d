#pragma once
// The quality level a first start plays at, from how fast this machine's renderer draws: the
// highest level whose 3D frame fits in the budget, stepping up from the default while frames fit
// and down while they do not. The game then keeps the level in its saved settings.
#include <functional>

namespace ly {

class Renderer;
class World;

// Half of a 60 Hz frame for the 3D scene, leaving the rest to the game, the HUD and the swap.
inline constexpr double kQualityFrameBudgetMs = 8.0;

// The level chosen from `frameMs(level)`, the time one frame takes at that level; the levels are
// tried from `defaultLevel` and only as far as the answer needs.
int chooseQualityLevel(int defaultLevel, int levelCount, const std::function<double(int)>& frameMs,
                       double budgetMs = kQualityFrameBudgetMs);

// Times the world's scene (its cameras, without the HUD) drawn off-screen at `width` x `height`
// at each level tried, the median of three frames after an untimed one, and returns the level
// chosen; the current level is left as it was. -1 when nothing looks at the scene, so there is
// nothing to time. Needs the renderer's GL context current.
int measureQualityLevel(Renderer& renderer, World& world, int width, int height);

}  // namespace ly
