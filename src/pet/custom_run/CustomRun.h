#pragma once
// The root component of a custom run's scene. When it is created it becomes the custom run the
// custom-run state hands control to; the last one created wins, and the state's end clears it.
// A root that is destroyed while still registered clears the registration itself, so the state
// never calls into a destroyed scene.
//
// Main thread only.

#include <memory>

#include "engine/scene/Behaviour.h"
#include "game/orchestration/states/CustomRunState.h"

namespace Brask::Tezra::Pet::CustomRuns {

class CustomRun : public Engine::Behaviour, public GameStates::ICustomRun {
public:
    std::shared_ptr<Engine::IEnumerator> Initialize(GameStates::ICustomRunState& customRunState) override = 0;

protected:
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace Brask::Tezra::Pet::CustomRuns
