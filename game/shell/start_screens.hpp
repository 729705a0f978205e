#pragma once

#include <memory>

namespace pt {

class GameServices;
class IntroScreen;
class ScreenRegistry;
class TextEntryOverlay;

// The screens of the start of a run and their neighbours, made from the game's services:
// `scene/title_screen` and `scene/credits`.
void register_start_screens(ScreenRegistry& registry);
// The text-entry overlay's authored layout, `scene/textentry`.
void register_text_entry_scene(ScreenRegistry& registry);

// The logo intro, the first screen of a run: it takes the title screen from the registry.
std::unique_ptr<IntroScreen> make_intro(GameServices& services);
// The text-entry overlay over the platform's clipboard and keyboard, with its authored layout.
std::unique_ptr<TextEntryOverlay> make_text_entry_overlay(GameServices& services);

}  // namespace pt
