// gradientdescentslope, gradientdescentinter.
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
// The stepped values are never fed back: each iteration restarts from the
// least-squares line, so the gradients hold nothing but accumulated rounding.
Numbers gradient_descent(const char* fn, const Numbers& x, const Numbers& y, double xnew,
                         double learnrate, int iterations, Collect collect) {
    // The loops below index y with positions of x, so y needs at least x.size() elements; extra
    // ones in a longer y reach only my. The check runs before the iteration test, so a y that is
    // too short is refused even when no iteration is asked for.
    require_second_covers_first(x, y, fn);

    const std::size_t n = x.size();
    const double N = static_cast<double>(n);
    const double mx = mean_of_quotients(x);
    const double my = mean_of_quotients(y);
    // All of these outlive an iteration. gm and gb are not cleared either, so the derivatives of a
    // later iteration include the residuals summed in the earlier ones.
    double sxy = 0.0, sxx = 0.0, slope = 0.0, gm = 0.0, gb = 0.0;

    Numbers result;
    if (iterations <= 0) return result;

    for (int it = 0; it < iterations; ++it) {
        // For x = {1, 2, 3} and y = {2, 4, 6} the first pass gives sxy = 4, sxx = 2 and slope 2;
        // the second gives 8 / 4, again 2.
        least_squares_pass(x, y, mx, my, sxy, sxx, slope);
        const double intercept = my - mx * slope;
        // xnew is used for this traced prediction alone and has no influence on the returned
        // values.
        const double pnew = xnew * slope + intercept;

        Numbers p(n);
        // Separate loops keep the trace grouped: the rows of all predictions come first, then
        // those of all squared errors. Merging them would interleave the two.
        for (std::size_t i = 0; i < n; ++i) p[i] = slope * x[i] + intercept;
        for (std::size_t i = 0; i < n; ++i) trace("Predicted Iteration: ", p[i]);
        for (std::size_t i = 0; i < n; ++i) trace("MSE Values: ", std::pow(y[i] - p[i], 2.0));

        // With an empty x both sums stay 0 and N is 0, so the divisions below are 0 / 0 and NaN is
        // collected in every iteration.
        if (n > 0) {
            for (std::size_t i = 0; i < n; ++i) gm += (y[i] - p[i]) * x[i];
            for (std::size_t i = 0; i < n; ++i) gb += y[i] - p[i];
        }
        // Doubled by self-addition and negated before dividing: a zero sum gives -0.
        const double dslope = -(gm + gm) / N;
        const double dinter = -(gb + gb) / N;
        // The derivatives already carry their minus sign, so a positive residual sum raises the
        // value: gm = 3 with N = 2 gives dslope = -3, and a learnrate of 0.1 adds 0.3 to the
        // slope.
        const double newslope = slope - dslope * learnrate;
        const double newinter = intercept - dinter * learnrate;
        result.push_back(collect == Collect::slope ? newslope : newinter);

        trace_fit_and_derivatives(mx, my, slope, intercept, pnew, dslope, dinter);
        trace("The updated slope using gradient and learning rate is: ", newslope);
        trace("The updated intercept using gradient and learning rate is: ", newinter);
        line("----------------End of Iteration: ", iterations, " ------------------");
    }
    return result;
}

}  // namespace

// Returns one stepped slope per iteration. The name passed on is the one the length check
// receives.
Numbers gradientdescentslope(Numbers x, Numbers y, double xnew, double learnrate, int iterations) {
    return gradient_descent("gradientdescentslope", x, y, xnew, learnrate, iterations,
                            Collect::slope);
}

Numbers gradientdescentinter(Numbers x, Numbers y, double xnew, double learnrate, int iterations) {
    return gradient_descent("gradientdescentinter", x, y, xnew, learnrate, iterations,
                            Collect::intercept);
}

}  // namespace tolvanex
