// A number view's sum over the items of a list, read as they are added.
#include "number_list_caster.hpp"

namespace tolvanex {

double NumberView::sum_of_items() const {
    namespace lists = pybind11::detail::number_lists;
    PyObject* const* items = static_cast<PyObject* const*>(items_);
    double sum = 0.0;
    const auto add = [&](PyObject* e) {
        double v;
        if (PyFloat_CheckExact(e)) {
            v = PyFloat_AS_DOUBLE(e);
        } else if (!convert_ || !lists::small_int(e, v)) {
            // An exact int a double holds, as Item reads it; anything else is
            // converted as any other list is.
            if (!convert_ || !PyLong_CheckExact(e)) throw Unread{};
            v = PyLong_AsDouble(e);
            if (v == -1.0 && PyErr_Occurred()) {
                PyErr_Clear();
                throw Unread{};
            }
        }
        sum += v;
    };
    // The objects lie wherever they were made: each is asked for some way ahead.
    const std::size_t ahead = size_ > lists::kCheckAhead ? size_ - lists::kCheckAhead : 0;
    std::size_t i = 0;
    for (; i < ahead; ++i) {
        __builtin_prefetch(items[i + lists::kCheckAhead]);
        add(items[i]);
    }
    for (; i < size_; ++i) add(items[i]);
    return sum;
}

}  // namespace tolvanex
