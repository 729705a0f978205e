#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/resources/json.hpp"

namespace pt {

// The profile panel's text rules: the birthday's digits and slashes, where a caret goes when
// the word filter rewrites a field, and which code an import press reads.
class ProfileText {
public:
    // At most six ASCII digits, with "/" before the third and the fifth: "1a2b0599" gives
    // "12/05/99".
    static std::string format_birthday(std::string_view typed);
    // A single-line caret column after a rewrite: kept, or the end when the text got shorter.
    static std::size_t caret_after_rewrite(std::size_t column, std::string_view clean);
    // The field's code without surrounding white space, else the clipboard's.
    static std::string import_code(std::string_view field, std::string_view clipboard);
    static std::string trimmed(std::string_view text);
    // Code points of UTF-8 text (a stray byte counts as one).
    static std::size_t length(std::string_view text);
};

// The export button's two presses: the first makes and shows the code, the next copies it.
class ExportControl {
public:
    struct Press {
        std::optional<std::string> show;  // the code to show, when it changed
        std::optional<std::string> copy;  // the text to copy
    };
    bool armed() const { return _armed; }
    const std::string& code() const { return _code; }
    // `make` gives the record's code now. An armed press makes it again, so what is copied is
    // never older than the record: a changed code is shown and held first.
    Press press(const std::function<std::string()>& make, std::string_view shown_text);
    // True when it was armed, so the face goes back to the export picture.
    bool reset();

private:
    bool _armed = false;
    std::string _code;
};

// The recent-imports list seen a page at a time.
class RecentImportsPage {
public:
    static constexpr int RECENTS_PER_PAGE = 6;
    static constexpr int RECENTS_COLUMNS = 2;

    struct Slot {
        std::string name;                 // "Unnamed" when not text
        std::optional<std::string> code;  // none when not text: the slot does nothing
    };
    static int pages(const Json& list);
    static int clamp_page(const Json& list, int page);
    // The page's entries that are maps, in list order.
    static std::vector<Slot> slots(const Json& list, int page);
};

}  // namespace pt
