#pragma once
// The pet's big moments inside the pet popup: the egg hatching, eating, reacting to a meal,
// levelling up and leaving when it dies. The component sits on the popup's own object; it drives
// the popup's UI animator, the pet models, the speech bubble, the random idle animation and the
// score-multiplier change display, and decides when the egg and the bird take taps. The popup
// and its flows start the routines on this component and wait for them.
//
// All waits are in game time. Main thread only.

#include <cstdint>
#include <memory>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "bootstrap/ports/gamestates/EventManager.h"
#include "engine/animation/Animator.h"
#include "engine/physics/Collider2D.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Ref.h"
#include "server/model/hatchlings/PlayerHatchlingResponse.h"

namespace Brask::Tezra::UI {
class UIInteractionLayer;
class UICoordinator;
}  // namespace Brask::Tezra::UI
namespace Brask::Tezra::BuildYourDeck {
class GUIHatchlingPowerChangeAnimator;
}
namespace Brask::Tezra::Run {
class PigScenarioTriggerHandler;
}

namespace Brask::Tezra::Hatchling {

class HatchlingController;
class HatchlingVisualsHandler;
struct HatchlingAnimationEventArgs;

class GUIHatchlingPopupAnimator : public KXBehaviour {
public:
    using State = GameServer::Common::Models::Hatchlings::HatchlingState;
    using Record = GameServer::Common::Models::Hatchlings::PlayerHatchlingResponse;

    ~GUIHatchlingPopupAnimator() override;

    // The pet's render queue when the popup opened.
    float RenderQueue() const noexcept { return m_startingRenderQueue; }

    // Keeps the popup's layer (and the coordinator that tracks operations on it), finds the
    // random-animation player among the children and the change display on this object, keeps the
    // pet's render queue and starts hearing the pet's animation events. The controller and the bus
    // are the service locator's unless set before.
    void Init(std::shared_ptr<UI::UIInteractionLayer> layer, std::shared_ptr<UI::UICoordinator> coordinator);

    void SetHatchlingVisualState(State state, int32_t level, bool allowInteraction);
    void ToggleTapInteraction(bool enabled);
    void SetHatchlingRenderQueue(float renderQueue);
    void TriggerEatingAnimation(const Record& response);
    // The random idle animation; nothing while its own cooldown runs.
    void Jump();

    Engine::Routine PlayDazozSequence();
    Engine::Routine TriggerLevelUpAnimation(Record response, int32_t deltaScoreMultiplier);
    Engine::Routine PlayLevelUpSequence(Record response, int32_t deltaScoreMultiplier, float delay);
    // Blocks the popup's layer from its first half-second to its end; stopping the routine (the
    // popup going away) ends that block too.
    Engine::Routine TriggerDeathAnimation(Record response);
    Engine::Routine ReactToFeeding();

    // Left empty, Init takes the service locator's.
    std::shared_ptr<HatchlingController> controller;
    std::shared_ptr<GameStates::IEventManager> eventManager;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_uiAnimator", s.m_uiAnimator);
        v("m_hatchlingVisualsHandler", s.m_hatchlingVisualsHandler);
        v("m_speechBubbleAnimator", s.m_speechBubbleAnimator);
        v("m_hatchlingCollider", s.m_hatchlingCollider);
        v("m_eggCollider", s.m_eggCollider);
    }

    Engine::Ref<Engine::Animator> m_uiAnimator;
    Engine::Ref<HatchlingVisualsHandler> m_hatchlingVisualsHandler;
    Engine::Ref<Engine::Animator> m_speechBubbleAnimator;
    Engine::Ref<Engine::CircleCollider2D> m_hatchlingCollider;
    Engine::Ref<Engine::CircleCollider2D> m_eggCollider;

protected:
    void Awake() override;

private:
    void OnHatchlingAnimationEvent(const HatchlingAnimationEventArgs& args);
    void UiTrigger(const char* trigger);
    Engine::Routine PlayChange(int32_t delta, int32_t level);
    Engine::Routine PlayDeathAnimation(Record response);
    bool Fever() const;

    std::shared_ptr<UI::UIInteractionLayer> m_layer;
    std::shared_ptr<UI::UICoordinator> m_coordinator;
    Engine::Ref<::Brask::Tezra::Run::PigScenarioTriggerHandler> m_randomAnimationTrigger;
    Engine::Ref<BuildYourDeck::GUIHatchlingPowerChangeAnimator> m_hatchlingPowerChangeAnimator;
    float m_startingRenderQueue = 0.0f;
    std::shared_ptr<GameStates::IEventManager> m_registeredOn;
    GameStates::EventHandlerKey m_animationHandler{};
};

}  // namespace Brask::Tezra::Hatchling
