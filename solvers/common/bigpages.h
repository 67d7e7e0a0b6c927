// Storage for a solver's large arrays in pages of their own, large pages where the system
// allows: an array of a number per input number is written from end to end, and with
// small pages every few kilobytes of it would cost a page fault.
#pragma once

#include <cstddef>
#include <cstdint>
#include <new>
#include <sys/mman.h>
#include <utility>
#include <vector>

namespace solvers {

// Maps each block of a megabyte or more straight from the system, asking for large pages
// for it, and gives it back whole when freed; smaller blocks come from operator new.
template <class T> struct bigpages {
    using value_type = T;
    static constexpr std::size_t mapped = std::size_t{1} << 20;
    static constexpr std::size_t large = std::size_t{1} << 21;

    bigpages() = default;
    template <class U> bigpages(const bigpages<U>&) {}

    T* allocate(std::size_t n) {
        const std::size_t bytes = n * sizeof(T);
        if (bytes < mapped) return static_cast<T*>(::operator new(bytes));
        // Mapped with room to spare, then cut down to start at a multiple of the large
        // page, so that large pages cover it from its first byte.
        void* const room = ::mmap(nullptr, bytes + large, PROT_READ | PROT_WRITE,
                                  MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (room == MAP_FAILED) throw std::bad_alloc();
        const auto from = reinterpret_cast<std::uintptr_t>(room);
        const std::uintptr_t at = (from + large - 1) & ~std::uintptr_t{large - 1};
        if (at > from) ::munmap(room, at - from);
        ::munmap(reinterpret_cast<void*>(at + bytes), from + large - at);
        ::madvise(reinterpret_cast<void*>(at), bytes, MADV_HUGEPAGE);
        return reinterpret_cast<T*>(at);
    }

    void deallocate(T* at, std::size_t n) {
        if (n * sizeof(T) < mapped)
            ::operator delete(at);
        else
            ::munmap(at, n * sizeof(T));
    }

    // Elements made without a value are left as they come: a fresh mapping is all zeros
    // already, and the rest is written before it is read.
    template <class U, class... Args> void construct(U* at, Args&&... args) {
        ::new (static_cast<void*>(at)) U(std::forward<Args>(args)...);
    }
    template <class U> void construct(U* at) { ::new (static_cast<void*>(at)) U; }

    template <class U> bool operator==(const bigpages<U>&) const { return true; }
};

template <class T> using bigvector = std::vector<T, bigpages<T>>;

} // namespace solvers
