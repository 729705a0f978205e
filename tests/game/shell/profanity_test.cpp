#include "game/shell/profanity.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "engine/core/log.hpp"
#include "engine/resources/json.hpp"
#include "engine/ui/utf8.hpp"

namespace pt {
namespace {

// Made-up lists, so the cases read plainly: "blixor" holds the earlier stem "blix".
class NeutralLists : public ::testing::Test {
protected:
    void SetUp() override {
        Profanity::use_lists({{"zorp", "blix", "blixor", "quog"}, {"fim", "wub", "tak"}});
    }
    void TearDown() override { Profanity::use_packaged_lists(); }
};

TEST_F(NeutralLists, MasksAsTheRulesSay) {
    struct Case {
        const char* in;
        const char* out;
    };
    const Case cases[] = {
        {"ZoRp", "****"},      // case folds, mask keeps the length
        {"aZORPb", "a****b"},  // a stem inside a word masks only its letters
        {"Hello zorp World", "Hello **** World"},
        {"zorpzorp and zorp", "******** and ****"},  // every occurrence
        {"blixor", "****or"},    // the earlier stem masks first, the later no longer matches
        {"fim", "***"},          // whole word alone
        {"fim wub", "*** ***"},  // at both ends
        {"(fim), wub!", "(***), ***!"},  // by punctuation
        {"Fim's", "***'s"},
        {"fimble wubs", "fimble wubs"},                  // inside longer words: left alone
        {"fim2 2fim fim_ _fim", "fim2 2fim fim_ _fim"},  // glued to a digit or "_": left alone
        {"zorptak ok", "******* ok"},    // a listed fragment between a mask and a space
        {"quogtakquog", "***********"},  // or between two masks
        {"zorptaks", "****taks"},        // an unlisted fragment stays
        {"fimé éwub", "***é é***"},      // letters outside a to z are boundaries
        {"ordinary text", "ordinary text"},
    };
    for (const Case& c : cases) EXPECT_EQ(Profanity::censor(c.in), c.out) << c.in;
}

TEST_F(NeutralLists, OddInputKeepsItsLengthAndEveryOtherByte) {
    for (const char* blank : {"", " ", "\t\r\n  ", "\n"})
        EXPECT_EQ(Profanity::censor(blank), blank);

    // Mixed scripts and emoji around a stem, and broken UTF-8 (a cut sequence, a lone
    // continuation byte, an overlong form) beside one: only the stem's letters change.
    const std::string mixed = "Привет zorp 日本 🐱zorp🐱 é";
    EXPECT_EQ(Profanity::censor(mixed), "Привет **** 日本 🐱****🐱 é");
    const std::string broken = "\xE6\x97 zorp \x80\xC0\xAF fim \xF0\x9F";
    const std::string masked = Profanity::censor(broken);
    EXPECT_EQ(masked, "\xE6\x97 **** \x80\xC0\xAF *** \xF0\x9F");
    EXPECT_EQ(utf8::length(masked), utf8::length(broken));

    std::string paste;
    while (paste.size() < 100'000) paste += "zorp";
    EXPECT_EQ(Profanity::censor(paste), std::string(paste.size(), '*'));
}

TEST(ProfanityLists, BadEntriesAreDroppedWithErrorLines) {
    LogCapture log;
    const WordLists lists = Profanity::parse_lists(
        R"({"substring_words": ["zorp", "Zorp", "zo rp", 7, "zorp"], "word_boundary_words": ["zorp", "fim"]})");
    EXPECT_EQ(lists.stems, std::vector<std::string>{"zorp"});
    EXPECT_EQ(lists.whole_words, std::vector<std::string>{"fim"});
    EXPECT_EQ(log.errors().size(), 5u);

    log.clear();
    EXPECT_TRUE(Profanity::parse_lists("[").stems.empty());
    EXPECT_EQ(log.errors(), std::vector<std::string>{"Profanity: word lists unreadable"});
}

TEST(ProfanityLists, PackagedListsHaveTheirShape) {
    LogCapture log;
    const WordLists lists = Profanity::packaged_lists();
    EXPECT_TRUE(log.problems().empty());
    ASSERT_EQ(lists.stems.size(), Profanity::STEM_COUNT);
    ASSERT_EQ(lists.whole_words.size(), Profanity::WHOLE_WORD_COUNT);
    std::set<std::string> all;
    for (const std::string& w : lists.stems) {
        EXPECT_TRUE(w.size() >= 4 && w.size() <= 10) << w;
        all.insert(w);
    }
    for (const std::string& w : lists.whole_words) {
        EXPECT_TRUE(w.size() >= 3 && w.size() <= 6) << w;
        all.insert(w);
    }
    EXPECT_EQ(all.size(),
              Profanity::STEM_COUNT + Profanity::WHOLE_WORD_COUNT);  // no repeats, disjoint
    // Every entry is masked standing alone, whatever its case.
    for (const std::string& w : all) {
        std::string upper = w;
        for (char& c : upper) c = char(c - 'a' + 'A');
        EXPECT_EQ(Profanity::censor("a " + upper + "."), "a " + std::string(w.size(), '*') + ".");
    }
}

// Words that hold a listed entry's letters but are nothing of the kind.
TEST(ProfanityLists, OrdinaryWordsPassUnchanged) {
    const char* words =
        "Class assassin passage embarrass assume bass glass Sussex cockpit peacock "
        "cockatoo shuttlecock Hitchcock Dickens Dickinson therapist grape drapes scrape "
        "skyscraper parapet button buttress Saturday document cucumber circumstance cumulus "
        "analysis canal banana manuscript Janus snigger spice spicy Pakistan raccoon cocoon "
        "tycoon hello shoe basement torpedo pedometer swanky arsenal title titan constitution "
        "scrap scrappy shaggy Montenegro homophone prickly sextant Scunthorpe Essex Bangkok "
        "pussycat grasshopper compass mass harass";
    std::istringstream in(words);
    std::string w;
    while (in >> w) EXPECT_EQ(Profanity::censor(w), w);
}

void collect_strings(const Json& v, std::vector<std::string>& out) {
    if (v.is_string()) out.push_back(v.get<std::string>());
    if (v.is_structured())
        for (const Json& c : v) collect_strings(c, out);
}

// Names and texts the game itself shows never trip the filter.
TEST(ProfanityLists, GameTextsPassUnchanged) {
    const char* source = std::getenv("PIPATAVI_SOURCE_DIR");
    ASSERT_NE(source, nullptr);
    std::vector<std::string> texts;
    for (const char* file : {"catalogue.json", "premade_characters.json", "credits.json"}) {
        std::ifstream in(std::filesystem::path(source) / "content/data" / file);
        std::stringstream ss;
        ss << in.rdbuf();
        const auto doc = parse_json(ss.str());
        ASSERT_TRUE(doc) << file;
        collect_strings(*doc, texts);
    }
    ASSERT_GT(texts.size(), 100u);
    for (const std::string& t : texts) EXPECT_EQ(Profanity::censor(t), t);
}

}  // namespace
}  // namespace pt
