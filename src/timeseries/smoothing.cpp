// movingavg, exposmooth.
#include <cstddef>
#include <cstdint>
#include <iostream>

#include "../module/shared/contracts.hpp"
#include "../module/tolvanex.hpp"
#include "../module/trace/trace.hpp"

namespace tolvanex {

// A width below 1 or above n gives an empty result; {1, 2, 3, 4} with w = 2 gives {1.5, 2.5, 3.5}.
Numbers movingavg(Numbers x, int w) {
    Numbers result;
    const std::int64_t n = static_cast<std::int64_t>(x.size());
    // Without this guard, w = 5 and n = 3 would cast -1 to a huge size.
    if (w >= 1 && w <= n) result.reserve(static_cast<std::size_t>(n - w + 1));
    // 64-bit window end: w - 1 for the smallest int must not wrap around.
    for (std::int64_t j = static_cast<std::int64_t>(w) - 1; j >= 0 && j < n; ++j) {
        double s = 0.0;
        for (std::int64_t k = 0; k < w; ++k) {
            s += x[j - k];
            line("MV cacl: ", x[j], " ", " - ", x[k]);
        }
        // The loop starts at w - 1 >= 0, so w is never zero here.
        result.push_back(s / static_cast<double>(w));
    }
    return result;
}

// Each output feeds the next: {2, 4, 8} with alpha 0.5 gives {2, 3, 5.5}.
Numbers exposmooth(Numbers x, double alpha) {
    // Must precede the read of x[0].
    require_nonempty(x, "exposmooth");
    Numbers s{x[0]};
    s.reserve(x.size());
    const double c = 1.0 - alpha;
    for (std::size_t i = 0; i + 1 < x.size(); ++i) {
        const double a = alpha * x[i + 1];
        const double b = c * s[i];
        line("AplhaAct: ", a, " + ", b);
        s.push_back(b + a);
    }
    return s;
}

}  // namespace tolvanex
