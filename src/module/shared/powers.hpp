// pow(d, 2.0) and pow(d, 4.0) bit for bit as the C library returns them,
// mostly without the call (14-20 ns, several times the rest of a variance).
//
// glibc states pow's bound in sysdeps/ieee754/dbl-64/e_pow.c (2.36 source):
// "Worst-case error: 0.54 ULP (~= ulperr_exp + 1024*Ln2*relerr_log*2^53)",
// ulperr_exp 0.511 ULP, relerr_log 1.5 * 2^-68 without fma; that pow came
// with 2.29 (NEWS: "Optimized generic exp, exp2, log, log2, pow"). Here
// |y log d| < 89 stands for 1024*Ln2 (the ranges below), so the bound is
// 0.511 + 89 * 1.5 * 2^-15, about 0.515 ulp. When the exact power lies within
// 0.45 ulp of the rounded product, not a power of two, every other double is
// over 0.55 ulp away and pow must return the product. That is about 9 values
// in 10; the rest, and zero, subnormals, infinities, NaN and |d| outside
// [2^-64, 2^64) (square) or [2^-32, 2^32) (fourth power), call pow.
//
// The errors are exact by Dekker's splitting, which needs the operations as
// written: no fused multiply-add, no reassociation. With another C library
// (no bound on record) or TOLVANEX_ALWAYS_CALL_POW, every value calls pow.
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
// better than 0.05 ulp; r normal, at least 2^-256). At a power of two the
// neighbour below is only half an ulp away, within the bound, hence
// r != top. r == top only when d is a power of two and its power exact
// (glibc returns it exactly), but the argument needs the check.
inline bool forced(double r, double err) {
    const double top = power_of_two_part(r);
    return (std::fabs(err) <= 0.45 * (top * 0x1p-52)) & (r != top);
}

inline bool within(double d, double lo, double hi) {
    const double a = std::fabs(d);
    return (a >= lo) & (a < hi);  // false for NaN
}

// The rounded d^2 and (Fourth) d^4, each with whether pow must return it
// (1.0) or not (0.0); no branches, so a loop of these vectorises.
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

// The sums of pow(v[i] - m, 2.0) and (Fourth) pow(v[i] - m, 4.0) in index
// order, in blocks: the candidates (vectorised), pow where not forced, the sums.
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
