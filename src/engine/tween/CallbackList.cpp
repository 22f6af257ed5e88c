/*
 * Keeps callbacks under numeric ids and calls them in the order they were added. Raising works
 * from a snapshot of the ids, so callbacks may add, remove or raise again while it runs.
 * Exceptions are logged and do not stop the rest.
 */
#include "engine/tween/CallbackList.h"

#include <algorithm>
#include <exception>

#include "engine/Debug.h"

namespace Engine {

int32_t CallbackList::Add(Callback callback, bool oneShot) {
    if (!callback) return 0;
    const int32_t id = m_nextId++;
    m_entries.push_back(Entry{id, std::move(callback), oneShot});
    return id;
}

bool CallbackList::Remove(int32_t id) {
    return std::erase_if(m_entries, [id](const Entry& entry) { return entry.id == id; }) > 0;
}

void CallbackList::Raise() {
    // This copy of the flag outlives the list, so the loop can stop before touching members if a
    // callback destroys it.
    const std::shared_ptr<bool> alive = m_alive;
    std::vector<int32_t> ids;
    ids.reserve(m_entries.size());
    for (const Entry& entry : m_entries) ids.push_back(entry.id);
    for (int32_t id : ids) {
        if (!*alive) return;
        auto found =
            std::find_if(m_entries.begin(), m_entries.end(), [id](const Entry& entry) { return entry.id == id; });
        if (found == m_entries.end()) continue;
        Callback callback = found->oneShot ? std::move(found->callback) : found->callback;
        // Erased before the call, so a nested Raise cannot run a one-shot twice.
        if (found->oneShot) m_entries.erase(found);
        try {
            callback();
        } catch (const std::exception& error) {
            Debug::LogException(error);
        } catch (...) {
            Debug::LogException(std::current_exception());
        }
    }
}

}  // namespace Engine
