// The offline quest queue rewrites its whole file at every queued action. QueueOne times one
// action queued with the queue empty and with 100 actions waiting; QueueWithHundredOverEmpty gives
// the ratio of the second to the first (the cost a long offline stretch adds to each report).

#include <benchmark/benchmark.h>

#include <chrono>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "bootstrap/commons/json/JsonSerializerAdapter.h"
#include "bootstrap/commons/logging/IDebugLogger.h"
#include "commons/filesystem/IFileSystem.h"
#include "commons/filesystem/JsonRepository.h"
#include "season_pass/offline/OfflineQuests.h"

namespace {

namespace SeasonPass = Brask::Tezra::SeasonPass;

// Keeps file contents in a map keyed by path, so no disk access enters the timings. A write
// replaces the whole entry, and reading an absent path throws, while deleting one does nothing.
class Files final : public Brask::Frameworks::FileSystem::IFileSystem {
public:
    void Delete(const std::string& path) override { files.erase(path); }
    void WriteAllBytes(const std::string& path, const std::vector<uint8_t>& content) override { files[path] = content; }
    std::vector<uint8_t> ReadAllBytes(const std::string& path) override {
        auto found = files.find(path);
        if (found == files.end()) throw std::runtime_error("no such file");
        return found->second;
    }
    bool Exists(const std::string& path) override { return files.count(path) > 0; }
    std::map<std::string, std::vector<uint8_t>> files;
};

// Drops each message, so the timings hold no log output; callers still pay for building the
// arguments.
class QuietLogger final : public Brask::Tezra::Commons::Logging::IDebugLogger {
public:
    void Log(std::string_view) override {}
    void Log(std::string_view, const std::vector<Runtime::FormatArg>&) override {}
    void LogWarning(std::string_view, const std::vector<Runtime::FormatArg>&) override {}
    void LogError(std::string_view) override {}
    void LogException(const std::exception_ptr&) override {}
};

SeasonPass::OfflineQuestAction Action(int64_t argument) {
    SeasonPass::OfflineQuestAction action;
    action.ActionId = "ReachLevelTof";
    action.ArgumentType = "System.Int32";
    // The converter is given the type name, so ArgumentType must be set before this call. The
    // number goes in as decimal text: 7 is passed as "7".
    action.Argument =
        SeasonPass::OfflineQuestArgumentConverter::ToStored(action.ArgumentType, std::to_string(argument));
    action.Count = 1;
    return action;
}

// A handler whose queue holds `waiting` actions, read from its file.
std::shared_ptr<SeasonPass::OfflineQuestStateHandler> Queue(int waiting) {
    auto files = std::make_shared<Files>();
    auto serializer = std::make_shared<Brask::Tezra::Commons::Json::JsonSerializerAdapter>();
    auto repository =
        std::make_shared<Brask::Frameworks::FileSystem::JsonRepository<SeasonPass::OfflineQuestSaveState>>(serializer,
                                                                                                           files);
    auto handler =
        std::make_shared<SeasonPass::OfflineQuestStateHandler>(repository, files, std::make_shared<QuietLogger>());
    // Arguments run from 0 to waiting - 1, so the waiting actions differ from each other. With
    // waiting at 0 nothing is added and only the load runs.
    for (int i = 0; i < waiting; ++i) handler->AddQuest(Action(i));
    handler->LoadQuests();
    return handler;
}

// One action queued and then taken out again, so the queue keeps its length.
void QueueAndTake(SeasonPass::OfflineQuestStateHandler& handler) {
    // The pointer is kept so that DeleteQuests gets the same object that AddQuest was given. A
    // timed round therefore covers building the action, adding it and deleting it.
    auto action = std::make_shared<SeasonPass::OfflineQuestAction>(Action(7));
    handler.AddQuest(action);
    handler.DeleteQuests({action});
}

void QueueOne(benchmark::State& state) {
    // Built ahead of the loop, so filling the queue is not timed. The range is 0 or 100, from the
    // Arg calls below.
    auto handler = Queue(static_cast<int>(state.range(0)));
    for (auto _ : state) QueueAndTake(*handler);
}
BENCHMARK(QueueOne)->Arg(0)->Arg(100);

std::chrono::steady_clock::duration Time(int waiting, int rounds) {
    auto handler = Queue(waiting);
    // The clock starts once the queue is filled, so only the rounds count.
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < rounds; ++i) QueueAndTake(*handler);
    return std::chrono::steady_clock::now() - start;
}

void QueueWithHundredOverEmpty(benchmark::State& state) {
    constexpr int kRounds = 200;
    std::chrono::steady_clock::duration empty{};
    std::chrono::steady_clock::duration hundred{};
    for (auto _ : state) {
        // Both lengths are timed in each iteration, so a slow spell on the machine tends to touch
        // both sums.
        empty += Time(0, kRounds);
        hundred += Time(100, kRounds);
    }
    // Both sums cover equal rounds, so their quotient is the cost ratio: 2 ms empty and 10 ms with
    // a hundred gives 5. A zero empty sum yields 0.0 instead of a division by zero.
    state.counters["queue_with_100_over_empty"] =
        empty.count() > 0 ? static_cast<double>(hundred.count()) / static_cast<double>(empty.count()) : 0.0;
}
// Five iterations of 200 rounds make 1000 rounds per queue length.
BENCHMARK(QueueWithHundredOverEmpty)->Iterations(5);

}  // namespace
