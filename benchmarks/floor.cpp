// The floor for traced functions: replays a captured trace through std::cout
// piece by piece -- texts, numbers formatted by the stream itself, and one
// std::endl per line -- so one replay writes the same bytes with the same
// number of flushes as the traced call did, and costs what printing that
// trace must cost whatever computes it. Built by benchmarks/run.py with the
// module's own compiler flags and loaded through ctypes, so it shares the
// process's std::cout and C stdio buffer with tolvanex.
//
// The floor errs on the cheap side only: adjacent texts are written as one
// piece, and a number that prints as a whole number is written as an integer
// (cheaper to format than a double).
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
bool is_alnum(char c) {
    return is_digit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}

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

void add_op(Program& p, Op op) { p.ops.push_back(op); }

void add_text(Program& p, std::string& pending) {
    if (pending.empty()) return;
    Op op;
    op.kind = Kind::text;
    op.text = p.texts.size();
    p.texts += pending;
    p.texts += '\0';
    add_op(p, op);
    pending.clear();
}

// A token becomes a number piece only if the stream prints it back as the
// same bytes: as an integer, else as a double (%g, 6 significant digits).
bool add_number(Program& p, std::string& pending, const std::string& token) {
    char buf[64];
    char* end = nullptr;
    const long long v = std::strtoll(token.c_str(), &end, 10);
    if (*end == '\0') {
        std::snprintf(buf, sizeof buf, "%lld", v);
        if (token == buf) {
            add_text(p, pending);
            Op op;
            op.kind = Kind::integer;
            op.integer = v;
            add_op(p, op);
            return true;
        }
    }
    const double d = std::strtod(token.c_str(), &end);
    if (*end == '\0') {
        std::snprintf(buf, sizeof buf, "%g", d);
        if (token == buf) {
            add_text(p, pending);
            Op op;
            op.kind = Kind::real;
            op.real = d;
            add_op(p, op);
            return true;
        }
    }
    return false;
}

// Labels that hold digits ("Centroid 1 values: ") are named by the harness.
struct Label {
    std::string text;
    std::vector<std::size_t> digits;  // offsets of the digits in text
};

// The length of the rest of a label whose digit is at position i, or 0.
std::size_t label_at(const char* s, std::size_t i, std::size_t n,
                     const std::vector<Label>& labels) {
    for (const Label& label : labels)
        for (std::size_t k : label.digits)
            if (label.text[k] == s[i] && k <= i && i - k + label.text.size() <= n &&
                std::memcmp(s + i - k, label.text.data(), label.text.size()) == 0)
                return label.text.size() - k;
    return 0;
}

}  // namespace

extern "C" {

// data: the captured trace; labels: texts with digits that belong to labels,
// one per line.
void* floor_load(const char* data, std::size_t size, const char* labels, std::size_t labels_size) {
    std::vector<Label> label_list;
    for (std::size_t a = 0; a < labels_size;) {
        std::size_t b = a;
        while (b < labels_size && labels[b] != '\n') ++b;
        Label label{std::string(labels + a, b - a), {}};
        for (std::size_t k = 0; k < label.text.size(); ++k)
            if (is_digit(label.text[k])) label.digits.push_back(k);
        if (!label.digits.empty()) label_list.push_back(label);
        a = b + 1;
    }
    auto* p = new Program;
    std::string pending;
    std::size_t i = 0;
    while (i < size) {
        const char c = data[i];
        if (c == '\n') {
            add_text(*p, pending);
            Op op;
            op.kind = Kind::endl;
            op.integer = 0;
            add_op(*p, op);
            ++i;
            continue;
        }
        if (is_digit(c) || c == '-' || c == 'i' || c == 'n') {
            if (is_digit(c)) {
                if (const std::size_t rest = label_at(data, i, size, label_list)) {
                    pending.append(data + i, rest);
                    i += rest;
                    continue;
                }
            }
            const bool starts = i == 0 || !(is_digit(data[i - 1]) || data[i - 1] == '.' ||
                                            (c != '-' && is_alnum(data[i - 1]) && !is_digit(c)));
            const std::size_t j = starts ? number_end(data, i, size) : i;
            if (j > i && (j == size || !is_alnum(data[j])) &&
                add_number(*p, pending, std::string(data + i, j - i))) {
                i = j;
                continue;
            }
        }
        pending += c;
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

void floor_free(void* handle) { delete static_cast<Program*>(handle); }

// The floor of mean on a float64 array: the plain loop adding in index order.
double floor_mean(const double* values, std::size_t n) {
    double sum = 0.0;
    for (std::size_t i = 0; i < n; ++i) sum += values[i];
    return sum / static_cast<double>(n);
}
}
