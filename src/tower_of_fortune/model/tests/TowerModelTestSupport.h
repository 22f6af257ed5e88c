/*
 * Replaces the tower's collaborators with small objects whose answers a test sets through public
 * fields and whose records it reads afterwards. A test fills in fields such as `detector`, `event`
 * or `owned`, hands the object to the code under test, then checks the results or the stored
 * calls. The fakes hold no links to each other, so a test combines just the ones it needs. Members
 * a test should not reach throw `NotSupportedException`, which turns an unexpected call into a
 * failure rather than a silent default.
 */
#pragma once
// Fakes the tower's dealer, fiddler and game model tests share.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "bootstrap/commons/system/IRandom.h"
#include "bootstrap/commons/system/RandomAdapter.h"
#include "bootstrap/commons/system/SystemRandom.h"
#include "player/controller/PlayerController.h"
#include "rewards/core/IReward.h"
#include "rewards/core/IRewardFactory.h"
#include "rewards/ports/costumes/CostumeServices.h"
#include "bootstrap/commons/time/IServerTime.h"
#include "rewards/testing/FakeRewardFactory.h"
#include "runtime/Exception.h"
#include "runtime/time/DateTime.h"
#include "runtime/tasks/Task.h"
#include "tower_of_fortune/data_driven/rewards/ITowerRewardFactory.h"
#include "tower_of_fortune/glue/pig_detector/PigDetectorRewardReplacer.h"
#include "tower_of_fortune/widgets/JackpotFloorHelper.h"

namespace Brask::Tezra::RezidEdUrereru::Testing {

using GameServer::Common::Models::Rewards::RewardType;

// The run's source as the game makes it: the bit-exact generator behind the adapter.
inline std::shared_ptr<Brask::Tezra::Commons::System::IRandom> SeededRandom(int32_t seed) {
    // Each call builds a new generator, so two calls with one seed give equal but independent
    // sequences. Code that should share one sequence has to share the returned pointer.
    return std::make_shared<Brask::Tezra::Commons::System::RandomAdapter>(
        std::make_shared<Brask::Tezra::Commons::System::SystemRandom>(seed));
}

// A costume reward of a set and a bird.
class HatReward final : public Rewards::BaseReward, public Rewards::ICostumeReward {
public:
    // The type and the amount of 1 are fixed, so two hats differ by their set and bird alone.
    HatReward(std::string setId, std::string birdId)
        : BaseReward(RewardType::Costume, 1, "", "", ""), m_part(std::move(setId), std::move(birdId)) {}
    Costumes::CostumePartId CostumePartId() const override { return m_part; }
    // The hat names no replacement of its own; a null here leaves that answer to the code that
    // holds the hat.
    Rewards::RewardPtr ReplacementReward() const override { return nullptr; }

private:
    Costumes::CostumePartId m_part;
};

// Records what it was asked for; a sized reward's amount is the average cost (ten times for the
// best card), so a test reads the cost the dealer worked out from the card.
class FakeTowerRewardFactory final : public ITowerRewardFactory {
public:
    // One record serves all the overloads. Calls with a given amount leave `best` false and
    // `averageCost` at 0, and sized calls leave `metadata` empty.
    struct Call {
        RewardType type{};
        int32_t amount = 0;
        bool best = false;
        float averageCost = 0;
        Rewards::RewardData metadata;
    };
    std::vector<Call> calls;
    // Makes the sized overload throw; the overloads that take an amount go on working.
    bool fail = false;

    // This is a plain function and not a coroutine, so the exception leaves the call itself
    // instead of being stored in a task.
    Runtime::Task<Rewards::RewardPtr> CreateRewardAsync(std::string, int32_t) override {
        throw Runtime::NotSupportedException();
    }
    Rewards::RewardPtr CreateReward(RewardType type, int32_t amount, const Rewards::RewardData& metadata) override {
        calls.push_back({type, amount, false, 0, metadata});
        return std::make_shared<Rewards::BaseReward>(type, amount, "", "", "");
    }
    // Ignores the generator and forwards to the metadata overload, so the call is recorded once,
    // there, and uses up no random numbers.
    Rewards::RewardPtr CreateReward(RewardType type, int32_t amount, Brask::Tezra::Commons::System::IRandom&) override {
        return CreateReward(type, amount, Rewards::RewardData());
    }
    Rewards::RewardPtr CreateReward(RewardType type, bool best, float averageCost,
                                    Brask::Tezra::Commons::System::IRandom&) override {
        // The throw comes before the record, so a failed request leaves no entry in `calls`.
        if (fail) throw Runtime::InvalidOperationException("no reward today");
        // The cost is cut to a whole number before it is multiplied: 12.7 gives 12 for a normal
        // card and 120, not 127, for the best one.
        const int32_t amount = static_cast<int32_t>(averageCost) * (best ? 10 : 1);
        calls.push_back({type, amount, best, averageCost, {}});
        return std::make_shared<Rewards::BaseReward>(type, amount, "", "", "");
    }
};

class FakePlayerCards final : public Player::IGameCardAvailabilityEvaluator {
public:
    std::set<std::string> cards;
    bool HasCard(const std::string& card) override { return cards.contains(card); }
};

// Answers the detector the test sets, taking the first kind.
class FakeDetectorReplacer final : public PigDetector::IPigDetectorRewardReplacer {
public:
    // An empty optional means that no detector is on offer.
    std::optional<PigDetector::Detector> detector;

    bool TryReplaceRewardWithDetector(int32_t, const std::vector<RewardType>& existing,
                                      std::optional<PigDetector::Detector>& found, RewardType& replaced) override {
        // Both outputs are written even when the answer is false, so a caller must go by the
        // return value. With a detector set and {Feathers, Food} as input, `replaced` is Feathers
        // and the result is true; with an empty list it is HardCurrency and the result is false.
        replaced = existing.empty() ? RewardType::HardCurrency : existing.front();
        found = detector;
        return detector.has_value() && !existing.empty();
    }
};

// The running tower costume event and its hats.
class FakeCostumeEvents final : public ITowerCostumeEventHats, public Costumes::ICostumeControllerScoreMultiplier {
public:
    // Null means that no event runs. The set id is then reported as absent and no set counts as an
    // event hat, whatever `eventHatSet` holds.
    Events::LiveEventPtr event;
    std::string eventHatSet;
    std::set<std::string> owned;  // "set/bird"
    bool duplicates = false;
    float setMultiplier = 1.0f;

    std::optional<std::string> RunningTowerCostumeEventHatSetId() override {
        return event ? std::optional<std::string>(eventHatSet) : std::nullopt;
    }
    Events::LiveEventPtr GetRunningTOFCostumeEvent() override { return event; }
    bool IsPartOwned(const Costumes::CostumePartId& part) override {
        // The key is built as set, slash, bird and must match an entry in `owned` exactly.
        return owned.contains(part.SetId + "/" + part.BirdId);
    }
    bool CanGetDuplicateRewardForEventCostume(const Costumes::CostumePartId&) override { return duplicates; }
    bool IsEventHat(const std::string& setId) override { return event && setId == eventHatSet; }
    GameServer::Common::Models::Costumes::CostumeTierId GetTierIdByCostumeName(const std::string&) override {
        return GameServer::Common::Models::Costumes::CostumeTierId::Magical;
    }
    // Both multiplier questions give the same number and ignore their arguments, so a test can't
    // tell from the result which of the two was asked.
    float GetScoreMultiplierForSet(const std::string&, bool) override { return setMultiplier; }
    float GetScoreMultiplierForCostumePart(const Costumes::CostumePartId&, bool) override { return setMultiplier; }
};

// Keeps the last egg floor and ratchet time in memory. The floor starts at -1, and both setters
// overwrite without checks, so a test may also put any state in place directly.
class EggFloorData final : public IJackpotEggFloorData {
public:
    int32_t floor = -1;
    Runtime::DateTime time;
    int32_t LastKnownJackpotEggFloor() const override { return floor; }
    void SetLastKnownJackpotEggFloor(int32_t value) override { floor = value; }
    Runtime::DateTime LastJackpotRatchetTime() const override { return time; }
    void SetLastJackpotRatchetTime(Runtime::DateTime value) override { time = value; }
};

// The game's reward factory: a plain reward of the amount ("Amount" when it is a number, else 1)
// and the type given (HardCurrency for a description); a merge sums into the left reward's type.
// The other forms are not used.
inline std::shared_ptr<Rewards::Testing::FakeRewardFactory> RecordingRewardFactory() {
    using Fake = Rewards::Testing::FakeRewardFactory;
    auto factory = std::make_shared<Fake>();
    // A typed call keeps its type and amount. A description becomes HardCurrency even if it names
    // another type, so tests of a description should look at the recorded call.
    factory->build = [](const Fake::Call& call) -> Rewards::RewardPtr {
        if (call.entry == Fake::Entry::Typed)
            return std::make_shared<Rewards::BaseReward>(call.type, call.amount, "", "", "");
        if (call.entry != Fake::Entry::Data) throw Runtime::NotSupportedException();
        int32_t amount = 1;
        // The default of 1 stays when the key is missing and also when its value gives no 32-bit
        // integer.
        if (auto found = call.data.find("Amount"); found != call.data.end())
            if (auto typed = found->second.As<int32_t>()) amount = *typed;
        return std::make_shared<Rewards::BaseReward>(RewardType::HardCurrency, amount, "", "", "");
    };
    factory->buildList = [](const std::vector<Rewards::RewardData>&, Fake::RewardSource) -> Rewards::RewardList {
        throw Runtime::NotSupportedException();
    };
    // Both rewards are dereferenced, so neither may be null. Merging 5 Feathers with 3 Food gives
    // 8 Feathers.
    factory->merge = [](const Rewards::RewardPtr& left, const Rewards::RewardPtr& right) -> Rewards::RewardPtr {
        return std::make_shared<Rewards::BaseReward>(left->RewardType(), left->Amount() + right->Amount(), "", "", "");
    };
    factory->subtract = [](const Rewards::RewardPtr&, int32_t) -> Rewards::RewardPtr {
        throw Runtime::NotSupportedException();
    };
    return factory;
}

}  // namespace Brask::Tezra::RezidEdUrereru::Testing
