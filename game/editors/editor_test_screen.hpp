#pragma once

#include <memory>
#include <string>

#include "engine/core/node2d.hpp"
#include "engine/core/task.hpp"
#include "engine/resources/json.hpp"
#include "engine/ui/control.hpp"
#include "game/editors/editor_hosts.hpp"
#include "game/editors/node_wiring.hpp"

namespace pt {

class AssetBox;
class GachaAsset;
class GameServices;
class ScreenContext;
class ScreenStill;

// Stands in for the customiser's controller on the editors' test screen: counts snapshots and
// linked refreshes, and answers a card's equip by writing the art and colours into the item
// and redrawing that piece.
class StandInMenuUI : public Control, public EditorHistoryHost, public LinkedBoxesHost {
    PT_NODE_COPY(StandInMenuUI)
public:
    explicit StandInMenuUI(GameServices* services = nullptr)
        : Control("MenuUI"), _services(services) {}

    int history_count = 0;
    int linked_refresh_count = 0;
    int equip_count = 0;

    void _save_history_state() override { ++history_count; }
    void _refresh_linked_boxes(const std::string&) override { ++linked_refresh_count; }
    void item_equipped(const std::string& unique_id, const std::string& base_type,
                       GachaAsset& asset);

private:
    GameServices* _services;
};

// A developer screen until the customiser wires the editors in: slot 1's character, a row of
// piece cards for some of its items, the piece browser and the adjust panel.
class EditorTestScreen : public Node2D {
public:
    static constexpr const char* PATH = "scene/dev/editors";
    static constexpr int CARD_COUNT = 6;
    // The buttons that open the layer menu: flat, group, and the compact group layout.
    static constexpr std::pair<const char*, const char*> LAYER_BUTTONS[] = {
        {"LayersBtn", "Layers"},
        {"LimbLayersBtn", "Limb layers"},
        {"PoseLayersBtn", "Pose layers"}};
    static constexpr const char* COMPACT_LAYERS = "PoseLayerMenu";

    explicit EditorTestScreen(GameServices& services);
    static std::unique_ptr<Node> build(ScreenContext& ctx, ScreenStill* still = nullptr);

    // The types of the cards shown, in the order of the record's items.
    static bool wants_card(const std::string& type);

protected:
    void on_ready() override;

private:
    Task _set_up();
    void _add_card(const Json& item, int index);
    void _wire_layer_buttons();

    GameServices& _services;
    NodeWiring _wiring;
};

}  // namespace pt
