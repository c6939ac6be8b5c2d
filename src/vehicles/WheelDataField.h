#pragma once
// How a wheel record reads from and writes to content, for the controllers that declare wheel
// record fields.
#include "host/core/Registry.h"
#include "vehicles/WheelData.h"

namespace ly {

template <>
struct FieldTraits<WheelData> {
  static constexpr const char* name = "a wheel record {wheelTransform, col, wheelStartPos, rotation}";
  static Json write(const WheelData& w);
  static void read(WheelData& w, const Json& j, LoadContext& ctx);
  static void copy(WheelData& to, const WheelData& from, const CloneMap& map);
};

}  // namespace ly
