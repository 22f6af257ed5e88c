/*
 * Keeps one process-wide list of the names whose last write failed, each with its latest reason. A
 * failure adds or updates an entry, a success removes it, and the readers work on a copy taken
 * under the same mutex.
 */
#include "engine/SaveHealth.h"

#include <algorithm>
#include <mutex>

namespace Engine {
namespace {

struct State {
    std::mutex mutex;
    std::vector<std::pair<std::string, std::string>> unsaved;
};

State& GetState() {
    static State state;
    return state;
}

}  // namespace

void SaveHealth::Saved(const std::string& what) {
    State& state = GetState();
    std::lock_guard lock(state.mutex);
    std::erase_if(state.unsaved, [&](const auto& entry) { return entry.first == what; });
}

void SaveHealth::Failed(const std::string& what, const std::string& why) {
    State& state = GetState();
    std::lock_guard lock(state.mutex);
    const auto found = std::find_if(state.unsaved.begin(), state.unsaved.end(),
                                    [&](const auto& entry) { return entry.first == what; });
    if (found != state.unsaved.end()) {
        // A repeated failure changes the reason but keeps the entry's place, so the list stays in
        // order of first failure.
        found->second = why;
    } else {
        state.unsaved.emplace_back(what, why);
    }
}

std::vector<std::pair<std::string, std::string>> SaveHealth::Unsaved() {
    State& state = GetState();
    std::lock_guard lock(state.mutex);
    return state.unsaved;
}

std::optional<std::string> SaveHealth::Summary() {
    // Unsaved locks the mutex itself; holding it here too would lock it twice on one thread.
    const auto unsaved = Unsaved();
    if (unsaved.empty()) return std::nullopt;
    std::string text = "progress could not be saved: ";
    for (size_t i = 0; i < unsaved.size(); ++i) {
        text += (i == 0 ? "" : ", ") + unsaved[i].first + " (" + unsaved[i].second + ")";
    }
    return text;
}

void SaveHealth::Reset() {
    State& state = GetState();
    std::lock_guard lock(state.mutex);
    state.unsaved.clear();
}

}  // namespace Engine
