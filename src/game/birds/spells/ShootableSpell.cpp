#include "game/birds/spells/ShootableSpell.h"

#include "commons/system/ServiceLocator.h"
#include "engine/rendering/Renderer.h"
#include "engine/scene/GameObject.h"
#include "game/run/RunInfo.h"

namespace Brask::Tezra::Run {

void ShootableSpell::BecomeInvisible() {
    for (Engine::Renderer* renderer : GetComponentsInChildren<Engine::Renderer>(true)) renderer->SetEnabled(false);
}

IRoom* ShootableSpell::CurrentRoom() const {
    auto runInfo = ::ServiceLocator<RunInfo>::Service();
    return runInfo ? runInfo->CurrentRoom() : nullptr;
}

}  // namespace Brask::Tezra::Run
