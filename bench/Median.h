#pragma once
// The median of per-iteration timings: steadier than the mean when the machine is shared.
#include <algorithm>
#include <vector>

namespace ly::bench {

inline double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0.0 : v[v.size() / 2];
}

}  // namespace ly::bench
