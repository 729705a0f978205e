#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/resources/json.hpp"

namespace pt {

// Streams the members of a JSON document whose top level is an object, one at a time and in
// file order, without building the whole document: large tables (bank indexes, the crop table)
// would otherwise pay for the ordered object's linear key search on every insert.
// Returns false, after possibly having delivered some members, when the text is not valid JSON,
// is not UTF-8, nests deeper than `max_depth`, or its top level is not an object.
using JsonMemberFn = std::function<void(std::string&& key, Json&& value)>;
bool read_json_members(std::string_view text, const JsonMemberFn& on_member,
                       int max_depth = JSON_MAX_DEPTH);

}  // namespace pt
