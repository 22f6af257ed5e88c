/*
 * Lets feather meter tests set up a running event in one call and then read back what the code
 * under test did. FeatherMeterWorld joins a real FeatherMeterEventController to a test clock,
 * player progress and a feather record, and AddEvent feeds it events as JSON text. The fakes
 * append what they record to public vectors in call order. The factory and the converter both make
 * FeatherMeterTestsReward objects, so a test checks amount and identifier the same way for either.
 */
#pragma once
// Fakes of the feather meter's neighbours: a player at a chosen saga level, the guest birds, the
// reward system's registrations, the reward factory's feather data and the bonus-reward converter.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/routines/Routine.h"
#include "events/content/feather_meter/FeatherMeterEventController.h"
#include "events/content/tests/ContentTestSupport.h"
#include "game/deck/ports/saga/GuestBirdServices.h"
#include "player/document/PlayerProgress.h"
#include "player/sections/events/content/FeatherMeterPlayerData.h"
#include "rewards/conversion/RewardConverterFactories.h"
#include "rewards/core/IRewardFactory.h"
#include "rewards/core/IRewardSystem.h"
#include "rewards/core/RewardRecords.h"
#include "rewards/testing/FakeRewardFactory.h"
#include "runtime/tasks/Task.h"
#include "server/model/events/EventType.h"

namespace Brask::Tezra::Events::FeatherMeter::Testing {

namespace TestModels = GameServer::Common::Models;

// The co_return is what makes this a coroutine. Its routine ends without yielding, so a fake can
// return it wherever the interface wants a Routine.
inline Engine::Routine FeatherMeterTestsNothing() { co_return; }

// A reward of a type, an amount and, for feathers, a bird.
class FeatherMeterTestsReward final : public Rewards::BaseReward, public Rewards::IRewardWithIdentifier {
public:
    FeatherMeterTestsReward(TestModels::Rewards::RewardType type, int32_t amount, std::string identifier)
        : BaseReward(type, amount, "", "", ""), m_identifier(std::move(identifier)) {}
    std::string Identifier() const override { return m_identifier; }

private:
    std::string m_identifier;
};

// One list is both record and state: a bird counts as unlocked once either add method has put it
// in, and adding it twice leaves two entries, so a test can spot a double unlock.
class FeatherMeterTestsGuestBirds final : public Saga::IGuestBirdCollection {
public:
    bool IsUnlocked(const std::string& birdId) override {
        for (const auto& [bird, source] : added)
            if (bird == birdId) return true;
        return false;
    }
    void AddGuestBirdToCollection(const std::string& birdId, BirdUnlockSource source) override {
        added.emplace_back(birdId, source);
    }
    // Leaves the same entry as the plain add, so the list does not show whether a key was
    // consumed.
    void AddGuestBirdToCollectionAndConsumeKey(const std::string& birdId, BirdUnlockSource source) override {
        added.emplace_back(birdId, source);
    }
    std::vector<std::pair<std::string, BirdUnlockSource>> added;
};

// Records RegisterReward and GiveRewards; the other methods leave no trace in either vector and
// return nothing, an empty result or a finished one.
class FeatherMeterTestsRewardSystem final : public Rewards::IRewardSystem {
public:
    using Source = TestModels::Rewards::RewardSource;
    struct Registered {
        Rewards::RewardPtr reward;
        Source source;
        bool first;
    };
    std::vector<Registered> registered;
    std::vector<Rewards::RewardList> given;

    void RegisterReward(Rewards::RewardPtr reward, Rewards::RewardSourceInfoPtr info, bool first) override {
        // info may be null; the entry then gets Source::Empty, the same value as an explicit empty
        // source.
        registered.push_back({std::move(reward), info ? info->Source() : Source::Empty, first});
    }
    void RegisterRewards(const Rewards::RewardList&, Rewards::RewardSourceInfoPtr) override {}
    void BeginHandoutFlow(int32_t, Source) override {}
    Engine::Routine EndHandoutFlow(Source) override { return FeatherMeterTestsNothing(); }
    Engine::Routine HandoutRegisteredRewards(Rewards::RewardCallbackData) override {
        return FeatherMeterTestsNothing();
    }
    Engine::Routine GiveRewards(Rewards::RewardList rewards, Source, Rewards::RewardCallbackData, int32_t,
                                Rewards::RewardSourceInfoPtr, bool) override {
        // This is a plain function, not a coroutine, so the list is recorded at the call itself,
        // even if the returned routine is never run.
        given.push_back(std::move(rewards));
        return FeatherMeterTestsNothing();
    }
    Runtime::Task<void> GiveRewardsAsync(Rewards::RewardList, Source, Rewards::RewardCallbackData, int32_t,
                                         Rewards::RewardSourceInfoPtr, bool) override {
        return Runtime::CompletedTask();
    }
    Runtime::Task<void> GiveRewardsAsync(Rewards::RewardsWithSources, Rewards::RewardCallbackData, int32_t) override {
        return Runtime::CompletedTask();
    }
    Engine::Routine ClaimUnclaimedRewards() override { return FeatherMeterTestsNothing(); }
    Engine::Routine HandoutFirstRegisteredRewardInQueue(Rewards::RewardCallbackData) override {
        return FeatherMeterTestsNothing();
    }
    bool IsHandoutFlowInProgress() const override { return false; }
    void RegisterEndHandoutTaskDelegate(std::function<Runtime::Task<void>()>) override {}
    Engine::Routine CreateRepeatableFreeGachaReward() override { return FeatherMeterTestsNothing(); }
    Engine::Routine CreateFreeGatchaReward() override { return FeatherMeterTestsNothing(); }
    Rewards::RewardList GetQueuedRewards(TestModels::Rewards::RewardType) override { return {}; }
};

// Answers a FeatherMeterTestsReward of the data's type, amount and identifier; keeps what it was asked.
inline std::shared_ptr<Rewards::Testing::FakeRewardFactory> FeatherMeterTestsRewardFactory() {
    auto factory = std::make_shared<Rewards::Testing::FakeRewardFactory>();
    factory->build = [](const Rewards::Testing::FakeRewardFactory::Call& call) -> Rewards::RewardPtr {
        if (call.entry != Rewards::Testing::FakeRewardFactory::Entry::Data) return nullptr;
        const auto identifier = call.data.find(Rewards::RewardDataKeys::Identifier);
        // The type is fixed to Feathers here. The amount comes from the call, and data without an
        // identifier entry gives a reward with an empty one.
        return std::make_shared<FeatherMeterTestsReward>(
            TestModels::Rewards::RewardType::Feathers, call.amount,
            identifier == call.data.end() ? "" : Rewards::Unbox<std::string>(identifier->second));
    };
    return factory;
}

// The server reward as a FeatherMeterTestsReward (its first data entry as the identifier).
class FeatherMeterTestsConverter final : public Rewards::IBackendRewardConverter {
public:
    // Grows in step with sources: the same index in both belongs to the same Convert call.
    std::vector<ExcludeEventConfiguration> exclusions;
    std::vector<TestModels::Rewards::RewardSource> sources;
    Rewards::RewardPtr Convert(const Rewards::ServerReward& reward, TestModels::Rewards::RewardSource source,
                               const ExcludeEventConfiguration& exclusion) override {
        sources.push_back(source);
        exclusions.push_back(exclusion);
        // The check keeps index 0 off an empty list. Of AddEvent's two bonus rewards, the feathers
        // carry the bird here and the gems come without RewardData.
        return std::make_shared<FeatherMeterTestsReward>(reward.Type, reward.Quantity,
                                                         reward.RewardData.empty() ? "" : reward.RewardData[0]);
    }
};

// A feather-meter world: the event controller on a still clock, the player's progress and feather
// meters, and the controller over them.
struct FeatherMeterWorld {
    // Runs after the member initialisers below, so the controller already exists when the level
    // becomes 10, which is above AddEvent's default minimum of 1.
    FeatherMeterWorld() { progress->SetLastLevelUnlocked(10); }

    // A running event of the bird, with a bonus feather reward of 40 and 5 gems.
    Events::SourceEventPtr AddEvent(const std::string& bird, int32_t requirement, int32_t minimumLevel = 1) {
        // The configuration is joined as raw text, so bird must hold no quote or backslash. For
        // "Lyssa" and 100 it starts
        // {"BirdIdentifier":"Lyssa","MeterRequirement":100,"MinimumSagaLevel":1 and names the bird
        // again in the feather reward's RewardData.
        Events::SourceEventPtr added =
            events.Add(TestModels::Events::EventType::GamePlayFeatherMeter,
                       R"({"BirdIdentifier":")" + bird + R"(","MeterRequirement":)" + std::to_string(requirement) +
                           R"(,"MinimumSagaLevel":)" + std::to_string(minimumLevel) +
                           R"(,"BonusRewards":[{"Type":"Feathers","Quantity":40,"RewardData":[")" + bird +
                           R"("]},{"Type":"HardCurrency","Quantity":5}]})");
        // Saves the caller an Update after adding. EndEvents has no such call: it only moves the
        // clock, so a test that wants an Update after the end makes it itself.
        events.Update();
        return added;
    }
    // Moves the clock past every event's end.
    void EndEvents() { events.time->now = events.time->now + Runtime::TimeSpan::FromHours(2); }

    // Declaration order matters: the controller's initialiser reads events, progress and meters,
    // so it must stay below them.
    Events::Testing::ContentEvents events;
    std::shared_ptr<Player::PlayerProgress> progress = std::make_shared<Player::PlayerProgress>();
    std::shared_ptr<Content::FeatherMeterPlayerData> meters = std::make_shared<Content::FeatherMeterPlayerData>();
    std::shared_ptr<FeatherMeterEventController> controller = std::make_shared<FeatherMeterEventController>(
        events.controller, events.time,
        std::make_shared<GameStates::ReferenceDataProvider<Player::PlayerProgress>>(progress),
        std::make_shared<GameStates::ReferenceDataProvider<Content::FeatherMeterPlayerData>>(meters));
};

}  // namespace Brask::Tezra::Events::FeatherMeter::Testing
