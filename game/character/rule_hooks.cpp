/*
 * Takes an item's layer from effective_z when set, else custom_z, else 0.
 */
#include "game/character/rule_hooks.hpp"

#include "game/character/record_rules.hpp"

namespace pt {

int RecordRuleHooks::z_of(const Json& item) const {
    if (effective_z) return effective_z(item);
    return item_custom_z(item).value_or(0);
}

}  // namespace pt
