// Conversion of Python number lists to std::vector<double>, with a fast path.
//
// The binding layer's standard conversion walks any sequence through the
// generic sequence protocol and converts each element with a fresh scalar
// caster; on a list of a million floats that costs more than the statistics
// themselves. An exact list or tuple whose elements are all exact floats or
// exact ints is read here directly instead. Anything else -- subclasses,
// other sequences, bools, numpy scalars, objects with __float__ or __index__,
// an int too large for a double -- goes to the standard conversion from the
// start, so every input is accepted or refused exactly as before, with the
// same values, the same exceptions and the same signature text (List[float]).
//
// The fast path runs no Python code (no __float__, no __getitem__, no
// allocation of Python objects), so giving up half way and starting over
// with the standard conversion is invisible to the caller.
//
// Include this header, and never <pybind11/stl.h> alone, in every translation
// unit that binds a number list: all of them must see this specialisation.
#pragma once

#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <cstddef>
#include <iterator>
#include <string>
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

template <>
struct type_caster<std::vector<double>> : named_list_caster<std::vector<double>, double> {
    using standard = named_list_caster<std::vector<double>, double>;

    // Lets the differential test check at compile time which caster it got.
    static constexpr bool fast_number_list = true;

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
    // Element by element what the standard conversion computes: an exact
    // float's own value (PyFloat_AsDouble reads it the same way), and for an
    // exact int, accepted only when conversion is allowed, PyLong_AsDouble,
    // which is what int.__float__ returns. An int that PyLong_AsDouble
    // refuses (too large for a double) is left to the standard conversion,
    // which refuses it too.
    bool read_exact(PyObject** items, Py_ssize_t n, bool convert) {
        bool refused = false;
        std::vector<double> out;
        // One allocation and a plain copy loop, with no capacity check per
        // element; a refused element only sets the flag, read afterwards.
        out.assign(Reader{items, convert, &refused}, Reader{items + n, convert, &refused});
        if (refused) return false;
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
