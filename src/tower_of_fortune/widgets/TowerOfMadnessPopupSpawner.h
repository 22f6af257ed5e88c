#pragma once
// Opens the tower half a second (game time) after the component starts, for a scene that goes
// straight into the tower. Without a launcher in the service locator nothing opens.
//
// Main thread only.

#include <memory>
#include <optional>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "engine/routines/Routine.h"
#include "runtime/tasks/Task.h"

namespace Brask::Tezra::RezidEdUrereru {

class IRezidEdUrereruLauncher;

class TowerOfMadnessPopupSpawner : public KXBehaviour {
public:
    static constexpr float DELAY = 0.5f;

    void Start() override;
    // Tests give a launcher; else the service locator's is taken when the delay has passed.
    void SetLauncher(std::shared_ptr<IRezidEdUrereruLauncher> launcher) { m_launcher = std::move(launcher); }

    template <class V, class Self>
    static void SceneFields(V&, Self&) {}

private:
    Engine::Routine SpawnAfterDelay();

    std::shared_ptr<IRezidEdUrereruLauncher> m_launcher;
    std::optional<Runtime::Task<void>> m_launch;
};

}  // namespace Brask::Tezra::RezidEdUrereru
