// Differential check of numfmt::format_number against the stream that writes the trace.
//
//   number_format_diff COUNT [SEED]   about COUNT values of every kind; exits 1
//                                     on the first difference, printing it
//   number_format_diff time COUNT     nanoseconds per double, format_number vs stream
//   number_format_diff locale         formats one double with std::cout in a
//                                     locale whose decimal point is ','
//                                     (built with the check macro, this aborts)
//
// The reference is an std::ostream with default flags and the classic locale,
// writing into a fixed buffer: the same formatting code std::cout runs.
#include <chrono>
#include <cinttypes>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <limits>
#include <locale>
#include <ostream>
#include <random>
#include <streambuf>
#include <string>

#include "../../src/module/trace/number_format.hpp"

namespace numfmt = tolvanex::numfmt;

namespace {

struct FixedBuf : std::streambuf {
    char data[256];
    void reset() { setp(data, data + sizeof data); }
    std::size_t size() const { return static_cast<std::size_t>(pptr() - pbase()); }
};

FixedBuf ref_buf;
std::ostream ref(&ref_buf);
std::uint64_t checked = 0;

template <typename T>
void check(T v) {
    ref_buf.reset();
    ref << v;
    char out[numfmt::kMax];
    const std::size_t n = static_cast<std::size_t>(numfmt::format_number(out, v) - out);
    ++checked;
    if (n != ref_buf.size() || std::memcmp(out, ref_buf.data, n) != 0) {
        std::string shown(ref_buf.data, ref_buf.size());
        double d = static_cast<double>(v);
        std::uint64_t bits;
        std::memcpy(&bits, &d, sizeof bits);
        std::printf("MISMATCH value %.17g (bits %016" PRIx64
                    "): stream \"%s\", format_number \"%.*s\"\n",
                    d, bits, shown.c_str(), static_cast<int>(n), out);
        std::exit(1);
    }
}

double from_bits(std::uint64_t b) {
    double d;
    std::memcpy(&d, &b, sizeof d);
    return d;
}

void check_double_and_negation(double v) {
    check(v);
    check(-v);
}

// Values around v, `k` steps of one unit in the last place each way.
void neighbours(double v, int k) {
    double up = v, down = v;
    for (int i = 0; i < k; ++i) {
        up = std::nextafter(up, INFINITY);
        down = std::nextafter(down, -INFINITY);
        check_double_and_negation(up);
        check_double_and_negation(down);
    }
    check_double_and_negation(v);
}

void run(std::uint64_t count, std::uint64_t seed) {
    std::mt19937_64 rng(seed);
    const std::uint64_t part = count / 8 + 1;

    // Specials and limits.
    for (double v : {0.0, double(INFINITY), double(NAN), std::numeric_limits<double>::min(),
                     std::numeric_limits<double>::max(), std::numeric_limits<double>::denorm_min(),
                     std::numeric_limits<double>::epsilon(), 999999.5, 9999995.0, 0.0001, 0.00001,
                     99999.95, 0.000099999995, 1e-5, 123456.5, 1234565.0, 0.5, 1.953125})
        neighbours(v, 64);
    for (std::uint64_t payload : {1ull, 2ull, 0x8000000000000ull, 0xfffffffffffffull})
        check_double_and_negation(from_bits(0x7ff0000000000000ull | payload));

    // Random bit patterns: every exponent, NaN payloads and subnormals included.
    for (std::uint64_t i = 0; i < part * 2; ++i) check(from_bits(rng()));

    // Random doubles of ordinary size, the trace's usual values.
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    std::uniform_int_distribution<int> exp10(-12, 12);
    for (std::uint64_t i = 0; i < part; ++i)
        check_double_and_negation(unit(rng) * std::pow(10.0, exp10(rng)));

    // Integers of every size, and halves: many of them end in 5 at the seventh digit.
    for (std::uint64_t i = 0; i < part / 2; ++i) {
        const int bits = static_cast<int>(rng() % 54);
        const std::uint64_t n = bits == 0 ? 0 : rng() >> (64 - bits);
        check_double_and_negation(static_cast<double>(n));
        check_double_and_negation(static_cast<double>(n) + 0.5);
    }

    // The edges of the integer fast path (2^-16 and 2^49), and every binade
    // between them with random mantissas.
    for (int e : {-17, -16, -15, 48, 49, 50}) neighbours(std::ldexp(1.0, e), 64);
    for (int e = -17; e <= 50; ++e)
        for (std::uint64_t i = 0; i < part / 256; ++i)
            check_double_and_negation(
                std::ldexp(1.0 + static_cast<double>(rng() >> 12) * 0x1p-52, e));

    // Powers of ten and their neighbours.
    for (int e = -325; e <= 309; ++e) neighbours(std::pow(10.0, e), 32);
    for (int e = -325; e <= 309; ++e)
        neighbours(std::strtod(("1e" + std::to_string(e)).c_str(), nullptr), 4);

    // Exact ties at the sixth digit: k / 2^j whose decimal digits are exactly
    // seven, the last a 5 (k odd, k * 5^j in [10^6, 10^7)); and seven-digit
    // integers ending in 5 times powers of ten.
    std::uint64_t five = 1;
    for (int j = 1; j <= 9; ++j) {
        five *= 5;
        const std::uint64_t lo = (1000000 + five - 1) / five, hi = (10000000 - 1) / five;
        for (std::uint64_t i = 0; i < part / 32; ++i) {
            std::uint64_t k = lo + rng() % (hi - lo + 1);
            if (k % 2 == 0) k = k + 1 <= hi ? k + 1 : k - 1;
            neighbours(std::ldexp(static_cast<double>(k), -j), 1);
        }
    }
    for (std::uint64_t i = 0; i < part / 8; ++i) {
        const std::uint64_t n = 1000000 + (rng() % 900000) * 10 + 5;
        double scale = 1.0;
        for (int q = static_cast<int>(rng() % 9); q > 0; --q) scale *= 10.0;
        neighbours(static_cast<double>(n) * scale, 1);
    }

    // Near ties: the double nearest to a six-digit midpoint, and its neighbours.
    char text[64];
    for (std::uint64_t i = 0; i < part / 4; ++i) {
        const long mid = 1000000 + static_cast<long>(rng() % 9000000);
        std::snprintf(text, sizeof text, "%ld5e%d", mid / 10, static_cast<int>(rng() % 600) - 300);
        neighbours(std::strtod(text, nullptr), 2);
    }

    // Subnormals, and the normals just above them.
    for (std::uint64_t i = 0; i < part; ++i) {
        const std::uint64_t mantissa = rng() & 0xfffffffffffffull;
        check_double_and_negation(from_bits(mantissa >> (rng() % 52)));
        check_double_and_negation(from_bits(0x0010000000000000ull | mantissa));
    }

    // Integer types at their limits and at random.
    for (int v : {0, 1, -1, 9, 10, -10, INT_MAX, INT_MIN, INT_MAX - 1, INT_MIN + 1}) check(v);
    for (long long v : {LLONG_MAX, LLONG_MIN, 0ll, -1ll}) {
        check(v);
        check(static_cast<long>(v));
    }
    for (unsigned long long v : {0ull, 1ull, ULLONG_MAX, ULLONG_MAX - 1}) {
        check(v);
        check(static_cast<unsigned long>(v));
        check(static_cast<std::size_t>(v));
        check(static_cast<unsigned>(v));
    }
    for (std::uint64_t i = 0; i < part / 4; ++i) {
        const std::uint64_t r = rng() >> (rng() % 64);
        check(static_cast<int>(static_cast<std::uint32_t>(r)));
        check(static_cast<std::size_t>(r));
        check(static_cast<long long>(r));
        check(-static_cast<long long>(r / 2));
        check(static_cast<unsigned>(r));
    }
    for (int c = 0; c < 256; ++c) {
        check(static_cast<char>(c));
        check(static_cast<signed char>(c));
        check(static_cast<unsigned char>(c));
    }
    check(true);
    check(false);
    check(static_cast<short>(-12345));
    check(1.5f);
}

// Nanoseconds per value for format_number and for the stream, over the same doubles.
void time(std::uint64_t count) {
    std::mt19937_64 rng(1);
    std::uniform_real_distribution<double> unit(0.5, 5.0);
    std::string values;
    std::vector<double> v(count);
    for (double& x : v) x = unit(rng);
    char out[numfmt::kMax];
    std::uint64_t sink = 0;
    auto t0 = std::chrono::steady_clock::now();
    for (double x : v) sink += static_cast<std::uint64_t>(numfmt::format_number(out, x) - out);
    auto t1 = std::chrono::steady_clock::now();
    for (double x : v) {
        ref_buf.reset();
        ref << x;
        sink += ref_buf.size();
    }
    auto t2 = std::chrono::steady_clock::now();
    const double a = std::chrono::duration<double, std::nano>(t1 - t0).count() / count;
    const double b = std::chrono::duration<double, std::nano>(t2 - t1).count() / count;
    std::printf("format_number %.1f ns, stream %.1f ns per double (ratio %.3f; %llu bytes)\n", a, b,
                a / b, static_cast<unsigned long long>(sink));
}

struct Comma : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
};

}  // namespace

int main(int argc, char** argv) {
    ref.imbue(std::locale::classic());
    if (argc >= 2 && std::strcmp(argv[1], "locale") == 0) {
        std::cout.imbue(std::locale(std::locale::classic(), new Comma));
        char out[numfmt::kMax];
        const std::size_t n = static_cast<std::size_t>(numfmt::format_number(out, 0.25) - out);
        std::printf("%.*s\n", static_cast<int>(n), out);
        return 0;
    }
    if (argc >= 3 && std::strcmp(argv[1], "time") == 0) {
        time(std::strtoull(argv[2], nullptr, 10));
        return 0;
    }
    if (argc < 2) {
        std::fprintf(stderr, "usage: number_format_diff COUNT [SEED] | time COUNT | locale\n");
        return 2;
    }
    const std::uint64_t count = std::strtoull(argv[1], nullptr, 10);
    const std::uint64_t seed = argc >= 3 ? std::strtoull(argv[2], nullptr, 10) : 20261216;
    run(count, seed);
    std::printf("%llu values formatted alike\n", static_cast<unsigned long long>(checked));
    return 0;
}
