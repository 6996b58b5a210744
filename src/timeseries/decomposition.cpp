// seasondecomp: every element is its own season; all sums first, trace after.
#include <cstddef>

#include "../module/shared/means.hpp"
#include "../module/tolvanex.hpp"
#include "../module/trace/trace.hpp"

namespace tolvanex {

// Since mean * (v / mean) is v up to rounding, the residuals are about 0 and each result is about
// mean + v: {1, 3} has mean 2, indices 0.5 and 1.5, seasons 1 and 3, and returns 3 and 5.
Numbers seasondecomp(Numbers x) {
    const double mean = mean_of_sum(x);
    Numbers index, season, residual, result;
    index.reserve(x.size());
    season.reserve(x.size());
    residual.reserve(x.size());
    result.reserve(x.size());
    // A mean of 0 makes each index infinite or NaN, and multiplying by 0 again turns the season
    // and everything after it into NaN.
    for (double v : x) index.push_back(v / mean);
    for (double si : index) season.push_back(mean * si);
    for (std::size_t i = 0; i < x.size(); ++i) residual.push_back(x[i] - season[i]);
    for (std::size_t i = 0; i < x.size(); ++i) result.push_back((mean + season[i]) + residual[i]);

    trace("Mean Value is: ", mean);
    for (double v : index) trace("Season Index: ", v);
    for (double v : season) trace("Season Component: ", v);
    for (double v : residual) trace("Residual Component: ", v);
    return result;
}

}  // namespace tolvanex
