// The floor for traced functions: replays a captured trace through std::cout
// piece by piece -- texts, numbers formatted by the stream itself, and one
// std::endl per line -- so one replay writes the same bytes with the same
// number of flushes as the traced call did, and costs what printing that
// trace must cost whatever computes it. Built by benchmarks/run.py with the
// module's own compiler flags and loaded through ctypes, so it shares the
// process's std::cout and C stdio buffer with tolvanex.
#include <chrono>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

namespace {

enum class Kind : unsigned char { text, real, integer, endl };

struct Op {
    Kind kind;
    union {
        std::size_t text;  // offset of a NUL-terminated text in Program::texts
        double real;
        long long integer;
    };
};

struct Program {
    std::string texts;
    std::vector<Op> ops;
};

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// End of the number-like token that starts at i (i itself when none does):
// [-] digits [. digits] [e [+-] digits], or [-] inf / nan.
std::size_t number_end(const char* s, std::size_t i, std::size_t n) {
    std::size_t j = i;
    if (j < n && s[j] == '-') ++j;
    if (j + 3 <= n && (std::strncmp(s + j, "inf", 3) == 0 || std::strncmp(s + j, "nan", 3) == 0))
        return j + 3;
    const std::size_t digits = j;
    while (j < n && is_digit(s[j])) ++j;
    if (j == digits) return i;
    if (j < n && s[j] == '.') {
        ++j;
        while (j < n && is_digit(s[j])) ++j;
    }
    if (j < n && s[j] == 'e') {
        std::size_t k = j + 1;
        if (k < n && (s[k] == '+' || s[k] == '-')) ++k;
        const std::size_t exp_digits = k;
        while (k < n && is_digit(s[k])) ++k;
        if (k > exp_digits) j = k;
    }
    return j;
}

void add_text(Program& p, std::string& pending) {
    if (pending.empty()) return;
    Op op;
    op.kind = Kind::text;
    op.text = p.texts.size();
    p.texts += pending;
    p.texts += '\0';
    p.ops.push_back(op);
    pending.clear();
}

// A token becomes a number piece only if the stream prints it back as the
// same bytes: as a double (%g, 6 significant digits), else as an integer.
bool add_number(Program& p, std::string& pending, const std::string& token) {
    char buf[64];
    char* end = nullptr;
    const double d = std::strtod(token.c_str(), &end);
    if (*end == '\0') {
        std::snprintf(buf, sizeof buf, "%g", d);
        if (token == buf) {
            add_text(p, pending);
            Op op;
            op.kind = Kind::real;
            op.real = d;
            p.ops.push_back(op);
            return true;
        }
    }
    const long long v = std::strtoll(token.c_str(), &end, 10);
    if (*end == '\0') {
        std::snprintf(buf, sizeof buf, "%lld", v);
        if (token == buf) {
            add_text(p, pending);
            Op op;
            op.kind = Kind::integer;
            op.integer = v;
            p.ops.push_back(op);
            return true;
        }
    }
    return false;
}

}  // namespace

extern "C" {

void* floor_load(const char* data, std::size_t size) {
    auto* p = new Program;
    std::string pending;
    std::size_t i = 0;
    while (i < size) {
        if (data[i] == '\n') {
            add_text(*p, pending);
            Op op;
            op.kind = Kind::endl;
            op.integer = 0;
            p->ops.push_back(op);
            ++i;
            continue;
        }
        const bool boundary = i == 0 || !(is_digit(data[i - 1]) || data[i - 1] == '.');
        const std::size_t j = boundary ? number_end(data, i, size) : i;
        if (j > i && add_number(*p, pending, std::string(data + i, j - i))) {
            i = j;
            continue;
        }
        pending += data[i];
        ++i;
    }
    add_text(*p, pending);  // a result label: no end of line, no flush
    return p;
}

// Replays the trace `times` times; returns the elapsed nanoseconds.
long long floor_run(void* handle, long long times) {
    const Program& p = *static_cast<const Program*>(handle);
    const char* texts = p.texts.data();
    const auto start = std::chrono::steady_clock::now();
    for (long long t = 0; t < times; ++t) {
        for (const Op& op : p.ops) {
            switch (op.kind) {
                case Kind::text: std::cout << texts + op.text; break;
                case Kind::real: std::cout << op.real; break;
                case Kind::integer: std::cout << op.integer; break;
                case Kind::endl: std::cout << std::endl; break;
            }
        }
    }
    const auto stop = std::chrono::steady_clock::now();
    return std::chrono::duration_cast<std::chrono::nanoseconds>(stop - start).count();
}

std::size_t floor_pieces(void* handle) { return static_cast<Program*>(handle)->ops.size(); }

void floor_free(void* handle) { delete static_cast<Program*>(handle); }
}
