#pragma once
// Fakes the data-driven tower's tests share: live events, the event fetcher and a random source
// that answers scripted draws.

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "bootstrap/commons/system/IRandom.h"
#include "rewards/ports/events/EventServices.h"
#include "runtime/Event.h"
#include "runtime/Exception.h"
#include "server/model/events/Event.h"

namespace Brask::Tezra::RezidEdUrereru::Testing {

namespace EventModels = GameServer::Common::Models::Events;

template <class C>
Events::LiveEventPtr MakeLiveEvent(EventModels::EventType type, std::shared_ptr<C> configuration) {
    EventModels::TypedEvent<C> typed;
    typed.Type = type;
    typed.SetConfiguration(std::move(configuration));
    return std::make_shared<EventModels::Event>(static_cast<const EventModels::Event&>(typed));
}

// Serves the running events the test lists, and the costume data the test holds for each.
class FakeEventController final : public Events::IEventController {
public:
    std::vector<Events::LiveEventPtr> running;
    std::shared_ptr<Events::ITofCostumeEventData> costumeData;

    Runtime::EventSource<>& OnRefreshEventsCompleted() override { return m_refreshed; }
    std::shared_ptr<Events::ITofCostumeEventData> GetTofCostumeEventData(const Events::LiveEvent&) override {
        return costumeData;
    }
    std::shared_ptr<Events::IEventController> CreateEventController(
        const Player::TEZRAUser&, std::shared_ptr<Player::IGameDataProvider>,
        std::shared_ptr<Brask::Frameworks::Assets::IAssetLoader>) override {
        return nullptr;
    }

protected:
    std::vector<Events::LiveEventPtr> GetRunningEventsWhere(
        const std::function<bool(const Events::LiveEvent&)>& isOfType, bool) override {
        std::vector<Events::LiveEventPtr> found;
        for (const auto& event : running)
            if (isOfType(*event)) found.push_back(event);
        return found;
    }

private:
    Runtime::Event<> m_refreshed;
};

class FakeTofCostumeEventData final : public Events::ITofCostumeEventData {
public:
    Runtime::OrderedDictionary<std::string, int32_t>& PickCountData() override { return m_pickCount; }
    std::optional<Runtime::OrderedDictionary<std::string, int32_t>>& CapacityData() override { return capacity; }

    std::optional<Runtime::OrderedDictionary<std::string, int32_t>> capacity;

private:
    Runtime::OrderedDictionary<std::string, int32_t> m_pickCount;
};

// Answers real draws from `doubles` and integer draws from `integers` (both fail when empty,
// so a test sees every draw it did not expect), recording the integer ranges asked for.
class ScriptedRandom final : public Brask::Tezra::Commons::System::IRandom {
public:
    std::deque<double> doubles;
    std::deque<int32_t> integers;
    std::vector<std::pair<int32_t, int32_t>> ranges;
    int32_t doubleDraws = 0;

    double NextDouble() override {
        ++doubleDraws;
        if (doubles.empty()) throw Runtime::InvalidOperationException("No scripted real draw left.");
        const double answer = doubles.front();
        doubles.pop_front();
        return answer;
    }
    int32_t Next(int32_t maxValue) override { return Next(0, maxValue); }
    int32_t Next(int32_t minValue, int32_t maxValue) override {
        ranges.emplace_back(minValue, maxValue);
        if (integers.empty()) throw Runtime::InvalidOperationException("No scripted integer draw left.");
        const int32_t answer = integers.front();
        integers.pop_front();
        return answer;
    }
    void SetSeed(int32_t) override {}
    std::shared_ptr<Brask::Tezra::Commons::System::SystemRandom> GetAdaptee() override { return nullptr; }
};

// The error a faulted task ended with, rethrown as itself.
template <class Task>
void RethrowError(const Task& task) {
    if (!task.IsFaulted()) throw std::logic_error("the task did not fail");
    try {
        std::rethrow_exception(task.Exception());
    } catch (const Runtime::AggregateException& aggregate) {
        std::rethrow_exception(aggregate.InnerExceptions().front());
    }
}

}  // namespace Brask::Tezra::RezidEdUrereru::Testing
