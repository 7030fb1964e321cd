// The bulk memory that blocks, lines and their canvas elements come from:
// every piece it hands out is aligned as asked, distinct from every other
// one and writable, across its 8 MiB pieces and past them; freed pieces are
// taken again.
#include "platform/bulk_memory.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <gtest/gtest.h>
#include <vector>

namespace {

struct Taken {
    std::uintptr_t at;
    std::size_t bytes;
    std::size_t alignment;
};

TEST(BulkMemory, PiecesAreAlignedDistinctAndWritable)
{
    struct Row {
        std::size_t bytes, alignment, count;
    };
    // Sizes of the flowchart's objects and others, enough of them to fill
    // several 8 MiB pieces, and single requests larger than a piece.
    const Row rows[] = {
        {24, 8, 5000},   {104, 16, 20000},  {336, 16, 20000}, {544, 16, 20000},
        {4000, 64, 500}, {70000, 16, 100},  {3 << 20, 16, 2}, {9 << 20, 64, 1},
    };
    std::pmr::memory_resource &memory = platform::bulkMemory();
    std::vector<Taken> taken;
    for (const Row &row : rows) {
        for (std::size_t i = 0; i < row.count; ++i) {
            void *p = memory.allocate(row.bytes, row.alignment);
            ASSERT_NE(p, nullptr);
            EXPECT_EQ(reinterpret_cast<std::uintptr_t>(p) % row.alignment, 0u) << row.bytes;
            std::memset(p, 0x5A, row.bytes);
            taken.push_back({reinterpret_cast<std::uintptr_t>(p), row.bytes, row.alignment});
        }
    }
    std::vector<Taken> sorted = taken;
    std::sort(sorted.begin(), sorted.end(), [](const Taken &a, const Taken &b) { return a.at < b.at; });
    for (std::size_t i = 1; i < sorted.size(); ++i)
        ASSERT_LE(sorted[i - 1].at + sorted[i - 1].bytes, sorted[i].at) << "pieces overlap";

    // What is given back is taken again before new memory is.
    std::vector<void *> freed;
    std::vector<Taken> held;
    for (const Taken &t : taken) {
        if (t.bytes == 336) {
            memory.deallocate(reinterpret_cast<void *>(t.at), t.bytes, t.alignment);
            freed.push_back(reinterpret_cast<void *>(t.at));
        } else {
            held.push_back(t);
        }
    }
    std::sort(freed.begin(), freed.end());
    int reused = 0;
    for (int i = 0; i < 1000; ++i) {
        void *p = memory.allocate(336, 16);
        reused += std::binary_search(freed.begin(), freed.end(), p);
        held.push_back({reinterpret_cast<std::uintptr_t>(p), 336, 16});
    }
    EXPECT_EQ(reused, 1000);
    for (const Taken &t : held)
        memory.deallocate(reinterpret_cast<void *>(t.at), t.bytes, t.alignment);
}

} // namespace
