// Refreshing a cached blueprint family: merging a 5,000-record update into a
// family of 5,000 cached records (every record changed, the server's order
// reversed), against parsing the same update's JSON. MergeToParse reports
// the merge's time as a share of the parse's ("merge/parse").

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "commons/blueprints/BlueprintMerge.h"
#include "commons/blueprints/BlueprintUpdates.h"
#include "runtime/json/JsonRecord.h"
#include "server/model/common/EventConfig.h"
#include "server/model/common/GameServerJsonSettings.h"

namespace {

using Brask::Tezra::GameServer::Common::Models::Configs::EventConfig;
using Updates = Brask::Commons::Blueprints::Updates::BlueprintUpdates<EventConfig, std::string>;
using ItemList = std::vector<std::shared_ptr<EventConfig>>;

constexpr int Records = 5000;

// Both arrays hold the same 5,000 ids, so the update neither adds nor drops a record. UpdatedItems
// runs upwards and AllItemInfos downwards: at i = 0 the first gets event-0 and the second
// event-4999.
std::string UpdateJson() {
    std::string items, infos;
    for (int i = 0; i < Records; ++i) {
        const std::string id = "event-" + std::to_string(i);
        if (i) items += ",";
        // The grace period cycles through 0 to 89, so record 95 gets 5 minutes.
        items += R"({"Id":")" + id +
                 R"(","CreatedAt":"2025-01-01T00:00:00Z","ModifiedAt":"2026-02-01T10:00:00Z","GracePeriodMinutes":)" +
                 std::to_string(i % 90) + "}";
        const std::string reversed = "event-" + std::to_string(Records - 1 - i);
        if (i) infos += ",";
        infos += R"({"Id":")" + reversed + R"("})";
    }
    return R"({"UpdatedItems":[)" + items + R"(],"AllItemInfos":[)" + infos + "]}";
}

// Built on the first call and kept for the rest of the process, so later parses read the same text
// without paying for its construction.
const std::string& Json() {
    static const std::string json = UpdateJson();
    return json;
}

Updates Parse() {
    return Runtime::Json::Deserialize<Updates>(Json(), Brask::Tezra::GameServer::Common::WireJsonSettings);
}

// Each call makes a new list with new records, so whatever a merge does to one cannot carry over
// into the next. Only the id is set, which leaves the other fields to differ from the update's.
std::shared_ptr<ItemList> Cached() {
    auto cached = std::make_shared<ItemList>();
    for (int i = 0; i < Records; ++i) {
        auto record = std::make_shared<EventConfig>();
        record->SetId("event-" + std::to_string(i));
        cached->push_back(record);
    }
    return cached;
}

std::shared_ptr<ItemList> Merge(const std::shared_ptr<ItemList>& cached, const Updates& updates) {
    bool recordsCame = false;
    // Taking the address through the dereference needs UpdatedItems to be present, which
    // UpdateJson ensures by writing that array every time. The flag is only there to satisfy the
    // call and its value is dropped.
    return Brask::Commons::Blueprints::Updates::MergeUpdates(cached, &*updates.UpdatedItems, updates.AllItemInfos,
                                                             "bench", recordsCame);
}

void ParseUpdate(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(Parse());
    state.SetItemsProcessed(state.iterations() * Records);
}
BENCHMARK(ParseUpdate)->Unit(benchmark::kMillisecond);

void MergeUpdate(benchmark::State& state) {
    // One parsed update serves all iterations; it is const, so every merge starts from the same
    // input.
    const Updates updates = Parse();
    for (auto _ : state) {
        // Building 5,000 records would otherwise be counted as merge time.
        state.PauseTiming();
        auto cached = Cached();
        state.ResumeTiming();
        benchmark::DoNotOptimize(Merge(cached, updates));
    }
    state.SetItemsProcessed(state.iterations() * Records);
}
BENCHMARK(MergeUpdate)->Unit(benchmark::kMillisecond);

void MergeToParse(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    std::chrono::duration<double> parsing{0}, merging{0};
    for (auto _ : state) {
        auto cached = Cached();
        const auto start = Clock::now();
        Updates updates = Parse();
        // This one reading ends the parse and starts the merge, so no time falls between the two
        // sums. The cached list is built before `start` and belongs to neither.
        const auto parsed = Clock::now();
        benchmark::DoNotOptimize(Merge(cached, updates));
        merging += Clock::now() - parsed;
        parsing += parsed - start;
    }
    // With 40 ms of parsing and 10 ms of merging the counter reads 0.25. The guard avoids dividing
    // by zero.
    state.counters["merge/parse"] = parsing.count() > 0 ? merging.count() / parsing.count() : 0.0;
}
BENCHMARK(MergeToParse)->Unit(benchmark::kMillisecond);

}  // namespace
