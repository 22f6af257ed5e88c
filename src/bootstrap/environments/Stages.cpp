/*
 * Switches from the selection screen to the game by toggling scene objects, passing over
 * references that are not set.
 */
#include "bootstrap/environments/Stages.h"

namespace Brask::Tezra::Bootstrap::Environments {

void Stages::Awake() {
    Engine::Object::DontDestroyOnLoad(this);
    ActivateStageOne();
}

void Stages::ActivateStageOne() {
    if (m_EventSystemUsed) m_EventSystemUsed->SetActive(false);
    if (StageZero) StageZero->SetActive(false);
    if (StageOne) StageOne->SetActive(true);
}

}  // namespace Brask::Tezra::Bootstrap::Environments
