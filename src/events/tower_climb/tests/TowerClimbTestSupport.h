/*
 * Lets a test assemble tower-climb data in memory: floors go into MakeTowerClimbTestChapter,
 * chapters into MakeTowerClimbTestEvent, and the result has the shape of the server models. The
 * reward handler turns ids into reward objects and remembers the source of each request;
 * MakeTowerClimbTestMapper wraps it as the mapper's single handler. The functions build new
 * objects on each call, so tests share nothing but the two constant reward ids.
 */
#pragma once
// Doubles for the tower-climb tests: a settable clock, a set of unlocked birds, a reward mapper
// that makes real feather rewards for one id and plain gems for another, and a small event of
// chapters whose floors pay what the test gives.

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "bootstrap/commons/time/IServerTime.h"
#include "events/core/controller/EventDataComponents.h"
#include "player/controller/PlayerBirdQueries.h"
#include "rewards/classes/RewardClasses.h"
#include "rewards/core/IReward.h"
#include "rewards/mapping/RewardMapper.h"
#include "runtime/tasks/Task.h"
#include "server/model/events/Event.h"
#include "server/model/events/PowerGrindEventConfiguration.h"
#include "server/model/rewards/Reward.h"

namespace Brask::Tezra::PowerGrind::Testing {

namespace TowerClimbTestModels = GameServer::Common::Models;
using TowerClimbTestEvent =
    TowerClimbTestModels::Events::TypedEvent<TowerClimbTestModels::Events::PowerGrindEventConfiguration>;
using TowerClimbTestQuantity = TowerClimbTestModels::Rewards::RewardQuantity;

class TowerClimbTestUnlockedBirds final : public Player::IPlayerUnlockedBirds {
public:
    // The match is exact, case included. The set starts empty, so every bird counts as locked
    // until a test inserts its id.
    bool UnlockedBird(const std::string& birdId) override { return unlocked.count(birdId) > 0; }
    std::set<std::string> unlocked;
};

inline const TowerClimbTestModels::Rewards::RewardId kTowerClimbTestFeathers{std::string_view("red-feathers")};
inline const TowerClimbTestModels::Rewards::RewardId kTowerClimbTestGems{std::string_view("gems")};

// Feathers of "red" as the feather reward class, gems as a plain reward; other ids are unknown.
class TowerClimbTestRewardHandler final : public Rewards::Mapping::IRewardHandler {
public:
    // Compares with the same constants as CreateReward, so a further reward id has to be added in
    // both.
    bool CanHandle(TowerClimbTestModels::Rewards::RewardId id) override {
        return id == kTowerClimbTestFeathers || id == kTowerClimbTestGems;
    }
    // The id is not checked again: whatever is not feathers comes out as HardCurrency, so
    // CanHandle has to be asked first.
    Rewards::RewardPtr CreateReward(TowerClimbTestModels::Rewards::RewardId id,
                                    TowerClimbTestModels::Rewards::RewardSource source, int32_t amount) override {
        // Recorded before the branch, so feathers and gems both leave an entry.
        sources.push_back(source);
        if (id == kTowerClimbTestFeathers)
            return std::make_shared<Rewards::Classes::FeatherReward>(amount, "red", "red", nullptr, nullptr, nullptr,
                                                                     nullptr, nullptr, nullptr, false);
        return std::make_shared<Rewards::BaseReward>(TowerClimbTestModels::Rewards::RewardType::HardCurrency, amount,
                                                     "", "", "");
    }
    Runtime::Task<void> InitializeAsync() override { return Runtime::CompletedTask(); }

    // One entry per CreateReward call, in call order; a repeated source is kept twice.
    std::vector<TowerClimbTestModels::Rewards::RewardSource> sources;
};

// A test that reads the handler's sources afterwards makes the handler itself and keeps a pointer
// to it; the default argument makes a new one per call that is not handed back.
inline std::shared_ptr<Rewards::Mapping::RewardMapper> MakeTowerClimbTestMapper(
    std::shared_ptr<TowerClimbTestRewardHandler> handler = std::make_shared<TowerClimbTestRewardHandler>()) {
    return std::make_shared<Rewards::Mapping::RewardMapper>(
        std::vector<std::shared_ptr<Rewards::Mapping::IRewardHandler>>{std::move(handler)},
        std::vector<std::shared_ptr<Rewards::Mapping::IRewardReplacer>>{});
}

// One floor's pay.
struct TowerClimbTestFloor {
    // Stored beside the amounts and not applied here: multiplier 2 with 10 feathers stays 2 and 10
    // in the floor.
    float multiplier = 1.0f;
    std::vector<TowerClimbTestQuantity> rewards;
    bool boss = false;
};

// A chapter of `bird` with the given floors, keyed from 1 in order.
inline TowerClimbTestModels::Events::BirdChapter MakeTowerClimbTestChapter(
    const std::string& bird, const std::vector<TowerClimbTestFloor>& floors, int32_t cooldownInSeconds = 3600) {
    TowerClimbTestModels::Events::BirdChapter chapter;
    chapter.Id = TowerClimbTestModels::Costumes::BirdIdV2(bird);
    chapter.CooldownInSeconds = cooldownInSeconds;
    chapter.Floors = std::make_shared<Runtime::OrderedDictionary<int32_t, TowerClimbTestModels::Events::Floor>>();
    // Incremented before use, so three floors get the keys 1, 2 and 3; without floors the
    // dictionary is empty, not null.
    int32_t number = 0;
    for (const TowerClimbTestFloor& each : floors) {
        TowerClimbTestModels::Events::Floor floor;
        floor.RunSettings = std::make_shared<TowerClimbTestModels::Shared::RunSettings>();
        TowerClimbTestModels::Shared::ServerEventTerrainDefinition terrain;
        // The sole mark of a boss floor is a RoomEvent on its one terrain; other floors leave the
        // field at its default.
        if (each.boss) terrain.RoomEvent = TowerClimbTestModels::Shared::RoomEventConfig();
        floor.RunSettings->PredefinedTerrains.push_back(terrain);
        // Has to hold a value before the two writes through the arrow below.
        floor.Rewards = TowerClimbTestModels::Events::FloorRewards{};
        floor.Rewards->Multiplier = each.multiplier;
        floor.Rewards->RewardQuantities = std::make_shared<std::vector<TowerClimbTestQuantity>>(each.rewards);
        chapter.Floors->insert_or_assign(++number, floor);
    }
    return chapter;
}

// `count` floors paying 10 feathers each at multiplier 1.
inline std::vector<TowerClimbTestFloor> TowerClimbTestPlainFloors(int32_t count) {
    // The count must not be negative, as the cast would turn it into a huge size. A count of 3
    // gives three equal floors, 30 feathers in all; 0 gives none.
    return std::vector<TowerClimbTestFloor>(static_cast<size_t>(count),
                                            TowerClimbTestFloor{1.0f, {{kTowerClimbTestFeathers, 10}}, false});
}

inline std::shared_ptr<TowerClimbTestEvent> MakeTowerClimbTestEvent(
    std::vector<TowerClimbTestModels::Events::BirdChapter> chapters) {
    auto configuration = std::make_shared<TowerClimbTestModels::Events::PowerGrindEventConfiguration>();
    configuration->BirdChapters =
        std::make_shared<std::vector<TowerClimbTestModels::Events::BirdChapter>>(std::move(chapters));
    auto event = std::make_shared<TowerClimbTestEvent>();
    // The id is fixed, so events made here are told apart only after a test sets another one.
    event->SetId(Runtime::Guid::Parse("0a1b2c3d-4e5f-4a6b-8c7d-9e0f1a2b3c4d"));
    event->Type = TowerClimbTestModels::Events::EventType::PowerGrind;
    event->SetConfiguration(configuration);
    return event;
}

}  // namespace Brask::Tezra::PowerGrind::Testing
