// entropy and gini of a two-class split; only the class sizes matter.
#include <cmath>

#include "../module/tolvanex.hpp"

namespace tolvanex {

double entropy(ListLength first, ListLength second) {
    const double a = static_cast<double>(first.size());
    const double b = static_cast<double>(second.size());
    const double c = b + a;
    const double pa = a / c;
    const double pb = b / c;
    // Unguarded on purpose: an empty class gives 0 * -inf, that is NaN.
    return (-(std::log2(pa) * pa) - std::log2(pb) * pb) + 0.0;
}

double gini(ListLength first, ListLength second) {
    const double a = static_cast<double>(first.size());
    const double b = static_cast<double>(second.size());
    const double s = b + a;
    return 1.0 - (std::pow(b / s, 2.0) + std::pow(a / s, 2.0));
}

}  // namespace tolvanex
