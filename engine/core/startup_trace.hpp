#pragma once

#include <string>
#include <string_view>

namespace pt {

// Times the program's start as debug lines, so a slow launch can be taken apart: each traced
// step's own time and the moment it ended, counted from begin() (the top of main). Nested
// steps are indented under the step that holds them and are written before it. Costs nothing
// but a clock read when debug output is off.
class StartupTrace {
public:
    // Starts the count; the first call wins, later ones do nothing.
    static void begin();
    // Milliseconds since begin() (since the first use when begin() was never called).
    static double elapsed_ms();
    // A moment worth a line of its own: "start: <what> at <ms> ms".
    static void note(std::string_view what);

    // Times one step for as long as it lives: "start: <name> <ms> ms (done at <ms> ms)".
    class Step {
    public:
        explicit Step(std::string_view name);
        ~Step();
        Step(const Step&) = delete;
        Step& operator=(const Step&) = delete;

    private:
        std::string _name;
        double _start = 0.0;
        int _depth = 0;
    };
};

}  // namespace pt
