/*
 * Checks the packaged JSON tables against each other, so that a type added to one and forgotten in
 * another shows up as a named failure. The cross-check collects findings as text and returns them
 * all; one test expects none for the packaged render order and copy scopes, and another feeds it
 * small made-up tables and expects exact messages in an exact order. The rig test walks the
 * templates in table order and fills a map by name as it goes. That map first proves the parent
 * order and then answers the lookups for skin mounts and catalogue types.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "tests/content/content_files.hpp"

using pt::testing::data_json;
using Json = nlohmann::ordered_json;

namespace {

// The consistency check the game runs over the three tables at start; one line per finding.
std::vector<std::string> cross_check(const Json& order, const Json& scopes) {
    std::vector<std::string> errors;
    // The object tests come first because value() throws on JSON that is not an object. A table
    // without "types" is treated like an empty one.
    if (!order.is_object() || !scopes.is_object() || order.value("types", Json::object()).empty() ||
        scopes.empty()) {
        return {"Render order or copy scope table failed to load"};
    }
    // Maps a type to the scope that named it most recently, while first_met keeps each type once,
    // in table order.
    std::map<std::string, std::string> noted;
    std::vector<std::string> first_met;
    for (const auto& [scope, types] : scopes.items()) {
        for (const auto& t : types) {
            const std::string type = t.get<std::string>();
            if (noted.count(type)) {
                errors.push_back("Type '" + type + "' is in copy scopes '" + noted[type] +
                                 "' and '" + scope + "'");
            } else {
                first_met.push_back(type);
            }
            // Overwritten on a repeat too, so a type listed in x, y and z gives two findings: x
            // with y, then y with z.
            noted[type] = scope;
        }
    }
    const Json& types = order["types"];
    const Json inherit = order.value("inherit", Json::array());
    for (const auto& [type, z] : types.items()) {
        // FootShadow may have a layer number without belonging to a copy scope.
        if (type != "FootShadow" && !noted.count(type))
            errors.push_back("Type '" + type + "' has a render order entry but no copy scope");
    }
    std::set<std::string> inherited;
    for (const auto& t : inherit) {
        // An inheriting type needs no number of its own, so the last check accepts it, but it must
        // still have a scope.
        inherited.insert(t.get<std::string>());
        if (!noted.count(t.get<std::string>()))
            errors.push_back("Type '" + t.get<std::string>() +
                             "' inherits render order but has no copy scope");
    }
    // Walking first_met instead of the map keeps the findings in table order, not alphabetical,
    // with one per type.
    for (const auto& type : first_met) {
        if (!types.contains(type) && !inherited.count(type))
            errors.push_back("Type '" + type +
                             "' is scoped but missing from the render order table");
    }
    return errors;
}

TEST(RuleTablesTest, PackagedTablesPassTheCrossCheck) {
    const Json order = data_json("data/render_order.json");
    const Json scopes = data_json("data/copy_scopes.json");
    EXPECT_EQ(cross_check(order, scopes), std::vector<std::string>{});
    for (const char* scope : {"hair", "clothes"}) EXPECT_TRUE(scopes.contains(scope)) << scope;
    for (const char* rule : {"layer_band_base", "layer_band_step", "import_preview_z"}) {
        EXPECT_TRUE(order["rules"].contains(rule)) << rule;
    }
    EXPECT_TRUE(order["types"].contains("FootShadow"));
    // Every offered piece type and every garment piece type has a default layer number.
    const Json cat = data_json("data/catalogue.json");
    for (const auto& [key, list] : cat.items()) {
        EXPECT_TRUE(order["types"].contains(key)) << key;
    }
    for (const char* piece : {"UpSock Left", "LoSock Right", "Glove Hand Left", "Glove Arm Right",
                              "Glove Shoulder Left", "Pant Belt", "Upper Pant L"}) {
        EXPECT_TRUE(order["types"].contains(piece)) << piece;
    }
}

TEST(RuleTablesTest, CrossCheckReportsEachKindOfDeparture) {
    // A sits in both scopes, B has a number but no scope, C only inherits, and D is scoped with
    // neither a number nor inheritance. FootShadow has no scope either, and its absence from the
    // expected list proves the exemption.
    const Json order =
        Json::parse(R"({"types": {"A": 1, "B": 2, "FootShadow": 3}, "inherit": ["C"]})");
    const Json scopes = Json::parse(R"({"x": ["A", "D"], "y": ["A"]})");
    EXPECT_EQ(
        cross_check(order, scopes),
        (std::vector<std::string>{"Type 'A' is in copy scopes 'x' and 'y'",
                                  "Type 'B' has a render order entry but no copy scope",
                                  "Type 'C' inherits render order but has no copy scope",
                                  "Type 'D' is scoped but missing from the render order table"}));
    // Without "types" the check returns at once, so the single load message hides the other
    // findings.
    EXPECT_EQ(cross_check(Json::object(), scopes),
              std::vector<std::string>{"Render order or copy scope table failed to load"});
}

// True when the last underscore is followed by an optional sign and at least one digit. "Arm_2"
// and "Arm_-3x" match, as text after the digits is ignored; "Arm_" and "Arm_left" do not.
bool instance_like(const std::string& name) {
    const auto us = name.rfind('_');
    if (us == std::string::npos) return false;
    std::string tail = name.substr(us + 1);
    if (!tail.empty() && (tail[0] == '+' || tail[0] == '-')) tail = tail.substr(1);
    size_t digits = 0;
    while (digits < tail.size() && std::isdigit(static_cast<unsigned char>(tail[digits]))) ++digits;
    return digits > 0;
}

TEST(RuleTablesTest, FigureRigMeetsTheFigureSceneConstraints) {
    const Json rig = data_json("data/figure_rig.json");
    ASSERT_TRUE(rig.is_object());
    std::map<std::string, Json> by_name;
    for (const auto& t : rig["templates"]) {
        const std::string name = t["name"], parent = t["parent"];
        EXPECT_FALSE(by_name.count(name)) << "repeated template " << name;
        // The map holds only the templates already walked, so a parent listed later, or a template
        // naming itself, fails here.
        EXPECT_TRUE(parent.empty() || by_name.count(parent)) << name << " before its parent";
        EXPECT_FALSE(instance_like(name)) << name;
        EXPECT_FALSE(name.ends_with("_anchor")) << name;
        // The home is the pivot less the parent's pivot; sprites sit at centre less pivot.
        const Json pp = parent.empty() ? rig["centre"] : by_name[parent]["pivot"];
        // With a pivot x of 300 under a parent pivot of 250 the position must be 50. A template
        // without a parent is measured from the rig's centre.
        EXPECT_EQ(t["position"][0].get<int>(), t["pivot"][0].get<int>() - pp[0].get<int>()) << name;
        EXPECT_EQ(t["position"][1].get<int>(), t["pivot"][1].get<int>() - pp[1].get<int>()) << name;
        // A pivot x of 500 needs a sprite offset of 60.
        EXPECT_EQ(t["sprite_offset"][0].get<int>(), 560 - t["pivot"][0].get<int>()) << name;
        // Stored last, so the repeat and parent checks above see earlier templates only.
        by_name[name] = t;
    }
    for (const char* root : {"Torso", "Head", "Shoulder Right", "Shoulder Left", "Thigh Right",
                             "Thigh Left", "Chair", "Wheel"}) {
        // Must stop the test on a missing name, because the lookup by operator[] below would
        // insert an empty entry.
        ASSERT_TRUE(by_name.count(root)) << root;
        EXPECT_EQ(by_name[root]["parent"], "") << root;
    }
    EXPECT_TRUE(by_name.count("Foot Accessory Right"));
    EXPECT_TRUE(by_name.count("Foot Left"));
    // The right foot accessory has a template and the left has none, which is why the left one is
    // in the marker list further down.
    EXPECT_FALSE(by_name.count("Foot Accessory Left"));
    for (const char* marker : {"Pants", "Sleeves", "Glove Left", "Sock Right"}) {
        EXPECT_FALSE(by_name.count(marker)) << marker;
    }
    // Every mount node of the skin accessories is a template.
    const Json mounts = data_json("data/skin_accessory_mounts.json");
    for (const auto& [art, mount] : mounts.items()) {
        EXPECT_TRUE(by_name.count(mount["node"].get<std::string>())) << art;
        EXPECT_EQ(mount["seat"].size(), 2u) << art;
    }
    // Every drawn catalogue type has a template, except the garment markers.
    const std::set<std::string> markers = {"Pants",
                                           "Pant Right",
                                           "Pant Left",
                                           "Sleeves",
                                           "Upper Sleeve Left",
                                           "Upper Sleeve Right",
                                           "Lower Sleeve Left",
                                           "Lower Sleeve Right",
                                           "Glove Left",
                                           "Glove Right",
                                           "Sock Left",
                                           "Sock Right",
                                           "Foot Accessory Left"};
    const Json cat = data_json("data/catalogue.json");
    for (const auto& [key, list] : cat.items()) {
        // Markers are only excused from having a template; this loop does not demand that they
        // lack one.
        if (!markers.count(key)) {
            EXPECT_TRUE(by_name.count(key)) << key;
        }
    }
}

}  // namespace
