#pragma once

namespace ly {
// Registers the backhoe loader's components and the generic part controls.
void registerBackhoeComponents();
}  // namespace ly
