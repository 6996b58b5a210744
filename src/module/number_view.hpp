// Number lists a function reads without keeping them (filled by
// number_list_caster.hpp): the values where they lie, or only their count.
#pragma once

#include <cstddef>
#include <cstring>
#include <utility>
#include <vector>

namespace tolvanex {

// The values in index order: a float64 array in its own memory, through its
// stride (negative too), anything else in a copy.
class NumberView {
public:
    NumberView() = default;
    NumberView(const NumberView&) = delete;
    NumberView& operator=(const NumberView&) = delete;
    NumberView(NumberView&&) = default;  // a copy's block moves with it
    NumberView& operator=(NumberView&&) = default;

    std::size_t size() const { return size_; }

    // f(value) for every element, in index order.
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
    }

    void own(std::vector<double> values) {
        copy_ = std::move(values);
        borrow(copy_.data(), sizeof(double), copy_.size());
    }

private:
    // Buffers need not be aligned.
    static double load(const char* p) {
        double v;
        std::memcpy(&v, p, sizeof v);
        return v;
    }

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
