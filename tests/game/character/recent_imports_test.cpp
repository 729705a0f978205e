#include "game/character/recent_imports.hpp"

#include "engine/resources/files.hpp"
#include "engine/resources/json.hpp"
#include "game/character/game_manager.hpp"
#include "tests/game/character/collection_fixture.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace pt {
namespace {

using testing::read_text;
using testing::write_text;

class RecentImports : public testing::CollectionFixture {
protected:
    std::vector<std::string> codes() const {
        std::vector<std::string> out;
        for (const Json& entry : gm->recently_imported) out.push_back(entry.value("code", "?"));
        return out;
    }
};

TEST_F(RecentImports, NewestFirstWithoutRepeatsAndAtMostThirty) {
    for (int n = 0; n < 31; ++n) gm->add_recent_import("PT2.code" + std::to_string(n), "N");
    ASSERT_EQ(gm->recently_imported.size(), std::size_t(MAX_RECENT_IMPORTS));
    EXPECT_EQ(codes().front(), "PT2.code30");
    EXPECT_EQ(codes().back(), "PT2.code1");  // the 31st import dropped the oldest

    // The same code again moves to the front; a text that differs by a space is another entry.
    gm->add_recent_import("  PT2.code5 \n", "Again");
    gm->add_recent_import("PT2.code 5", "Spaced");
    EXPECT_EQ(gm->recently_imported.size(), 30u);
    EXPECT_EQ(codes()[0], "PT2.code 5");
    EXPECT_EQ(gm->recently_imported[1], (Json{{"name", "Again"}, {"code", "PT2.code5"}}));
    const std::vector<std::string> now = codes();
    EXPECT_EQ(std::count(now.begin(), now.end(), "PT2.code5"), 1);
    gm->add_recent_import(" \t", "Blank");
    EXPECT_EQ(codes()[0], "PT2.code 5");

    // The file is the list, compact with sorted keys, and the next start reads it back.
    EXPECT_EQ(read_text(user_file(RECENT_IMPORTS_FILE)), write_json(gm->recently_imported));
    const Json before = gm->recently_imported;
    restart();
    EXPECT_EQ(testing::by_content(gm->recently_imported), testing::by_content(before));
}

TEST_F(RecentImports, TheFileIsTakenWholeOrNotAtAll) {
    struct Case {
        const char* text;
        Json loaded;
    };
    const Case cases[] = {
        {R"([{"code":"a","name":"A"},7,{"code":"a","name":"A"}])",
         Json::parse(R"([{"code":"a","name":"A"},7,{"code":"a","name":"A"}])")},
        {R"({"code":"a"})", Json::array()},
        {"[{\"code\":", Json::array()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        write_text(user_file(RECENT_IMPORTS_FILE), c.text);
        restart();
        EXPECT_EQ(gm->recently_imported, c.loaded);
        EXPECT_EQ(read_text(user_file(RECENT_IMPORTS_FILE)), c.text);  // reading writes nothing
    }
    // The next import drops the repeat and keeps foreign entries as they are.
    write_text(user_file(RECENT_IMPORTS_FILE), cases[0].text);
    restart();
    gm->add_recent_import("a", "A2");
    EXPECT_EQ(gm->recently_imported, Json::parse(R"([{"name":"A2","code":"a"},7])"));
}

TEST_F(RecentImports, AnUnreadableFileIsKeptAsideBeforeTheFirstSave) {
    write_text(user_file(RECENT_IMPORTS_FILE), "[{\"code\":");
    restart();
    gm->add_recent_import("PT2.new", "New");
    EXPECT_EQ(read_text(user_file(std::string(RECENT_IMPORTS_FILE) + ".bad")), "[{\"code\":");
    EXPECT_EQ(codes(), std::vector<std::string>{"PT2.new"});
}

}  // namespace
}  // namespace pt
