#pragma once
// Shared pieces of the reward model's tests: reward classes with the
// capabilities the factory reads, an inner factory that builds them and
// records its calls, a replacement controller that records what it is asked,
// a settable event controller, and helpers that box reward data.

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "commons/system/ServiceLocator.h"
#include "engine/tests/EngineTestSupport.h"
#include "player/storage/tests/StorageTestSupport.h"
#include "rewards/core/IRewardFactory.h"
#include "rewards/ports/events/EventServices.h"
#include "rewards/replacement/IRewardReplacementController.h"
#include "rewards/testing/FakeRewardFactory.h"
#include "rewards/ui/IInnerRewardFactory.h"
#include "runtime/Enum.h"
#include "runtime/Guid.h"
#include "runtime/text/StringUtil.h"
#include "server/model/events/Event.h"

namespace RewardTesting {

namespace Rewards = ::Brask::Tezra::Rewards;
namespace Models = ::Brask::Tezra::GameServer::Common::Models;
using EngineTests::LogCapture;
using Models::Rewards::RewardSource;
using Models::Rewards::RewardType;
using Rewards::Box;
using Rewards::RewardData;
using Rewards::RewardPtr;
// Inside reward classes the member RewardType() hides the type's name.
using Kind = Models::Rewards::RewardType;
using ::Brask::Tezra::Commons::Logging::Testing::FakeDebugLogger;
using ::Brask::Tezra::Player::Storage::Testing::TestEventManager;

// {"RewardType": type, "Amount": amount} with the type as its name.
inline RewardData Data(const std::string& type, int32_t amount) {
    RewardData data;
    data.insert_or_assign("RewardType", Box(type));
    data.insert_or_assign("Amount", Box(amount));
    return data;
}

// A plain reward that remembers the data it was built from; the capability
// variants below add what the factory's merge steps read.
class TestReward : public Rewards::BaseReward {
public:
    TestReward(Kind type, int32_t amount, RewardData data)
        : BaseReward(type, amount, "name", "description", "art"), m_data(std::move(data)) {}
    const RewardData& BuiltFrom() const { return m_data; }
    RewardData ToDictionary() const override {
        RewardData data = m_data;
        data.insert_or_assign("RewardType", Box(RewardType()));
        data.insert_or_assign("Amount", Box(Amount()));
        return data;
    }

private:
    RewardData m_data;
};

// The fake reward factory building a TestReward of each typed request (its type, amount and
// metadata); nothing for the other forms.
inline std::shared_ptr<Rewards::Testing::FakeRewardFactory> TypedTestRewards() {
    auto factory = std::make_shared<Rewards::Testing::FakeRewardFactory>();
    factory->build = [](const Rewards::Testing::FakeRewardFactory::Call& call) -> Rewards::RewardPtr {
        if (call.entry != Rewards::Testing::FakeRewardFactory::Entry::Typed) return nullptr;
        return std::make_shared<TestReward>(call.type, call.amount, call.data);
    };
    return factory;
}

class IdentifiedReward final : public TestReward, public Rewards::IRewardWithIdentifier {
public:
    using TestReward::TestReward;
    std::string Identifier() const override { return Rewards::Unbox<std::string>(BuiltFrom().at("Identifier")); }
};

class EventCurrencyReward final : public TestReward, public Rewards::IEventCurrencyReward {
public:
    using TestReward::TestReward;
    int32_t Amount() const override { return m_amount; }
    void AddAmount(int32_t amount) override { m_amount += amount; }

private:
    int32_t m_amount = TestReward::Amount();
};

class FoodReward final : public TestReward, public Rewards::IFoodReward {
public:
    using TestReward::TestReward;
    std::vector<Runtime::Guid> ClaimIds() const override {
        std::vector<Runtime::Guid> ids;
        for (const std::string& text : Runtime::Split(Rewards::Unbox<std::string>(BuiltFrom().at("ClaimIds")), ','))
            ids.push_back(Runtime::Guid::Parse(text));
        return ids;
    }
};

// Builds a TestReward (an IdentifiedReward for Feathers, an
// EventCurrencyReward for EventCurrency, a FoodReward for Food) of the
// amount times the provider's multiplier, and records each call.
class StubInnerFactory : public Rewards::UI::IInnerRewardFactory {
public:
    explicit StubInnerFactory(std::vector<RewardType> types) : m_types(std::move(types)) {}

    struct Call {
        RewardType type;
        int32_t amount;
        RewardData data;
        RewardSource source;
    };

    std::vector<RewardType> RewardTypes() override { return m_types; }
    RewardPtr Create(RewardType type, int32_t amount, const RewardData& data, RewardSource source,
                     Rewards::IRewardMultiplierProvider& multipliers, Rewards::IRewardFactory&) override {
        calls.push_back({type, amount, data, source});
        const int32_t total = amount * multipliers.GetMultiplier(type);
        switch (type) {
            case RewardType::Feathers:
                return std::make_shared<IdentifiedReward>(type, total, data);
            case RewardType::EventCurrency:
                return std::make_shared<EventCurrencyReward>(type, total, data);
            case RewardType::Food:
                return std::make_shared<FoodReward>(type, total, data);
            default:
                return std::make_shared<TestReward>(type, total, data);
        }
    }

    std::vector<Call> calls;

private:
    std::vector<RewardType> m_types;
};

// Hands the data back unchanged, or what `replace` makes of it.
class RecordingReplacementController final : public Core::Rewards::IRewardReplacementController {
public:
    RewardData TryGetReplacementConfiguration(const RewardData& data, RewardSource source) override {
        ++calls;
        return replace ? replace(data, source) : data;
    }
    int calls = 0;
    std::function<RewardData(const RewardData&, RewardSource)> replace;
};

// The events a test puts in, filtered by configuration type; the grace
// period is the test's business.
class FakeEventController final : public ::Brask::Tezra::Events::IEventController {
public:
    Runtime::EventSource<>& OnRefreshEventsCompleted() override { return refreshed; }
    std::shared_ptr<::Brask::Tezra::Events::ITofCostumeEventData> GetTofCostumeEventData(
        const ::Brask::Tezra::Events::LiveEvent&) override {
        return nullptr;
    }
    std::shared_ptr<::Brask::Tezra::Events::IEventController> CreateEventController(
        const ::Brask::Tezra::Player::TEZRAUser&, std::shared_ptr<::Brask::Tezra::Player::IGameDataProvider>,
        std::shared_ptr<::Brask::Frameworks::Assets::IAssetLoader>) override {
        return nullptr;
    }
    void Refresh() { refreshed.Raise(); }

    std::vector<::Brask::Tezra::Events::LiveEventPtr> events;
    Runtime::Event<> refreshed;

protected:
    std::vector<::Brask::Tezra::Events::LiveEventPtr> GetRunningEventsWhere(
        const std::function<bool(const ::Brask::Tezra::Events::LiveEvent&)>& isOfType, bool) override {
        std::vector<::Brask::Tezra::Events::LiveEventPtr> matching;
        for (const auto& event : events)
            if (isOfType(*event)) matching.push_back(event);
        return matching;
    }
};

// An event of `type` whose data is `configuration`.
template <class C>
::Brask::Tezra::Events::LiveEventPtr MakeEvent(Models::Events::EventType type, std::shared_ptr<C> configuration,
                                               Runtime::DateTime end) {
    Models::Events::TypedEvent<C> typed;
    typed.Type = type;
    typed.EndDate = end;
    typed.SetConfiguration(std::move(configuration));
    return std::make_shared<Models::Events::Event>(static_cast<const Models::Events::Event&>(typed));
}

// Restores a service locator slot when it goes.
template <class T>
class LocatorSlot {
public:
    explicit LocatorSlot(std::shared_ptr<T> service) { ServiceLocator<T>::SetService(std::move(service)); }
    ~LocatorSlot() { ServiceLocator<T>::SetService(nullptr); }
    LocatorSlot(const LocatorSlot&) = delete;
    LocatorSlot& operator=(const LocatorSlot&) = delete;
};

}  // namespace RewardTesting
