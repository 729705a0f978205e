#pragma once

#include <cstdint>
#include <string>
#include <variant>

#include <nlohmann/json.hpp>

#include "engine/core/transform2d.hpp"
#include "engine/core/vector2.hpp"

namespace pt {

// A JSON document kept on a node. Boxed so that a bare string or number stored as a key
// picks its own alternative instead of turning into JSON.
struct JsonValue {
    nlohmann::ordered_json value;
    bool operator==(const JsonValue&) const = default;
};

// What a node key holds: nothing, a flag, a whole number, a real, a text, a vector, a
// transform or a JSON document.
using Value = std::variant<std::monostate, bool, std::int64_t, double, std::string, Vector2,
                           Transform2D, JsonValue>;

}  // namespace pt
