/*
 * Replaces the season pass's stored and remote inputs with in-memory objects whose state is
 * public, so a test changes a field and the next read sees it. The async reads return tasks that
 * are already complete, so no scheduler has to run. The builders derive ids from small integers,
 * and a quest and its player record are linked by passing the same number to both.
 */
#pragma once
// Fakes the season pass's tests share: a settable server clock, a logger that keeps what it is
// given, a changeable configuration, a section provider over one record, the cached player
// resources by id, and season and quest builders.

#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bootstrap/commons/engine/IConfigurationDataProvider.h"
#include "bootstrap/commons/logging/IDebugLogger.h"
#include "bootstrap/commons/persistence/IObjectStore.h"
#include "bootstrap/commons/persistence/IPersistentDataProvider.h"
#include "bootstrap/commons/time/IServerTime.h"
#include "bootstrap/testing/FakeConfigurationDataProvider.h"
#include "bootstrap/testing/FakeDebugLogger.h"
#include "player/sections/season_pass/SeasonPassData.h"
#include "player/sections/season_pass/config/SeasonPassConfiguration.h"
#include "rewards/resources/commons/http_repositories/PlayerResourceHttpRepositories.h"
#include "runtime/tasks/Task.h"
#include "runtime/time/DateTime.h"
#include "runtime/time/TimeSpan.h"
#include "season_pass/core/SeasonalBlueprints.h"

namespace Brask::Tezra::SeasonPass::TestFakes {

using Runtime::DateTime;

// A day of one fixed month, at noon by default. With a season from At(1) to At(20) and grace until
// At(22), At(10) lies inside the season and At(25) lies past both ends.
inline DateTime At(int day, int hour = 12) { return DateTime(2026, 3, day, hour, 0, 0, Runtime::DateTimeKind::Utc); }

using Brask::Tezra::Commons::Logging::Testing::FakeDebugLogger;

using Brask::Tezra::Commons::Configuration::Testing::FakeConfigurationDataProvider;

template <class T>
class Section final : public Commons::Persistence::IPersistentDataProvider<T> {
public:
    std::shared_ptr<T> value = std::make_shared<T>();
    std::shared_ptr<T> Value() const override { return value; }
};

class ObjectStore final : public IObjectStore {
public:
    void SetString(const std::string& key, const std::string& data) override { values[key] = data; }
    std::string GetString(const std::string& key) override { return GetString(key, ""); }
    std::string GetString(const std::string& key, const std::string& defaultValue) override {
        auto found = values.find(key);
        return found == values.end() ? defaultValue : found->second;
    }
    // Integers are not kept: SetInt drops the value and GetInt returns the caller's default.
    // HasKey therefore knows about string keys alone.
    int32_t GetInt(const std::string&, int32_t defaultValue) override { return defaultValue; }
    void SetInt(const std::string&, int32_t) override {}
    bool HasKey(const std::string& key) override { return values.count(key) != 0; }
    void Persist() override {}
    void DeleteKey(const std::string& key) override { values.erase(key); }
    std::map<std::string, std::string> values;
};

// Resources by id; an id without an amount is not held.
class HeldResources final
    : public ::Brask::Tezra::Resources::Commons::HttpRepositories::IReadOnlyPlayerResourceHttpRepository {
public:
    using Ptr = ::Brask::Tezra::Resources::Commons::HttpRepositories::PlayerResourcePtr;
    using List = ::Brask::Tezra::Resources::Commons::HttpRepositories::PlayerResourceList;
    // Builds a new resource at each call, so changing the returned object leaves amounts as it
    // was. An entry of 0 gives a resource with amount 0, whereas an absent id gives null.
    Ptr Get(const std::string& resourceId) override {
        auto found = amounts.find(resourceId);
        if (found == amounts.end()) return nullptr;
        auto resource = std::make_shared<::Brask::Tezra::Resources::Commons::HttpRepositories::PlayerResource>();
        resource->SetResourceId(resourceId);
        resource->SetAmount(found->second);
        return resource;
    }
    // The lookup runs before the task is made, so the task already holds its result when returned.
    Runtime::Task<Ptr> GetAsync(std::string resourceId) override { return Runtime::FromResult(Get(resourceId)); }
    List GetAll() override {
        List all;
        // The list comes out in id order because std::map is sorted, and it holds no null since
        // the ids come from the map itself.
        for (const auto& entry : amounts) all.push_back(Get(entry.first));
        return all;
    }
    Runtime::Task<List> GetAllAsync() override { return Runtime::FromResult(GetAll()); }
    std::map<std::string, int64_t> amounts;
};

// Pads the number to the twelve digits of the last group: 7 becomes 000000000007 and 42 becomes
// 000000000042. The number must not be negative, as a minus sign is no hex digit.
inline Runtime::Guid IdOf(int n) {
    return Runtime::Guid::Parse("00000000-0000-0000-0000-" + std::string(12 - std::to_string(n).size(), '0') +
                                std::to_string(n));
}

// The times are stored as given, so the caller keeps them in order. The result stays mutable, and
// tests go on to set the pack id or add perks.
inline std::shared_ptr<Blueprints::SeasonPassBlueprint> Season(int id, DateTime start, DateTime end,
                                                               DateTime graceEnd) {
    auto season = std::make_shared<Blueprints::SeasonPassBlueprint>();
    season->SetId(IdOf(id));
    season->StartTime = start;
    season->EndTime = end;
    season->GracePeriodEndTime = graceEnd;
    return season;
}

// The quest is enabled and runs from day 1 to day 28, which is wider than the At(1) to At(20)
// season the tests use.
inline Blueprints::SeasonPassQuestBlueprint Quest(
    int id, std::string action, int32_t count,
    Blueprints::SeasonPassQuestKind kind = Blueprints::SeasonPassQuestKind::Epic) {
    Blueprints::SeasonPassQuestBlueprint quest;
    quest.SetId(IdOf(id));
    quest.Enabled = true;
    quest.GameActionId = std::move(action);
    quest.QuestCount = count;
    quest.Kind = kind;
    quest.StartTime = At(1);
    quest.EndTime = At(28);
    return quest;
}

// The first id is the record's own and the second names the quest it counts for. Both are plain
// integers, so swapping them compiles.
inline Quests::PlayerSeasonPassQuest Record(int recordId, int questId, int32_t counter, bool claimed = false) {
    Quests::PlayerSeasonPassQuest record;
    record.SetId(IdOf(recordId));
    record.QuestId = IdOf(questId);
    record.CounterValue = counter;
    record.Claimed = claimed;
    return record;
}

}  // namespace Brask::Tezra::SeasonPass::TestFakes
