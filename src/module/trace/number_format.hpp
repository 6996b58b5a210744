// Numbers for the trace, byte for byte what `std::ostream << v` writes with
// the default flags and the classic locale, at a sixth to a third of the
// stream's cost: a double as printf's %g (0.1, 1e+06, 1.23457e-05, -0, inf,
// -nan), an integer in decimal (bool and the short types as int), a char as
// itself. Each format_number writes into a buffer of at least kMax bytes and
// returns the end of what it wrote (no NUL).
#pragma once

#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

#ifdef TOLVANEX_CHECK_NUMBER_FORMAT
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <sstream>
#include <string>
#endif

namespace tolvanex::numfmt {

// "-1.23457e-308" is the longest double (13 bytes), "-9223372036854775808"
// the longest integer (20 bytes).
constexpr std::size_t kMax = 24;

namespace detail {

// With TOLVANEX_CHECK_NUMBER_FORMAT (tools/sanitize), v is also written by a
// stream with std::cout's locale, and any difference aborts.
template <typename T>
inline char* verified([[maybe_unused]] char* begin, char* end, [[maybe_unused]] T v) {
#ifdef TOLVANEX_CHECK_NUMBER_FORMAT
    thread_local std::ostringstream stream;
    stream.str(std::string());
    stream.clear();
    stream.imbue(std::cout.getloc());
    stream << v;
    const std::string expected = stream.str();
    const std::size_t got = static_cast<std::size_t>(end - begin);
    if (got > kMax || expected.size() != got || std::memcmp(expected.data(), begin, got) != 0) {
        std::fprintf(
            stderr,
            "tolvanex: number format mismatch: stream wrote \"%s\", format_number wrote \"%.*s\"\n",
            expected.c_str(), static_cast<int>(got), begin);
        std::abort();
    }
#endif
    return end;
}

// Digits of v (below 10^k), exactly k of them, leading zeros included.
inline void digits_of(char* out, std::uint32_t v, int k) {
    for (int i = k - 1; i >= 0; --i) {
        out[i] = static_cast<char>('0' + v % 10);
        v /= 10;
    }
}

// %g's text for six significant digits d (10^5 <= d < 10^6) and decimal
// exponent e: fixed for -4 <= e < 6, else scientific; no trailing zeros.
inline char* layout(char* out, bool negative, std::uint32_t d, int e) {
    if (negative) *out++ = '-';
    char digits[6];
    digits_of(digits, d, 6);
    int n = 6;
    while (n > 1 && digits[n - 1] == '0') --n;
    if (e >= -4 && e < 6) {
        if (e < 0) {
            *out++ = '0';
            *out++ = '.';
            for (int i = -1; i > e; --i) *out++ = '0';
            for (int i = 0; i < n; ++i) *out++ = digits[i];
            return out;
        }
        for (int i = 0; i <= e; ++i) *out++ = i < n ? digits[i] : '0';
        if (n > e + 1) {
            *out++ = '.';
            for (int i = e + 1; i < n; ++i) *out++ = digits[i];
        }
        return out;
    }
    *out++ = digits[0];
    if (n > 1) {
        *out++ = '.';
        for (int i = 1; i < n; ++i) *out++ = digits[i];
    }
    *out++ = 'e';
    *out++ = e < 0 ? '-' : '+';
    const int a = e < 0 ? -e : e;
    if (a >= 100) *out++ = static_cast<char>('0' + a / 100);
    *out++ = static_cast<char>('0' + a / 10 % 10);
    *out++ = static_cast<char>('0' + a % 10);
    return out;
}

// Six significant digits of |v| in [2^-16, 2^49), the trace's usual range,
// in exact integer arithmetic (five times faster than the general path):
// |v| = m / 2^s with m < 2^53 and 4 <= s <= 68, so m * 10^11 and 10^11 * 2^s
// fit in 128 bits, and the remainder rounds exactly as printf does (to
// nearest, ties to even). nullptr: the general path decides.
inline char* by_integers(char* out, double v) {
    std::uint64_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    const bool negative = (bits >> 63) != 0;
    const int biased = static_cast<int>((bits >> 52) & 0x7ff);
    // 2^-17 < 1e-5 and 2^49 < 1e15: outside these the general path decides.
    if (biased < 1023 - 16 || biased > 1023 + 48) return nullptr;
    const std::uint64_t m = (bits & 0xfffffffffffffull) | (1ull << 52);
    const int s = 1075 - biased;  // |v| = m / 2^s
    // Decimal exponent of |v| in [2^(52-s), 2^(53-s)): this estimate or one
    // more (log10(2) ~ 78913 / 2^18); a wrong one gives d outside [10^5, 10^6).
    int e = ((52 - s) * 78913) >> 18;
    static constexpr std::uint64_t pow10[] = {
        1ull,       10ull,       100ull,       1000ull,       10000ull,       100000ull,
        1000000ull, 10000000ull, 100000000ull, 1000000000ull, 10000000000ull, 100000000000ull};
    for (int attempt = 0; attempt < 3; ++attempt) {
        const int k = e - 5;  // d = round(|v| / 10^k)
        if (k < -11 || k > 11) return nullptr;
        std::uint64_t d;
        bool up;
        if (k < 0) {
            // |v| * 10^-k = m * 10^-k / 2^s
            const unsigned __int128 n = static_cast<unsigned __int128>(m) * pow10[-k];
            const unsigned __int128 q = n >> s;
            const unsigned __int128 r = n - (q << s);
            const unsigned __int128 half = static_cast<unsigned __int128>(1) << (s - 1);
            if (q >= 10000000) return nullptr;  // not reached with the estimate above
            d = static_cast<std::uint64_t>(q);
            up = r > half || (r == half && (d & 1) != 0);
        } else {
            // |v| / 10^k = m / (10^k * 2^s); floor(floor(m / 2^s) / 10^k) is its floor
            const unsigned __int128 divisor = static_cast<unsigned __int128>(pow10[k]) << s;
            const unsigned __int128 q = m / divisor;
            const unsigned __int128 r = m - q * divisor;
            d = static_cast<std::uint64_t>(q);
            up = 2 * r > divisor || (2 * r == divisor && (d & 1) != 0);
        }
        if (d < 100000) {
            --e;
            continue;
        }
        if (d >= 1000000) {
            ++e;
            continue;
        }
        if (up && ++d == 1000000) {
            d = 100000;
            ++e;
        }
        return layout(out, negative, static_cast<std::uint32_t>(d), e);
    }
    return nullptr;
}

// The library's exact %.6g conversion (printf's rounding of the exact binary
// value, ties to even; "inf", "-inf", "nan", "-nan" as printf writes them).
inline char* by_library(char* out, double v) {
    return std::to_chars(out, out + kMax, v, std::chars_format::general, 6).ptr;
}

}  // namespace detail

inline char* format_number(char* out, double v) {
    char* end = nullptr;
#if defined(__SIZEOF_INT128__)
    end = detail::by_integers(out, v);
#endif
    if (end == nullptr) end = detail::by_library(out, v);
    return detail::verified(out, end, v);
}

template <typename T, std::enable_if_t<std::is_integral_v<T>, int> = 0>
inline char* format_number(char* out, T v) {
    char* end = out + 1;
    if constexpr (std::is_same_v<T, char> || std::is_same_v<T, signed char> ||
                  std::is_same_v<T, unsigned char>)
        *out = static_cast<char>(v);
    else
        end = std::to_chars(out, out + kMax, +v).ptr;  // kMax holds every 64-bit integer
    return detail::verified(out, end, v);
}

}  // namespace tolvanex::numfmt
