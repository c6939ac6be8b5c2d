#pragma once
// Every preferences key the game reads, writes or deletes, with its default and its meaning.
// Gameplay code names keys through these, never through loose strings.
#include <cstdint>

namespace ly {

struct StringPreference {
  const char* key;
  const char* defaultValue;
  const char* meaning;
};

struct IntPreference {
  const char* key;
  int32_t defaultValue;
  const char* meaning;
};

namespace pref {

inline constexpr StringPreference chkSounds{
    "chkSounds", "true",
    "Sound switch: \"true\" or \"false\"; written when the switch changes, read only to restore it."};
inline constexpr StringPreference chkMusic{
    "chkMusic", "true",
    "Music switch: \"true\" or \"false\"; written when the switch changes, read only to restore it."};
inline constexpr StringPreference GameMode{
    "GameMode", "",
    "Mode text the menu stored; \"TimeMode\" selects the timed forklift game, anything else the untimed one."};
inline constexpr IntPreference sayi{
    "sayi", 0,
    "Objects delivered in the current scene, shared by its delivery counters; flushed on every delivery."};
inline constexpr IntPreference loadLimiter{
    "loadLimiter", 0,
    "1: the crane's load limiter stops every motion that would take the load past the chart's rating; 0: it only warns."};
inline constexpr IntPreference guidedLiftDone{
    "guidedLiftDone", 0, "1 once free mode's guided first lift was finished or skipped: it is not shown again."};

inline constexpr StringPreference keyBindings{
    "keyBindings", "",
    "The player's own keys from the Controls page, \"field=Key\" pairs of the key bindings record joined by \",\" "
    "(\"rotationCraneLeft=Y,arrowUp=I\"); every scene's record takes them on load. Empty: the scenes' keys."};

// Graphics and display settings, saved by the host whenever they differ from what is stored.
inline constexpr IntPreference qualityLevel{
    "qualityLevel", -1, "Graphics quality level, an index into the host's list; -1 or absent: the host's default."};
inline constexpr StringPreference fullscreen{"fullscreen", "false", "Fullscreen window: \"true\" or \"false\"."};
inline constexpr IntPreference resolutionPercent{
    "resolutionPercent", 100, "Share of the window's pixels the 3D frame is drawn at, 50 to 100 per cent."};

}  // namespace pref
}  // namespace ly
