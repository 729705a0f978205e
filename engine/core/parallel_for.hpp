#pragma once

#include <cstddef>
#include <functional>

namespace pt {

// Runs fn(0) .. fn(count - 1) on up to `max_threads` threads (the calling one among them) and
// returns when all have run. For short start-up work of many independent pieces, such as
// reading thousands of small files or flushing many; fn must be safe to run on several threads
// at once. With `max_threads` of 1 or less everything runs on the calling thread.
void parallel_for(std::size_t count, std::size_t max_threads,
                  const std::function<void(std::size_t)>& fn);

}  // namespace pt
