/*
 * Keeps the surroundings of the analytics code in memory. A test sets public fields such as
 * `attempts`, `states` or `rewards`, runs the code under test, and then reads back what the
 * doubles recorded. Reward ids pass through the handler inside the mapping to become reward
 * objects, and the merger folds such objects together by type and identifier. The builder
 * functions make chapters and bird progressions with just the parts a test names. Calls the
 * analytics are not expected to make are counted and do not throw.
 */
#pragma once
// Doubles for the tower-climb analytics tests: rewards that may name something, a reward mapper
// over a table of ids, a merger that adds up rewards of one kind, the climb's progression and
// bird states, and recording analytics services.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "analytics/core/FeatureType.h"
#include "bootstrap/ports/analytics/IAnalyticsLogger.h"
#include "events/core/controller/EventDataComponents.h"
#include "events/tower_climb/progression/IPowerGrindProgressionController.h"
#include "events/tower_climb/rewards/IRewardsProvider.h"
#include "events/tower_climb/states/BirdState.h"
#include "rewards/conversion/RewardConversion.h"
#include "rewards/core/IReward.h"
#include "rewards/core/RewardSequence.h"
#include "rewards/mapping/RewardMapper.h"
#include "rewards/ports/events/EventServices.h"
#include "runtime/tasks/Task.h"
#include "server/model/events/PowerGrindEventConfiguration.h"
#include "server/model/rewards/Reward.h"

namespace Brask::Tezra::PowerGrind::Analytics::Testing {

namespace PowerGrindTestModels = GameServer::Common::Models;
using PowerGrindTestModels::Rewards::RewardId;
using PowerGrindTestModels::Rewards::RewardType;

// This class does not implement `IRewardWithIdentifier`, so the merger's cast finds no identifier
// on it and treats its identifier as empty.
class PowerGrindTestReward : public Rewards::BaseReward {
public:
    PowerGrindTestReward(PowerGrindTestModels::Rewards::RewardType type, int32_t amount)
        : BaseReward(type, amount, "", "", "") {}
};

// The second base is what a `dynamic_cast` from `IReward` looks for. Code that holds only a base
// reference can reach the identifier that way.
class PowerGrindTestNamedReward final : public PowerGrindTestReward, public Rewards::IRewardWithIdentifier {
public:
    PowerGrindTestNamedReward(PowerGrindTestModels::Rewards::RewardType type, int32_t amount, std::string identifier)
        : PowerGrindTestReward(type, amount), m_identifier(std::move(identifier)) {}
    std::string Identifier() const override { return m_identifier; }

private:
    std::string m_identifier;
};

// The class of the result depends on the identifier: an empty one gives a plain reward, not a
// named reward with an empty name. Tests of "has an identifier" therefore see the difference in
// the type itself.
inline Rewards::RewardPtr MakePowerGrindTestReward(PowerGrindTestModels::Rewards::RewardType type, int32_t amount,
                                                   const std::string& identifier = "") {
    if (identifier.empty()) return std::make_shared<PowerGrindTestReward>(type, amount);
    return std::make_shared<PowerGrindTestNamedReward>(type, amount, identifier);
}

// `inline` gives the test files that include this header one shared object per id, not a copy
// each.
inline const RewardId kPowerGrindTestFeathersId{std::string_view("x-feathers")};
inline const RewardId kPowerGrindTestGemsId{std::string_view("gems")};
inline const RewardId kPowerGrindTestEnergyId{std::string_view("energy")};

// Knows the three ids above: feathers of bird "X", hard currency and energy. Records the sources.
class PowerGrindTestRewardHandler final : public Rewards::Mapping::IRewardHandler {
public:
    bool CanHandle(RewardId id) override {
        return id == kPowerGrindTestFeathersId || id == kPowerGrindTestGemsId || id == kPowerGrindTestEnergyId;
    }
    // The id is not checked here. Whatever is neither feathers nor gems becomes energy, so
    // `CanHandle` has to be asked first.
    Rewards::RewardPtr CreateReward(RewardId id, PowerGrindTestModels::Rewards::RewardSource source,
                                    int32_t amount) override {
        // One entry is added per created reward, in call order, so a test can check which source
        // the mapper passed on.
        sources.push_back(source);
        // Feathers are the one kind that gets an identifier. An amount of 5 becomes a feathers
        // reward named "X", which the run context test expects to see written as `Feathers-X_5`.
        if (id == kPowerGrindTestFeathersId) return MakePowerGrindTestReward(RewardType::Feathers, amount, "X");
        return MakePowerGrindTestReward(id == kPowerGrindTestGemsId ? RewardType::HardCurrency : RewardType::Energy,
                                        amount);
    }
    Runtime::Task<void> InitializeAsync() override { return Runtime::CompletedTask(); }

    std::vector<PowerGrindTestModels::Rewards::RewardSource> sources;
};

// The mapper and the test share one handler, so a test can read `handler->sources` after the
// mapper has used it. `handler` must stay declared above `mapper`: members are initialised in
// declaration order, and the mapper's initialiser copies the handler pointer.
struct PowerGrindTestRewardMapping {
    std::shared_ptr<PowerGrindTestRewardHandler> handler = std::make_shared<PowerGrindTestRewardHandler>();
    std::shared_ptr<Rewards::Mapping::RewardMapper> mapper = std::make_shared<Rewards::Mapping::RewardMapper>(
        std::vector<std::shared_ptr<Rewards::Mapping::IRewardHandler>>{handler},
        std::vector<std::shared_ptr<Rewards::Mapping::IRewardReplacer>>{});
};

// Adds up the amounts of rewards of one type and identifier, in the order of first occurrence.
class PowerGrindTestSummingMerger final : public Rewards::IRewardMerger {
public:
    using IRewardMerger::Merge;
    // Each incoming reward is compared with those already merged, and the first match takes its
    // amount. Gems 1, feathers "X" 5, gems 2 gives gems 3, feathers "X" 5: the gems keep the place
    // of their first occurrence.
    Rewards::RewardSequence Merge(Rewards::RewardSequence rewards) override {
        // Counts calls, not rewards, so merging an empty sequence counts too.
        ++merges;
        Rewards::RewardList merged;
        for (const Rewards::RewardPtr& reward : Rewards::ToList(rewards)) {
            const std::string identifier = Identifier(*reward);
            bool added = false;
            for (Rewards::RewardPtr& held : merged) {
                if (held->RewardType() == reward->RewardType() && Identifier(*held) == identifier) {
                    // The slot gets a new reward, because the held pointer may be the very object
                    // the caller passed in. Changing its amount in place would change the caller's
                    // reward as well.
                    held = MakePowerGrindTestReward(held->RewardType(), held->Amount() + reward->Amount(), identifier);
                    added = true;
                    break;
                }
            }
            if (!added) merged.push_back(reward);
        }
        // The list is captured by copy because the sequence is used after this method has
        // returned. The coroutine reads `merged` through the lambda object, so that object has to
        // live as long as a generator made from it.
        return [merged]() -> Runtime::Generator<Rewards::RewardPtr> {
            for (const Rewards::RewardPtr& reward : merged) co_yield reward;
        };
    }
    int32_t merges = 0;

private:
    static std::string Identifier(const Rewards::IReward& reward) {
        // The pointer form of the cast yields null for a reward without an identifier, where the
        // reference form would throw.
        const auto* named = dynamic_cast<const Rewards::IRewardWithIdentifier*>(&reward);
        return named ? named->Identifier() : std::string();
    }
};

// The attempts, the progression and the selected chapter come straight from the public fields. The
// remaining operations count a call and return an empty or false result.
class PowerGrindTestProgressionController final : public IPowerGrindProgressionController {
public:
    int32_t GetCurrentLevelAttempts() override { return attempts; }
    void IncrementLevelAttempts() override { ++attempts; }
    std::shared_ptr<Events::PowerGrindEventData> GetCurrentProgression() override { return progression; }
    std::optional<PowerGrindTestModels::Events::BirdChapter> GetSelectedBirdChapter() override { return chapter; }
    // The analytics only read; the climb's other operations are not theirs to call.
    void OnRunStarted() override { Unexpected(); }
    void OnRunLost() override { Unexpected(); }
    // The comma operator counts the call first and then yields the value to return.
    bool HasCompletedSelectedBirdChapter() override { return Unexpected(), false; }
    std::vector<PowerGrindTestModels::Rewards::RewardQuantity> OnRunWon(
        const std::vector<PowerGrindTestModels::Rewards::RewardQuantity>&) override {
        return Unexpected(), std::vector<PowerGrindTestModels::Rewards::RewardQuantity>{};
    }
    void SelectBird(const std::string&) override { Unexpected(); }
    void FinishProgression() override { Unexpected(); }
    std::vector<Events::PersistentRewardQuantity> GetRewards() override {
        Unexpected();
        return noRewards;
    }
    bool HasFullCompletion() override { return Unexpected(), false; }
    void CaptureForceExit() override { Unexpected(); }
    bool HasFullChapterCompletion(const std::string&) override { return Unexpected(), false; }

    int32_t attempts = 0;
    // A counted call does not fail a test by itself. A test that cares has to compare this with 0.
    int32_t unexpectedCalls = 0;
    std::vector<Events::PersistentRewardQuantity> noRewards;
    // Never null unless a test resets it. Callers get this same pointer, so what they change in
    // the data is visible to the test.
    std::shared_ptr<Events::PowerGrindEventData> progression = std::make_shared<Events::PowerGrindEventData>();
    // Empty until a test sets it, which stands for no chapter being selected.
    std::optional<PowerGrindTestModels::Events::BirdChapter> chapter;

private:
    void Unexpected() { ++unexpectedCalls; }
};

class PowerGrindTestBirdStateProvider final : public IBirdStateProvider {
public:
    // A bird that is not listed counts as `Available`. `find` is used so that asking does not add
    // an entry, as `operator[]` would.
    BirdState GetState(const std::string& birdId) override {
        const auto found = states.find(birdId);
        return found == states.end() ? BirdState::Available : found->second;
    }
    std::map<std::string, BirdState> states;
};

// The chapter passed in is ignored: `rewards` is returned for whatever chapter is asked about,
// even none. Remaining and floor rewards are empty.
class PowerGrindTestRewardsProvider final : public IRewardsProvider {
public:
    std::vector<PowerGrindTestModels::Rewards::RewardQuantity> GetAllChapterRewards(
        const std::optional<PowerGrindTestModels::Events::BirdChapter>&) override {
        return rewards;
    }
    std::vector<PowerGrindTestModels::Rewards::RewardQuantity> GetRemainingChapterRewards(
        const std::optional<PowerGrindTestModels::Events::BirdChapter>&, int32_t) override {
        return {};
    }
    std::vector<PowerGrindTestModels::Rewards::RewardQuantity> GetAllFloorRewards(
        const PowerGrindTestModels::Events::Floor&) override {
        return {};
    }
    std::vector<PowerGrindTestModels::Rewards::RewardQuantity> rewards;
};

// A chapter of `floorCount` floors numbered from 1; `bossFloor` (when not 0) has a room event.
inline PowerGrindTestModels::Events::BirdChapter MakePowerGrindTestChapter(const std::string& bird, int32_t floorCount,
                                                                           int32_t bossFloor = 0,
                                                                           int32_t bonusFloor = 0) {
    PowerGrindTestModels::Events::BirdChapter chapter;
    chapter.Id = PowerGrindTestModels::Costumes::BirdIdV2(bird);
    // The dictionary is made before the loop, which dereferences it. A `floorCount` of 0 therefore
    // gives an empty dictionary, not a null one.
    chapter.Floors = std::make_shared<Runtime::OrderedDictionary<int32_t, PowerGrindTestModels::Events::Floor>>();
    for (int32_t number = 1; number <= floorCount; ++number) {
        PowerGrindTestModels::Events::Floor floor;
        // Floors start at 1, so the default `bonusFloor` of 0 matches none of them. `bossFloor`
        // works the same way below.
        floor.IsBonus = number == bonusFloor;
        // Each floor needs its own settings object. With a shared one, the terrains of all floors
        // would collect in a single list.
        floor.RunSettings = std::make_shared<PowerGrindTestModels::Shared::RunSettings>();
        PowerGrindTestModels::Shared::ServerEventTerrainDefinition terrain;
        // The room event is set before `push_back`, which stores a copy of the terrain. With 3
        // floors and `bossFloor` 3, each floor gets one terrain and only the third carries an
        // event.
        if (number == bossFloor) terrain.RoomEvent = PowerGrindTestModels::Shared::RoomEventConfig();
        floor.RunSettings->PredefinedTerrains.push_back(terrain);
        (*chapter.Floors)[number] = floor;
    }
    return chapter;
}

// `level` and `lastPlayedLevel` have the same type, so swapped arguments still compile. Fields not
// set here keep their defaults.
inline Events::PowerGrindBirdProgression MakePowerGrindTestBirdProgression(const std::string& bird, int32_t level,
                                                                           int32_t lastPlayedLevel) {
    Events::PowerGrindBirdProgression progression;
    progression.BirdId = bird;
    progression.Level = level;
    progression.LastPlayedLevel = lastPlayedLevel;
    return progression;
}

// One object fills four service roles, so a test can pass the same instance for each and read the
// results in one place.
class RecordingPowerGrindAnalytics final : public ::Brask::Tezra::Analytics::IAnalyticsLogger,
                                           public ::Brask::Tezra::Analytics::IPlayerStateAnalytics,
                                           public ::Brask::Tezra::Analytics::IFeatureAccessTrackingService,
                                           public ::Brask::Tezra::Events::ILiveEventAnalytics {
public:
    // The fields are copied, so later changes by the caller do not alter the recorded event.
    void LogEvent(const std::string& eventName, const ::Brask::Tezra::Analytics::AnalyticsFields& fields) override {
        events.emplace_back(eventName, fields);
    }
    void LogPostInstall(const std::string&) override {}
    // The fixed level "12" marks the events whose fields went through the player state.
    void SetPlayerState(::Brask::Tezra::Analytics::AnalyticsFields& fields) override { fields.Add("level", "12"); }
    void SubFeatureAccessed(const ::Brask::Tezra::Analytics::FeatureType&) override {}
    // Accesses and exits share one list, so their relative order can be checked.
    void FeatureAccessed(const ::Brask::Tezra::Analytics::FeatureType& feature) override {
        features.push_back("accessed " + feature.ToString());
    }
    void FeatureExited() override { features.push_back("exited"); }
    void ReportLiveEventStarted(PowerGrindTestModels::Events::EventType, std::optional<Runtime::DateTime>) override {}
    void TrySendEvent(::Brask::Tezra::Events::LiveEventAction, PowerGrindTestModels::Events::EventType,
                      Runtime::DateTime) override {}
    // The record reads as action, name, id and start ticks, separated by spaces. Any action other
    // than `Start` is written as "end".
    void SendEvent(::Brask::Tezra::Events::LiveEventAction action, const std::string& eventName,
                   const std::string& eventId, Runtime::DateTime startTime) override {
        liveEvents.push_back((action == ::Brask::Tezra::Events::LiveEventAction::Start ? "start " : "end ") +
                             eventName + " " + eventId + " " + std::to_string(startTime.Ticks()));
    }

    std::vector<std::pair<std::string, ::Brask::Tezra::Analytics::AnalyticsFields>> events;
    std::vector<std::string> features;
    std::vector<std::string> liveEvents;
};

}  // namespace Brask::Tezra::PowerGrind::Analytics::Testing
