#pragma once
// The game's collision layers, named once here. A rigid body (for the colliders of its shape) and a
// collider standing on its own (a trigger, or a static solid) are on one layer and meet the layers
// of their mask; two of them meet only when each one's mask holds the other's layer. Content names
// them: "layer": "Hook", "mask": ["Hook"]; the mask "Everything" (the default) holds every layer.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>


namespace ly {

inline constexpr std::array<const char*, 4> kCollisionLayerNames{
    "Default",   // everything not put elsewhere
    "Cargo",     // loads the crane lifts
    "Hook",      // the crane's hook block
    "HookZone",  // the volume over a load where the hook ties it; meets only the hook
};
inline constexpr const char* kEveryLayerName = "Everything";

struct CollisionLayer {
  uint8_t index = 0;
  uint32_t bit() const { return 1u << index; }
  bool operator==(const CollisionLayer&) const = default;
  // The layer of that name; nullopt for a name not in the list.
  static std::optional<CollisionLayer> named(std::string_view name);
  const char* name() const { return kCollisionLayerNames[index]; }
};

struct CollisionMask {
  static constexpr uint32_t kEverything = (1u << kCollisionLayerNames.size()) - 1u;
  uint32_t bits = kEverything;
  bool holds(CollisionLayer layer) const { return (bits & layer.bit()) != 0; }
  bool operator==(const CollisionMask&) const = default;
};

}  // namespace ly
