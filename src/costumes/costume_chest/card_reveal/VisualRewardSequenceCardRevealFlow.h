#pragma once
// Deals the rolled hats of a costume chest one card at a time: the chest opens, then for each
// hat a spinning card, the effect of the hat's tier (or the featured effect) and the hat's card
// for two seconds. A tap on the skip-step button fast-forwards the current stage of the current
// card only.
//
// The flow runs once per overlay: a second StartSequence does nothing. Its waits count game
// time, so fast-forward shortens them. A fast-forward that a tap started and the flow has not
// ended yet is ended when the flow is destroyed, so a closed overlay never leaves the game fast.
// The tier controller and the localisation come from the service locator; without them the tier
// reads Common and the label shows the key.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "costumes/costume_chest/reveal/RewardEvaluator.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Ref.h"
#include "runtime/Event.h"
#include "runtime/tasks/Task.h"

namespace Engine {
class Animator;
class GameObject;
class ParticleSystem;
class ScaleTween;
namespace Widgets {
class Label;
}
}  // namespace Engine

namespace Brask::Tezra::RezidEdUrereru {
class GUIMadnessCard;
}

namespace Brask::Tezra::CostumeChest {

class VisualRewardSequenceCardRevealFlow : public KXBehaviour {
public:
    using CostumeId = GameServer::Common::Models::Costumes::CostumeId;

    static constexpr const char* OpenGachaAndStayOpenTrigger = "OpenGachaAndStayOpen";
    static constexpr const char* SpinningTrigger = "ToCardReveal_Spinning";
    static constexpr const char* FeaturedLabelKey = "SeasonalGacha-Rarity-Featured";
    static constexpr float CardShowDuration = 2.0f;
    // Seconds between the tier effect and the end of the spin.
    static constexpr float TierEffectHoldSeconds = 0.4f;

    ~VisualRewardSequenceCardRevealFlow() override;

    // Starts dealing the rolls on this component's routines; only the first call does anything.
    void StartSequence(CostumeChestRolls rolls, std::shared_ptr<RewardEvaluator> evaluator);
    // Fast-forwards the current stage until the next stage begins; a tap while it is on does
    // nothing. Returns a finished task.
    Runtime::Task<void> OnTapSequenceSkipButton();
    // Raised once, after the last card.
    Runtime::EventSource<>& OnSequenceFinished() noexcept { return m_onSequenceFinished; }

    bool IsSequenceRunning() const noexcept { return m_isSequenceRunning; }
    bool IsTapToSkipActive() const noexcept { return m_isTapToSkipActive; }
    const std::shared_ptr<RezidEdUrereru::GUIMadnessCard>& Card() const noexcept { return m_card; }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("cardRevealAnimator", s.cardRevealAnimator);
        v("revealCardParent", s.revealCardParent);
        v("spinningCard", s.spinningCard);
        v("gachaAnimator", s.gachaAnimator);
        v("madnessCardParent", s.madnessCardParent);
        v("tierLabel", s.tierLabel);
        v("tierPfxDelay", s.tierPfxDelay);
        v("renderingQueue", s.renderingQueue);
        v("tierThreeSpinningPfx", s.tierThreeSpinningPfx);
        v("rareRoot", s.rareRoot);
        v("rareTierPfx", s.rareTierPfx);
        v("magicalRoot", s.magicalRoot);
        v("magicalTierPfx", s.magicalTierPfx);
        v("exoticRoot", s.exoticRoot);
        v("exoticTierPfx", s.exoticTierPfx);
        v("featuredRoot", s.featuredRoot);
        v("featuredTierPfx", s.featuredTierPfx);
        v("cardDisablePfx", s.cardDisablePfx);
    }

    Engine::Ref<Engine::Animator> cardRevealAnimator;
    Engine::Ref<Engine::GameObject> revealCardParent;
    Engine::Ref<Engine::GameObject> spinningCard;
    Engine::Ref<Engine::Animator> gachaAnimator;
    Engine::Ref<Engine::ScaleTween> madnessCardParent;
    Engine::Ref<Engine::Widgets::Label> tierLabel;
    float tierPfxDelay = 0.5f;
    int32_t renderingQueue = 3000;
    Engine::Ref<Engine::GameObject> tierThreeSpinningPfx;
    // Effect objects indexed by evolution tier (Basic 0, Upgraded 1, Final 2).
    Engine::Ref<Engine::GameObject> rareRoot;
    std::vector<Engine::Ref<Engine::GameObject>> rareTierPfx;
    Engine::Ref<Engine::GameObject> magicalRoot;
    std::vector<Engine::Ref<Engine::GameObject>> magicalTierPfx;
    Engine::Ref<Engine::GameObject> exoticRoot;
    std::vector<Engine::Ref<Engine::GameObject>> exoticTierPfx;
    Engine::Ref<Engine::GameObject> featuredRoot;
    std::vector<Engine::Ref<Engine::GameObject>> featuredTierPfx;
    Engine::Ref<Engine::ParticleSystem> cardDisablePfx;

protected:
    void OnDestroy() override;

private:
    Engine::Routine Sequence(CostumeChestRolls rolls, std::shared_ptr<RewardEvaluator> evaluator);
    void ShowTierEffect(const CostumeId& costumeId, bool featured);
    void PlayRevealSound();
    void EndTapToSkip();
    void ResetObjects();

    std::shared_ptr<RezidEdUrereru::GUIMadnessCard> m_card;
    bool m_isSequenceRunning = false;
    bool m_isTapToSkipActive = false;
    std::string m_cardTierAudioEvent;
    Runtime::Event<> m_onSequenceFinished;
};

}  // namespace Brask::Tezra::CostumeChest
