#pragma once
// How much one content file, one load and one input file may hold. Content past a limit is
// refused with one message naming the file, the JSON pointer and the limit, so that a broken or
// hostile file cannot run the game out of stack or memory.
#include <cstddef>

namespace ly::limits {

// Bytes of one scene, prefab, build list or --input file.
inline constexpr size_t kContentFileBytes = 8u << 20;
// Bytes of one replay: an hour of play with the mouse always moving.
inline constexpr size_t kReplayFileBytes = 256u << 20;
// Bytes of one sound clip.
inline constexpr size_t kClipFileBytes = 64u << 20;
// Arrays and objects inside one another in one JSON file.
inline constexpr int kJsonDepth = 100;
// Objects inside one another in one load, across prefab copies.
inline constexpr int kObjectDepth = 64;
// Objects one load makes, prefab copies included.
inline constexpr size_t kObjectsPerLoad = 50000;
// Rigid bodies one load makes: 500 boxes dropped at one point cost the physics 350 MB.
inline constexpr size_t kBodiesPerLoad = 500;

}  // namespace ly::limits
