// Launch to the first drawn frame, measured from outside: the game is started as a player
// starts it (a new process on the X display), and the time runs from the spawn to the start
// trace's "first frame drawn" line on its stderr. Against it, the bare window: the engine's app
// opening and clearing one frame. First start: an empty per-user folder each run; second
// start: a folder a first start has filled. The in-process trace's figures come as counters.
// Also the CPU cores the still main menu keeps busy, and those of a playing pose, and the first
// start's slot writing with one flush per file against one batch.
//
// Run under X from build/: xvfb-run -a -s "-screen 0 1920x1080x24" bench/launch_bench
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/core/startup_trace.hpp"
#include "engine/platform/app.hpp"
#include "engine/platform/desktop_platform.hpp"
#include "engine/resources/files.hpp"
#include "engine/resources/paths.hpp"
#include "engine/ui/ui_input.hpp"
#include "game/character/game_manager.hpp"
#include "game/shell/game_services.hpp"
#include "game/shell/main_menu.hpp"
#include "game/shell/screen_registry.hpp"
#include "game/shell/transition_screen.hpp"

extern char** environ;

namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;

fs::path self_path() {
    std::error_code ec;
    return fs::read_symlink("/proc/self/exe", ec);
}

// The game next to the benchmarks' folder (build/pipatavi).
fs::path game_path() {
    return self_path().parent_path().parent_path() / "pipatavi";
}

// A started child whose stderr the benchmark reads line by line.
class Child {
public:
    Child(const std::vector<std::string>& args, const std::map<std::string, std::string>& env) {
        std::vector<std::string> env_text;
        for (char** e = environ; *e; ++e) {
            std::string_view entry(*e);
            std::string key(entry.substr(0, entry.find('=')));
            if (!env.contains(key)) env_text.emplace_back(entry);
        }
        for (const auto& [key, value] : env) env_text.push_back(key + "=" + value);
        std::vector<char*> argv, envp;
        for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        for (auto& e : env_text) envp.push_back(e.data());
        envp.push_back(nullptr);

        int fds[2];
        if (::pipe2(fds, O_CLOEXEC) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[1], 2);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        started = Clock::now();
        if (posix_spawn(&_pid, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0)
            _pid = -1;
        posix_spawn_file_actions_destroy(&actions);
        ::close(fds[1]);
        _err = fds[0];
    }
    ~Child() {
        stop();
        if (_err >= 0) ::close(_err);
    }

    // The next stderr line before the deadline; nothing at the deadline or the end.
    std::optional<std::string> line(Clock::time_point deadline) {
        for (;;) {
            if (auto nl = _buffer.find('\n'); nl != std::string::npos) {
                std::string out = _buffer.substr(0, nl);
                _buffer.erase(0, nl + 1);
                return out;
            }
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
            if (left.count() <= 0 || _err < 0) return std::nullopt;
            pollfd p{_err, POLLIN, 0};
            if (::poll(&p, 1, int(left.count())) <= 0) continue;
            char chunk[4096];
            const ssize_t n = ::read(_err, chunk, sizeof chunk);
            if (n <= 0) return std::nullopt;
            _buffer.append(chunk, std::size_t(n));
        }
    }

    // Ends the child: a polite quit first, then a kill.
    void stop() {
        if (_pid <= 0) return;
        ::kill(_pid, SIGTERM);
        for (int i = 0; i < 200; ++i) {
            if (::waitpid(_pid, nullptr, WNOHANG) == _pid) {
                _pid = -1;
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        ::kill(_pid, SIGKILL);
        ::waitpid(_pid, nullptr, 0);
        _pid = -1;
    }

    // CPU seconds the child has used so far (all its threads).
    double cpu_seconds() const {
        std::FILE* f = std::fopen(("/proc/" + std::to_string(_pid) + "/stat").c_str(), "r");
        if (!f) return 0.0;
        char text[2048] = {};
        const std::size_t n = std::fread(text, 1, sizeof text - 1, f);
        std::fclose(f);
        std::string_view stat(text, n);
        // Fields after the command's closing parenthesis; utime and stime are 14 and 15.
        const std::size_t close = stat.rfind(')');
        if (close == std::string_view::npos) return 0.0;
        std::vector<std::string> fields;
        std::string field;
        for (char c : stat.substr(close + 2)) {
            if (c == ' ') {
                fields.push_back(field);
                field.clear();
            } else {
                field += c;
            }
        }
        if (fields.size() < 13) return 0.0;
        const double ticks = double(std::stoll(fields[11]) + std::stoll(fields[12]));
        return ticks / double(::sysconf(_SC_CLK_TCK));
    }

    bool ok() const { return _pid > 0; }
    Clock::time_point started;

private:
    pid_t _pid = -1;
    int _err = -1;
    std::string _buffer;
};

// "DEBUG: start: <name> 12.3 ms (done at 45.6 ms)" and "DEBUG: start: <what> at 45.6 ms".
struct TraceLine {
    std::string name;
    double ms = 0;
};
std::optional<TraceLine> parse_trace(const std::string& line) {
    constexpr std::string_view MARK = "DEBUG: start: ";
    if (!line.starts_with(MARK)) return std::nullopt;
    std::string rest = line.substr(MARK.size());
    rest.erase(0, rest.find_first_not_of(' '));
    const std::size_t done = rest.find(" ms (done at ");
    if (done != std::string::npos) {
        const std::size_t space = rest.rfind(' ', done - 1);
        return TraceLine{rest.substr(0, space), std::atof(rest.c_str() + space + 1)};
    }
    const std::size_t at = rest.rfind(" at ");
    if (at == std::string::npos) return std::nullopt;
    return TraceLine{rest.substr(0, at), std::atof(rest.c_str() + at + 4)};
}

struct Launch {
    double wall_s = -1;  // spawn to the first-frame line
    std::map<std::string, double> trace;
};

// The benchmark's own children (the bare window, the menu) would look for the data folder beside
// bench/; every child reads the game's.
std::map<std::string, std::string> child_env(const fs::path& user) {
    return {{"PIPATAVI_USER_DIR", user.string()},
            {"PIPATAVI_DATA_DIR", (game_path().parent_path() / "data").string()},
            {"PIPATAVI_DEBUG", "1"},
            {"SDL_AUDIODRIVER", "dummy"}};
}

// Starts the program and waits for its first drawn frame (30 s at most).
Launch launch(const std::vector<std::string>& args, const fs::path& user) {
    Launch out;
    Child child(args, child_env(user));
    if (!child.ok()) return out;
    const auto deadline = Clock::now() + std::chrono::seconds(30);
    while (auto line = child.line(deadline)) {
        auto entry = parse_trace(*line);
        if (!entry) continue;
        out.trace[entry->name] = entry->ms;
        if (entry->name == "first frame drawn") {
            out.wall_s = std::chrono::duration<double>(Clock::now() - child.started).count();
            break;
        }
    }
    return out;
}

fs::path fresh_folder(std::string_view name) {
    fs::path p = fs::temp_directory_path() / ("pipatavi_launch_bench_" + std::string(name));
    fs::remove_all(p);
    fs::create_directories(p);
    return p;
}

enum class Kind { BareWindow, FirstStart, SecondStart };

void launch_to_first_frame(benchmark::State& state, Kind kind) {
    const fs::path user = fresh_folder("user");
    std::vector<std::string> args{game_path().string()};
    if (kind == Kind::BareWindow) args = {self_path().string(), "--bare-window"};
    if (kind == Kind::SecondStart && launch(args, user).wall_s < 0) {
        state.SkipWithError("the game did not draw a frame");
        return;
    }
    std::map<std::string, double> sums;
    int runs = 0;
    for (auto _ : state) {
        if (kind == Kind::FirstStart) {
            fs::remove_all(user);
            fs::create_directories(user);
        }
        Launch run = launch(args, user);
        if (run.wall_s < 0) {
            state.SkipWithError("no first frame within 30 s");
            break;
        }
        state.SetIterationTime(run.wall_s);
        for (const auto& [name, ms] : run.trace) sums[name] += ms;
        ++runs;
    }
    // In-process figures (ms): where the time before the first frame went.
    static const std::map<std::string, std::string> SHOWN = {
        {"window open", "window_ms"},
        {"catalogue", "catalogue_ms"},
        {"art cache", "art_cache_ms"},
        {"premade table", "premades_ms"},
        {"character service", "character_ms"},
        {"slot files", "slot_files_ms"},
        {"settings", "settings_ms"},
        {"services", "services_ms"},
        {"logo intro", "intro_ms"},
        {"first frame's draw", "first_draw_ms"},
        {"first frame drawn", "first_frame_ms"},
    };
    for (const auto& [name, counter] : SHOWN) {
        if (runs > 0 && sums.contains(name)) state.counters[counter] = sums[name] / runs;
    }
    fs::remove_all(user);
}

// CPU cores in use while the main menu stands still, or while a pose plays on its podium.
void cores_used(benchmark::State& state, bool pose) {
    const fs::path user = fresh_folder("cores");
    std::vector<std::string> args{self_path().string(), "--menu"};
    if (pose) args.push_back("--pose");
    for (auto _ : state) {
        Child child(args, child_env(user));
        const auto deadline = Clock::now() + std::chrono::seconds(60);
        bool ready = false;
        while (auto line = child.line(deadline)) {
            if (line->find("start: menu ready") != std::string::npos) {
                ready = true;
                break;
            }
        }
        if (!ready) {
            state.SkipWithError("the main menu did not open");
            break;
        }
        // Let the entry's fades and loads end, then count over two turns of the banner (which
        // slides on every 5 s), so the figure is the menu's average, steps included.
        std::this_thread::sleep_for(std::chrono::seconds(2));
        const double cpu0 = child.cpu_seconds();
        const auto t0 = Clock::now();
        std::this_thread::sleep_for(std::chrono::seconds(10));
        const double cpu = child.cpu_seconds() - cpu0;
        const double wall = std::chrono::duration<double>(Clock::now() - t0).count();
        state.SetIterationTime(wall);
        state.counters["cores"] = cpu / wall;
    }
    fs::remove_all(user);
}

// The first start's 200 slot files (25 kB each, as the default character's): each written with
// its own flush, against one batch that flushes them together.
void slot_writes(benchmark::State& state, bool batch) {
    const fs::path folder = fresh_folder("slots");
    const std::string bytes(25000, 'x');
    for (auto _ : state) {
        state.PauseTiming();
        fs::remove_all(folder);
        fs::create_directories(folder);
        std::vector<pt::Files::PendingWrite> writes;
        for (int slot = 1; slot <= 200; ++slot)
            writes.push_back({folder / ("slot_" + std::to_string(slot) + ".json"), bytes});
        state.ResumeTiming();
        if (batch) {
            benchmark::DoNotOptimize(pt::Files::write_atomic_batch(writes));
        } else {
            for (const auto& w : writes)
                benchmark::DoNotOptimize(pt::Files::write_atomic(w.path, w.bytes));
        }
    }
    fs::remove_all(folder);
}

// One launch per run, median of the runs.
void per_run(benchmark::internal::Benchmark* b, int runs) {
    b->UseManualTime()->Iterations(1)->Repetitions(runs)->ReportAggregatesOnly(true)->Unit(
        benchmark::kMillisecond);
}

void register_benchmarks() {
    per_run(benchmark::RegisterBenchmark("launch_to_first_frame/bare_window", launch_to_first_frame,
                                         Kind::BareWindow),
            5);
    per_run(benchmark::RegisterBenchmark("launch_to_first_frame/second_start",
                                         launch_to_first_frame, Kind::SecondStart),
            5);
    per_run(benchmark::RegisterBenchmark("launch_to_first_frame/first_start", launch_to_first_frame,
                                         Kind::FirstStart),
            5);
    per_run(benchmark::RegisterBenchmark("cores_used/still_main_menu", cores_used, false), 3);
    for (bool batch : {false, true}) {
        benchmark::RegisterBenchmark(batch ? "slot_writes/batch" : "slot_writes/flush_per_file",
                                     slot_writes, batch)
            ->Iterations(3)
            ->Repetitions(3)
            ->ReportAggregatesOnly(true)
            ->Unit(benchmark::kMillisecond);
    }
    per_run(benchmark::RegisterBenchmark("cores_used/playing_pose", cores_used, true), 3);
}

// The bare window: the engine's app opening and clearing one frame.
int run_bare_window() {
    pt::StartupTrace::begin();
    pt::Log::set_debug(true);
    pt::App app;
    if (!app.ok()) return 1;
    app.frame();
    return 0;
}

// The game's services as the game makes them, opened on the main menu; with a pose, an
// animation of the first two built-in poses plays on the podium once the menu is in.
int run_menu(bool pose) {
    pt::StartupTrace::begin();
    pt::Log::set_debug(true);
    pt::App app;
    if (!app.ok()) return 1;
    pt::DesktopPlatform desktop;
    const pt::Platform platform = desktop.platform();
    app.set_notices(&platform.notices);
    pt::UiInput input(app.tree());
    input.attach(app);
    pt::GameServices services(app.tree(), platform, [&desktop] { desktop.update(); },
                              {pt::Paths::data_root(), pt::Paths::user_root()});
    services.screen_fit().attach(app);
    pt::register_shell_screens(services.screens());
    services.transition().change_scene(pt::TransitionScreen::MAIN_MENU, true);
    bool ready = false;
    while (app.running()) {
        app.frame();
        if (ready || services.transition().is_changing()) continue;
        auto* menu = dynamic_cast<pt::MainMenu*>(pt::ScreenRegistry::current_screen(app.tree()));
        if (!menu || !menu->is_set_up()) continue;
        ready = true;
        if (pose) {
            pt::GameManager& game = services.game();
            pt::Json frames = pt::Json::array();
            for (const auto& [name, dict] : game.preset_poses.items()) {
                frames.push_back(dict);
                if (frames.size() == 2) break;
            }
            game.play_pose_animation(frames, pt::Json::array({1.0, 1.0}), "bench");
        }
        pt::StartupTrace::note("menu ready");
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string_view mode = argc > 1 ? argv[1] : "";
    if (mode == "--bare-window") return run_bare_window();
    if (mode == "--menu") return run_menu(argc > 2 && std::string_view(argv[2]) == "--pose");
    register_benchmarks();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
