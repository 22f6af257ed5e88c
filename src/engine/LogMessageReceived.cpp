#include "engine/LogMessageReceived.h"

#include <mutex>
#include <utility>
#include <vector>

namespace Engine {
namespace {

struct Entry {
    uint64_t id;
    std::shared_ptr<const LogMessageReceived::Handler> handler;
};

// Never destroyed: a pool worker may still log while statics are torn down. The mutex is only held
// to copy or edit the list, never while a handler runs.
struct Listeners {
    std::mutex mutex;
    std::vector<Entry> entries;
    uint64_t nextId = 1;
};

Listeners& Instance() {
    static auto* listeners = new Listeners();
    return *listeners;
}

}  // namespace

LogMessageReceived::Subscription& LogMessageReceived::Subscription::operator=(Subscription&& other) noexcept {
    if (this != &other) {
        Unsubscribe();
        m_id = std::exchange(other.m_id, 0);
    }
    return *this;
}

void LogMessageReceived::Subscription::Unsubscribe() {
    if (m_id == 0) return;
    {
        std::lock_guard lock(Instance().mutex);
        std::erase_if(Instance().entries, [this](const Entry& entry) { return entry.id == m_id; });
    }
    m_id = 0;
}

LogMessageReceived::Subscription LogMessageReceived::Subscribe(Handler handler) {
    if (!handler) return Subscription();
    std::lock_guard lock(Instance().mutex);
    uint64_t id = Instance().nextId++;
    Instance().entries.push_back({id, std::make_shared<const Handler>(std::move(handler))});
    return Subscription(id);
}

void LogMessageReceived::Raise(LogType type, std::string_view message, std::string_view stackTrace) noexcept {
    std::vector<Entry> snapshot;
    {
        std::lock_guard lock(Instance().mutex);
        if (Instance().entries.empty()) return;
        snapshot = Instance().entries;
    }
    for (const Entry& entry : snapshot) {
        {
            // Skip one removed since the snapshot was taken.
            std::lock_guard lock(Instance().mutex);
            bool present = false;
            for (const Entry& live : Instance().entries) present = present || live.id == entry.id;
            if (!present) continue;
        }
        try {
            (*entry.handler)(message, stackTrace, type);
        } catch (...) {
        }
    }
}

}  // namespace Engine
