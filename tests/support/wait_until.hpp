#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string_view>

namespace pt::testing {

// Waits for a condition a real window or process brings about in its own time. Calls `pump`
// (run a frame, pump events) and then polls `predicate`, again and again, until it holds or
// `timeout_seconds` of real time have passed. On a timeout the result fails naming `what`:
//     ASSERT_TRUE(wait_until([&] { return field->has_focus(); }, 5.0, "the field's focus",
//                            [&] { app->frame(); }));
::testing::AssertionResult wait_until(const std::function<bool()>& predicate,
                                      double timeout_seconds, std::string_view what,
                                      const std::function<void()>& pump = {});

}  // namespace pt::testing
