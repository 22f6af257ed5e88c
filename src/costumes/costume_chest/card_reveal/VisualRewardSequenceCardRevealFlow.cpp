/*
 * Runs the reveal as one coroutine, Sequence, that StartSequence launches and that alternates
 * scene changes with timed waits. Taps arrive from outside the coroutine and only change the
 * game's time scale; Sequence hands the speed back through EndTapToSkip when it reaches its next
 * stage. Both sides share m_isTapToSkipActive, m_tapStartedFastForward and the stored tier sound,
 * which PlayRevealSound plays or silences depending on the current time-scale state. ResetObjects
 * closes each card's turn so that the next one begins from the same scene.
 */
#include "costumes/costume_chest/card_reveal/VisualRewardSequenceCardRevealFlow.h"

#include "bootstrap/commons/logging/KXDebug.h"
#include "bootstrap/localization/ILocalizationAdapter.h"
#include "commons/system/ServiceLocator.h"
#include "costumes/RewardCostumeCardVisualProvider.h"
#include "costumes/costume_chest/reveal/VisualRewardSequenceSounds.h"
#include "engine/animation/Animator.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/routines/YieldInstruction.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/widgets/Label.h"
#include "flock/costumes/CostumeTiers.h"
#include "game/objects/time/TimeManager.h"
#include "rewards/ports/tower_of_fortune/GUIMadnessCard.h"
#include "runtime/Enum.h"

namespace Brask::Tezra::CostumeChest {

namespace {

using ::Brask::Tezra::Game::TimeManager;
using ::Brask::Tezra::Game::TimeScaleState;
using ::Brask::Tezra::GameServer::Common::Models::Costumes::CostumeTierId;

constexpr const char* kCardRevealFlowFastForwardStart = "Interface/FastForwardStart";
constexpr const char* kCardRevealFlowCardFlip = "Interface/Cards/BirdCardFlip";
// Game seconds by which the flip sound trails the moment PlayRevealSound is called.
constexpr float kCardRevealFlowCardFlipDelay = 0.1f;
// At 20 times the speed the 0.4 s effect hold passes in 0.02 s of real time, so a sped-up wait
// usually ends within a frame or two.
constexpr float kCardRevealFlowFastForwardScale = 20.0f;

// An unassigned scene reference is skipped, so a scene may leave out optional objects.
void CardRevealFlowSetActive(const Engine::Ref<Engine::GameObject>& object, bool active) {
    if (object) object->SetActive(active);
}

void CardRevealFlowSetActive(const std::vector<Engine::Ref<Engine::GameObject>>& objects, bool active) {
    for (const Engine::Ref<Engine::GameObject>& object : objects) CardRevealFlowSetActive(object, active);
}

std::string CardRevealFlowLocalized(const std::string& key) {
    auto localization = ::ServiceLocator<Frameworks::Localization::ILocalizationAdapter>::Service();
    return localization ? localization->Get(key) : key;
}

// Reads the global state, so it is true under skip all as well as under a tap;
// m_tapStartedFastForward tells the two apart.
bool CardRevealFlowIsFastForward() { return TimeManager::GetCurrentTimeScaleState() == TimeScaleState::FastForward; }

}  // namespace

VisualRewardSequenceCardRevealFlow::~VisualRewardSequenceCardRevealFlow() = default;

void VisualRewardSequenceCardRevealFlow::StartSequence(CostumeChestRolls rolls,
                                                       std::shared_ptr<RewardEvaluator> evaluator) {
    // The flag is set below and not cleared when the sequence ends, so it also blocks a restart
    // after the last card.
    if (m_isSequenceRunning) return;
    // Checked before the flag is set: a start refused here leaves the flow able to accept a later
    // one.
    if (!evaluator) {
        Commons::Logging::KXDebug::LogError("The card reveal was started without an evaluator; no card is dealt");
        return;
    }
    m_isSequenceRunning = true;
    StartCoroutine(Sequence(std::move(rolls), std::move(evaluator)));
}

// The time scale is requested before PlayRevealSound, which then finds fast-forward on and stops
// the card sounds instead of posting them. The start sound is posted last and runs until
// EndTapToSkip or ShowTierEffect stops it.
Runtime::Task<void> VisualRewardSequenceCardRevealFlow::OnTapSequenceSkipButton() {
    if (!m_isTapToSkipActive) {
        // Under skip all the fast-forward is already on: the tap must not end it later.
        m_tapStartedFastForward = !CardRevealFlowIsFastForward();
        TimeManager::RequestActivateTimeScaleChange(kCardRevealFlowFastForwardScale, TimeScaleState::FastForward);
        m_isTapToSkipActive = true;
        PlayRevealSound();
        VisualRewardSequenceSounds::Post(kCardRevealFlowFastForwardStart);
    }
    return Runtime::CompletedTask();
}

void VisualRewardSequenceCardRevealFlow::OnDestroy() {
    // A closed overlay must not leave the game at the tap's speed.
    if (m_isTapToSkipActive) {
        // Only the speed is handed back here. EndTapToSkip would also call PlayRevealSound, which
        // can post sounds for an overlay that is going away.
        m_isTapToSkipActive = false;
        if (m_tapStartedFastForward) TimeManager::RequestDeactivateTimeScaleChange(TimeScaleState::FastForward);
    }
    KXBehaviour::OnDestroy();
}

Engine::Routine VisualRewardSequenceCardRevealFlow::Sequence(CostumeChestRolls rolls,
                                                             std::shared_ptr<RewardEvaluator> evaluator) {
    if (gachaAnimator) {
        gachaAnimator->SetTrigger(OpenGachaAndStayOpenTrigger);
        // The length is read right after the trigger is set, from the state the animator reports
        // at that moment. With a one-second clip in that state the first card begins one second
        // later.
        co_yield Engine::WaitForSeconds(gachaAnimator->GetCurrentAnimatorStateInfo(0).length);
    }

    // The rolls are a by-value parameter and so live in the coroutine's frame, which keeps
    // costumeId valid across the waits below. With no rolls the loop is passed over and the finish
    // event is still raised after the chest.
    for (const Gateway::Clients::CostumeChestEventRollResult& roll : rolls) {
        const CostumeId& costumeId = roll.CostumeId;

        // Holds the chest in its opened pose while the cards are dealt.
        if (gachaAnimator) gachaAnimator->SetEnabled(false);
        CardRevealFlowSetActive(revealCardParent, true);
        CardRevealFlowSetActive(tierThreeSpinningPfx, true);
        if (cardRevealAnimator) cardRevealAnimator->SetTrigger(SpinningTrigger);
        // Ends a tap made during the chest opening or the previous card, so that this spin starts
        // at the speed the game had before the tap.
        EndTapToSkip();

        co_yield Engine::WaitForSeconds(tierPfxDelay);

        ShowTierEffect(costumeId, evaluator->IsCostumeFeatured(costumeId));
        co_yield Engine::WaitForSeconds(TierEffectHoldSeconds);

        CardRevealFlowSetActive(spinningCard, false);
        EndTapToSkip();

        EndTapToSkip();
        Engine::Transform* cardParent = madnessCardParent ? madnessCardParent->GameObject()->Transform() : nullptr;
        // The previous card goes in and its replacement comes out, so m_card holds one card at a
        // time. Without a parent object the factory call receives null.
        m_card = Costumes::RewardCostumeCardVisualProvider::CreateMadnessCard(renderingQueue, m_card, cardParent,
                                                                              Engine::Vector3::One());
        if (m_card) {
            Engine::Routine show = Costumes::RewardCostumeCardVisualProvider::ShowCostumeCardForDuration(
                Costumes::CostumePartId(costumeId.SetId, costumeId.BirdId), m_card, madnessCardParent,
                Engine::Ref<Engine::GameObject>(), CardShowDuration, costumeId.EvolutionTierId);
            // Yielding the nested routine holds this one until the card's show time is over. If no
            // card could be made, the turn goes straight on to the reset.
            co_yield std::move(show);
        }

        if (cardDisablePfx) cardDisablePfx->Play();
        ResetObjects();
    }

    if (cardRevealAnimator) cardRevealAnimator->SetEnabled(true);
    if (gachaAnimator) gachaAnimator->GameObject()->SetActive(false);
    // A tap during the last card is ended before the event is raised, so listeners do not run
    // under the tap's speed.
    EndTapToSkip();
    m_onSequenceFinished.Raise();
}

// Sets the label, the root, the evolution's effect and the sound for one hat. Being featured is
// tested first and outranks the tier: a featured Exotic hat gets the featured root and label, not
// the Exotic ones.
void VisualRewardSequenceCardRevealFlow::ShowTierEffect(const CostumeId& costumeId, bool featured) {
    auto tiers = ::ServiceLocator<Costumes::CostumeTierController>::Service();
    const CostumeTierId tier = tiers ? tiers->GetTierIdByCostumeName(costumeId.SetId.Value) : CostumeTierId::Common;
    if (tierLabel) {
        tierLabel->GameObject()->SetActive(true);
        tierLabel->SetText(CardRevealFlowLocalized("Rarity-Info-" + Runtime::EnumToString(tier)));
    }
    VisualRewardSequenceSounds::StopAll(kCardRevealFlowFastForwardStart);

    Engine::Ref<Engine::GameObject> root;
    const std::vector<Engine::Ref<Engine::GameObject>>* effects = nullptr;
    std::string sound;
    if (featured) {
        root = featuredRoot;
        effects = &featuredTierPfx;
        sound = "Interface/CardTiers/Generic";
        if (tierLabel) tierLabel->SetText(CardRevealFlowLocalized(FeaturedLabelKey));
    } else if (tier == CostumeTierId::Exotic) {
        root = exoticRoot;
        effects = &exoticTierPfx;
        // Sound names do not follow tier names: Exotic plays Legendary and Rare plays Epic.
        // Deriving the name from the tier would ask for different events.
        sound = "Interface/CardTiers/Legendary";
    } else if (tier == CostumeTierId::Magical) {
        root = magicalRoot;
        effects = &magicalTierPfx;
        sound = "Interface/CardTiers/Magical";
    } else if (tier == CostumeTierId::Rare) {
        root = rareRoot;
        effects = &rareTierPfx;
        sound = "Interface/CardTiers/Epic";
    } else {
        PlayRevealSound();
        return;
    }

    CardRevealFlowSetActive(root, true);
    // The evolution tier is the position in the effect list: Final is 2 and needs a list of at
    // least three. With a shorter list the error is logged, while the root stays visible and the
    // sound still plays.
    const auto index = static_cast<size_t>(costumeId.EvolutionTierId);
    if (index < effects->size()) {
        CardRevealFlowSetActive((*effects)[index], true);
    } else {
        Commons::Logging::KXDebug::LogError("The card reveal has no tier effect for the evolution tier " +
                                            Runtime::EnumToString(costumeId.EvolutionTierId) + " of " +
                                            costumeId.Value());
    }
    // Stored rather than only posted, because a tap and the end of a tap stop or replay this same
    // sound later.
    m_cardTierAudioEvent = sound;
    PlayRevealSound();
}

// Plays or silences the current card's sounds according to the time-scale state at the call, so
// callers must change the time scale first. At normal speed the tier sound starts at once and the
// flip follows 0.1 s later.
void VisualRewardSequenceCardRevealFlow::PlayRevealSound() {
    if (CardRevealFlowIsFastForward()) {
        VisualRewardSequenceSounds::StopAll(kCardRevealFlowCardFlip);
        if (!m_cardTierAudioEvent.empty()) VisualRewardSequenceSounds::StopAll(m_cardTierAudioEvent);
        return;
    }
    VisualRewardSequenceSounds::PostAfter(*this, kCardRevealFlowCardFlip, kCardRevealFlowCardFlipDelay);
    if (!m_cardTierAudioEvent.empty()) VisualRewardSequenceSounds::Post(m_cardTierAudioEvent);
}

// Does nothing unless a tap is active, so stages can call it freely. Fast-forward that was on
// before the tap stays on, and PlayRevealSound then keeps the card silent; otherwise the sounds
// the tap cut off are posted again.
void VisualRewardSequenceCardRevealFlow::EndTapToSkip() {
    if (!m_isTapToSkipActive) return;
    m_isTapToSkipActive = false;
    if (m_tapStartedFastForward) TimeManager::RequestDeactivateTimeScaleChange(TimeScaleState::FastForward);
    PlayRevealSound();
    VisualRewardSequenceSounds::StopAll(kCardRevealFlowFastForwardStart);
}

void VisualRewardSequenceCardRevealFlow::ResetObjects() {
    for (const Engine::Ref<Engine::GameObject>* root : {&featuredRoot, &rareRoot, &magicalRoot, &exoticRoot})
        CardRevealFlowSetActive(*root, false);
    for (const std::vector<Engine::Ref<Engine::GameObject>>* effects :
         {&featuredTierPfx, &rareTierPfx, &magicalTierPfx, &exoticTierPfx})
        CardRevealFlowSetActive(*effects, false);
    CardRevealFlowSetActive(revealCardParent, false);
    CardRevealFlowSetActive(tierThreeSpinningPfx, false);
    // The one object that is reset to active: Sequence hides it when the card appears and relies
    // on this line to bring it back for the next hat.
    CardRevealFlowSetActive(spinningCard, true);
    if (tierLabel) tierLabel->GameObject()->SetActive(false);
}

}  // namespace Brask::Tezra::CostumeChest
