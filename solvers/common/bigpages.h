// Storage for a solver's large arrays in pages of their own, large pages where the system
// allows: an array of a number per input number is written from end to end, and with
// small pages every few kilobytes of it would cost a page fault.
#pragma once

#include <cstddef>
#include <new>
#include <sys/mman.h>
#include <vector>

namespace solvers {

// Maps each block of a megabyte or more straight from the system, asking for large pages
// for it, and gives it back whole when freed; smaller blocks come from operator new.
template <class T> struct bigpages {
    using value_type = T;
    static constexpr std::size_t mapped = std::size_t{1} << 20;

    bigpages() = default;
    template <class U> bigpages(const bigpages<U>&) {}

    T* allocate(std::size_t n) {
        const std::size_t bytes = n * sizeof(T);
        if (bytes < mapped) return static_cast<T*>(::operator new(bytes));
        void* at =
            ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (at == MAP_FAILED) throw std::bad_alloc();
        ::madvise(at, bytes, MADV_HUGEPAGE);
        return static_cast<T*>(at);
    }

    void deallocate(T* at, std::size_t n) {
        if (n * sizeof(T) < mapped)
            ::operator delete(at);
        else
            ::munmap(at, n * sizeof(T));
    }

    template <class U> bool operator==(const bigpages<U>&) const { return true; }
};

template <class T> using bigvector = std::vector<T, bigpages<T>>;

} // namespace solvers
