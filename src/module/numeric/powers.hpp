// pow(d, 2.0) and pow(d, 4.0) with the C library's result, bit for bit, but
// without a call to pow for most values of d.
//
// A call to glibc's pow costs 14-20 ns, several times the rest of a variance.
// The rounded product d*d is, for most d, the only double that a pow as
// accurate as glibc's can return. glibc states pow's bound in the header of
// sysdeps/ieee754/dbl-64/e_pow.c (read in the 2.36 source): "Worst-case
// error: 0.54 ULP (~= ulperr_exp + 1024*Ln2*relerr_log*2^53)", with
// ulperr_exp 0.511 ULP and relerr_log 1.5 * 2^-68 without fma. That pow came
// with glibc 2.29 (its NEWS: "Optimized generic exp, exp2, log, log2, pow"),
// so older releases call pow for every value. 1024*Ln2 stands for the
// largest |y log d| short of overflow; here |y log d| < 89 (the ranges
// below), which makes the bound 0.511 + 89 * 1.5 * 2^-15, about 0.515 ulp.
// So when the exact square lies within 0.45 ulp of the rounded product, and
// that product is not a power of two, every other double is more than 0.55
// ulp away and pow must return the product too. The same holds for the
// fourth power. That covers about 9 values in 10 (glibc's pow was never seen
// to differ from the rounded value below 0.49 ulp); the others, and
// everything out of range (zero, subnormals, infinities, NaN, |d| outside
// [2^-64, 2^64) for the square, [2^-32, 2^32) for the fourth power), go to
// pow itself.
//
// Rounding errors are computed exactly with Dekker's splitting, which needs
// the operations to stay as written: no contraction into fused multiply-add,
// no reassociation.
//
// With another C library, whose pow has no such bound on record, every value
// goes to pow. Defining TOLVANEX_ALWAYS_CALL_POW does the same here.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 29)) && \
    !defined(TOLVANEX_ALWAYS_CALL_POW)
#define TOLVANEX_POW_SHORTCUT 1
#else
#define TOLVANEX_POW_SHORTCUT 0
#endif

namespace tolvanex {
namespace powers {

inline double power_of_two_part(double v) {  // 2^floor(log2 |v|) for normal v
    std::uint64_t b;
    std::memcpy(&b, &v, sizeof b);
    b &= 0x7ff0000000000000u;
    std::memcpy(&v, &b, sizeof v);
    return v;
}

// Exact rounding error of a*a: a*a = p + the returned value.
inline double square_error(double a, double p) {
    const double c = 134217729.0 * a;  // 2^27 + 1
    const double hi = c - (c - a);
    const double lo = a - hi;
    return ((hi * hi - p) + 2.0 * hi * lo) + lo * lo;
}

// Whether pow must return r for an exact value r + err (err known to far
// better than 0.05 ulp; r normal, at least 2^-256).
//
// Below a power of two the doubles lie twice as close, so there the
// neighbour under r is only half an ulp of r away, within pow's bound: the
// bound does not force r, hence (r != top). No square or fourth power of a
// double rounds up to a power of two (the nearest from below stays 1.2
// spacings under it), so r == top only when d is itself a power of two and
// the power is exact; glibc's pow returns those exactly and the tests check
// them, so today the check changes no result. It stays because the argument above
// needs it, and it costs one comparison in a vectorised loop.
inline bool forced(double r, double err) {
    const double top = power_of_two_part(r);
    return (std::fabs(err) <= 0.45 * (top * 0x1p-52)) & (r != top);
}

inline bool within(double d, double lo, double hi) {
    const double a = std::fabs(d);
    return (a >= lo) & (a < hi);  // false for NaN
}

// The rounded d^2 and, when Fourth, the rounded d^4, each with whether pow
// must return it (1.0) or not (0.0). No branches, so a loop of these
// vectorises.
template <bool Fourth>
struct Candidates {
    double square;
    double square_forced;
    double fourth;
    double fourth_forced;

    explicit Candidates(double d)
        : square(d * d), square_forced(0.0), fourth(0.0), fourth_forced(0.0) {
#if TOLVANEX_POW_SHORTCUT
        const double e = square_error(d, square);  // d^2 = p + e
        square_forced = within(d, 0x1p-64, 0x1p64) & forced(square, e) ? 1.0 : 0.0;
        if (Fourth) {
            // d^4 = (p + e)^2 = q + f + 2pe + e^2, with q = p*p, p*p = q + f.
            const double p = square;
            const double q = p * p;
            const double f = square_error(p, q);
            const double t = (f + (2.0 * p) * e) + e * e;  // |t| < 3 ulp(q)
            fourth = q + t;
            fourth_forced =
                within(d, 0x1p-32, 0x1p32) & forced(fourth, (q - fourth) + t) ? 1.0 : 0.0;
        }
#endif
    }
};

}  // namespace powers

// The sums of pow(v[i] - m, 2.0) and, when Fourth, of pow(v[i] - m, 4.0),
// each added in index order. Works in blocks of a fixed size so that the
// candidates vectorise: first the candidates, then pow where they are not
// forced, then the additions.
struct PowerSums {
    double squares;
    double fourths;  // 0 unless asked for
};

template <bool Fourth>
inline PowerSums sum_powers(const std::vector<double>& v, double m) {
    constexpr std::size_t kBlock = 256;
    double d[kBlock];
    double square[kBlock];
    double square_forced[kBlock];
    double fourth[kBlock];
    double fourth_forced[kBlock];
    double sum2 = 0.0;  // locals: kept in registers across the loops
    double sum4 = 0.0;
    for (std::size_t base = 0; base < v.size(); base += kBlock) {
        const double* x = v.data() + base;
        const std::size_t k = std::min(kBlock, v.size() - base);
        for (std::size_t i = 0; i < k; ++i) d[i] = x[i] - m;
        const auto candidates = [&](std::size_t i) {
            const powers::Candidates<Fourth> c(d[i]);
            square[i] = c.square;
            square_forced[i] = c.square_forced;
            if (Fourth) {
                fourth[i] = c.fourth;
                fourth_forced[i] = c.fourth_forced;
            }
        };
        if (k == kBlock) {
            for (std::size_t i = 0; i < kBlock; ++i) candidates(i);  // vectorised
        } else {
            for (std::size_t i = 0; i < k; ++i) candidates(i);
        }
        for (std::size_t i = 0; i < k; ++i) {
            if (square_forced[i] == 0.0) square[i] = std::pow(d[i], 2.0);
            if (Fourth && fourth_forced[i] == 0.0) fourth[i] = std::pow(d[i], 4.0);
        }
        for (std::size_t i = 0; i < k; ++i) {
            sum2 = square[i] + sum2;
            if (Fourth) sum4 = fourth[i] + sum4;
        }
    }
    return {sum2, sum4};
}

}  // namespace tolvanex
