#pragma once
// Sits next to the energy bar's animator and turns the two infinite-heart animations into tasks
// that complete when the animation reports its end; the animation's key frames call the
// callbacks, which reach the energy bar and the event bus. One animation at a time.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <optional>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "engine/scene/Ref.h"
#include "player/account/ports/progression/FeatsPorts.h"
#include "runtime/tasks/TaskCompletionSource.h"

namespace Engine {
class Animator;
}
namespace Brask::Tezra::GameStates {
class IEventManager;
}

namespace Code::GUI::PlayerInfoBar {

class GUIEnergyBarAnimationHandler : public KXBehaviour {
public:
    static int32_t EnableInfiniteHearts();
    static int32_t DisableInfiniteHearts();

    void Setup(std::shared_ptr<IGUIEnergyBar> energyBar, Engine::Animator* animator,
               std::shared_ptr<Brask::Tezra::GameStates::IEventManager> eventManager);

    // InvalidOperationException "Can't set trigger for new animation while one is still
    // playing" while the last one has not reported its end.
    Runtime::Task<bool> PlayEnableInfiniteHeartAnimation();
    Runtime::Task<bool> PlayDisableInfiniteHeartAnimation();

    void FillHeartsFromAnimation();
    void ShowInfiniteHeartFromAnimation();
    void ShowInfiniteHeartFxFromAnimation();
    void OnAnimationCompleted();

protected:
    // An animation cut off by the handler's end ends its wait cancelled.
    void OnDestroy() override;

private:
    Runtime::Task<bool> Play(int32_t trigger);

    std::shared_ptr<IGUIEnergyBar> m_energyBar;
    Engine::Ref<Engine::Animator> m_animator;
    std::shared_ptr<Brask::Tezra::GameStates::IEventManager> m_eventManager;
    std::optional<Runtime::TaskCompletionSource<bool>> m_animationTaskSource;
};

}  // namespace Code::GUI::PlayerInfoBar
