#include "exhausted_memory.hpp"

#include <pybind11/pybind11.h>

#include <cxxabi.h>

#include <atomic>
#include <new>

namespace tolvanex {

void prepare_for_exhausted_memory() {
    // The C++ runtime keeps its per-thread exception state in a thread-local
    // block that glibc allocates at the first throw in each thread, and
    // aborts ("cannot allocate memory for thread-local data") when it cannot.
    // One throw here allocates it for the importing thread.
    try {
        throw std::bad_alloc();
    } catch (const std::bad_alloc&) {
    }
    // The binding layer builds its module-local state at first use, which for
    // a module without classes is the first exception it translates: inside
    // its catch handler, where a bad_alloc of its own would escape into the
    // interpreter's C frames (std::terminate). The one use of the binding
    // layer's internals (pybind11/detail/internals.h, 2.13 and 3.x alike).
    pybind11::detail::get_local_internals();
}

void prepare_this_thread() {
#ifdef __GLIBCXX__
    // Declared const: without the store the call would be dropped.
    static std::atomic<void*> state;
    state.store(abi::__cxa_get_globals(), std::memory_order_relaxed);
#endif
}

}  // namespace tolvanex
