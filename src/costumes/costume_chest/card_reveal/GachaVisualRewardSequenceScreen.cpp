/*
 * Shows the opening of the chest with its sounds and then hands the stored rolls to the card
 * reveal flow. StartAnimation resets the state, binds the buttons and runs the base class's start;
 * Update counts its calls and starts the flow once enough have passed and the rolls are there.
 * When the flow reports its end, the leave trigger is set on the animator, and the exit condition
 * holds once the transition-out clip is done. Fast forward, whether already on or chosen with the
 * skip-all button, sets one flag that decides which sounds are played and stopped.
 */
#include "costumes/costume_chest/card_reveal/GachaVisualRewardSequenceScreen.h"

#include "bootstrap/commons/animation/AnimatorExtensions.h"
#include "bootstrap/commons/logging/KXDebug.h"
#include "costumes/costume_chest/card_reveal/VisualRewardSequenceCardRevealFlow.h"
#include "costumes/costume_chest/reveal/VisualRewardSequenceSounds.h"
#include "engine/animation/Animator.h"
#include "engine/scene/GameObject.h"
#include "ui/core/Button.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/widgets/Label.h"

namespace Brask::Tezra::CostumeChest {

namespace {

constexpr const char* kGachaScreenFastForwardStart = "Interface/FastForwardStart";
constexpr const char* kGachaScreenChestIn = "Interface/Chest/In";
constexpr const char* kGachaScreenChestDrop = "Interface/Clans/ClanChest/PremiumChestDrop";
constexpr const char* kGachaScreenChestOpen = "Interface/Clans/ClanChest/LargeChestOpen";
constexpr const char* kGachaScreenChestExplosion = "Interface/Clans/ClanChest/ChestExplosionSmall";

}  // namespace

Runtime::Task<bool> GachaVisualRewardSequenceScreen::StartAnimation(Engine::Animator* parent,
                                                                    std::shared_ptr<RewardEvaluator> evaluator,
                                                                    CostumeChestRolls rolls) {
    const bool fastForward = VisualRewardSequenceFastForward::IsFastForwardOn();
    // With fast forward already on, a roll of several is over at once and nothing is bound or
    // played. A single roll is still shown, only without the skip-all button.
    if (fastForward && rolls.size() > 1) return Runtime::FromResult(true);
    if (fastForward && m_skipAllButton) m_skipAllButton->GameObject()->SetActive(false);

    // Has to come before PlayChestSounds, which reads the flag and sets it again when fast forward
    // is on.
    m_isSkipAllPressed = false;
    m_frameCounter = 0;
    PlayChestSounds();

    if (VisualRewardSequenceCardRevealFlow* flow = m_cardRevealFlow.Get())
        m_sequenceFinished = flow->OnSequenceFinished().Subscribe([this]() { OnSequenceFinished(); });

    Engine::Ref<GachaVisualRewardSequenceScreen> self(this);
    // Both button handlers capture a Ref and test Get() at the click, so a click that finds no
    // target does nothing.
    BindOnPopupLayer(m_skipAllButton.Get(), [self]() -> Runtime::Task<void> {
        if (GachaVisualRewardSequenceScreen* screen = self.Get()) screen->OnSkipAllButtonClicked();
        return Runtime::CompletedTask();
    });
    Engine::Ref<VisualRewardSequenceCardRevealFlow> flow = m_cardRevealFlow;
    BindOnPopupLayer(m_skipStepButton.Get(), [flow]() -> Runtime::Task<void> {
        // The flow's own task is returned, so the button's handler is done only when the skipped
        // step is.
        if (VisualRewardSequenceCardRevealFlow* target = flow.Get()) return target->OnTapSequenceSkipButton();
        return Runtime::CompletedTask();
    });

    return VisualRewardSequenceScreen::StartAnimation(parent, std::move(evaluator), std::move(rolls));
}

int32_t GachaVisualRewardSequenceScreen::AnimationTrigger() const {
    return Engine::Animator::StringToHash(ScreenTrigger);
}

void GachaVisualRewardSequenceScreen::Update() {
    VisualRewardSequenceScreen::Update();
    // Updates before the start count too, but StartAnimation sets the counter back to 0. The test
    // below uses >=, so rolls stored late are still picked up; the call then repeats on later
    // updates, and StartSequence has to accept that.
    ++m_frameCounter;
    // The screen's object may run before the start stored the rolls: the flow waits for them.
    if (m_frameCounter >= FlowStartStep && HasStoredRolls()) {
        if (VisualRewardSequenceCardRevealFlow* flow = m_cardRevealFlow.Get())
            flow->StartSequence(StoredRolls(), StoredEvaluator());
    }
}

bool GachaVisualRewardSequenceScreen::IsExitConditionMet() {
    return m_animator &&
           Commons::Stagebind::AnimatorExtensions::IsAnimationDone(*m_animator, TransitionOutClip, m_exitOffset);
}

void GachaVisualRewardSequenceScreen::OnSequenceFinished() {
    // The flag is also true for a screen that began in fast forward, because PlayChestSounds sets
    // it, so the sound is stopped in both cases.
    if (m_isSkipAllPressed) VisualRewardSequenceSounds::StopAll(kGachaScreenFastForwardStart);
    if (m_animator) m_animator->SetTrigger(LeaveTrigger);
}

void GachaVisualRewardSequenceScreen::OnSkipAllButtonClicked() {
    FastForward().Activate();
    // Set before PlayChestSounds, so that this second call takes the fast-forward branch.
    m_isSkipAllPressed = true;
    PlayChestSounds();
    SetFastForwardOverlayActive(true);
    if (m_skipAllButton) m_skipAllButton->GameObject()->SetActive(false);
}

void GachaVisualRewardSequenceScreen::PlayChestSounds() {
    if (VisualRewardSequenceFastForward::IsFastForwardOn() || m_isSkipAllPressed) {
        m_isSkipAllPressed = true;
        VisualRewardSequenceSounds::Post(kGachaScreenFastForwardStart);
        // After a press of skip-all the chest sounds may already be under way, so the first is
        // stopped and the three delayed ones go through PostIgnore.
        VisualRewardSequenceSounds::StopAll(kGachaScreenChestIn);
        VisualRewardSequenceSounds::PostIgnore(kGachaScreenChestDrop);
        VisualRewardSequenceSounds::PostIgnore(kGachaScreenChestOpen);
        VisualRewardSequenceSounds::PostIgnore(kGachaScreenChestExplosion);
        return;
    }
    VisualRewardSequenceSounds::StopAll("Event/Gacha/SFX/BirdFlight");
    VisualRewardSequenceSounds::Post("Birds/StopAllVO");
    VisualRewardSequenceSounds::Post(kGachaScreenChestIn);
    // The delays keep the order drop, open, explosion: 0.25, 0.83 and 1.0.
    VisualRewardSequenceSounds::PostAfter(*this, kGachaScreenChestDrop, 0.25f);
    VisualRewardSequenceSounds::PostAfter(*this, kGachaScreenChestOpen, 0.83f);
    VisualRewardSequenceSounds::PostAfter(*this, kGachaScreenChestExplosion, 1.0f);
}

void RegisterCardRevealComponents() {
    // The engine parts the screen's template is built of; registering them again is harmless.
    Engine::ComponentRegistry::Register<Engine::Animator>("Animator");
    Engine::ComponentRegistry::Register<Engine::ParticleSystem>("ParticleSystem");
    // The registered strings are independent of the C++ names: renaming a class leaves its string
    // as it is.
    Engine::ComponentRegistry::Register<GachaVisualRewardSequenceScreen>(
        "CostumeChest.GachaVisualRewardSequenceScreen");
    Engine::ComponentRegistry::Register<VisualRewardSequenceCardRevealFlow>(
        "CostumeChest.VisualRewardSequenceCardRevealFlow");
}

}  // namespace Brask::Tezra::CostumeChest
