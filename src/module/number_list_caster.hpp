// Conversion of Python number lists to std::vector<double>, with fast paths.
//
// The binding layer's standard conversion walks any sequence through the
// generic sequence protocol and converts each element with a fresh scalar
// caster; on a list of a million floats that costs more than the statistics
// themselves, and on a numpy array it makes a numpy scalar of every element.
// Read here directly instead:
// - an exact list or tuple whose elements are all exact floats or exact ints;
// - an exact numpy array, array.array, memoryview or bytearray holding a
//   C-contiguous one-dimensional buffer of native bools, integers or floats;
// - a pandas Series, by position: its to_numpy() values, through the buffer
//   or, when that does not apply, the standard conversion (Series[i] would
//   look i up as a label).
// Anything else -- subclasses, other sequences, bools, numpy scalars, objects
// with __float__ or __index__, an int too large for a double, strided or
// multi-dimensional arrays, other byte orders, complex or object elements --
// goes to the standard conversion from the start, so every input is accepted
// or refused exactly as before, with the same values, the same exceptions and
// the same signature text (List[float]).
//
// The list and buffer paths run no Python code (no __float__, no
// __getitem__, no allocation of Python objects), so giving up half way and
// starting over with the standard conversion is invisible to the caller.
//
// Include this header, and never <pybind11/stl.h> alone, in every translation
// unit that binds a number list: all of them must see this specialisation.
#pragma once

#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <limits>
#include <string>
#include <type_traits>
#include <vector>

namespace pybind11 {
namespace detail {

// The standard list conversion under the signature name this module has
// always shown, "List[...]" (newer releases of the binding layer spell it
// "list[...]").
template <typename Type, typename Value>
struct named_list_caster : list_caster<Type, Value> {
    static constexpr auto name = const_name("List[") + make_caster<Value>::name + const_name("]");
};

template <>
struct type_caster<std::vector<std::string>>
    : named_list_caster<std::vector<std::string>, std::string> {};

// Storage for converted number lists, handed from one call to the next on the
// same thread: a short list then costs no allocation at all. Large blocks are
// not kept. A fresh one comes from the kernel cleared and still in cache (a
// hundred page faults for 8 MB), while a kept one has gone cold by the next
// call when other work runs in between; measured side by side, keeping it
// made mean of a million floats slower, not faster.
struct number_list_storage {
    static constexpr std::size_t most = std::size_t{1} << 13;  // doubles: 64 KiB

    static std::vector<double>& spare() {
        thread_local std::vector<double> kept;
        return kept;
    }

    // The kept block, empty, for the next conversion to write into.
    static std::vector<double> take() {
        std::vector<double> v;
        v.swap(spare());
        v.clear();
        return v;
    }

    // Keeps v's block when it is larger than the one kept and not too large.
    static void give_back(std::vector<double>& v) noexcept {
        std::vector<double>& kept = spare();
        if (v.capacity() > kept.capacity() && v.capacity() <= most) kept.swap(v);
    }
};

template <>
struct type_caster<std::vector<double>> : named_list_caster<std::vector<double>, double> {
    using standard = named_list_caster<std::vector<double>, double>;

    // Lets the differential test check at compile time which caster it got.
    static constexpr bool fast_number_list = true;

    using storage = number_list_storage;

    type_caster() = default;
    type_caster(const type_caster&) = delete;
    type_caster& operator=(const type_caster&) = delete;
    // The function has returned (or taken the list for itself): its storage
    // serves the next call.
    ~type_caster() { storage::give_back(value); }

    bool load(handle src, bool convert) {
        PyObject* obj = src.ptr();
        PyObject** items;
        Py_ssize_t n;
        if (PyList_CheckExact(obj)) {
            items = reinterpret_cast<PyListObject*>(obj)->ob_item;
            n = PyList_GET_SIZE(obj);
        } else if (PyTuple_CheckExact(obj)) {
            items = reinterpret_cast<PyTupleObject*>(obj)->ob_item;
            n = PyTuple_GET_SIZE(obj);
        } else if (convert && read_buffer(obj)) {
            return true;
        } else if (PyObject* values = convert ? series_values(obj) : nullptr) {
            // A pandas Series is read by position, as its values: the array
            // it holds, never Series[i], which looks i up as a label.
            const object array = reinterpret_steal<object>(values);
            return read_buffer(values) || standard::load(array, convert);
        } else {
            return standard::load(src, convert);
        }
        if (!read_exact(items, n, convert)) return standard::load(src, convert);
        return true;
    }

    // The result direction builds the same list of floats as the standard
    // conversion, but when memory runs out while building it the caller gets
    // the MemoryError itself (the standard conversion turns it into a
    // TypeError, or a RuntimeError when the list object cannot be allocated).
    template <typename T>
    static handle cast(T&& src, return_value_policy, handle) {
        PyObject* list = PyList_New(static_cast<Py_ssize_t>(src.size()));
        if (list == nullptr) throw error_already_set();
        Py_ssize_t i = 0;
        for (double v : src) {
            PyObject* item = PyFloat_FromDouble(v);
            if (item == nullptr) {
                Py_DECREF(list);
                throw error_already_set();
            }
            PyList_SET_ITEM(list, i++, item);
        }
        return list;
    }

private:
    // Whether obj's type is exactly module.name, without importing the module:
    // when it was never imported, obj cannot be one.
    static bool exact_type(PyObject* obj, const char* module, const char* name) {
        PyObject* mod = PyImport_GetModule(str(module).ptr());
        if (mod == nullptr) {
            PyErr_Clear();
            return false;
        }
        PyObject* type = PyObject_GetAttrString(mod, name);
        Py_DECREF(mod);
        if (type == nullptr) {
            PyErr_Clear();
            return false;
        }
        const bool same = reinterpret_cast<PyObject*>(Py_TYPE(obj)) == type;
        Py_DECREF(type);
        return same;
    }

    // A new reference to series.to_numpy() when obj is a pandas Series,
    // nullptr otherwise. An exception from to_numpy() reaches the caller.
    static PyObject* series_values(PyObject* obj) {
        PyObject* pandas = PyImport_GetModule(str("pandas").ptr());
        if (pandas == nullptr) {
            PyErr_Clear();
            return nullptr;
        }
        const object series = reinterpret_steal<object>(PyObject_GetAttrString(pandas, "Series"));
        Py_DECREF(pandas);
        if (!series || !PyType_Check(series.ptr()) ||
            !PyObject_TypeCheck(obj, reinterpret_cast<PyTypeObject*>(series.ptr()))) {
            PyErr_Clear();
            return nullptr;
        }
        PyObject* values = PyObject_CallMethod(obj, "to_numpy", nullptr);
        if (values == nullptr) throw error_already_set();
        return values;
    }

    // The element types read from a buffer, by struct format character. Each
    // gives the value the element-by-element conversion gives: the element's
    // __float__ (numpy scalars) or PyLong_AsDouble (Python ints from
    // array.array and memoryview), both the correctly rounded double.
    template <typename T>
    static double plain(T v) {
        return static_cast<double>(v);
    }

    // numpy reads any non-zero byte of a bool array as True.
    static double bool_byte(unsigned char b) { return b != 0 ? 1.0 : 0.0; }

    // IEEE half precision to double bit by bit, as numpy's float16 scalar
    // converts (every half is exactly a double; a NaN keeps its sign and
    // payload, a signalling one is not quietened).
    static double half(std::uint16_t h16) {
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

    // Forward iterator over a buffer's elements, yielding each one's value, so
    // that assign() sizes the storage once and writes each element once.
    template <typename T, double (*F)(T)>
    struct Converting {
        using iterator_category = std::forward_iterator_tag;
        using value_type = double;
        using difference_type = std::ptrdiff_t;
        using pointer = const double*;
        using reference = double;

        const T* p;

        double operator*() const { return F(*p); }
        Converting& operator++() {
            ++p;
            return *this;
        }
        Converting operator++(int) {
            Converting r = *this;
            ++p;
            return r;
        }
        difference_type operator-(const Converting& o) const { return p - o.p; }
        bool operator==(const Converting& o) const { return p == o.p; }
        bool operator!=(const Converting& o) const { return p != o.p; }
    };

    using Widen = void (*)(const void*, Py_ssize_t, std::vector<double>&);

    template <typename T, double (*F)(T) = plain<T>>
    static void widen(const void* data, Py_ssize_t n, std::vector<double>& out) {
        const T* p = static_cast<const T*>(data);
        if constexpr (std::is_same<T, double>::value) {
            out.assign(p, p + n);
        } else {
            out.assign(Converting<T, F>{p}, Converting<T, F>{p + n});
        }
    }

    static Widen widening(const char* format, Py_ssize_t itemsize) {
        if (format == nullptr) format = "B";
        if (*format == '@') ++format;
        if (format[0] == '\0' || format[1] != '\0') return nullptr;
        Widen w = nullptr;
        Py_ssize_t size = 0;
        switch (format[0]) {
            case 'd':
                w = widen<double>;
                size = sizeof(double);
                break;
            case 'f':
                w = widen<float>;
                size = sizeof(float);
                break;
            case 'e':
                w = widen<std::uint16_t, half>;
                size = 2;
                break;
            case '?':
                w = widen<unsigned char, bool_byte>;
                size = 1;
                break;
            case 'b':
                w = widen<signed char>;
                size = sizeof(signed char);
                break;
            case 'B':
                w = widen<unsigned char>;
                size = sizeof(unsigned char);
                break;
            case 'h':
                w = widen<short>;
                size = sizeof(short);
                break;
            case 'H':
                w = widen<unsigned short>;
                size = sizeof(unsigned short);
                break;
            case 'i':
                w = widen<int>;
                size = sizeof(int);
                break;
            case 'I':
                w = widen<unsigned int>;
                size = sizeof(unsigned int);
                break;
            case 'l':
                w = widen<long>;
                size = sizeof(long);
                break;
            case 'L':
                w = widen<unsigned long>;
                size = sizeof(unsigned long);
                break;
            case 'q':
                w = widen<long long>;
                size = sizeof(long long);
                break;
            case 'Q':
                w = widen<unsigned long long>;
                size = sizeof(unsigned long long);
                break;
            case 'n':
                w = widen<Py_ssize_t>;
                size = sizeof(Py_ssize_t);
                break;
            case 'N':
                w = widen<std::size_t>;
                size = sizeof(std::size_t);
                break;
            default: return nullptr;
        }
        return itemsize == size ? w : nullptr;
    }

    // A C-contiguous one-dimensional buffer of numbers from a numpy array, an
    // array.array, a memoryview or a bytearray of exactly that type (not a
    // subclass, whose items may differ from its buffer, as a masked array's
    // do), read directly. Anything else, and a buffer in another byte order
    // or of complex, object or other element types, is left to the standard
    // conversion. Asking those exact types for a buffer runs no Python code.
    bool read_buffer(PyObject* obj) {
        const bool memoryview = Py_IS_TYPE(obj, &PyMemoryView_Type);
        if (!(memoryview || PyByteArray_CheckExact(obj) || exact_type(obj, "numpy", "ndarray") ||
              exact_type(obj, "array", "array"))) {
            return false;
        }
        // The view is released however this ends, a failed allocation too.
        struct View : Py_buffer {
            ~View() { PyBuffer_Release(this); }
        };
        View view{};
        if (PyObject_GetBuffer(obj, &view, PyBUF_RECORDS_RO) != 0) {
            PyErr_Clear();
            return false;
        }
        const bool plain = view.ndim == 1 && view.strides[0] == view.itemsize &&
                           view.itemsize > 0 &&
                           reinterpret_cast<std::uintptr_t>(view.buf) % view.itemsize == 0;
        Widen w = plain ? widening(view.format, view.itemsize) : nullptr;
        // Some interpreters' memoryview cannot read its half-precision items
        // one by one (NotImplementedError); the standard conversion says so.
        if (memoryview && view.format != nullptr && std::strchr(view.format, 'e') != nullptr)
            w = nullptr;
        if (w != nullptr) {
            std::vector<double> out = storage::take();
            w(view.buf, view.shape[0], out);
            value = std::move(out);
        }
        return w != nullptr;
    }

    // Element by element what the standard conversion computes: an exact
    // float's own value (PyFloat_AsDouble reads it the same way), and for an
    // exact int, accepted only when conversion is allowed, PyLong_AsDouble,
    // which is what int.__float__ returns. An int that PyLong_AsDouble
    // refuses (too large for a double) is left to the standard conversion,
    // which refuses it too.
    bool read_exact(PyObject** items, Py_ssize_t n, bool convert) {
        bool refused = false;
        std::vector<double> out = storage::take();
        // At most one allocation and a plain copy loop, with no capacity check
        // per element; a refused element only sets the flag, read afterwards.
        out.assign(Reader{items, convert, &refused}, Reader{items + n, convert, &refused});
        if (refused) {
            storage::give_back(out);
            return false;
        }
        value = std::move(out);
        return true;
    }

    // Forward iterator over the items, yielding each one's value.
    struct Reader {
        using iterator_category = std::forward_iterator_tag;
        using value_type = double;
        using difference_type = std::ptrdiff_t;
        using pointer = const double*;
        using reference = double;

        PyObject** item;
        bool convert;
        bool* refused;

        double operator*() const {
            PyObject* e = *item;
            if (PyFloat_CheckExact(e)) return PyFloat_AS_DOUBLE(e);
            return other(e);
        }
        Reader& operator++() {
            ++item;
            return *this;
        }
        Reader operator++(int) {
            Reader r = *this;
            ++item;
            return r;
        }
        difference_type operator-(const Reader& o) const { return item - o.item; }
        bool operator==(const Reader& o) const { return item == o.item; }
        bool operator!=(const Reader& o) const { return item != o.item; }

        // Out of line, so the loop over floats keeps its value in a register.
        [[gnu::noinline, gnu::cold]] double other(PyObject* e) const {
            if (convert && PyLong_CheckExact(e)) {
                const double d = PyLong_AsDouble(e);
                if (d == -1.0 && PyErr_Occurred()) {
                    PyErr_Clear();
                    *refused = true;
                }
                return d;
            }
            *refused = true;
            return 0.0;
        }
    };
};

}  // namespace detail
}  // namespace pybind11
