// zscore, minmax, logtransform, vrange.
#include <cmath>
#include <cstdint>

#include "../module/shared/contracts.hpp"
#include "../module/shared/means.hpp"
#include "../module/tolvanex.hpp"
#include "../module/trace/trace.hpp"

namespace tolvanex {

// Uses the population deviation, dividing by n: {1, 3} has mean 2 and deviation 1, giving -1 and
// 1. If the deviations are exactly 0, each score is 0 / 0 = NaN. An empty list returns empty but
// still traces its mean row.
Numbers zscore(Numbers values) {
    const double n = static_cast<double>(values.size());
    const double m = mean_of_quotients(values);
    const double s = squared_deviations(values, m);
    const double sd = std::sqrt(s / n);
    Numbers result;
    result.reserve(values.size());
    for (double x : values) {
        const double z = (x - m) / sd;
        trace("Result is: ", z);
        result.push_back(z);
    }
    trace("Mean: ", m);
    return result;
}

Numbers minmax(Numbers values) {
    require_nonempty(values, "minmax");
    // Comparisons with NaN are false, so a NaN in first place stays as both extremes and makes
    // every result NaN, while a later one spoils only its own element.
    double lo = values[0];
    for (double v : values)
        if (lo > v) lo = v;
    double hi = values[0];
    for (double v : values)
        if (v > hi) hi = v;
    // {2, 4, 6} maps to 0, 0.5 and 1. A list of equal finite values has span 0 and gives NaN
    // throughout.
    const double span = hi - lo;
    Numbers result;
    result.reserve(values.size());
    for (double v : values) result.push_back((v - lo) / span);
    return result;
}

// Natural logarithm, element by element: 0 becomes -infinity and negative numbers become NaN,
// without refusing the list.
Numbers logtransform(Numbers values) {
    Numbers result;
    result.reserve(values.size());
    for (double v : values) result.push_back(std::log(v));
    return result;
}

Numbers vrange(int start, int stop, int step) {
    // 64-bit so that value + step cannot overflow: at most stop - start
    // (< 2^32) steps of magnitude at most 2^31 stay within int64.
    std::int64_t value = start;
    // Advances by 1 whatever step is, which ends the loop after at most stop - start elements even
    // when value never reaches stop: (0, 3, 0) gives 0, 0, 0 and (0, 3, -1) gives 0, -1, -2.
    std::int64_t counter = start;
    Numbers result;
    if (stop > start) {
        const std::int64_t span = std::int64_t{stop} - start;
        // Rounds the quotient up: (0, 10, 3) reserves (10 + 2) / 3 = 4 places for 0, 3, 6, 9. For
        // other steps the counter sets the length, hence span.
        result.reserve(static_cast<std::size_t>(step > 0 ? (span + step - 1) / step : span));
    }
    while (counter < stop && value < stop) {
        result.push_back(static_cast<double>(value));
        trace_io::poll();
        value += step;
        ++counter;
    }
    return result;
}

}  // namespace tolvanex
