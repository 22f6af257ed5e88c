// `tezra --play-level 1` as a user runs it: the built client started as a child process over a
// fresh data folder, from its start to its exit, its game time (the "ran N frames, S s of game
// time" line it prints) divided by the wall time from the start to the exit (goal: at least
// 2,000). The folder is made on disk (under the temporary folder) or in memory (under /dev/shm);
// a round plays once on disk and once in memory, one after the other, so that the machine's load
// moves both sides together.
//
// - BM_PlayLevelOneProgram: `on_disk_x` and `in_memory_x`, the medians of the rounds' game time /
//   wall time (`_low` and `_high` their range), the load before and after; the same as a line on
//   standard output.
//
// Options (before the library's own): `--tezra=PATH` plays another build of the client;
// `--against=PATH` plays a second client too, in the same rounds (on disk: ours then its, in
// memory: ours then its), and gives each kind of folder's median of the rounds' ratios, ours to
// its (`on_disk_vs_against`, above 1 where ours is faster); `--rounds=N` (five, one for a check
// run). A play that does not exit 0 or prints no game time is an error naming it.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "Interleaved.h"

namespace {

using Clock = std::chrono::steady_clock;

std::string g_tezra = TEZRA_PROGRAM;
std::optional<std::string> g_against;
int g_rounds = 5;

struct Play {
    double gameSeconds = 0.0;
    double wallSeconds = 0.0;
    double Rate() const { return gameSeconds / wallSeconds; }
};

// One `program --play-level 1` over a fresh folder under `base`; the error when it fails.
Play PlayOnce(const std::string& program, const std::filesystem::path& base) {
    const Interleaved::Folder folder(base, "tezra-bench-play-level");
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) throw std::runtime_error("no pipe for the play's output");
    const auto start = Clock::now();
    const pid_t child = ::fork();
    if (child == 0) {
        ::setenv("TEZRA_DATA_DIR", folder.Path().c_str(), 1);
        ::dup2(fds[1], STDOUT_FILENO);
        const int null = ::open("/dev/null", O_WRONLY);
        if (null >= 0) ::dup2(null, STDERR_FILENO);
        ::execl(program.c_str(), program.c_str(), "--play-level", "1", static_cast<char*>(nullptr));
        std::_Exit(127);
    }
    ::close(fds[1]);
    std::string text;
    char buffer[4096];
    for (ssize_t n; (n = ::read(fds[0], buffer, sizeof buffer)) > 0 || (n < 0 && errno == EINTR);)
        if (n > 0) text.append(buffer, static_cast<size_t>(n));
    ::close(fds[0]);
    int status = 0;
    if (child < 0) throw std::runtime_error("cannot start " + program);
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    Play play;
    play.wallSeconds = std::chrono::duration<double>(Clock::now() - start).count();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        throw std::runtime_error(program + " --play-level 1 ended with status " +
                                 std::to_string(WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status)));
    }
    // "tezra: ran 13400 frames, 223.333 s of game time"
    const size_t ran = text.find("tezra: ran ");
    const size_t comma = ran == std::string::npos ? ran : text.find(", ", ran);
    std::istringstream in(comma == std::string::npos ? std::string() : text.substr(comma + 2));
    std::string unit;
    if (!(in >> play.gameSeconds >> unit) || unit != "s" || play.gameSeconds <= 0.0)
        throw std::runtime_error(program + " --play-level 1 printed no game time");
    return play;
}

struct Side {
    std::string name;
    std::string program;
    std::filesystem::path base;
    std::vector<double> rates;
};

void BM_PlayLevelOneProgram(benchmark::State& state) {
    for (auto _ : state) {
    }
    const std::string loadBefore = Interleaved::Load();
    const std::optional<std::filesystem::path> memory = Interleaved::MemoryBase();
    std::vector<Side> sides;
    auto add = [&](const char* kind, const std::filesystem::path& base) {
        sides.push_back({std::string(kind), g_tezra, base, {}});
        if (g_against) sides.push_back({std::string(kind) + "_against", *g_against, base, {}});
    };
    add("on_disk", Interleaved::DiskBase());
    if (memory) add("in_memory", *memory);
    try {
        for (int round = 0; round < g_rounds; ++round)
            for (Side& side : sides) side.rates.push_back(PlayOnce(side.program, side.base).Rate());
    } catch (const std::exception& error) {
        state.SkipWithError(error.what());
        return;
    }
    const std::string loadAfter = Interleaved::Load();
    std::ostringstream line;
    line << "play-level 1, game time / wall time, load " << loadBefore << " to " << loadAfter << ":";
    for (size_t i = 0; i < sides.size(); ++i) {
        const Side& side = sides[i];
        const Interleaved::Spread spread = Interleaved::SpreadOf(side.rates);
        state.counters[side.name + "_x"] = spread.median;
        state.counters[side.name + "_x_low"] = spread.low;
        state.counters[side.name + "_x_high"] = spread.high;
        line << (i == 0 ? " " : "; ") << side.name << ' ' << Interleaved::Describe(spread, 0, "x");
        if (g_against && side.name.find("_against") == std::string::npos) {
            // The rounds' ratios of ours to the other's, the two played one after the other.
            const Side& other = sides[i + 1];
            std::vector<double> ratios;
            for (size_t r = 0; r < side.rates.size(); ++r) ratios.push_back(side.rates[r] / other.rates[r]);
            const Interleaved::Spread ratio = Interleaved::SpreadOf(ratios);
            state.counters[side.name + "_vs_against"] = ratio.median;
            line << ", " << Interleaved::Describe(ratio, 3) << " of the other's";
        }
    }
    if (!memory) line << " (no in-memory folder: /dev/shm is not a memory file system here)";
    state.SetLabel(g_tezra);
    std::cout << line.str() << std::endl;
}
BENCHMARK(BM_PlayLevelOneProgram)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    try {
        if (auto tezra = Interleaved::TakeOption(argc, argv, "tezra")) g_tezra = *tezra;
        g_against = Interleaved::TakeOption(argc, argv, "against");
        g_rounds = Interleaved::TakeRounds(argc, argv);
    } catch (const std::exception& error) {
        std::cerr << "bench_PlayLevelProgram: " << error.what() << std::endl;
        return 2;
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
