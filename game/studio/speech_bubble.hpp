#pragma once

#include "engine/core/color.hpp"
#include "engine/core/node2d.hpp"
#include "engine/core/node_ref.hpp"
#include "engine/render/painter.hpp"
#include "engine/render/texture.hpp"
#include "engine/resources/json.hpp"

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace pt {

class Control;
class Font;
class Label;
class Picture;
class ScreenRegistry;

// The drawing behind every text on the stage: a box of three tinted pictures (fill, second
// tone, outline), a message of at most three visible lines and an optional name line under the
// box. A stage bubble follows its character or prop every frame, hovering above its head; the
// caption floats about a fixed point; a preview stays still inside its popup. It holds no
// record: the studio pushes looks and text into it.
class SpeechBubble : public Node2D {
    PT_NODE_COPY(SpeechBubble)
public:
    static constexpr const char* CHAT_PATH = "scene/chatbubble";
    static constexpr const char* TEXT_PATH = "scene/textbox";
    static constexpr float HEAD_UP = 470.0f;
    static constexpr float GAP = 0.0f;
    static constexpr int MSG_FONT_SIZE = 40;
    static constexpr int MSG_MAX_LINES = 3;

    explicit SpeechBubble(std::string name = {});

    // The standard layouts: a box sized for the bubble art with a text rectangle and a name
    // line, and the caption's box. Both scenes are registered under their paths.
    static std::unique_ptr<SpeechBubble> create_chat(std::string name);
    static std::unique_ptr<SpeechBubble> create_text(std::string name);
    static void register_screens(ScreenRegistry& registry);

    NodeRef<Node2D> _owner_rig;
    bool preview_mode = false;
    bool always_show = false;
    bool free_floating = false;
    Vector2 free_center{};
    Vector2 pos_offset{};

    void setup(Node2D* rig);
    void set_text(std::string t);
    const std::string& text() const { return _text; }
    int line_count_for(std::string_view t) const;
    void set_name_text(const std::string& name, bool on);
    bool name_on() const { return _name_on; }
    void set_style(TextureRef c1, TextureRef c2, TextureRef lineart, RectF text_rect_art);
    // Keys "lineart", "c1", "c2", "text", "name"; absent keys keep their colour.
    void set_colours(const std::map<std::string, Color, std::less<>>& cols);
    void set_box_opacity(float a);
    float box_opacity() const { return _box_opacity; }
    void set_font(std::shared_ptr<Font> font, int outline_size);
    // The outline rectangle in the parent's space, unrotated.
    RectF world_rect() const;
    Vector2 anchor() const { return _anchor; }
    // The size of `Box` (0, 0 without one).
    Vector2 box_size() const;
    // Places the bubble now (what every frame does).
    void reposition();
    Label* message() const;

protected:
    void on_ready() override;
    void on_process(double delta) override;

private:
    Control* _box() const;
    Control* _control(std::string_view path) const;
    Label* _name() const;
    RectF _outline_rect() const;
    void _tint_layers();
    void _update_visibility();
    void _place_name();

    std::string _text;
    bool _name_on = false;
    float _box_opacity = 1.0f;
    std::map<std::string, Color, std::less<>> _layer_cols;
    Vector2 _anchor{};
    std::shared_ptr<Font> _default_font;
    bool _default_font_kept = false;
};

}  // namespace pt
