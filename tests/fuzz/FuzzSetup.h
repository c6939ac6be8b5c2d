#pragma once
// What every fuzz target needs once: the component registry filled and the log kept quiet.
#include "app/Components.h"
#include "host/core/Log.h"

namespace ly {

inline void prepareFuzzing() {
  static const bool ready = [] {
    registerAllComponents();
    Log::setEcho(false);
    return true;
  }();
  (void)ready;
}

}  // namespace ly
