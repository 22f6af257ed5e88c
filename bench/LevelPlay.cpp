// `tezra --play-level 1` as a whole: the client's start-up over a fresh data folder, level zero
// (where a new player lands), the map and level 1 with the default shot plan, to the end of the
// play, frames of the engine's target frame time stepped as fast as possible. Each repetition
// plays in processes of their own, one after another (interleaved, so that a loaded machine moves
// every side alike):
//
// - in_process: this program plays it the way `tezra --play-level 1` does, in a child of its own
//   (one play per process, as the client plays once per run): game time and wall time of the loop,
//   and the child's CPU time;
// - program (when TEZRA_LEVEL_PLAY_PROGRAM names a client program, by default this build's
//   tezra when it is built) and baseline (when TEZRA_LEVEL_PLAY_BASELINE names one, for example
//   an earlier build's): `<program> --play-level 1` as a whole process, its game time read from
//   its "ran N frames, S s of game time" line, its wall time and CPU time measured around it.
//
// Printed per side: game seconds per wall second and CPU milliseconds per game second (medians of
// the repetitions, with their ranges), and with a baseline the program's figures against the
// baseline's (the median of the pairs' ratios). TEZRA_LEVEL_PLAY_REPETITIONS sets the repetitions
// (5). A play that does not end, or a program that fails, is reported as an error.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "Interleaved.h"
#include "client/ClientStart.h"
#include "client/GameLifetimeScope.h"
#include "client/LaunchPlay.h"
#include "client/ShotPlan.h"
#include "engine/Application.h"
#include "engine/EngineLoop.h"
#include "engine/PlayerPrefs.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/ScriptedInput.h"
#include "runtime/tasks/ThreadPool.h"

namespace {

namespace Tezra = Brask::Tezra;
using Clock = std::chrono::steady_clock;

constexpr double kFrame = 1.0 / 60.0;
constexpr int64_t kFrameLimit = 36000;
// The option that makes this program play once and report on its standard output.
constexpr std::string_view kPlayOnceOption = "--play-once";

// One play as `tezra --play-level 1` plays it, in this process over the data folder that
// TEZRA_DATA_DIR names; prints "level-play <ended> <game s> <wall s>".
int PlayOnce() {
    const char* folder = std::getenv("TEZRA_DATA_DIR");
    if (folder == nullptr) return 2;
    Engine::Application::SetPersistentDataPath(folder);
    Engine::PlayerPrefs::Unload();
    bool ended = false;
    double simulated = 0.0;
    double wall = 0.0;
    {
        Engine::EngineLoop loop;
        Tezra::Bootstrap::PrepareClientStart();
        Engine::ScriptedInput input;
        Engine::Random::InitState(Tezra::Play::kPlaySeed);
        Tezra::Play::LaunchPlay play(input, 1, Tezra::Play::ParseShotPlan(Tezra::Play::DefaultShotPlan()),
                                     [](const std::string&) {});
        const auto start = Clock::now();
        auto* scope =
            Engine::GameObject::Create("GameLifetimeScope")->AddComponent<Tezra::Bootstrap::GameLifetimeScope>();
        Engine::Object::DontDestroyOnLoad(scope->GameObject());
        Tezra::Play::Landing landing = Tezra::Play::Landing::None;
        auto outcome = Tezra::Play::LaunchPlay::Outcome::Playing;
        for (int64_t frame = 0; frame < kFrameLimit && outcome == Tezra::Play::LaunchPlay::Outcome::Playing; ++frame) {
            loop.Step(kFrame);
            if (landing == Tezra::Play::Landing::None) landing = Tezra::Play::LandingNow();
            outcome = play.AfterFrame(landing);
        }
        wall = std::chrono::duration<double>(Clock::now() - start).count();
        simulated = Engine::Time::UnscaledTimeAsDouble();
        ended = outcome == Tezra::Play::LaunchPlay::Outcome::Finished && play.Result() && play.Result()->Completed;
        loop.Quit();
    }
    std::cout << "level-play " << (ended ? 1 : 0) << ' ' << simulated << ' ' << wall << std::endl;
    return 0;
}

struct Play {
    std::optional<std::string> failed;
    double simulated = 0.0;
    double wall = 0.0;
    double cpu = 0.0;
};

double Seconds(const timeval& time) { return static_cast<double>(time.tv_sec) + time.tv_usec / 1e6; }

// Runs `arguments` over a fresh data folder; answers its standard output, wall time and CPU time.
Play RunChild(const std::vector<std::string>& arguments, std::string& output) {
    Play play;
    const Interleaved::Folder folder(Interleaved::DiskBase(), "tezra-bench-level-play");
    int fds[2];
    if (::pipe(fds) != 0) {
        play.failed = "no pipe for the play's process";
        return play;
    }
    const auto start = Clock::now();
    const pid_t child = ::fork();
    if (child == 0) {
        ::setenv("TEZRA_DATA_DIR", folder.Path().c_str(), 1);
        ::dup2(fds[1], STDOUT_FILENO);
        ::close(fds[0]);
        ::close(fds[1]);
        std::vector<char*> argv;
        for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
        argv.push_back(nullptr);
        ::execv(argv[0], argv.data());
        std::_Exit(127);
    }
    ::close(fds[1]);
    char buffer[4096];
    for (ssize_t n; (n = ::read(fds[0], buffer, sizeof buffer)) > 0;) output.append(buffer, static_cast<size_t>(n));
    ::close(fds[0]);
    int status = 0;
    rusage usage{};
    if (child < 0 || ::wait4(child, &status, 0, &usage) != child) {
        play.failed = "the play's process could not be started";
        return play;
    }
    play.wall = std::chrono::duration<double>(Clock::now() - start).count();
    play.cpu = Seconds(usage.ru_utime) + Seconds(usage.ru_stime);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        play.failed = arguments[0] + " ended with status " + std::to_string(status);
    return play;
}

Play PlayInProcess() {
    std::string output;
    Play play = RunChild({"/proc/self/exe", std::string(kPlayOnceOption)}, output);
    if (play.failed) return play;
    const size_t at = output.rfind("level-play ");
    std::istringstream in(at == std::string::npos ? std::string() : output.substr(at + 11));
    int ended = 0;
    double wallOfLoop = 0.0;
    if (!(in >> ended >> play.simulated >> wallOfLoop)) {
        play.failed = "the in-process play reported nothing";
    } else if (ended != 1) {
        play.failed = "the in-process play of level 1 did not end completed";
    }
    // The loop's own wall time: the process's start and exit are the whole-process sides' figure.
    play.wall = wallOfLoop;
    return play;
}

// `program --play-level 1` as a whole process.
Play PlayProgram(const std::string& program) {
    std::string output;
    Play play = RunChild({program, "--play-level", "1"}, output);
    if (play.failed) return play;
    const std::string marker = " frames, ";
    const size_t ran = output.rfind("tezra: ran ");
    const size_t at = ran == std::string::npos ? std::string::npos : output.find(marker, ran);
    if (at == std::string::npos || std::sscanf(output.c_str() + at + marker.size(), "%lf", &play.simulated) != 1) {
        play.failed = program + " printed no game time";
    } else if (output.find("ended RunCompleted", ran) == std::string::npos) {
        play.failed = program + ": level 1 did not end completed";
    }
    return play;
}

struct Side {
    std::string name;
    std::string program;  // empty: in this program
    std::vector<Play> plays;
};

using Interleaved::Spread;
using Interleaved::SpreadOf;

// "1234.5 (1200.0-1300.0)" with `precision` places.
std::string Figure(const Spread& spread, int precision) {
    char text[128];
    std::snprintf(text, sizeof text, "%.*f (%.*f-%.*f)", precision, spread.median, precision, spread.low, precision,
                  spread.high);
    return text;
}

int Repetitions() {
    const char* text = std::getenv("TEZRA_LEVEL_PLAY_REPETITIONS");
    const int repetitions = text != nullptr ? std::atoi(text) : 5;
    return std::max(repetitions, 1);
}

std::string ProgramOf(const char* variable, const char* fallback) {
    if (const char* value = std::getenv(variable); value != nullptr) return value;
    if (fallback != nullptr && std::filesystem::exists(fallback)) return fallback;
    return {};
}

void BM_LevelPlay(benchmark::State& state) {
    for (auto _ : state) {
    }
    std::vector<Side> sides;
    const std::string baseline = ProgramOf("TEZRA_LEVEL_PLAY_BASELINE", nullptr);
    const std::string program = ProgramOf("TEZRA_LEVEL_PLAY_PROGRAM", TEZRA_PROGRAM_PATH);
    if (!baseline.empty()) sides.push_back({"baseline", baseline, {}});
    if (!program.empty()) sides.push_back({"program", program, {}});
    sides.push_back({"in_process", "", {}});
    const int repetitions = Repetitions();
    for (int repetition = 0; repetition < repetitions; ++repetition) {
        // Each repetition starts with the next side, so that no side always follows another.
        for (size_t i = 0; i < sides.size(); ++i) {
            Side& side = sides[(i + static_cast<size_t>(repetition)) % sides.size()];
            Play play = side.program.empty() ? PlayInProcess() : PlayProgram(side.program);
            if (play.failed) {
                state.SkipWithError((side.name + ": " + *play.failed).c_str());
                return;
            }
            side.plays.push_back(play);
        }
    }
    std::ostringstream summary;
    summary << "level-play, " << repetitions << " repetitions:";
    for (const Side& side : sides) {
        std::vector<double> rate;
        std::vector<double> cpu;
        for (const Play& play : side.plays) {
            rate.push_back(play.simulated / play.wall);
            cpu.push_back(play.cpu * 1000.0 / play.simulated);
        }
        const Spread rates = SpreadOf(rate);
        const Spread cpus = SpreadOf(cpu);
        state.counters[side.name + "_game_s"] = side.plays.front().simulated;
        state.counters[side.name + "_game_s_per_wall_s"] = rates.median;
        state.counters[side.name + "_cpu_ms_per_game_s"] = cpus.median;
        summary << "\n  " << side.name << ": game s per wall s " << Figure(rates, 0) << ", CPU ms per game s "
                << Figure(cpus, 3) << ", game s " << side.plays.front().simulated;
    }
    if (!baseline.empty() && !program.empty()) {
        // The pairs of one repetition ran next to each other.
        std::vector<double> rate;
        std::vector<double> cpu;
        for (size_t i = 0; i < sides[0].plays.size(); ++i) {
            const Play& before = sides[0].plays[i];
            const Play& after = sides[1].plays[i];
            rate.push_back((after.simulated / after.wall) / (before.simulated / before.wall));
            cpu.push_back((after.cpu / after.simulated) / (before.cpu / before.simulated));
        }
        const Spread rates = SpreadOf(rate);
        const Spread cpus = SpreadOf(cpu);
        state.counters["program_vs_baseline_rate"] = rates.median;
        state.counters["program_vs_baseline_cpu_per_game_s"] = cpus.median;
        summary << "\n  program against baseline: game s per wall s x" << Figure(rates, 3) << ", CPU per game s x"
                << Figure(cpus, 3);
    }
    std::cout << summary.str() << std::endl;
}
BENCHMARK(BM_LevelPlay)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && std::string_view(argv[1]) == kPlayOnceOption) {
        const int code = PlayOnce();
        Runtime::ShutdownTasks();
        return code;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    Runtime::ShutdownTasks();
    return 0;
}
