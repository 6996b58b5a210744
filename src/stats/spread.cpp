// variance, samplevar, stdev, kurtosis.
#include <cmath>
#include <cstddef>

#include "../module/shared/means.hpp"
#include "../module/tolvanex.hpp"
#include "../module/trace/trace.hpp"

namespace tolvanex {

double variance(Numbers values) {
    const double n = static_cast<double>(values.size());
    const double m = mean_of_quotients(values);
    const double s = squared_deviations(values, m);
    result_label("The variance is: ");
    return s / n;
}

double samplevar(Numbers values) {
    const double m = mean_of_quotients(values);
    const double s = squared_deviations(values, m);
    // Unsigned on purpose: an empty list wraps to 2^64 - 1 and gives 0.0.
    const double divisor = static_cast<double>(values.size() - std::size_t{1});
    result_label("The variance is: ");
    return s / divisor;
}

double stdev(Numbers values) {
    const double n = static_cast<double>(values.size());
    const double m = mean_of_quotients(values);
    const double s = squared_deviations(values, m);
    return std::sqrt(s / n);
}

// Pearson's kurtosis (3 for a normal distribution, nothing subtracted).
// Empty lists and lists of equal values come out as 0/0 = NaN.
double kurtosis(Numbers values) {
    const double n = static_cast<double>(values.size());
    const double m = mean_of_quotients(values);
    const PowerSums s = sum_powers<true>(values, m);
    const double sd = std::sqrt(s.squares / n);
    return s.fourths / (std::pow(sd, 4.0) * n);
}

}  // namespace tolvanex
