// Threads that allocate at the same time, as a new reader thread does while the old one closes,
// get no arenas of their own once the limit is set.

#include "platform/MallocArenas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <latch>
#include <string_view>
#include <thread>
#include <vector>

#include <malloc.h>

namespace quarvel {
namespace {

// The arenas the C library has made so far, as malloc_info lists them.
int CountArenas() {
    char *text = nullptr;
    std::size_t size = 0;
    FILE *out = open_memstream(&text, &size);
    if (out == nullptr) {
        return -1;
    }
    malloc_info(0, out);
    std::fclose(out);
    int arenas = 0;
    constexpr std::string_view kHeap = "<heap nr=";
    for (std::string_view rest(text, size); rest.find(kHeap) != std::string_view::npos;) {
        rest.remove_prefix(rest.find(kHeap) + kHeap.size());
        ++arenas;
    }
    std::free(text); // NOLINT(cppcoreguidelines-no-malloc): open_memstream's buffer
    return arenas;
}

// Each thread holds a block while all the others hold theirs, the case that makes new arenas.
void AllocateTogether(int threads) {
    std::latch holding(threads);
    std::vector<std::thread> running;
    running.reserve(static_cast<std::size_t>(threads));
    for (int i = 0; i < threads; ++i) {
        running.emplace_back([&holding] {
            std::vector<char> block(std::size_t{64} * 1024, 'x'); // under the mmap threshold: from an arena
            holding.arrive_and_wait();
        });
    }
    for (std::thread &thread : running) {
        thread.join();
    }
}

TEST(MallocArenasTest, ThreadsAllocatingTogetherMakeNoNewArenas) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "the sanitizer's allocator replaces the C library's arenas";
#endif
    if (std::getenv("MALLOC_ARENA_MAX") != nullptr) {
        GTEST_SKIP() << "MALLOC_ARENA_MAX is set: the user's own limit applies";
    }
    ASSERT_TRUE(LimitMallocArenas());
    const int before = CountArenas();
    ASSERT_GE(before, 1);
    AllocateTogether(8);
    EXPECT_LE(CountArenas(), std::max(before, kMallocArenas));
}

} // namespace
} // namespace quarvel
