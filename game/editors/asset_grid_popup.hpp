#pragma once

#include <memory>
#include <string>

#include "engine/core/node_ref.hpp"
#include "engine/core/task.hpp"
#include "engine/render/texture.hpp"
#include "engine/ui/control.hpp"
#include "game/editors/browser_model.hpp"
#include "game/editors/node_wiring.hpp"

namespace pt {

class AssetBox;
class AssetCache;
class BaseButton;
class ScreenContext;

// The piece browser: a card's entries in pages of 20 previews, the worn one marked, filtered
// by a search field; a pick goes back to the card, which equips it. It holds the card weakly,
// so a card freed while the browser is open counts as none.
class AssetGridPopup : public Control {
    PT_NODE_COPY(AssetGridPopup)
public:
    static constexpr int PER_PAGE = BrowserModel::PER_PAGE;
    static constexpr float FIT = 150.0f;
    static constexpr int PREVIEWS_PER_FRAME = 3;
    static constexpr const char* SLOT_TEX = "Textures/mainui/uimenus/assetslotbox.png";
    static constexpr const char* SLOT_SEL_TEX = "Textures/mainui/uimenus/assetslotbox_selected.png";
    static constexpr const char* TICK_PATH = "Textures/mainui/uimenus/assetslotbox_tick.png";
    static constexpr float SEARCH_ROW_TOP = 174.0f;
    static constexpr float SEARCH_ROW_BOTTOM = 264.0f;
    static constexpr float SEARCH_ROW_RIGHT = 455.0f;
    static constexpr const char* UI_FONT = "Fonts/Nunito-Bold.ttf";

    explicit AssetGridPopup(AssetCache* assets = nullptr, std::string name = "AssetGridPopup");
    // The browser with its nodes; the cell art comes from the context when one is given.
    static std::unique_ptr<AssetGridPopup> create(AssetCache* assets, ScreenContext* ctx = nullptr);

    void open(AssetBox* box);
    void close();
    void refresh();
    void _prev_page();
    void _next_page();
    void _on_slot_pressed(Control* slot);
    void _on_search_changed(const std::string& text);

    AssetBox* box() const { return _box.get(); }
    const BrowserModel& model() const { return _model; }
    int page() const { return _model.page(); }
    float preview_fit() const { return _preview_fit; }
    int refresh_gen() const { return _refresh_gen; }

    // Cell art; the builder fills them (none: cells draw without art).
    TextureRef slot_tex, slot_sel_tex, tick_tex;
    // Where the font of a search field the browser makes is read from ("" none).
    std::string font_path;

protected:
    void on_ready() override;

private:
    void _make_search_field();
    void _make_cells();
    void _fit_layout();
    void _rebuild_filter();
    Task _refresh_next_frame();
    Task _draw_pass(int gen);
    Control* _cell(int i) const;
    bool _spend_preview_budget();

    AssetCache* _assets;
    NodeRef<AssetBox> _box;
    BrowserModel _model;
    float _preview_fit = FIT;
    int _refresh_gen = 0;
    RectF _grid_authored{};
    float _hsep_authored = 0;
    bool _started = false;
    std::uint64_t _budget_frame = ~std::uint64_t(0);
    int _budget_used = 0;
    NodeWiring _wiring;
};

}  // namespace pt
