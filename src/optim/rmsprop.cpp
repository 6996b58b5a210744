// rmspropslope, rmspropinter.
#include <cmath>
#include <cstddef>
#include <iostream>

#include "../module/shared/contracts.hpp"
#include "../module/shared/means.hpp"
#include "../module/tolvanex.hpp"
#include "../module/trace/trace.hpp"
#include "least_squares.hpp"

namespace tolvanex {

namespace {

// Both functions run and trace the same steps; only the collected value differs.
// Every iteration restarts from the least-squares line with the caller's
// prevavg, so all iterations repeat one step up to the rounding of the sums.
Numbers rmsprop(const char* fn, const Numbers& x, const Numbers& y, double xnew, double learnrate,
                double decay, double prevavg, double epsilon, int iterations, Collect collect) {
    require_second_covers_first(x, y, fn);

    const std::size_t n = x.size();
    const double mx = mean_of_quotients(x);
    const double my = mean_of_quotients(y);
    // dslope and dinter start at 0 and are assigned only when there are points, so for an empty x
    // both averages below reduce to base.
    double sxy = 0.0, sxx = 0.0, slope = 0.0, dslope = 0.0, dinter = 0.0;

    Numbers result;
    // Zero or negative counts give an empty list, after the length check but before any of the
    // rows below are traced.
    if (iterations <= 0) return result;

    // prevavg is never replaced by the new averages, so both weights are constant and can be
    // formed once. With decay = 0.9 and prevavg = 0, keep is 0.1 and base is 0.
    const double keep = 1.0 - decay;
    const double base = decay * prevavg;

    for (int it = 0; it < iterations; ++it) {
        least_squares_pass(x, y, mx, my, sxy, sxx, slope);
        const double intercept = my - slope * mx;
        const double pnew = slope * xnew + intercept;

        Numbers p(n);
        // Each prediction is traced as it is formed, and no squared errors are traced here.
        for (std::size_t i = 0; i < n; ++i) {
            p[i] = slope * x[i] + intercept;
            trace("Predicted Iteration: ", p[i]);
        }

        // Only the last point drives the step; nothing is divided by n.
        if (n > 0) {
            // The guard matters because n is unsigned: n - 1 would wrap for an empty list. For a
            // last x of 3 and a residual of 0.5, dslope is 0.5 * -6 = -3 and dinter is -1.
            const std::size_t k = n - 1;
            dslope = (y[k] - p[k]) * (x[k] * (-2.0));
            dinter = (y[k] - p[k]) * (-2.0);
        }
        // Slope and intercept have separate averages that share the same base. Continuing the
        // numbers above, avgslope is 0.1 * 9 = 0.9 and avginter is 0.1 * 1 = 0.1.
        const double avgslope = keep * std::pow(dslope, 2.0) + base;
        const double avginter = std::pow(dinter, 2.0) * keep + base;
        // Dividing by the root scales out the size of the derivative: with learnrate 0.01 and a
        // negligible epsilon, -3 / sqrt(0.9) and -1 / sqrt(0.1) both move their value up by about
        // 0.0316. epsilon sits inside the root, so a positive one keeps the divisor above 0 when
        // the average is 0.
        const double newslope = slope - (learnrate / std::sqrt(avgslope + epsilon)) * dslope;
        const double newinter = intercept - (learnrate / std::sqrt(avginter + epsilon)) * dinter;
        result.push_back(collect == Collect::slope ? newslope : newinter);

        trace_fit_and_derivatives(mx, my, slope, intercept, pnew, dslope, dinter);
        trace("Moving Average of Slope: ", avgslope);
        trace("Moving Average of Intercept: ", avginter);
        trace("RMSProp for Slope: ", newslope);
        trace("RMSProp for Intercept: ", newinter);
        line("-------- End of Iteration: ", iterations, " --------");
    }
    return result;
}

}  // namespace

// Returns one stepped slope per iteration; xnew affects only the traced prediction.
Numbers rmspropslope(Numbers x, Numbers y, double xnew, double learnrate, double decay,
                     double prevavg, double epsilon, int iterations) {
    return rmsprop("rmspropslope", x, y, xnew, learnrate, decay, prevavg, epsilon, iterations,
                   Collect::slope);
}

Numbers rmspropinter(Numbers x, Numbers y, double xnew, double learnrate, double decay,
                     double prevavg, double epsilon, int iterations) {
    return rmsprop("rmspropinter", x, y, xnew, learnrate, decay, prevavg, epsilon, iterations,
                   Collect::intercept);
}

}  // namespace tolvanex
