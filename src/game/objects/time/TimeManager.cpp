#include "game/objects/time/TimeManager.h"

#include <algorithm>

#include "engine/Time.h"

namespace Brask::Tezra::Game {

namespace {

struct State {
    TimeManager::ChangeTimeScaleRequest lastSucceededRequest;
    std::vector<TimeManager::ChangeTimeScaleRequest> deniedRequests;
};

State& Shared() {
    static State state;
    return state;
}

}  // namespace

void TimeManager::RequestActivateTimeScaleChange(float timeScale, TimeScaleState state) {
    const ChangeTimeScaleRequest request(timeScale, state, true);
    if (state < Shared().lastSucceededRequest.State)
        AddDeniedRequest(request);
    else
        ActivateTimeScaleChange(request);
}

void TimeManager::RequestDeactivateTimeScaleChange(TimeScaleState state) {
    if (state >= Shared().lastSucceededRequest.State)
        DeactivateTimeScaleChange();
    else
        AddDeniedRequest(ChangeTimeScaleRequest(1.0f, state, false));
}

TimeScaleState TimeManager::GetCurrentTimeScaleState() { return Shared().lastSucceededRequest.State; }

std::vector<TimeManager::ChangeTimeScaleRequest> TimeManager::DeniedRequests() { return Shared().deniedRequests; }

void TimeManager::ResetForTests() {
    Shared() = State{};
    Engine::Time::SetTimeScale(1.0f);
}

void TimeManager::ActivateTimeScaleChange(const ChangeTimeScaleRequest& request) {
    const ChangeTimeScaleRequest current = Shared().lastSucceededRequest;
    // The engine refuses a scale outside its range; nothing here changes then.
    Engine::Time::SetTimeScale(request.TimeScale);
    if (current.State != request.State && current.State != TimeScaleState::None) AddDeniedRequest(current);
    Shared().lastSucceededRequest = request;
}

void TimeManager::DeactivateTimeScaleChange() {
    Engine::Time::SetTimeScale(1.0f);
    Shared().lastSucceededRequest = ChangeTimeScaleRequest();
    if (!Shared().deniedRequests.empty()) ResolveDeniedRequests();
}

void TimeManager::AddDeniedRequest(const ChangeTimeScaleRequest& request) {
    auto& denied = Shared().deniedRequests;
    auto same = std::find_if(denied.begin(), denied.end(),
                             [&](const ChangeTimeScaleRequest& waiting) { return waiting.State == request.State; });
    if (same != denied.end()) denied.erase(same);
    denied.push_back(request);
}

void TimeManager::ResolveDeniedRequests() {
    auto& denied = Shared().deniedRequests;
    auto highest = std::max_element(denied.begin(), denied.end(),
                                    [](const ChangeTimeScaleRequest& a, const ChangeTimeScaleRequest& b) {
                                        return a.State < b.State;
                                    });
    const ChangeTimeScaleRequest request = *highest;
    denied.erase(highest);
    if (request.Toggle)
        ActivateTimeScaleChange(request);
    else
        DeactivateTimeScaleChange();
}

}  // namespace Brask::Tezra::Game
