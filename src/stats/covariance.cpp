// covariance, samplecovar, correlation.
#include <cmath>
#include <cstddef>

#include "../module/shared/contracts.hpp"
#include "../module/shared/means.hpp"
#include "../module/tolvanex.hpp"
#include "../module/trace/trace.hpp"

namespace tolvanex {

namespace {

// The part both covariances share: the means, the sum of cross products and
// their three trace lines. Returns the sum.
double traced_cross_products(const Numbers& x, const Numbers& y, const char* fn) {
    require_second_covers_first(x, y, fn);
    // Each mean divides by its own list's length, so a longer y keeps its
    // extra elements in my while the cross products stop at the end of x.
    const double mx = mean_of_quotients(x);
    const double my = mean_of_quotients(y);
    double s = 0.0;
    for (std::size_t i = 0; i < x.size(); ++i) s += (y[i] - my) * (x[i] - mx);
    trace("X Mean: ", mx);
    trace("Y Mean: ", my);
    trace("XY Covar Diff: ", s);
    return s;
}

}  // namespace

double covariance(Numbers x, Numbers y) {
    const double s = traced_cross_products(x, y, "covariance");
    return s / static_cast<double>(x.size());
}

double samplecovar(Numbers x, Numbers y) {
    const double s = traced_cross_products(x, y, "samplecovar");
    // Signed on purpose: two empty lists give 0.0 / -1.0 = -0.0.
    const double divisor = static_cast<double>(static_cast<int>(x.size()) - 1);
    return s / divisor;
}

double correlation(Numbers x, Numbers y) {
    if (x.size() != y.size()) {
        result_label("Features are in different shape: ");
        return 0.0;
    }
    const double mx = mean_of_quotients(x);
    const double my = mean_of_quotients(y);
    double num = 0.0;
    for (std::size_t i = 0; i < x.size(); ++i) num += (y[i] - my) * (x[i] - mx);
    const double sxx = squared_deviations(x, mx);
    const double syy = squared_deviations(y, my);
    return num / (std::sqrt(sxx) * std::sqrt(syy));
}

}  // namespace tolvanex
