#pragma once
// How content writes the axis a turning part uses: "XAxis", "YAxis", "ZAxis", or the axis's
// number. A number other than 0, 1 or 2 loads as written and turns nothing. Included only by
// component sources, beside the registry.
#include <string>

#include "host/core/Registry.h"

namespace ly {

template <class Axis>
struct RotAxisField {
  static constexpr const char* name = "an axis: \"XAxis\", \"YAxis\", \"ZAxis\" or a whole number";
  static constexpr const char* kNames[3] = {"XAxis", "YAxis", "ZAxis"};
  static Json write(const Axis& axis) {
    int i = static_cast<int>(axis);
    if (i >= 0 && i <= 2) return kNames[i];
    return i;
  }
  static void read(Axis& axis, const Json& j, LoadContext& ctx) {
    if (j.is_string()) {
      for (int i = 0; i < 3; ++i)
        if (j.get<std::string>() == kNames[i]) {
          axis = static_cast<Axis>(i);
          return;
        }
      ctx.fail(name, j);
    }
    if (!j.is_number_integer() || !fitsInt(j)) ctx.fail(name, j);
    axis = static_cast<Axis>(j.get<int>());
  }
  static void copy(Axis& to, const Axis& from, const CloneMap&) { to = from; }
};

}  // namespace ly
