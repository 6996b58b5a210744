// The casters of int and float parameters.
//
// int parameters that never truncate. The standard conversion falls back to
// int(x) for a number that is not an int (numpy.float32(2.9) became 2); here
// the fallback keeps only values with int(x) == x, so Decimal('2') still
// gives 2 and a fraction is refused like a float; a complex number, whose
// int(x) would drop its imaginary part, is refused too. The rest, the
// signature text included, is the standard conversion's.
//
// Include it (through dispatch.hpp) wherever an int is bound.
#pragma once

#include <pybind11/pybind11.h>

#include "value_checks.hpp"

namespace pybind11 {
namespace detail {

template <>
class type_caster<int> {
public:
    bool load(handle src, bool convert) {
        if (!src) return false;
        PyObject* obj = src.ptr();
        if (PyFloat_Check(obj) || (!convert && !PyLong_Check(obj) && !PyIndex_Check(obj))) {
            return false;
        }
        // PyLong_AsLong reads an int and anything with __index__.
        const long v = PyLong_AsLong(obj);
        const bool failed = v == -1 && PyErr_Occurred();
        if (failed || v != static_cast<long>(static_cast<int>(v))) {
            if (!failed || PyErr_ExceptionMatches(PyExc_OverflowError))
                refused.found = tolvanex::Refusal::out_of_range;
            PyErr_Clear();
            if (failed && convert && PyNumber_Check(obj) != 0 && !tolvanex::complex_value(obj)) {
                object whole = reinterpret_steal<object>(PyNumber_Long(obj));
                if (!whole) {
                    PyErr_Clear();
                    return false;
                }
                // Only a value shown to be integral is taken.
                const int same = PyObject_RichCompareBool(whole.ptr(), obj, Py_EQ);
                if (same != 1) {
                    PyErr_Clear();
                    if (refused.found == tolvanex::Refusal::nothing)
                        refused.found = tolvanex::Refusal::fraction;
                    return false;
                }
                return load(whole, false);
            }
            return false;
        }
        value = static_cast<int>(v);
        return true;
    }

    static handle cast(int src, return_value_policy /* policy */, handle /* parent */) {
        return PyLong_FromLong(static_cast<long>(src));
    }

    PYBIND11_TYPE_CASTER(int, const_name("int"));

    tolvanex::Refusal refused;
};

}  // namespace detail
}  // namespace pybind11

namespace tolvanex {

// A float parameter: to_double, except that a complex number (numpy's
// converts, dropping its imaginary part) is refused.
class RealCaster {
public:
    bool load(pybind11::handle src, bool convert) {
        PyObject* obj = src.ptr();
        if (!PyFloat_Check(obj) && !PyLong_Check(obj) && complex_value(obj)) return false;
        return to_double(obj, convert, value);
    }
    PYBIND11_TYPE_CASTER(double, pybind11::detail::const_name("float"));
};

}  // namespace tolvanex
