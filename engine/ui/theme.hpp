#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/core/color.hpp"
#include "engine/ui/font.hpp"
#include "engine/ui/style.hpp"

namespace pt {

// The one place for the UI's look: fonts, colours, flat boxes and sizes, by name
// ("button.normal", "field.focus", "text", ...). Controls read it when they draw, so a change
// shows at once; a control's own override of a name wins over the theme.
class Theme {
public:
    std::shared_ptr<Font> font;  // null: text is measured but not drawn
    int font_size = 28;

    std::map<std::string, FlatBox, std::less<>> boxes;
    std::map<std::string, Color, std::less<>> colours;
    std::map<std::string, float, std::less<>> sizes;

    const FlatBox& box(std::string_view name) const;
    Color colour(std::string_view name) const;
    float size(std::string_view name, float fallback = 0) const;

    // The packaged text font, and the font that draws what a family lacks ("→" is outside the
    // latin sets the families ship with); paths under the data folder.
    static constexpr const char* DEFAULT_FONT = "Fonts/Nunito-Bold.ttf";
    static constexpr const char* FALLBACK_FONT = "Fonts/DejaVuSans.ttf";

    // The engine's default look, with the packaged default font.
    static std::shared_ptr<Theme> make_default();
    // The theme every control uses unless it has one of its own.
    static Theme& current();
    static std::shared_ptr<Theme> current_shared();
    static void set_current(std::shared_ptr<Theme> theme);
    // A font file of the data folder (a path under it), opened once, with DejaVu Sans and then
    // the system's "sans-serif" font behind it for the glyphs it lacks. Null, with one warning,
    // for a missing file or one that is not a font.
    static std::shared_ptr<Font> packaged_font(const std::string& path);
};

}  // namespace pt
