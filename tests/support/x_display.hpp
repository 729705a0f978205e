#pragma once

#include <gtest/gtest.h>

#include <string>

struct SDL_Window;

namespace pt::testing {

// For tests with a real window: connects SDL's video to the X server, waiting while the server
// refuses connections, and keeps that connection for the rest of the process.
//
// An X server resets when its last client leaves and refuses new clients until it is done, which
// takes a while on a busy machine; a test that closes its window and opens the next one would
// otherwise meet that gap. Window tests run with SDL_VIDEODRIVER=x11, so a refused connection
// fails here instead of SDL quietly falling back to a driver with no window at all.
::testing::AssertionResult hold_x_display(double timeout_seconds = 20.0);

// The X window id of an SDL window, as xdotool takes it ("" when SDL cannot tell).
std::string x_window_id(SDL_Window* window);
// Runs "xdotool <args>"; fails naming the command when it does not succeed.
::testing::AssertionResult run_xdotool(const std::string& args);

}  // namespace pt::testing
