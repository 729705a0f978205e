#include "engine/render/shader.hpp"

#include <atomic>
#include <fstream>
#include <sstream>

#include "engine/core/log.hpp"

namespace pt {

namespace {
std::atomic<std::uint64_t> g_next_shader{1};
}

ShaderRef Shader::from_source(std::string name, std::string fragment_source) {
    // The constructor is private, so make_shared could not reach it.
    ShaderRef s(new Shader());
    s->_id = g_next_shader.fetch_add(1);
    s->_name = std::move(name);
    s->_source = std::move(fragment_source);
    // A plain text search: a mention in a comment counts as well.
    s->_reads_screen = s->_source.find("u_screen_texture") != std::string::npos;
    s->_parse_pragmas();
    return s;
}

ShaderRef Shader::load_file(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Log::errorf("Cannot read shader '%s'", path.string().c_str());
        return nullptr;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    return from_source(path.stem().string(), ss.str());
}

const ShaderRef& Shader::default_sprite() {
    static const ShaderRef shader = from_source("default", R"(
void main() {
    frag_color = pt_texel(u_texture, v_uv) * v_color;
}
)");
    return shader;
}

void Shader::_parse_pragmas() {
    std::istringstream lines(_source);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream words(line);
        std::string hash, pragma, array;
        words >> hash;
        if (hash == "#pragma") {
            words >> pragma;
        } else if (hash == "#") {
            words >> pragma;
            if (pragma != "pragma") continue;
            words >> pragma;
        }
        if (pragma != "elements") continue;
        words >> array;
        // The colon must touch the array name; "rects : a" is ignored.
        if (array.empty() || array.back() != ':') continue;
        array.pop_back();
        std::vector<std::string> names;
        for (std::string n; words >> n;) names.push_back(n);
        add_elements(array, names);
    }
}

void Shader::add_elements(const std::string& array, const std::vector<std::string>& names) {
    // A name listed twice keeps its last element.
    for (std::size_t i = 0; i < names.size(); ++i)
        _element_uniform[names[i]] = array + "[" + std::to_string(i) + "]";
}

std::string Shader::uniform_for(std::string_view param) const {
    auto it = _element_uniform.find(param);
    return it == _element_uniform.end() ? std::string(param) : it->second;
}

}  // namespace pt
