#include "platform/bulk_memory.h"

#include <cstddef>
#include <cstdint>
#include <new>
#include <sys/mman.h>

namespace platform {
namespace {

// Hands out pieces of large-page-aligned memory; never gives any back (the
// pool above it keeps what its objects free).
class LargePieces : public std::pmr::memory_resource {
    static constexpr std::size_t kLargePage = 2 * 1024 * 1024;
    static constexpr std::size_t kPiece = 8 * 1024 * 1024;

    void *do_allocate(std::size_t bytes, std::size_t alignment) override
    {
        if (alignment > kLargePage)
            throw std::bad_alloc();
        if (bytes > kPiece / 4)
            return map((bytes + kLargePage - 1) / kLargePage * kLargePage);
        auto at = reinterpret_cast<std::uintptr_t>(mFree);
        at = (at + alignment - 1) / alignment * alignment;
        if (!mFree || at + bytes > reinterpret_cast<std::uintptr_t>(mEnd)) {
            mFree = static_cast<std::byte *>(map(kPiece));
            mEnd = mFree + kPiece;
            at = reinterpret_cast<std::uintptr_t>(mFree);
        }
        mFree = reinterpret_cast<std::byte *>(at + bytes);
        return reinterpret_cast<void *>(at);
    }
    void do_deallocate(void *, std::size_t, std::size_t) override {}
    bool do_is_equal(const std::pmr::memory_resource &other) const noexcept override { return this == &other; }

    // `size` bytes at a large-page boundary: a large page can back only a
    // whole aligned stretch.
    static void *map(std::size_t size)
    {
        const std::size_t mapped = size + kLargePage;
        void *p = mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (p == MAP_FAILED)
            throw std::bad_alloc();
        const auto start = reinterpret_cast<std::uintptr_t>(p);
        const std::uintptr_t aligned = (start + kLargePage - 1) / kLargePage * kLargePage;
        if (aligned > start)
            munmap(p, aligned - start);
        const std::uintptr_t end = start + mapped;
        if (end > aligned + size)
            munmap(reinterpret_cast<void *>(aligned + size), end - (aligned + size));
#ifdef MADV_HUGEPAGE
        // Only a wish: without large pages the memory works as any other.
        madvise(reinterpret_cast<void *>(aligned), size, MADV_HUGEPAGE);
#endif
        return reinterpret_cast<void *>(aligned);
    }

    std::byte *mFree = nullptr;
    std::byte *mEnd = nullptr;
};

} // namespace

std::pmr::memory_resource &bulkMemory()
{
    // Never destroyed: objects from it may be released by the destructors
    // of other statics, after this one would have gone.
    static auto *pool = new std::pmr::synchronized_pool_resource(new LargePieces);
    return *pool;
}

} // namespace platform
