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

#include <vector>

namespace pybind11 {
namespace detail {

template <>
struct type_caster<std::vector<double>> : list_caster<std::vector<double>, double> {
    using standard = list_caster<std::vector<double>, double>;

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
        std::vector<double> out;
        out.reserve(static_cast<std::size_t>(n));
        for (Py_ssize_t i = 0; i < n; ++i) {
            PyObject* e = items[i];
            if (PyFloat_CheckExact(e)) {
                out.push_back(PyFloat_AS_DOUBLE(e));
            } else if (convert && PyLong_CheckExact(e)) {
                const double d = PyLong_AsDouble(e);
                if (d == -1.0 && PyErr_Occurred()) {
                    PyErr_Clear();
                    return false;
                }
                out.push_back(d);
            } else {
                return false;
            }
        }
        value = std::move(out);
        return true;
    }
};

}  // namespace detail
}  // namespace pybind11
