// Number formatting for the trace, byte for byte what `std::ostream << v`
// writes with the stream's default flags and the classic locale, without the
// stream's per-value cost (a locale lookup and a vsnprintf per number).
//
//   double    6 significant digits, the shorter of fixed or scientific form
//             (printf's %g): 0.1, 1e+06, 1.23457e-05, -0, inf, -inf, nan, -nan
//   integers  decimal, a minus sign for negative values; bool and the short
//             types print as int, as the stream prints them
//   char      the byte itself (signed and unsigned char too)
//
// Strings are not formatted: the stream writes a std::string's bytes as they
// are (NULs included) and a C string up to its NUL.
//
// Each put writes into a caller's buffer of at least kMax bytes and returns
// the end of what it wrote; nothing is NUL-terminated.
//
// With TOLVANEX_CHECK_NUMBER_FORMAT defined, every put also formats its value
// through a string stream that has std::cout's locale and default flags, and
// aborts the process on any difference (tools/sanitize builds this way, so the
// whole suite checks every traced number).
#pragma once

#include <charconv>
#include <cstddef>
#include <cstring>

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

#ifdef TOLVANEX_CHECK_NUMBER_FORMAT
template <typename T>
char* checked(char* begin, char* end, T v) {
    thread_local std::ostringstream stream;
    stream.str(std::string());
    stream.clear();
    stream.imbue(std::cout.getloc());
    stream << v;
    const std::string expected = stream.str();
    const std::size_t got = static_cast<std::size_t>(end - begin);
    if (got > kMax || expected.size() != got || std::memcmp(expected.data(), begin, got) != 0) {
        std::fprintf(stderr, "tolvanex: number format mismatch: stream wrote \"%s\", put wrote \"%.*s\"\n",
                     expected.c_str(), static_cast<int>(got), begin);
        std::abort();
    }
    return end;
}
#define TOLVANEX_NUMFMT_RETURN(begin, end, v) return detail::checked(begin, end, v)
#else
#define TOLVANEX_NUMFMT_RETURN(begin, end, v) return end
#endif

template <typename T>
inline char* integer(char* out, T v) {
    // Cannot fail: kMax holds every 64-bit integer.
    return std::to_chars(out, out + kMax, v).ptr;
}

// The library's exact %.6g conversion (printf's rounding of the exact binary
// value, ties to even; "inf", "-inf", "nan", "-nan" as printf writes them).
inline char* real(char* out, double v) {
    return std::to_chars(out, out + kMax, v, std::chars_format::general, 6).ptr;
}

}  // namespace detail

inline char* put(char* out, double v) { TOLVANEX_NUMFMT_RETURN(out, detail::real(out, v), v); }

inline char* put(char* out, int v) { TOLVANEX_NUMFMT_RETURN(out, detail::integer(out, v), v); }
inline char* put(char* out, unsigned v) { TOLVANEX_NUMFMT_RETURN(out, detail::integer(out, v), v); }
inline char* put(char* out, long v) { TOLVANEX_NUMFMT_RETURN(out, detail::integer(out, v), v); }
inline char* put(char* out, unsigned long v) {
    TOLVANEX_NUMFMT_RETURN(out, detail::integer(out, v), v);
}
inline char* put(char* out, long long v) { TOLVANEX_NUMFMT_RETURN(out, detail::integer(out, v), v); }
inline char* put(char* out, unsigned long long v) {
    TOLVANEX_NUMFMT_RETURN(out, detail::integer(out, v), v);
}

// The stream writes characters as themselves, not as numbers.
inline char* put(char* out, char v) {
    *out = v;
    TOLVANEX_NUMFMT_RETURN(out, out + 1, v);
}
inline char* put(char* out, signed char v) {
    *out = static_cast<char>(v);
    TOLVANEX_NUMFMT_RETURN(out, out + 1, v);
}
inline char* put(char* out, unsigned char v) {
    *out = static_cast<char>(v);
    TOLVANEX_NUMFMT_RETURN(out, out + 1, v);
}

#undef TOLVANEX_NUMFMT_RETURN

}  // namespace tolvanex::numfmt
