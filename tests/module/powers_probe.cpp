// The squares and fourth powers of the statistics, bound for the tests:
// elementwise and as the block-wise sums the statistics use.
#include <pybind11/pybind11.h>

#include "../../src/module/binding/number_list_caster.hpp"
#include "../../src/module/shared/powers.hpp"

#include <cmath>
#include <vector>

void bind_powers(pybind11::module_& m) {
    auto powers = m.def_submodule("powers");
    powers.attr("shortcut") = static_cast<bool>(TOLVANEX_POW_SHORTCUT);
#ifdef TOLVANEX_ALWAYS_CALL_POW
    powers.attr("always_call_pow") = true;
#else
    powers.attr("always_call_pow") = false;
#endif
    // Each value on its own: the candidate where it is forced, else pow.
    powers.def("pow2", [](const std::vector<double>& v) {
        std::vector<double> r;
        for (double d : v) {
            const tolvanex::powers::Candidates<false> c(d);
            r.push_back(c.square_forced != 0.0 ? c.square : std::pow(d, 2.0));
        }
        return r;
    });
    powers.def("pow4", [](const std::vector<double>& v) {
        std::vector<double> r;
        for (double d : v) {
            const tolvanex::powers::Candidates<true> c(d);
            r.push_back(c.fourth_forced != 0.0 ? c.fourth : std::pow(d, 4.0));
        }
        return r;
    });
    // [sum of pow(x - m, 2.0), sum of pow(x - m, 4.0), sum of squares alone]
    powers.def("sums", [](const std::vector<double>& v, double m) {
        const tolvanex::PowerSums both = tolvanex::sum_powers<true>(v, m);
        return std::vector<double>{both.squares, both.fourths,
                                   tolvanex::sum_powers<false>(v, m).squares};
    });
}
