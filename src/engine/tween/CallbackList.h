#pragma once
// CallbackList: the finished callbacks of a tween. Each callback is either
// kept or one-shot; a one-shot callback is removed as it is called, so it
// runs once however often the list is raised.
//
// Raising calls, in the order added, the callbacks present when the raise
// began (one added during a raise first runs in the next one; one removed
// during a raise before its turn does not run). A callback that throws is
// logged and the others still run. A callback may destroy the list's owner:
// the raise then ends without touching the list again.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace Engine {

class CallbackList {
public:
    using Callback = std::function<void()>;

    CallbackList() = default;
    ~CallbackList() { *m_alive = false; }
    CallbackList(const CallbackList&) = delete;
    CallbackList& operator=(const CallbackList&) = delete;

    // Answers an id for Remove. An empty callback is ignored (answers 0).
    int32_t Add(Callback callback, bool oneShot = false);
    // Whether a callback of that id was there.
    bool Remove(int32_t id);
    void Clear() { m_entries.clear(); }
    size_t Count() const noexcept { return m_entries.size(); }
    void Raise();

private:
    struct Entry {
        int32_t id = 0;
        Callback callback;
        bool oneShot = false;
    };
    std::vector<Entry> m_entries;
    int32_t m_nextId = 1;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

}  // namespace Engine
