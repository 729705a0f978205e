#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>

#include "engine/core/node.hpp"
#include "engine/resources/files.hpp"
#include "engine/resources/paths.hpp"

namespace pt::testing {

// A fingerprint of every layer file the figures under `root` show, so a reference picture
// recorded from other art is told apart from a drawing fault.
inline std::string art_fingerprint(const Node& root) {
    std::uint64_t h = 0xcbf29ce484222325ull;
    std::function<void(const Node&)> walk = [&](const Node& n) {
        for (const auto& c : n.children()) {
            const std::string want = c->key_or("want_tex", std::string());
            if (auto where = Paths::parse_stored(want)) {
                const auto file = Paths::file_in(where->folder, where->relative);
                const std::string bytes = file ? Files::read(*file).value_or("") : "";
                for (const char ch : want + bytes) h = (h ^ std::uint8_t(ch)) * 0x100000001b3ull;
            }
            walk(*c);
        }
    };
    walk(root);
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(h));
    return text;
}

}  // namespace pt::testing
