// mean, max, min, range, median, mode.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iostream>

#include "../module/shared/contracts.hpp"
#include "../module/shared/means.hpp"
#include "../module/tolvanex.hpp"
#include "../module/trace/trace.hpp"

namespace tolvanex {

// One division of the sum in index order, as mean_of_sum forms it, read in
// place.
double mean(const NumberView& values) {
    return values.sum_in_order() / static_cast<double>(values.size());
}

int max(Numbers values) {
    require_nonempty(values, "max");
    int m = trunc_to_int(values[0], "max");
    for (double v : values)
        if (v > m) m = trunc_to_int(v, "max");
    result_label("The max value is: ");
    return m;
}

double min(Numbers values) {
    require_nonempty(values, "min");
    int m = trunc_to_int(values[0], "min");
    for (double v : values)
        if (m > v) m = trunc_to_int(v, "min");
    result_label("The min value: ");
    return m;
}

int range(Numbers values) {
    require_nonempty(values, "range");
    int mn = trunc_to_int(values[0], "range");
    for (double v : values)
        if (mn > v) mn = trunc_to_int(v, "range");
    int mx = trunc_to_int(values[0], "range");
    for (std::size_t i = 1; i < values.size(); ++i)
        if (values[i] > mx) mx = trunc_to_int(values[i], "range");
    const std::int64_t span = static_cast<std::int64_t>(mx) - mn;
    if (span > 2147483647)
        fail_overflow("range", "the difference of the extremes does not fit a 32-bit int");
    trace("The max value is: ", mx);
    trace("The min value is: ", mn);
    return static_cast<int>(span);
}

double median(Numbers values) {
    require_nonempty(values, "median");
    // Same as < for numbers; NaN goes last so the sort stays a strict weak order.
    // A long sort is interruptible too.
    std::sort(values.begin(), values.end(), [](double a, double b) {
        trace_io::poll();
        return !std::isnan(a) && (std::isnan(b) || a < b);
    });
    const std::size_t n = values.size();
    const bool even = n % 2 == 0;
    for (std::size_t i = 0; i < n; ++i) {
        trace("The sorted values are: ", values[i]);
        if (even) {
            trace("Prev Index: ", values[n / 2]);
            trace("Prev Index: ", values[n / 2 - 1]);
        }
    }
    const double result = even ? (values[n / 2] + values[n / 2 - 1]) * 0.5 : values[n / 2];
    result_label("The median value is: ");
    return result;
}

void mode(Numbers values) {
    // Count each element's equals (==) through a sorted copy: the same counts
    // as comparing every pair, without the quadratic time on long lists.
    // NaN equals nothing, itself included, so it is left out.
    Numbers sorted;
    sorted.reserve(values.size());
    for (double v : values)
        if (!std::isnan(v)) sorted.push_back(v);
    std::sort(sorted.begin(), sorted.end(), [](double a, double b) {
        trace_io::poll();
        return a < b;
    });
    for (double e : values) {
        trace_io::poll();
        if (std::isnan(e)) continue;
        const auto run = std::equal_range(sorted.begin(), sorted.end(), e);
        const int count = static_cast<int>(run.second - run.first);
        if (count > 1) {
            trace("Element: ", e);
            trace("Mode: ", count);
        }
    }
}

}  // namespace tolvanex
