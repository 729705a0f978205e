/*
 * Turns the SDL events that concern the whole app into notices, at most one per event, and gives
 * false for the rest so the caller can tell them apart.
 */
#include "engine/platform/sdl_app_notices.hpp"

namespace pt {

bool raise_app_notice(AppNotices& notices, const SDL_Event& event) {
    switch (event.type) {
        case SDL_APP_LOWMEMORY:
            notices.raise_low_memory();
            return true;
        case SDL_APP_WILLENTERBACKGROUND:
            notices.raise_pause();
            return true;
        case SDL_QUIT:
            notices.raise_close_request();
            return true;
        case SDL_WINDOWEVENT:
            // Window events share one type, so the subtype decides; a resize or move gives false.
            if (event.window.event != SDL_WINDOWEVENT_FOCUS_LOST) return false;
            notices.raise_focus_lost();
            return true;
        case SDL_KEYDOWN:
            // The phone's back button; held-down repeats are one request.
            if (event.key.keysym.sym != SDLK_AC_BACK || event.key.repeat) return false;
            notices.raise_back_request();
            return true;
        default:
            return false;
    }
}

}  // namespace pt
