#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/ui/control.hpp"
#include "game/shell/title_layout.hpp"
#include "game/shell/title_loader.hpp"

namespace pt {

class Tween;

// The title screen: the title art with a pulsing invitation to tap; the start tap loads the
// main menu ahead and warms the art cache while a bar and a status line with dots report it,
// then it hands over to the main menu through the transition. The status line, bar and labels
// sit in the column under the logo block of the art, whatever the window's shape.
class TitleScreen : public Control {
    PT_NODE_COPY(TitleScreen)
public:
    static constexpr const char* PATH = "scene/title_screen";
    static constexpr const char* PICTURE = "Graphics/title.png";
    static constexpr const char* DESIGN_TOP = "design_top";
    static constexpr const char* DESIGN_HEIGHT = "design_height";

    // What the screen needs of the shell, filled in by its builder (tests fill in fakes). The
    // preloads and warm source must outlive the screen.
    struct Hooks {
        ScreenPreloads* preloads = nullptr;
        WarmSource* warm = nullptr;
        std::size_t warm_cap = 240;
        std::function<std::int64_t()> micros;
        std::function<Vector2()> visible_size;
        std::function<Vector2()> pad;
        std::function<void(const std::string&)> play_music;
        std::function<void(const std::string&, bool)> change_scene;
        // Kept alive with the screen when the builder made them for it.
        std::shared_ptr<void> owned;
    };

    explicit TitleScreen(Hooks hooks);
    // The whole scene: the screen with its art, labels, bar and start button.
    static std::unique_ptr<TitleScreen> build(Hooks hooks, TextureRef art);

    void _on_start_button_pressed();
    // Places the art and the column's labels for the visible area now.
    void _align_to_logo();
    const TitleLoader& loader() const { return *_loader; }

protected:
    TitleScreen(const TitleScreen&) = default;
    void on_ready() override;
    void on_process(double delta) override;
    void on_late_process(double delta) override;

private:
    void _start_pulse();
    bool _needs_align() const;

    Hooks _hooks;
    std::shared_ptr<TitleLoader> _loader;
    std::shared_ptr<Tween> _pulse;
    Vector2 _aligned_visible{-1, -1}, _aligned_pad{};
    RectF _art_rect;
};

}  // namespace pt
