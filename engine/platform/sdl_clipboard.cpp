#include "engine/platform/sdl_clipboard.hpp"

#include <SDL.h>

namespace pt {

std::string SdlClipboard::text() const {
    char* raw = SDL_GetClipboardText();  // "" on failure, never null in SDL 2.26; still checked
    if (!raw) return {};
    std::string result(raw);
    SDL_free(raw);
    return result;
}

bool SdlClipboard::set_text(std::string_view text) {
    const std::string copy(text);  // SDL wants a terminated string
    return SDL_SetClipboardText(copy.c_str()) == 0;
}

}  // namespace pt
