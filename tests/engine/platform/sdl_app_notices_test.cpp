/*
 * Feeds hand-made SDL events to raise_app_notice and checks both its return value and the handlers
 * it sets off. One AppNotices object serves the whole table, so the handlers append to a shared
 * list whose order follows the order of the cases. The quit request is checked after the loop,
 * once SDL_QUIT has gone through.
 */
#include "engine/platform/sdl_app_notices.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pt {
namespace {

SDL_Event event_of(Uint32 type) {
    SDL_Event e{};
    e.type = type;
    return e;
}

SDL_Event window_event(Uint8 what) {
    SDL_Event e = event_of(SDL_WINDOWEVENT);
    e.window.event = what;
    return e;
}

// A repeat of 0 stands for the first press; a nonzero value marks the events SDL sends while the
// key is held.
SDL_Event key_down(SDL_Keycode sym, Uint8 repeat = 0) {
    SDL_Event e = event_of(SDL_KEYDOWN);
    e.key.keysym.sym = sym;
    e.key.repeat = repeat;
    return e;
}

TEST(SdlAppNotices, EachSystemEventRaisesItsNotice) {
    AppNotices notices;
    std::vector<std::string> heard;
    notices.on_low_memory([&] { heard.push_back("low memory"); });
    notices.on_pause([&] { heard.push_back("pause"); });
    notices.on_close_request([&] { heard.push_back("save"); });
    notices.on_focus_lost([&] { heard.push_back("focus lost"); });
    notices.on_back_request([&] { heard.push_back("back"); });

    struct Case {
        SDL_Event event;
        bool notice;
    };
    const Case cases[] = {
        {event_of(SDL_APP_LOWMEMORY), true},
        {event_of(SDL_APP_WILLENTERBACKGROUND), true},
        {event_of(SDL_APP_DIDENTERFOREGROUND), false},
        {window_event(SDL_WINDOWEVENT_FOCUS_LOST), true},
        {key_down(SDLK_AC_BACK), true},
        {key_down(SDLK_AC_BACK, 1), false},  // a held key repeats
        {key_down(SDLK_ESCAPE), false},
        {window_event(SDL_WINDOWEVENT_CLOSE), false},  // SDL sends a quit event after it
        {window_event(SDL_WINDOWEVENT_FOCUS_GAINED), false},
        {event_of(SDL_MOUSEMOTION), false},
        {event_of(SDL_QUIT), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.event.type);
        EXPECT_EQ(raise_app_notice(notices, c.event), c.notice);
    }
    // Five entries for eleven events: the repeated back key adds no second "back", and the
    // window's close event adds no "save" before the one from SDL_QUIT.
    EXPECT_EQ(heard,
              (std::vector<std::string>{"low memory", "pause", "focus lost", "back", "save"}));
    EXPECT_TRUE(notices.quit_requested());
}

}  // namespace
}  // namespace pt
