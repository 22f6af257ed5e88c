#pragma once
// Moves the stars of the last run from the avatar's pod to the star bar when the map opens after a
// run: the bar and the pod hold them back at first, then the pod adds them one by one and the bar
// takes them in. While it runs, an operation tracked on the map's layer keeps the map's buttons
// waiting; it is finished, and the bar let go, on every path (the routine stopped included).
//
// Main thread only. The start point outlives this component (both belong to the map).

#include <cstdint>
#include <functional>
#include <memory>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Ref.h"

namespace Brask::Tezra::UI {
class UICoordinator;
class UIInteractionLayer;
}  // namespace Brask::Tezra::UI
namespace Brask::Tezra::Profile {
class IStarLevelBarView;
}
namespace Brask::Tezra::GameStates {
class MenuStateInfo;
}

namespace Brask::Tezra::Saga {

class IMapLevelPoint;

class WorldMapGiveStarsAnimator : public ::KXBehaviour {
public:
    static constexpr float StarBarDelaySeconds = 0.5f;

    // What it reads, the application's by default: the player info's star bar, the locally saved
    // stars gained, the coordinator that tracks the layer's operation and the local save.
    struct Services {
        std::function<Profile::IStarLevelBarView*()> starLevelBar;
        std::function<int32_t()> starsGained;
        std::shared_ptr<UI::UICoordinator> coordinator;
        std::function<void()> saveLocally;
    };
    void SetServices(Services services) { m_services = std::move(services); }

    // Takes the last run's stars off the bar and, unless the map was entered back from a bonus
    // run, has the start point's pod hold them back.
    void Init(std::shared_ptr<UI::UIInteractionLayer> layer, const GameStates::MenuStateInfo* menuStateInfo,
              IMapLevelPoint* playerStartPoint);
    // Ends at once without stars to give.
    Engine::Routine GiveStarsFromPod();

    int32_t StarsGainedInLastRun() const noexcept { return m_starsGainedInLastRun; }

private:
    void ResolveServices();

    Services m_services;
    int32_t m_starsGainedInLastRun = 0;
    IMapLevelPoint* m_playerStartPoint = nullptr;
    std::shared_ptr<UI::UIInteractionLayer> m_layer;
    Engine::Ref<Profile::IStarLevelBarView> m_starLevelBar;
};

}  // namespace Brask::Tezra::Saga
