// Number lists a function reads without keeping them (filled by
// number_list_caster.hpp): the values where they lie, or only their count.
#pragma once

#include <cstddef>
#include <cstring>
#include <utility>
#include <vector>

namespace tolvanex {

// The values in index order: a float64 array in its own memory, through its
// stride (negative too), a list of floats and ints read as it is added,
// anything else in a copy.
class NumberView {
public:
    NumberView() = default;
    NumberView(const NumberView&) = delete;
    NumberView& operator=(const NumberView&) = delete;
    NumberView(NumberView&&) = default;  // a copy's block moves with it
    NumberView& operator=(NumberView&&) = default;

    std::size_t size() const { return size_; }

    // An element of a list read as it goes that the reading cannot take:
    // the caller converts the list some other way and asks again.
    struct Unread {};

    // The sum of the elements in index order, as sum_in_order adds them.
    double sum_in_order() const {
        if (items_ != nullptr) return sum_of_items();
        double sum = 0.0;
        each([&sum](double v) { sum += v; });
        return sum;
    }

    // f(value) for every element, in index order (not for a list read as it goes).
    template <typename F>
    void each(F f) const {
        const char* p = first_;
        if (step_ == sizeof(double)) {
            for (std::size_t i = 0; i < size_; ++i) f(load(p + i * sizeof(double)));
        } else {
            for (std::size_t i = 0; i < size_; ++i, p += step_) f(load(p));
        }
    }

    // size doubles at first, first + step bytes, ...; the memory outlives the view.
    void borrow(const void* first, std::ptrdiff_t step, std::size_t size) {
        first_ = static_cast<const char*>(first);
        step_ = step;
        size_ = size;
        items_ = nullptr;
    }

    // The size items of an exact list or tuple, converted as they are added
    // (floats, and with convert ints), in one pass and with no copy; the
    // list must not change until the view is done.
    void read_as_it_goes(const void* items, std::size_t size, bool convert) {
        items_ = items;
        size_ = size;
        convert_ = convert;
    }

    void own(std::vector<double> values) {
        copy_ = std::move(values);
        borrow(copy_.data(), sizeof(double), copy_.size());
    }

private:
    double sum_of_items() const;  // with the interpreter's own reading (number_view.cpp)

    // Buffers need not be aligned.
    static double load(const char* p) {
        double v;
        std::memcpy(&v, p, sizeof v);
        return v;
    }

    const void* items_ = nullptr;
    bool convert_ = true;
    const char* first_ = nullptr;
    std::ptrdiff_t step_ = sizeof(double);
    std::size_t size_ = 0;
    std::vector<double> copy_;
};

// Only the length counts; every element is still checked to be a number.
struct ListLength {
    std::size_t n = 0;
    std::size_t size() const { return n; }
};

}  // namespace tolvanex
