// euclidean, manhattan, chebyshev, minkowski.
#include <cmath>
#include <cstddef>
#include <iostream>

#include "../module/shared/contracts.hpp"
#include "../module/tolvanex.hpp"
#include "../module/trace/trace.hpp"

namespace tolvanex {

double euclidean(Numbers a, Numbers b) {
    require_second_covers_first(a, b, "euclidean");
    double s = 0.0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const double q = std::pow(a[i] - b[i], 2.0);
        s += q;
        line(q);
    }
    return std::sqrt(s);
}

double manhattan(Numbers& a, Numbers& b) {
    require_second_covers_first(a, b, "manhattan");
    double s = 0.0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        s += std::fabs(a[i] - b[i]);
        line(s);
    }
    return s;
}

int chebyshev(Numbers a, Numbers b) {
    require_second_covers_first(a, b, "chebyshev");
    Numbers d;
    d.reserve(a.size());
    for (std::size_t i = 0; i < a.size(); ++i) d.push_back(std::fabs(a[i] - b[i]));

    // The maximum is found before the differences are printed, so a difference
    // whose integer part does not fit an int refuses the call with no trace.
    // A NaN never compares greater and is passed over.
    int m = 0;
    for (double v : d) {
        if (v > static_cast<double>(m)) {
            if (!fits_int(v))
                fail_overflow("chebyshev",
                              "difference " + number_text(v) + " does not fit a 32-bit int");
            m = static_cast<int>(v);
        }
    }

    for (double v : d) line(v);
    result_label("The max value is: ");
    return m;
}

double minkowski(Numbers a, Numbers b, int p) {
    require_second_covers_first(a, b, "minkowski");
    const double pd = static_cast<double>(p);
    const double r = 1.0 / pd;
    trace("Power Value is: ", r);
    double s = 0.0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const double t = std::pow(std::fabs(a[i] - b[i]), pd);
        trace("Distance Calculation: ", t);
        s += t;
    }
    trace("Calculated Sum is: ", s);
    return std::pow(s, r);
}

}  // namespace tolvanex
