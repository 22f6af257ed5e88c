/*
 * Ties the custom-run state's static pointer to the lifetime of the scene's root component.
 */
#include "pet/custom_run/CustomRun.h"

namespace Brask::Tezra::Pet::CustomRuns {

void CustomRun::Awake() { GameStates::CustomRunState::CustomRun = this; }

void CustomRun::OnDestroy() {
    // An older root destroyed late must not unregister its successor.
    if (GameStates::CustomRunState::CustomRun == this) GameStates::CustomRunState::CustomRun = nullptr;
}

}  // namespace Brask::Tezra::Pet::CustomRuns
