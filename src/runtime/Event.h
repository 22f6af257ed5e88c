#pragma once
// Multicast events. The owner of an event holds an Event<Args...> and is the
// only one that raises it; everyone else is given its EventSource<Args...> and
// subscribes. A subscription lasts as long as the Connection it returned: the
// handler goes when the connection is destroyed or disconnected.
//
// Order and re-entrancy: handlers run in subscription order. A handler may
// subscribe new handlers, disconnect itself or others, or raise the same event
// again: a handler disconnected before its turn is skipped; one subscribed
// during a raise first runs in the next raise. A handler that throws ends the
// raise; the exception reaches the raiser and later handlers do not run.
//
// Threads: subscribing, disconnecting and raising may happen on different
// threads. Handlers run on the raising thread outside any lock, so a
// disconnect on one thread that races with a raise on another may still see
// its handler run once. A handler may outlive its event's owner only through
// its own captures: the event keeps nothing of a disconnected handler.

#include <atomic>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace Runtime {

namespace Detail {

struct EventSlot {
    virtual ~EventSlot() = default;
    std::atomic<bool> connected{true};
};

// The handler list shared by an event and its connections. Removal during a
// raise only marks the slot; the list is compacted when the outermost raise
// ends, so indices stay valid while handlers run.
class EventSlots {
public:
    void Add(std::shared_ptr<EventSlot> slot) {
        std::lock_guard lock(m_mutex);
        m_slots.push_back(std::move(slot));
    }

    void Remove(EventSlot* slot) {
        std::lock_guard lock(m_mutex);
        slot->connected = false;
        if (m_raising == 0) {
            Compact();
        } else {
            m_dirty = true;
        }
    }

    bool HasConnected() const {
        std::lock_guard lock(m_mutex);
        for (const auto& slot : m_slots) {
            if (slot->connected) return true;
        }
        return false;
    }

    // Starts a raise and answers how many handlers it covers.
    size_t BeginRaise() {
        std::lock_guard lock(m_mutex);
        ++m_raising;
        return m_slots.size();
    }

    void EndRaise() {
        std::lock_guard lock(m_mutex);
        if (--m_raising == 0 && m_dirty) Compact();
    }

    // The slot at index while it is connected, else null. The returned
    // pointer keeps the handler alive while it runs, even if it disconnects
    // itself.
    std::shared_ptr<EventSlot> ConnectedAt(size_t index) const {
        std::lock_guard lock(m_mutex);
        if (index >= m_slots.size() || !m_slots[index]->connected) return nullptr;
        return m_slots[index];
    }

private:
    void Compact() {
        std::erase_if(m_slots, [](const std::shared_ptr<EventSlot>& slot) { return !slot->connected; });
        m_dirty = false;
    }

    mutable std::mutex m_mutex;
    std::vector<std::shared_ptr<EventSlot>> m_slots;
    int m_raising = 0;
    bool m_dirty = false;
};

}  // namespace Detail

// A subscription. Movable, not copyable; destroying or disconnecting it
// removes the handler. Outliving the event is harmless.
class [[nodiscard]] Connection {
public:
    Connection() = default;
    Connection(std::weak_ptr<Detail::EventSlots> slots, std::weak_ptr<Detail::EventSlot> slot)
        : m_slots(std::move(slots)), m_slot(std::move(slot)) {}
    ~Connection() { Disconnect(); }

    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    Connection(Connection&& other) noexcept : m_slots(std::move(other.m_slots)), m_slot(std::move(other.m_slot)) {}
    Connection& operator=(Connection&& other) noexcept {
        if (this != &other) {
            Disconnect();
            m_slots = std::move(other.m_slots);
            m_slot = std::move(other.m_slot);
        }
        return *this;
    }

    void Disconnect() {
        auto slots = m_slots.lock();
        auto slot = m_slot.lock();
        m_slots.reset();
        m_slot.reset();
        if (slots && slot) slots->Remove(slot.get());
    }

    bool Connected() const {
        auto slot = m_slot.lock();
        return slot && slot->connected && !m_slots.expired();
    }

private:
    std::weak_ptr<Detail::EventSlots> m_slots;
    std::weak_ptr<Detail::EventSlot> m_slot;
};

// The subscribing side of an event.
template <class... Args>
class EventSource {
public:
    using Handler = std::function<void(Args...)>;

    Connection Subscribe(Handler handler) {
        auto slot = std::make_shared<Slot>();
        slot->handler = std::move(handler);
        m_slots->Add(slot);
        return Connection(m_slots, slot);
    }

    bool HasSubscribers() const { return m_slots->HasConnected(); }

protected:
    struct Slot final : Detail::EventSlot {
        Handler handler;
    };

    EventSource() : m_slots(std::make_shared<Detail::EventSlots>()) {}
    ~EventSource() = default;
    EventSource(const EventSource&) = delete;
    EventSource& operator=(const EventSource&) = delete;
    // A moved-from event is empty and usable again.
    EventSource(EventSource&& other) noexcept
        : m_slots(std::exchange(other.m_slots, std::make_shared<Detail::EventSlots>())) {}
    EventSource& operator=(EventSource&& other) noexcept {
        if (this != &other) m_slots = std::exchange(other.m_slots, std::make_shared<Detail::EventSlots>());
        return *this;
    }

    std::shared_ptr<Detail::EventSlots> m_slots;
};

// The owner's side: holds the handlers and raises them.
template <class... Args>
class Event final : public EventSource<Args...> {
public:
    Event() = default;
    Event(Event&&) noexcept = default;
    Event& operator=(Event&&) noexcept = default;

    // Safe even when a handler destroys the event's owner: the raise keeps
    // the handler list alive until it ends.
    void Raise(Args... args) const {
        std::shared_ptr<Detail::EventSlots> slots = this->m_slots;
        struct RaiseScope {
            Detail::EventSlots& slots;
            size_t count;
            explicit RaiseScope(Detail::EventSlots& s) : slots(s), count(s.BeginRaise()) {}
            ~RaiseScope() { slots.EndRaise(); }
        } scope(*slots);
        for (size_t i = 0; i < scope.count; ++i) {
            auto slot = slots->ConnectedAt(i);
            if (slot) static_cast<typename EventSource<Args...>::Slot&>(*slot).handler(args...);
        }
    }
};

}  // namespace Runtime
