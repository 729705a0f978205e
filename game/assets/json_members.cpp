/*
 * Runs the JSON library's event parser over the text and rebuilds only the top-level member being
 * read. MemberSax keeps the open containers on a stack; a finished container goes through scalar
 * like a plain value, and is either attached to its parent or, with the stack empty, handed to the
 * callback. A handler returning false stops the parse.
 */
#include "game/assets/json_members.hpp"

#include <vector>

namespace pt {

namespace {

// Builds each top-level member's value with a small stack, hands it over, then forgets it.
class MemberSax {
public:
    MemberSax(const JsonMemberFn& on_member, int max_depth)
        : _on_member(on_member), _max_depth(max_depth) {}

    bool null() { return scalar(Json(nullptr)); }
    bool boolean(bool v) { return scalar(Json(v)); }
    bool number_integer(Json::number_integer_t v) { return scalar(Json(v)); }
    bool number_unsigned(Json::number_unsigned_t v) { return scalar(Json(v)); }
    bool number_float(Json::number_float_t v, const std::string&) { return scalar(Json(v)); }
    bool string(std::string& v) { return scalar(Json(std::move(v))); }
    bool binary(Json::binary_t&) { return false; }

    bool start_object(std::size_t) { return open(Json::object()); }
    bool start_array(std::size_t) { return open(Json::array()); }
    bool key(std::string& k) {
        // An empty stack means the key names a top-level member; otherwise it belongs to the
        // innermost open object.
        if (_stack.empty()) {
            _top_key = std::move(k);
        } else {
            _keys.back() = std::move(k);
        }
        return true;
    }
    bool end_object() { return close(); }
    bool end_array() { return close(); }

    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) {
        return false;
    }

private:
    bool open(Json container) {
        if (!_in_top) {
            // The document itself: it must be an object.
            if (!container.is_object()) return false;
            _in_top = true;
            return true;
        }
        // The document's object is level one and is not on the stack, hence the 2. With a limit of
        // 2, {"a":[1]} passes (0 + 2), while {"a":[[1]]} is refused at the inner array (1 + 2).
        if (static_cast<int>(_stack.size()) + 2 > _max_depth) return false;
        _stack.push_back(std::move(container));
        // One key slot per open container keeps both stacks in step; an array's slot stays unused.
        _keys.emplace_back();
        return true;
    }

    bool close() {
        if (_stack.empty()) {
            _in_top = false;  // end of the document's object
            return true;
        }
        Json done = std::move(_stack.back());
        _stack.pop_back();
        _keys.pop_back();
        return scalar(std::move(done));
    }

    bool scalar(Json value) {
        if (!_in_top) return false;  // a bare value as the whole document
        if (_stack.empty()) {
            _on_member(std::move(_top_key), std::move(value));
            _top_key.clear();
            return true;
        }
        Json& parent = _stack.back();
        if (parent.is_array()) {
            parent.push_back(std::move(value));
        } else {
            // A repeated key inside a nested object keeps its last value, whereas a repeated
            // top-level key is delivered each time.
            parent[_keys.back()] = std::move(value);
        }
        return true;
    }

    const JsonMemberFn& _on_member;
    int _max_depth;
    bool _in_top = false;
    std::string _top_key;
    std::vector<Json> _stack;
    std::vector<std::string> _keys;
};

}  // namespace

bool read_json_members(std::string_view text, const JsonMemberFn& on_member, int max_depth) {
    if (max_depth < 1) return false;
    MemberSax sax(on_member, max_depth);
    // The parser takes a zero byte as the end of input, so whatever followed one would go unread.
    if (holds_zero_byte(text)) return false;
    try {
        return Json::sax_parse(text.data(), text.data() + text.size(), &sax,
                               Json::input_format_t::json,
                               /*strict=*/true);
    } catch (...) {
        return false;
    }
}

}  // namespace pt
