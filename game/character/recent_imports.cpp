// The recent character-code imports of GameManager, kept compactly in "recent_imports.json".
#include "game/character/recent_imports.hpp"

#include "engine/resources/json_value.hpp"
#include "game/character/game_manager.hpp"

#include <cctype>

namespace pt {

namespace {

// Returns a view into the caller's text, so that text must outlive it. A code of blanks alone
// comes back empty.
std::string_view trimmed_code(std::string_view code) {
    // std::isspace is undefined for negative values, which a plain char may hold; hence the cast.
    const auto space = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (!code.empty() && space(code.front())) code.remove_prefix(1);
    while (!code.empty() && space(code.back())) code.remove_suffix(1);
    return code;
}

}  // namespace

// Guarded like the other collections: an unreadable file is kept aside before a save.
CollectionFile& GameManager::_recent_imports_store() {
    return _collection(_recent_imports_file, RECENT_IMPORTS_FILE, CollectionFile::Shape::List,
                       JsonStyle::Compact);
}

void GameManager::load_recent_imports() {
    recently_imported = _recent_imports_store().read();
}

bool GameManager::save_recent_imports() {
    return _recent_imports_store().save(recently_imported);
}

// A code imported again moves to the front under the name given now, so it is listed once.
void GameManager::add_recent_import(std::string_view code, std::string_view char_name) {
    code = trimmed_code(code);
    if (code.empty()) return;
    if (!recently_imported.is_array()) recently_imported = Json::array();
    // Counts down, so erasing an entry shifts only those already checked.
    for (std::size_t i = recently_imported.size(); i-- > 0;) {
        const Json& entry = recently_imported[i];
        const Json* stored = find_member(entry, "code");
        if (stored != nullptr && stored->is_string() &&
            stored->get_ref<const std::string&>() == code) {
            recently_imported.erase(i);
        }
    }
    recently_imported.insert(recently_imported.begin(),
                             Json{{"name", std::string(char_name)}, {"code", std::string(code)}});
    // The oldest entries stand at the end. A loop, not a single erase, also cuts down a file that
    // held more than the limit.
    while (recently_imported.size() > std::size_t(MAX_RECENT_IMPORTS)) {
        recently_imported.erase(recently_imported.size() - 1);
    }
    save_recent_imports();
}

}  // namespace pt
