#pragma once

#include <algorithm>
#include <utility>
#include <vector>

namespace tonewell::bench {

// Median and 95th percentile of a run's figures.
inline std::pair<double, double> MedianAndP95(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return {v[v.size() / 2], v[std::min(v.size() - 1, v.size() * 95 / 100)]};
}

}  // namespace tonewell::bench
