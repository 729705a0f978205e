/*
 * Connects SDL video to an X server for window tests, and gives them the window id and command
 * runner that xdotool needs. The connection is made once per process and then shared.
 */
#include "tests/support/x_display.hpp"

#include <SDL.h>

#include <cstdlib>
#include <string>
#include <string_view>

#include "tests/support/wait_until.hpp"

// Last: the X headers behind it define macros such as None.
#include <SDL_syswm.h>

namespace pt::testing {

::testing::AssertionResult hold_x_display(double timeout_seconds) {
    // Set only on success, so a call after a failed one tries again.
    static bool held = false;
    if (held) return ::testing::AssertionSuccess();
    std::string last_error;
    auto result = wait_until(
        [&] {
            if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) return true;
            // Kept from the latest attempt, so a timeout can report why SDL was refused.
            last_error = SDL_GetError();
            return false;
        },
        timeout_seconds, "the X server to accept a connection");
    if (!result) return result << " (" << last_error << ")";
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver || std::string_view(driver) != "x11") {
        // Undoes the successful init above, as held stays false and a later call will init again.
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return ::testing::AssertionFailure()
               << "video driver is " << (driver ? driver : "none") << ", not x11";
    }
    // Never released: the process's end closes the connection.
    held = true;
    return ::testing::AssertionSuccess();
}

std::string x_window_id(SDL_Window* window) {
    SDL_SysWMinfo info;
    // SDL requires the version to be filled in before the query.
    SDL_VERSION(&info.version);
    // The subsystem is checked before info.x11 is read, because that member is part of a union.
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
        return {};
    return std::to_string(info.info.x11.window);
}

::testing::AssertionResult run_xdotool(const std::string& args) {
    const std::string cmd = "xdotool " + args;
    if (std::system(cmd.c_str()) == 0) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << cmd << " failed";
}

}  // namespace pt::testing
