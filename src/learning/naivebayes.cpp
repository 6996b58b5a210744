// naivebayes: one event, two classes with equal priors.
#include <climits>
#include <cmath>
#include <cstddef>
#include <iostream>
#include <string>

#include "../module/shared/contracts.hpp"
#include "../module/shared/means.hpp"
#include "../module/tolvanex.hpp"
#include "../module/trace/trace.hpp"

namespace tolvanex {

namespace {

const char* const kRule = "-------------------------------------------------------";

// Truncation toward zero. A value with no int counterpart (NaN, infinite or
// beyond the int range) shows as INT_MIN, which is what the processor's
// truncating conversion yields, without going through an undefined conversion.
int truncated_total(double v) {
    if (!fits_int(v)) return INT_MIN;
    return static_cast<int>(v);
}

}  // namespace

Numbers naivebayes(Numbers /*list1*/, Numbers x, Numbers y, Words /*words*/, int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= x.size() ||
        static_cast<std::size_t>(index) >= y.size())
        fail_index("naivebayes", "index " + std::to_string(index) + " is outside x (" +
                                     elements(x.size()) + ") or y (" + elements(y.size()) + ")");

    const double xsum = sum_in_order(x);
    for (double e : x) line("The probability of each Index in X: ", e, " / ", xsum);
    trace("The total sum of X classifier: ", xsum);

    const double ysum = sum_in_order(y);
    for (double e : y) line("The Probability of each Index in Y: ", e, " / ", ysum);
    trace("The total sum of Y classifier: ", ysum);

    line(kRule);
    line("Total Probaility of X: ", x.size(), " / ", xsum);
    line("Total Probaility of Y: ", y.size(), " / ", ysum);
    line(kRule);

    const double pA = x[index] / xsum;
    const double pB = y[index] / ysum;
    trace("The Probability Class A with Event: ", pA);
    trace("The Probability Class B with Event: ", pB);

    const double s = pB + pA;
    const double nA = pA / s;
    const double nB = pB / s;
    const int total = truncated_total(nB + nA);

    trace("The Normalized Probability Class A with Event: ", nA);
    trace("The Normalized Probability Class B with Event: ", nB);
    trace("The Total Probability Value is: ", total);

    const char* chosen = (nA > nB && total == 1) ? "ClassA" : "ClassB";
    line("The Chosen Event: ", x[index], " and ", y[index], " belongs to: ", chosen);

    return {nA, nB};
}

}  // namespace tolvanex
