#pragma once

namespace ly {
// Registers the advert service's components: HouseAdView.
void registerAdComponents();
}  // namespace ly
