// Storage for large arrays in pages of their own, large pages where the system allows.
#pragma once

#include <cstddef>
#include <cstdint>
#include <new>
#include <sys/mman.h>
#include <vector>

namespace solvers {

// Pages of their own for `bytes`, zero until first touched, large pages where the system
// allows; throws std::bad_alloc. They are given back with munmap, whole or in pieces.
inline void* mappages(std::size_t bytes) {
    void* at = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (at == MAP_FAILED) throw std::bad_alloc();
    ::madvise(at, bytes, MADV_HUGEPAGE);
    return at;
}

// An allocator that maps each block of a megabyte or more straight from the system, asks
// for large pages for it, and gives it back whole when freed. A solver's arrays of a
// number per input number are written once from start to end, and with small pages every
// few kilobytes of them would cost a page fault.
template <class T> struct bigpages {
    using value_type = T;
    static constexpr std::size_t mapped = std::size_t{1} << 20;

    bigpages() = default;
    template <class U> bigpages(const bigpages<U>&) {}

    T* allocate(std::size_t n) {
        const std::size_t bytes = n * sizeof(T);
        if (bytes < mapped) return static_cast<T*>(::operator new(bytes));
        return static_cast<T*>(mappages(bytes));
    }

    void deallocate(T* at, std::size_t n) {
        const std::size_t bytes = n * sizeof(T);
        if (bytes < mapped)
            ::operator delete(at);
        else
            ::munmap(at, bytes);
    }

    template <class U> bool operator==(const bigpages<U>&) const { return true; }
};

// A vector in big pages.
template <class T> using bigvector = std::vector<T, bigpages<T>>;

} // namespace solvers
