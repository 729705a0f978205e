/*
 * Creates a uniquely named folder for a test and deletes it again with the object.
 */
#include "tests/support/temp_dir.hpp"

#include <atomic>
#include <string>
#include <system_error>

#include <unistd.h>

namespace pt::testing {

TempDir::TempDir() {
    static std::atomic<int> counter{0};
    const auto base = std::filesystem::temp_directory_path();
    for (;;) {
        // The process id separates test programs running at once, the counter the folders within
        // one.
        auto candidate = base / ("pipatavi-test-" + std::to_string(::getpid()) + "-" +
                                 std::to_string(counter.fetch_add(1)));
        std::error_code ec;
        // False for a folder that already exists, such as a leftover; the next number is tried
        // then.
        if (std::filesystem::create_directory(candidate, ec)) {
            _path = candidate;
            return;
        }
    }
}

TempDir::~TempDir() {
    std::error_code ec;
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::filesystem::remove_all(_path, ec);
}

}  // namespace pt::testing
