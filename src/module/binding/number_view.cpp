// A number view's sum over the items of a list, read as they are added.
#include "number_list_caster.hpp"

namespace tolvanex {

double NumberView::sum_of_items() const {
    namespace lists = pybind11::detail::number_lists;
    double sum = 0.0;
    const auto add = [&](PyObject* e) {
        double v;
        if (!lists::direct_number(e, convert_, v)) return false;
        sum += v;
        return true;
    };
    // Anything else: the list is converted as any other is.
    if (!lists::each_item<lists::kCheckAhead>(static_cast<PyObject* const*>(items_), size_, add))
        throw Unread{};
    return sum;
}

}  // namespace tolvanex
