/*
 * Hands out the indices through one shared atomic counter: a thread takes the next index when it
 * finishes its last, so uneven pieces balance out.
 */
#include "engine/core/parallel_for.hpp"

#include <algorithm>
#include <atomic>
#include <system_error>
#include <thread>
#include <vector>

namespace pt {

void parallel_for(std::size_t count, std::size_t max_threads,
                  const std::function<void(std::size_t)>& fn) {
    std::atomic<std::size_t> next{0};
    const auto work = [&] {
        for (std::size_t i = next++; i < count; i = next++) fn(i);
    };
    // The caller works too: a count of 3 with max_threads 8 starts two helpers.
    const std::size_t threads = std::min(max_threads, count);
    std::vector<std::thread> helpers;
    if (threads > 1) helpers.reserve(threads - 1);
    for (std::size_t t = 1; t < threads; ++t) {
        // Without another thread the work still gets done, by the ones there are.
        try {
            helpers.emplace_back(work);
        } catch (const std::system_error&) {
            break;
        }
    }
    work();
    // The helpers use next, count and fn by reference.
    for (std::thread& t : helpers) t.join();
}

}  // namespace pt
