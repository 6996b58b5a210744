// Large blocks kept between calls. A call copies its lists into blocks of
// the C heap; glibc hands a large freed block back to the kernel once the
// heap's top has grown past its threshold, and the next call faults every
// page of the next copy in again (at 10^5 elements, half of a call's time
// in the kernel). The module's own allocations keep up to four freed
// blocks of 128 KiB to 16 MiB, 32 MiB in all, for the next ones; larger
// blocks, and any beyond those, go back to the C heap at once.
#include <malloc.h>

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>
#include <utility>

#if defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
#include <pthread.h>

namespace {

constexpr std::size_t kLeast = std::size_t{128} << 10, kMost = std::size_t{16} << 20,
                      kMostHeld = std::size_t{32} << 20;
constexpr int kSlots = 4;

// Held only for a few instructions, and never across a call out; made
// afresh in a child forked meanwhile.
std::atomic_flag busy = ATOMIC_FLAG_INIT;
struct Kept {
    void* block;
    std::size_t size;
} kept[kSlots];
std::size_t held = 0;

struct Lock {
    Lock() {
        while (busy.test_and_set(std::memory_order_acquire)) {
        }
    }
    ~Lock() { busy.clear(std::memory_order_release); }
};

// The smallest kept block that holds n bytes and wastes no more than n.
void* take(std::size_t n) {
    Lock lock;
    Kept* best = nullptr;
    for (Kept& k : kept) {
        if (k.block != nullptr && k.size >= n && k.size / 2 <= n && (!best || k.size < best->size))
            best = &k;
    }
    if (best == nullptr) return nullptr;
    held -= best->size;
    return std::exchange(best->block, nullptr);
}

bool keep(void* block) {
    const std::size_t size = malloc_usable_size(block);
    if (size < kLeast || size > kMost) return false;
    Lock lock;
    if (held + size > kMostHeld) return false;
    for (Kept& k : kept) {
        if (k.block == nullptr) {
            k = {block, size};
            held += size;
            return true;
        }
    }
    return false;
}

const int registered = pthread_atfork(nullptr, nullptr, [] { busy.clear(); });

}  // namespace

void* operator new(std::size_t n) {
    if (n >= kLeast) {
        if (void* p = take(n)) return p;
    }
    if (void* p = std::malloc(n != 0 ? n : 1)) return p;
    throw std::bad_alloc();
}

void operator delete(void* p) noexcept {
    if (p != nullptr && !keep(p)) std::free(p);
}

void operator delete(void* p, std::size_t n) noexcept {
    if (n < kLeast || !keep(p)) std::free(p);
}
#endif
