/*
 * Supplies the announcement action's run, whose single co_yield also makes it a coroutine.
 */
#include "progression/slingshot_upgrade/EvolutionSlingshotAnnouncement.h"

namespace Brask::Tezra::Progression {

Engine::Routine ActionEvolutionSlingshotAnnouncement::Execute(std::shared_ptr<StartScreen::StartupActionContext>) {
    co_yield nullptr;
}

}  // namespace Brask::Tezra::Progression
