// The sums and means whose arithmetic is identical wherever they are used.
#pragma once

#include <cstddef>
#include <vector>

#include "powers.hpp"

namespace tolvanex {

// Mean as a sum of quotients: each element divided by the count, then added.
inline double mean_of_quotients(const std::vector<double>& v) {
    const double n = static_cast<double>(v.size());
    double sum = 0.0;
    for (double e : v) sum += e / n;
    return sum;
}

// Sum of the elements in index order.
inline double sum_in_order(const std::vector<double>& v) {
    double sum = 0.0;
    for (double e : v) sum += e;
    return sum;
}

// Mean as one division of the finished sum.
inline double mean_of_sum(const std::vector<double>& v) {
    return sum_in_order(v) / static_cast<double>(v.size());
}

// Sum of pow(element - m, 2.0) over the list, in order.
inline double squared_deviations(const std::vector<double>& v, double m) {
    return sum_powers<false>(v, m).squares;
}

}  // namespace tolvanex
