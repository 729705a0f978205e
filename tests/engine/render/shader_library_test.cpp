/*
 * Writes one shader file into a temporary data root and checks that ShaderLibrary gives the same
 * shader for repeated calls, builds a material on it by name, and answers a missing, path-like or
 * empty name with null, three logged errors in all. The data root and the library are shared
 * state, so the test resets both before it ends.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/log.hpp"
#include "engine/render/shader_library.hpp"
#include "engine/resources/paths.hpp"
#include "tests/support/temp_dir.hpp"

namespace pt {
namespace {

TEST(ShaderLibrary, LoadsPackagedShadersOnceAndRefusesBadNames) {
    testing::TempDir data;
    std::filesystem::create_directories(data.path() / "shaders");
    std::ofstream(data.path() / "shaders" / "tint.glsl")
        << "#pragma elements offsets: offset offset1\nuniform vec2 offsets[2];\n"
           "void main() { frag_color = v_color; }\n";
    Paths::set_data_root(data.path());
    ShaderLibrary::clear();

    ShaderRef a = ShaderLibrary::get("tint");
    ASSERT_TRUE(a);
    EXPECT_EQ(a->name(), "tint");
    EXPECT_EQ(ShaderLibrary::get("tint"), a) << "one shader shared by every material";
    EXPECT_EQ(a->uniform_for("offset1"), "offsets[1]");
    MaterialRef m = ShaderLibrary::material("tint");
    ASSERT_TRUE(m);
    EXPECT_EQ(m->shader(), a);

    LogCapture log;
    EXPECT_EQ(ShaderLibrary::get("missing"), nullptr);
    EXPECT_EQ(ShaderLibrary::get("../tint"), nullptr);
    EXPECT_EQ(ShaderLibrary::material(""), nullptr);
    EXPECT_EQ(log.errors().size(), 3u);
    ShaderLibrary::clear();
    Paths::set_data_root({});
}

}  // namespace
}  // namespace pt
