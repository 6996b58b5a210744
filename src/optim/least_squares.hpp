// The least-squares pass both optimiser pairs repeat in every iteration.
#pragma once

#include <cmath>
#include <cstddef>

#include "../module/tolvanex.hpp"
#include "../module/trace/trace.hpp"

namespace tolvanex {

// Which stepped value an optimiser collects into its result.
enum class Collect { slope, intercept };

// Adds one more pass to the running sums and refreshes the slope. The sums are
// never reset, so the slope stays the least-squares one only up to rounding;
// with no points the slope keeps its previous value. The squares are added
// onto the carried sxx, not summed from zero, so the shared sum of squared
// deviations (which starts at 0) would round differently here.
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

// The trace rows both optimisers write after their own per-point rows.
inline void trace_fit_and_derivatives(double mx, double my, double slope, double intercept,
                                      double pnew, double dslope, double dinter) {
    trace("Mean of X: ", mx);
    trace("Mean of Y: ", my);
    trace("Slope: ", slope);
    trace("Intercept: ", intercept);
    trace("The Predicted values is: ", pnew);
    trace("Partial Derivative of Slope: ", dslope);
    trace("Partial Derivative of Intercept: ", dinter);
}

}  // namespace tolvanex
