#pragma once

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace pt::testing {

// Puts a folder of stand-in programs in front of $PATH for the life of the object. Each
// stand-in records its arguments NUL-separated in <name>.args next to itself, prints the
// contents of <name>.out and exits with the number in <name>.code (0 when missing).
class FakePrograms {
public:
    explicit FakePrograms(std::filesystem::path folder, bool keep_system_path = true)
        : _folder(std::move(folder)) {
        std::filesystem::create_directories(_folder);
        const char* old = std::getenv("PATH");
        _old_path = old ? old : "";
        // The stand-ins are shell scripts; their interpreter is found by absolute path.
        const std::string path =
            keep_system_path ? _folder.string() + ":" + _old_path : _folder.string();
        ::setenv("PATH", path.c_str(), 1);
    }
    ~FakePrograms() { ::setenv("PATH", _old_path.c_str(), 1); }
    FakePrograms(const FakePrograms&) = delete;
    FakePrograms& operator=(const FakePrograms&) = delete;

    void add(const std::string& name) {
        const auto base = (_folder / name).string();
        std::ofstream script(_folder / name);
        script << "#!/bin/sh\n"
               << "for a in \"$@\"; do printf '%s\\0' \"$a\"; done > '" << base << ".args'\n"
               << "[ -f '" << base << ".out' ] && /bin/cat '" << base << ".out'\n"
               << "code=0; [ -f '" << base << ".code' ] && read code < '" << base << ".code'\n"
               << "exit $code\n";
        script.close();
        ::chmod((_folder / name).c_str(), 0755);
    }

    void set_output(const std::string& name, const std::string& text) {
        std::ofstream(_folder / (name + ".out"), std::ios::binary) << text;
    }
    void set_exit_code(const std::string& name, int code) {
        std::ofstream(_folder / (name + ".code")) << code << "\n";
    }

    // The arguments of the last run; empty when it never ran.
    std::vector<std::string> arguments(const std::string& name) const {
        std::ifstream in(_folder / (name + ".args"), std::ios::binary);
        const std::string all((std::istreambuf_iterator<char>(in)), {});
        std::vector<std::string> args;
        std::string current;
        for (char c : all) {
            if (c == '\0') {
                args.push_back(current);
                current.clear();
            } else {
                current += c;
            }
        }
        return args;
    }
    bool ran(const std::string& name) const {
        return std::filesystem::exists(_folder / (name + ".args"));
    }

    const std::filesystem::path& folder() const { return _folder; }

private:
    std::filesystem::path _folder;
    std::string _old_path;
};

// A name that a shell would split, unquote or run as two commands.
inline const std::string AWKWARD_NAME = "My Pictures 'quoted' \"twice\"; touch hacked $HOME";

}  // namespace pt::testing
