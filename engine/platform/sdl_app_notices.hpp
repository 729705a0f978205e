#pragma once

#include <SDL_events.h>

#include "engine/platform/app_notices.hpp"

namespace pt {

// Raises the notice an SDL event stands for; true when it stood for one. The event pump calls
// this for every event it takes from SDL. The quit event (the window's close button, the last
// window closing, a termination signal) is the close request; the window's own close event is
// not, since SDL follows it with a quit event and the saves must run once.
bool raise_app_notice(AppNotices& notices, const SDL_Event& event);

}  // namespace pt
