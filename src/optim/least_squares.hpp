// The least-squares pass both optimiser pairs repeat in every iteration.
#pragma once

#include <cmath>
#include <cstddef>

#include "../module/tolvanex.hpp"

namespace tolvanex {

// Adds one more pass to the running sums and refreshes the slope. The sums are
// never reset, so the slope stays the least-squares one only up to rounding;
// with no points the slope keeps its previous value.
inline void least_squares_pass(const Numbers& x, const Numbers& y, double mx, double my,
                               double& sxy, double& sxx, double& slope) {
    const std::size_t n = x.size();
    for (std::size_t i = 0; i < n; ++i) {
        const double dx = x[i] - mx;
        const double dy = y[i] - my;
        sxy += dy * dx;
        sxx += std::pow(dx, 2.0);
    }
    if (n > 0) slope = sxy / sxx;
}

}  // namespace tolvanex
