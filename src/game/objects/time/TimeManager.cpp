/*
 * Decides which requested time scale the engine runs at. A request either takes effect at once or
 * goes into the waiting list, depending on how its state compares with the one in force. Ending
 * the state in force resets the scale and then works through the waiting list, where activating
 * and deactivating call each other until a request takes over or the list is empty.
 */
#include "game/objects/time/TimeManager.h"

#include <algorithm>

#include "engine/Time.h"

namespace Brask::Tezra::Game {

namespace {

struct State {
    // The request in force.
    TimeManager::ChangeTimeScaleRequest sm_lastSuccededRequest;
    // At most one per state.
    std::vector<TimeManager::ChangeTimeScaleRequest> sm_deniedRequests;
};

State& Shared() {
    static State state;
    return state;
}

}  // namespace

void TimeManager::RequestActivateTimeScaleChange(float timeScale, TimeScaleState state) {
    const ChangeTimeScaleRequest request(timeScale, state, true);
    // An equal state is not lower, so asking again for the state in force just replaces its scale.
    if (state < Shared().sm_lastSuccededRequest.State) AddDeniedRequest(request);
    else ActivateTimeScaleChange(request);
}

void TimeManager::RequestDeactivateTimeScaleChange(TimeScaleState state) {
    if (state >= Shared().sm_lastSuccededRequest.State) DeactivateTimeScaleChange();
    else AddDeniedRequest(ChangeTimeScaleRequest(1.0f, state, false));
}

TimeScaleState TimeManager::GetCurrentTimeScaleState() { return Shared().sm_lastSuccededRequest.State; }

std::vector<TimeManager::ChangeTimeScaleRequest> TimeManager::DeniedRequests() { return Shared().sm_deniedRequests; }

void TimeManager::ResetForTests() {
    Shared() = State{};
    Engine::Time::SetTimeScale(1.0f);
}

void TimeManager::ActivateTimeScaleChange(const ChangeTimeScaleRequest& request) {
    const ChangeTimeScaleRequest current = Shared().sm_lastSuccededRequest;
    // The engine refuses a scale outside its range; nothing here changes then.
    Engine::Time::SetTimeScale(request.TimeScale);
    // A displaced request of another state waits for its return; None is no request and is not
    // kept.
    if (current.State != request.State && current.State != TimeScaleState::None) AddDeniedRequest(current);
    Shared().sm_lastSuccededRequest = request;
}

void TimeManager::DeactivateTimeScaleChange() {
    Engine::Time::SetTimeScale(1.0f);
    // Cleared before the waiting list is resolved, otherwise the request taking over would put the
    // ended one back into the list.
    Shared().sm_lastSuccededRequest = ChangeTimeScaleRequest();
    if (!Shared().sm_deniedRequests.empty()) ResolveDeniedRequests();
}

void TimeManager::AddDeniedRequest(const ChangeTimeScaleRequest& request) {
    auto& denied = Shared().sm_deniedRequests;
    auto same = std::find_if(denied.begin(), denied.end(),
                             [&](const ChangeTimeScaleRequest& waiting) { return waiting.State == request.State; });
    if (same != denied.end()) denied.erase(same);
    denied.push_back(request);
}

// The list must not be empty, since the highest entry is dereferenced; the caller checks this.
void TimeManager::ResolveDeniedRequests() {
    auto& denied = Shared().sm_deniedRequests;
    auto highest = std::max_element(
        denied.begin(), denied.end(),
        [](const ChangeTimeScaleRequest& a, const ChangeTimeScaleRequest& b) { return a.State < b.State; });
    // Copied because the erase destroys the entry.
    const ChangeTimeScaleRequest request = *highest;
    denied.erase(highest);
    // A waiting end is used up and the next entry gets its turn. With an end of FastForward and a
    // Slowmotion of 0.4 waiting, ending Paused skips the first and runs at 0.4. Each round removes
    // an entry, so this stops.
    if (request.Toggle) ActivateTimeScaleChange(request);
    else DeactivateTimeScaleChange();
}

}  // namespace Brask::Tezra::Game
