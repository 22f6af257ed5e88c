#pragma once
// Fakes shared by the tests of the saga map events and saga energy: a server clock the test moves,
// a configuration and a player-document section the test holds, the level facts by number, and an
// analytics side that records every event with the fields of each step.

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "bootstrap/commons/engine/IConfigurationDataProvider.h"
#include "bootstrap/testing/FakeConfigurationDataProvider.h"
#include "bootstrap/commons/persistence/IPersistentDataProvider.h"
#include "bootstrap/commons/time/IServerTime.h"
#include "bootstrap/ports/analytics/IAnalyticsLogger.h"
#include "game/run/setup/EnergyRules.h"
#include "runtime/tasks/Task.h"
#include "runtime/time/DateTime.h"

namespace Brask::Tezra::Saga::Testing {

template <class T>
class HeldSection final : public Commons::Persistence::IPersistentDataProvider<T> {
public:
    std::shared_ptr<T> Value() const override { return Section; }
    std::shared_ptr<T> Section = std::make_shared<T>();
};

// Levels are saga levels unless listed as tutorials or as neither; completion by number.
class FakeLevelInfo final : public Levels::ILevelInfoProvider {
public:
    bool IsTutorialLevel(int32_t level) override { return Tutorials.count(level) > 0; }
    bool IsSagaLevel(int32_t level) override { return !IsTutorialLevel(level) && NotSaga.count(level) == 0; }
    bool IsBossLevel(int32_t) override { return false; }
    bool IsLastLevelInChapter(int32_t) override { return false; }
    bool HasCompletedLevel(int32_t level) override { return Completed.count(level) > 0; }
    bool HasBirdKey(int32_t) override { return false; }
    Run::RunType GetRunType(int32_t level) override {
        auto found = RunTypes.find(level);
        return found != RunTypes.end() ? found->second : Run::RunType::Normal;
    }
    std::set<int32_t> Tutorials;
    std::set<int32_t> NotSaga;
    std::set<int32_t> Completed;
    std::map<int32_t, Run::RunType> RunTypes;
};

// Adds "state" "player" and "session" "1" (and overwrites "level_id", as a player state may), and
// records each logged event.
class RecordingAnalytics final : public Analytics::IAnalyticsLogger,
                                 public Analytics::ISessionAnalytics,
                                 public Analytics::IPlayerStateAnalytics {
public:
    struct Logged {
        std::string Name;
        Analytics::AnalyticsFields Fields;
    };
    void LogEvent(const std::string& name, const Analytics::AnalyticsFields& fields) override {
        if (Failure) Failure();
        events.push_back({name, fields});
    }
    void LogPostInstall(const std::string&) override {}
    void SetSessionData(Analytics::AnalyticsFields& fields) override { fields.Set("session", "1"); }
    int SessionCount() const override { return 1; }
    void SetPlayerState(Analytics::AnalyticsFields& fields) override {
        fields.Set("state", "player");
        fields.Set("level_id", "from the player state");
    }

    std::vector<Logged> events;
    // Runs before an event is recorded; may throw.
    std::function<void()> Failure;
};

}  // namespace Brask::Tezra::Saga::Testing
