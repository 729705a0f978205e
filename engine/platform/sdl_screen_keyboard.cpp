/*
 * Passes requests to SDL's text input and asks SDL for the state, keeping no copy here.
 */
#include "engine/platform/sdl_screen_keyboard.hpp"

#include <SDL.h>

namespace pt {

void SdlScreenKeyboard::show() {
    SDL_StartTextInput();
}

void SdlScreenKeyboard::hide() {
    SDL_StopTextInput();
}

bool SdlScreenKeyboard::is_shown() const {
    return SDL_IsTextInputActive() == SDL_TRUE;
}

}  // namespace pt
