/*
 * Starting the component runs a coroutine that waits, resolves a launcher and keeps the launch
 * task in a member.
 */
#include "tower_of_fortune/widgets/TowerOfMadnessPopupSpawner.h"

#include <utility>

#include "commons/system/ServiceLocator.h"
#include "engine/routines/YieldInstruction.h"
#include "tower_of_fortune/glue/launch/RezidEdUrereruLaunch.h"
#include "ui/core/UIOperation.h"

namespace Brask::Tezra::RezidEdUrereru {

void TowerOfMadnessPopupSpawner::Start() { StartCoroutine(SpawnAfterDelay()); }

Engine::Routine TowerOfMadnessPopupSpawner::SpawnAfterDelay() {
    co_yield Engine::WaitForSeconds(DELAY);
    // A launcher set before the delay ends wins; the locator is asked only when there is none.
    if (!m_launcher) m_launcher = ::ServiceLocator<IRezidEdUrereruLauncher>::Service();
    if (m_launcher) m_launch = m_launcher->LaunchAsync(std::make_shared<::Brask::Tezra::UI::AsyncOperation>(), nullptr);
}

}  // namespace Brask::Tezra::RezidEdUrereru
