// Python number lists into std::vector<double>, tolvanex::NumberView and
// tolvanex::ListLength. The standard conversion costs more than the
// statistics on a long list, so exact lists and tuples, native number
// buffers and pandas Series are read directly; anything else is converted
// element by element as the standard conversion does (DEVELOPING.md, "The
// fast number-list conversion"). The direct paths run no Python code, so
// giving up half way and starting over is invisible to the caller.
//
// Include this header, never <pybind11/stl.h> alone, wherever a number list
// is bound: every translation unit must see these specialisations.
#pragma once

#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <new>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "../number_view.hpp"
#include "value_checks.hpp"

namespace pybind11 {
namespace detail {

// The standard list conversion, named "List[...]" as this module always was.
template <typename Type, typename Value>
struct named_list_caster : list_caster<Type, Value> {
    static constexpr auto name = const_name("List[") + make_caster<Value>::name + const_name("]");
};

// Word lists: the standard conversion, noting the element it refuses.
template <>
struct type_caster<std::vector<std::string>>
    : named_list_caster<std::vector<std::string>, std::string> {
    bool load(handle src, bool convert) {
        if (!isinstance<sequence>(src) || isinstance<bytes>(src) || isinstance<str>(src)) {
            return false;
        }
        const auto s = reinterpret_borrow<sequence>(src);
        value.clear();
        value.reserve(s.size());
        std::size_t i = 0;
        for (const auto& it : s) {
            PyObject* e = it.ptr();  // held by it until the next element
            make_caster<std::string> conv;
            if (!conv.load(e, convert)) {
                refused.at(i, e);
                return false;
            }
            value.push_back(cast_op<std::string&&>(std::move(conv)));
            ++i;
        }
        return true;
    }

    tolvanex::Refusal refused;
};

namespace number_lists {

using tolvanex::complex_number;
using tolvanex::is_type;

constexpr auto name = const_name("List[float]");

// read(first + i * step) for i = 0, 1, ...: assign() sizes the vector once
// and writes each element once, with no capacity check per element.
template <typename Read>
struct Reading {
    using iterator_category = std::forward_iterator_tag;
    using value_type = double;
    using difference_type = std::ptrdiff_t;
    using pointer = const double*;
    using reference = double;

    const char* first;
    std::ptrdiff_t step;
    difference_type i;
    Read read;

    double operator*() const { return read(first + i * step); }
    Reading& operator++() {
        ++i;
        return *this;
    }
    Reading operator++(int) {
        Reading r = *this;
        ++i;
        return r;
    }
    difference_type operator-(const Reading& o) const { return i - o.i; }
    bool operator==(const Reading& o) const { return i == o.i; }
    bool operator!=(const Reading& o) const { return i != o.i; }
};

template <typename Read>
void assign(std::vector<double>& out, const void* first, std::ptrdiff_t step, std::size_t n,
            Read read) {
    const char* p = static_cast<const char*>(first);
    const auto count = static_cast<std::ptrdiff_t>(n);
    out.assign(Reading<Read>{p, step, 0, read}, Reading<Read>{p, step, count, read});
}

// An exact int small enough to be one digit wide, as its exact double. Read
// through the unstable API (3.12 on; before, the digit itself): a list of
// small ints converts as fast as one of floats, where PyLong_AsDouble took
// half as long again.
inline bool small_int(PyObject* e, double& v) {
    if (!PyLong_CheckExact(e)) return false;
#if PY_VERSION_HEX >= 0x030C0000
    auto* l = reinterpret_cast<PyLongObject*>(e);
    if (!PyUnstable_Long_IsCompact(l)) return false;
    v = static_cast<double>(PyUnstable_Long_CompactValue(l));
#else
    const Py_ssize_t size = Py_SIZE(e);
    if (size < -1 || size > 1) return false;
    v = size == 0 ? 0.0
                  : static_cast<double>(size) * reinterpret_cast<PyLongObject*>(e)->ob_digit[0];
#endif
    return true;
}

// How far ahead a loop over a list prefetches elements; one that only
// checks them, or sums them, runs faster, so further (4% less time than at
// 48 for the check, 5 to 15% for mean's sum).
constexpr std::size_t kAhead = 48, kCheckAhead = 96;

// An exact int that a double holds, as PyLong_AsDouble (int.__float__)
// reads it. Out of line, so the loops over floats and small ints stay tight.
[[gnu::noinline, gnu::cold]] inline bool exact_int(PyObject* e, double& v) {
    if (!PyLong_CheckExact(e)) return false;
    v = PyLong_AsDouble(e);
    if (v == -1.0 && PyErr_Occurred()) {
        PyErr_Clear();
        return false;
    }
    return true;
}

// An exact float, or with conversion an exact int, as the standard
// conversion reads it. Anything else, and an int too large for a double,
// gives false: that list is converted element by element.
inline bool direct_number(PyObject* e, bool convert, double& v) {
    if (PyFloat_CheckExact(e)) {
        v = PyFloat_AS_DOUBLE(e);
        return true;
    }
    return convert && (small_int(e, v) || exact_int(e, v));
}

// f(item) for the items in order while it returns true, asking for each
// object some way ahead, since the objects lie wherever they were made.
template <std::size_t Ahead, typename F>
bool each_item(PyObject* const* items, std::size_t n, F f) {
    const std::size_t ahead = n > Ahead ? n - Ahead : 0;
    std::size_t i = 0;
    for (; i < ahead; ++i) {
        __builtin_prefetch(items[i + Ahead]);
        if (!f(items[i])) return false;
    }
    for (; i < n; ++i) {
        if (!f(items[i])) return false;
    }
    return true;
}

// direct_number for assign(), which Refused stops.
struct Refused {};

struct Item {
    bool convert;
    const char* ahead_end;  // the items that may be asked for ahead

    double operator()(const char* at) const {
        if (at < ahead_end) {
            PyObject* later;
            std::memcpy(&later, at + kAhead * sizeof(PyObject*), sizeof later);
            __builtin_prefetch(later);
        }
        PyObject* e;
        std::memcpy(&e, at, sizeof e);
        double v;
        if (!direct_number(e, convert, v)) throw Refused{};
        return v;
    }
};

// Buffer elements by format character, each the correctly rounded double
// that the element's __float__ or PyLong_AsDouble gives.
template <typename T>
double as_double(T v) {
    return static_cast<double>(v);
}

// numpy reads any non-zero byte of a bool array as True.
inline double bool_byte(unsigned char b) { return b != 0 ? 1.0 : 0.0; }

// Half precision bit by bit, as numpy's float16 converts: a NaN keeps its
// sign and payload, a signalling one is not quietened.
inline double half(std::uint16_t h16) {
    const std::uint64_t h = h16;
    const std::uint64_t sign = (h & 0x8000u) << 48;
    const std::uint64_t exponent = (h >> 10) & 0x1fu;
    const std::uint64_t fraction = h & 0x3ffu;
    std::uint64_t bits;
    if (exponent == 0x1f) {
        bits = sign | 0x7ff0000000000000u | (fraction << 42);
    } else if (exponent == 0) {
        // Zero or subnormal: the fraction is an exact multiple of 2^-24.
        const double v = std::ldexp(static_cast<double>(fraction), -24);
        std::memcpy(&bits, &v, sizeof bits);
        bits |= sign;
    } else {
        bits = sign | ((exponent + 1008) << 52) | (fraction << 42);
    }
    double v;
    std::memcpy(&v, &bits, sizeof v);
    return v;
}

template <typename T, double (*F)(T)>
struct Element {
    double operator()(const char* at) const {
        T v;
        std::memcpy(&v, at, sizeof v);
        return F(v);
    }
};

using BufferCopy = void (*)(const char*, std::ptrdiff_t, std::size_t, std::vector<double>&);

template <typename T, double (*F)(T) = as_double<T>>
void copy_buffer(const char* first, std::ptrdiff_t step, std::size_t n, std::vector<double>& out) {
    if constexpr (std::is_same<T, double>::value) {
        if (step == sizeof(double) &&
            reinterpret_cast<std::uintptr_t>(first) % alignof(double) == 0) {
            const double* p = reinterpret_cast<const double*>(first);
            out.assign(p, p + n);
            return;
        }
    }
    assign(out, first, step, n, Element<T, F>{});
}

inline BufferCopy buffer_copy_for(const char* format, Py_ssize_t itemsize) {
    BufferCopy w = nullptr;
    std::size_t size = 0;
    switch (format[0]) {
        case 'd': w = copy_buffer<double>, size = sizeof(double); break;
        case 'f': w = copy_buffer<float>, size = sizeof(float); break;
        case 'e': w = copy_buffer<std::uint16_t, half>, size = 2; break;
        case '?': w = copy_buffer<unsigned char, bool_byte>, size = 1; break;
        case 'b': w = copy_buffer<signed char>, size = sizeof(signed char); break;
        case 'B': w = copy_buffer<unsigned char>, size = sizeof(unsigned char); break;
        case 'h': w = copy_buffer<short>, size = sizeof(short); break;
        case 'H': w = copy_buffer<unsigned short>, size = sizeof(unsigned short); break;
        case 'i': w = copy_buffer<int>, size = sizeof(int); break;
        case 'I': w = copy_buffer<unsigned int>, size = sizeof(unsigned int); break;
        case 'l': w = copy_buffer<long>, size = sizeof(long); break;
        case 'L': w = copy_buffer<unsigned long>, size = sizeof(unsigned long); break;
        case 'q': w = copy_buffer<long long>, size = sizeof(long long); break;
        case 'Q': w = copy_buffer<unsigned long long>, size = sizeof(unsigned long long); break;
        case 'n': w = copy_buffer<Py_ssize_t>, size = sizeof(Py_ssize_t); break;
        case 'N': w = copy_buffer<std::size_t>, size = sizeof(std::size_t); break;
        default: return nullptr;
    }
    return format[1] == '\0' && static_cast<std::size_t>(itemsize) == size ? w : nullptr;
}

// The 1-D buffer of numbers of exactly a numpy array, array.array,
// memoryview or bytearray (a subclass's items may differ from its buffer, as
// a masked array's do; the exact types run no Python code), held until released.
class Buffer {
public:
    Buffer() = default;
    Buffer(const Buffer&) = delete;
    Buffer& operator=(const Buffer&) = delete;
    ~Buffer() { release(); }

    enum Kind { none, numbers, complex };

    Kind take(PyObject* obj) {
        release();
        const bool memoryview = Py_IS_TYPE(obj, &PyMemoryView_Type);
        if (!(memoryview || PyByteArray_CheckExact(obj) || is_type(obj, "numpy", "ndarray") ||
              is_type(obj, "array", "array"))) {
            return none;
        }
        if (PyObject_GetBuffer(obj, &view_, PyBUF_RECORDS_RO) != 0) {
            PyErr_Clear();
            return none;
        }
        held_ = true;
        const char* format = view_.format != nullptr ? view_.format : "B";
        if (*format == '@') ++format;
        if (view_.ndim == 1 && format[0] == 'Z') return complex;
        if (view_.ndim == 1 && format[0] != '\0') copy_ = buffer_copy_for(format, view_.itemsize);
        // memoryview reads its own half floats: not at all before 3.12
        // (CPython gh-90751), with a NaN's payload changed in 3.12 and 3.13.
        if (memoryview && format[0] == 'e') copy_ = nullptr;
        if (copy_ == nullptr) release();
        return copy_ != nullptr ? numbers : none;
    }

    bool float64() const { return copy_ == static_cast<BufferCopy>(copy_buffer<double>); }
    const char* first() const { return static_cast<const char*>(view_.buf); }
    std::ptrdiff_t step() const { return view_.strides[0]; }
    std::size_t size() const { return static_cast<std::size_t>(view_.shape[0]); }
    void read(std::vector<double>& out) const { copy_(first(), step(), size(), out); }

    void release() {
        if (held_) PyBuffer_Release(&view_);
        held_ = false;
        copy_ = nullptr;
    }

private:
    Py_buffer view_{};
    bool held_ = false;
    BufferCopy copy_ = nullptr;
};

// series.to_numpy() for a pandas Series, else empty; its exception reaches the caller.
inline object series_values(PyObject* obj) {
    if (!is_type(obj, "pandas", "Series", true)) return object();
    PyObject* values = PyObject_CallMethod(obj, "to_numpy", nullptr);
    if (values == nullptr) tolvanex::throw_pending();
    return reinterpret_steal<object>(values);
}

[[noreturn]] inline void refuse_frame() {
    throw type_error(
        "expected a Series or a list of numbers, got a DataFrame (pass one of its columns)");
}

// The standard list conversion step for step, except that it can be
// interrupted, a length no vector holds is a MemoryError, and complex
// elements are refused. reserve(n) gets the length, keep(value) each value;
// refused notes the element refused.
template <typename Reserve, typename Keep>
bool each_element(handle src, bool convert, tolvanex::Refusal& refused, Reserve reserve,
                  Keep keep) {
    if (!isinstance<sequence>(src) || isinstance<bytes>(src) || isinstance<str>(src)) return false;
    const auto s = reinterpret_borrow<sequence>(src);
    const std::size_t n = s.size();
    if (n > std::vector<double>().max_size()) throw std::bad_alloc();
    reserve(n);
    std::size_t count = 0;
    for (const auto& it : s) {
        // Every 64 elements: some 20 us apart even for Decimals.
        if (++count % 64 == 0 && PyErr_CheckSignals() != 0) throw error_already_set();
        PyObject* e = it.ptr();  // held by it until the next element
        // An exact float is its value, as the element conversion reads it.
        if (PyFloat_CheckExact(e)) {
            keep(PyFloat_AS_DOUBLE(e));
            continue;
        }
        double v;
        if ((!PyLong_CheckExact(e) && complex_number(e)) || !tolvanex::to_double(e, convert, v)) {
            refused.at(count - 1, e);
            return false;
        }
        keep(v);
    }
    return true;
}

// The paths in order, for any target (where a conversion puts what it
// reads): items() reads an exact list's or
// tuple's items (false: go element by element), read() takes a buffer (and
// the Series' values it belongs to), each() goes element by element.
template <typename Target>
bool load(handle src, bool convert, Target& target) {
    PyObject* obj = src.ptr();
    const bool list = PyList_CheckExact(obj);
    if (list || PyTuple_CheckExact(obj)) {
        PyObject** items = PySequence_Fast_ITEMS(obj);
        if (target.items(items, static_cast<std::size_t>(Py_SIZE(obj)), convert)) return true;
    } else if (convert) {
        // By position, as its values: Series[i] would look i up as a label.
        object values = series_values(obj);
        if (values) {
            obj = values.ptr();
        } else if (is_type(obj, "pandas", "DataFrame", true)) {
            refuse_frame();
        }
        Buffer& buffer = target.buffer;
        switch (buffer.take(obj)) {
            case Buffer::complex:
                target.refused.found = tolvanex::Refusal::complex_values;
                return false;
            case Buffer::numbers: target.read(buffer, std::move(values)); return true;
            case Buffer::none: break;
        }
        if (values) return target.each(values, convert);
    }
    return target.each(src, convert);
}

// Values into a vector of their own.
struct Copy {
    std::vector<double>& out;
    Buffer& buffer;
    tolvanex::Refusal& refused;

    bool items(PyObject** items, std::size_t n, bool convert) {
        const char* ahead_end =
            reinterpret_cast<const char*>(items + (n > kAhead ? n - kAhead : 0));
        try {
            assign(out, items, sizeof(PyObject*), n, Item{convert, ahead_end});
        } catch (const Refused&) {
            return false;
        }
        return true;
    }
    void read(Buffer& b, object) {
        b.read(out);
        b.release();
    }
    bool each(handle src, bool convert) {
        std::vector<double> fresh;  // out may hold a half-read list
        const bool ok = each_element(
            src, convert, refused, [&](std::size_t n) { fresh.reserve(n); },
            [&](double v) { fresh.push_back(v); });
        if (ok) out = std::move(fresh);
        return ok;
    }
};

}  // namespace number_lists

template <>
struct type_caster<std::vector<double>> {
    PYBIND11_TYPE_CASTER(std::vector<double>, number_lists::name);

    // Lets the differential test check at compile time which caster it got.
    static constexpr bool fast_number_list = true;

    bool load(handle src, bool convert) {
        number_lists::Buffer buffer;
        number_lists::Copy target{value, buffer, refused};
        return number_lists::load(src, convert, target);
    }

    tolvanex::Refusal refused;

    // The standard conversion's list of floats, but out of memory is the
    // MemoryError itself (it would be a TypeError or a RuntimeError).
    template <typename T>
    static handle cast(T&& src, return_value_policy, handle) {
        auto list = reinterpret_steal<object>(PyList_New(static_cast<Py_ssize_t>(src.size())));
        if (!list) tolvanex::throw_pending();
        Py_ssize_t i = 0;
        for (double v : src) {
            PyObject* item = PyFloat_FromDouble(v);
            if (item == nullptr) tolvanex::throw_pending();
            PyList_SET_ITEM(list.ptr(), i++, item);
        }
        return list.release();
    }
};

// A float64 buffer is read where it lies, held (with its Series' values)
// until the call returns; anything else is copied as for a vector.
template <>
struct type_caster<tolvanex::NumberView> {
    PYBIND11_TYPE_CASTER(tolvanex::NumberView, number_lists::name);

    bool load(handle src, bool convert) {
        std::vector<double> copy;
        InPlace target{{copy, held, refused}, value, owner, one_pass};
        if (!number_lists::load(src, convert, target)) return false;
        if (!target.in_place) value.own(std::move(copy));
        return true;
    }

    // After NumberView::Unread: element by element, as any other list.
    bool load_anew(handle src) {
        one_pass = false;
        return load(src, true);
    }

    tolvanex::Refusal refused;
    // An exact list or tuple may be read as the function goes (which must
    // then run no Python code until it is done with the view).
    bool one_pass = false;

private:
    struct InPlace : number_lists::Copy {
        tolvanex::NumberView& view;
        object& owner;
        bool one_pass;
        bool in_place = false;

        // Read as it goes, where it may be: no copy at all.
        bool items(PyObject** items, std::size_t n, bool convert) {
            if (!one_pass) return Copy::items(items, n, convert);
            view.read_as_it_goes(items, n, convert);
            in_place = true;
            return true;
        }

        void read(number_lists::Buffer& b, object values) {
            if (!b.float64()) return Copy::read(b, values);
            view.borrow(b.first(), b.step(), b.size());
            owner = std::move(values);
            in_place = true;
        }
    };

    object owner;
    // Declared after owner: released before it.
    number_lists::Buffer held;
};

// Only the length; every element is checked as for a vector.
template <>
struct type_caster<tolvanex::ListLength> {
    PYBIND11_TYPE_CASTER(tolvanex::ListLength, number_lists::name);

    bool load(handle src, bool convert) {
        number_lists::Buffer buffer;
        Counting target{value, buffer, refused};
        const bool ok = number_lists::load(src, convert, target);
        direct_list = ok && target.direct ? src.ptr() : nullptr;
        return ok;
    }

    // The same list as the argument before, read directly (so with no Python
    // code run since): its count, not read again.
    bool load_after(const type_caster& before, handle src, bool convert) {
        if (before.direct_list == nullptr || before.direct_list != src.ptr())
            return load(src, convert);
        value = before.value;
        direct_list = before.direct_list;
        return true;
    }

    // The exact list or tuple just read directly.
    PyObject* direct_list = nullptr;

    tolvanex::Refusal refused;

private:
    struct Counting {
        tolvanex::ListLength& out;
        number_lists::Buffer& buffer;
        tolvanex::Refusal& refused;
        bool direct = false;

        bool items(PyObject** items, std::size_t n, bool convert) {
            double v;
            const auto number = [&](PyObject* e) {
                return number_lists::direct_number(e, convert, v);
            };
            if (!number_lists::each_item<number_lists::kCheckAhead>(items, n, number)) return false;
            out.n = n;
            direct = true;
            return true;
        }
        void read(number_lists::Buffer& b, object) {
            out.n = b.size();
            b.release();
        }
        bool each(handle src, bool convert) {
            std::size_t n = 0;
            // A length no vector could hold: MemoryError, as for a vector.
            const auto room = [](std::size_t length) {
                ::operator delete(::operator new(length * sizeof(double)));
            };
            const bool ok =
                number_lists::each_element(src, convert, refused, room, [&](double) { ++n; });
            if (ok) out.n = n;
            return ok;
        }
    };
};

}  // namespace detail
}  // namespace pybind11
