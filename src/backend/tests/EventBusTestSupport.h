#pragma once
// An event bus and a hand-run delay clock for the backend's tests.

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "bootstrap/ports/gamestates/EventManager.h"
#include "runtime/tasks/Delay.h"

namespace BackendTests {

// Calls the handlers of an event's type in registration order.
class TestEventManager final : public Brask::Tezra::GameStates::IEventManager {
public:
    // Records every event of type T that goes out.
    template <class T>
    std::shared_ptr<std::vector<T>> Record() {
        auto sent = std::make_shared<std::vector<T>>();
        RegisterHandler<T>(std::function<void(const T&)>([sent](const T& event) { sent->push_back(event); }));
        return sent;
    }
    size_t HandlerCount() const { return m_handlers.size(); }

protected:
    void SendEvent(const Runtime::TypeInfo& type, const void* event) override {
        auto snapshot = m_handlers;
        for (auto& [key, entry] : snapshot) {
            if (entry.first == &type) entry.second(event);
        }
    }
    Brask::Tezra::GameStates::EventHandlerKey AddHandler(const Runtime::TypeInfo& type,
                                                         ErasedHandler handler) override {
        m_handlers.emplace(++m_lastKey, std::make_pair(&type, std::move(handler)));
        return m_lastKey;
    }
    void RemoveHandlerOf(const Runtime::TypeInfo&, Brask::Tezra::GameStates::EventHandlerKey key) override {
        m_handlers.erase(key);
    }

private:
    std::map<Brask::Tezra::GameStates::EventHandlerKey, std::pair<const Runtime::TypeInfo*, ErasedHandler>> m_handlers;
    Brask::Tezra::GameStates::EventHandlerKey m_lastKey = 0;
};

// Delays wait until the test fires them; each records how long it asked for.
class ManualDelayScheduler final : public Runtime::IDelayScheduler {
public:
    void Schedule(int64_t delayTicks, std::function<void()> callback, Runtime::CancellationToken) override {
        requested.push_back(delayTicks);
        pending.push_back(std::move(callback));
    }
    // Fires the delays pending now (not those they schedule); answers how many.
    size_t RunPending() {
        auto due = std::move(pending);
        pending.clear();
        for (auto& callback : due) callback();
        return due.size();
    }

    std::vector<int64_t> requested;
    std::deque<std::function<void()>> pending;
};

class ManualDelays {
public:
    ManualDelays() : scheduler(std::make_shared<ManualDelayScheduler>()) { Runtime::SetDelayScheduler(scheduler); }
    ~ManualDelays() { Runtime::SetDelayScheduler(nullptr); }
    ManualDelays(const ManualDelays&) = delete;
    ManualDelays& operator=(const ManualDelays&) = delete;
    std::shared_ptr<ManualDelayScheduler> scheduler;
};

}  // namespace BackendTests
