/*
 * Presents a hat's evolution to a higher tier: a bird changes hats while stars, titles and the
 * flock power number animate around it. Initialize checks the reward, reads the old and new
 * multipliers from a matching running event, sets the texts and spawns the bird. Visualize
 * triggers the bird's animation and waits for a tap, while OnHatSwitch starts separate coroutines
 * with their own delays. After the tap the tweens rewind, the hat is offered for equipping, a
 * slingshot upgrade may be claimed and the effects are reset. The stored reward is shared by
 * nearly all of these steps, so Initialize has to succeed first.
 */
#include "costumes/visualizations/GUIEvolutionRewardVisualization.h"

#include <exception>
#include <utility>

#include "bootstrap/commons/logging/KXDebug.h"
#include "bootstrap/commons/persistence/IPersistentDataProvider.h"
#include "bootstrap/localization/LocalizationStore.h"
#include "bootstrap/ports/gamestates/EventManager.h"
#include "commons/system/GivenOrLocated.h"
#include "commons/system/ServiceLocator.h"
#include "costumes/CostumeController.h"
#include "costumes/RewardCostumeCardVisualProvider.h"
#include "costumes/evolution/EvolutionController.h"
#include "costumes/hat_shop/purchase/PostEvolutionHatAction.h"
#include "costumes/ports/progression/SlingshotUpgradeOverlay.h"
#include "costumes/released/ReleasedCostumeController.h"
#include "costumes/slingshot/CostumeSlingshotUpgradeController.h"
#include "engine/routines/YieldInstruction.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "flock/birds/BirdLocalizationHelper.h"
#include "game/orchestration/events/EventManager.h"
#include "player/sections/costumes/PersistentCostumeData.h"
#include "rewards/classes/CostumeRewards.h"
#include "rewards/ports/events/EventServices.h"
#include "runtime/Exception.h"
#include "runtime/text/Format.h"
#include "runtime/text/NumberFormatting.h"
#include "server/model/events/GameplayEventConfigurations.h"
#include "ui/ports/audio/AudioManagerPort.h"
#include "ui/widgets/AnimationHelpers.h"

namespace Brask::Tezra::Costumes::Visualizations {

namespace {

using EvolutionVisualizationSource = ::Brask::Tezra::Rewards::RewardModels::RewardSource;
using EvolutionVisualizationTier = GameServer::Common::Models::Costumes::CostumeEvolutionTier;
using EvolutionVisualizationEvent = GameServer::Common::Models::Events::GameplayTOFEvolutionEventConfiguration;
using ::Brask::Tezra::Frameworks::Localization::LocalizationStore;

}  // namespace

// Leaves m_services untouched and completes a copy, so a service that was absent at one call can
// be found at the next. Entries may remain null and are tested where they are used.
GUIEvolutionRewardVisualization::Services GUIEvolutionRewardVisualization::Resolved() const {
    Services s = m_services;
    if (!s.Events) s.Events = GameStates::EventManager::Instance();
    s.LiveEvents = ::GivenOrLocated(s.LiveEvents);
    s.CostumeController = ::GivenOrLocated(s.CostumeController);
    s.EvolutionController = ::GivenOrLocated(s.EvolutionController);
    s.CostumeData = ::GivenOrLocated(s.CostumeData);
    s.ReleasedCostumes = ::GivenOrLocated(s.ReleasedCostumes);
    s.Localization = ::GivenOrLocated(s.Localization);
    s.BirdNames = ::GivenOrLocated(s.BirdNames);
    s.SlingshotOverlays = ::GivenOrLocated(s.SlingshotOverlays);
    return s;
}

// Needs a stored reward, because the bird id is read from it without a check. Initialize calls
// this only after the reward is in place.
std::string GUIEvolutionRewardVisualization::BirdName() const {
    const Services services = Resolved();
    const std::string birdId = m_evolutionReward->CostumePartId().BirdId;
    if (services.BirdNames && services.Localization)
        return services.BirdNames->GetLocalizedBirdNameFromCardName(birdId, *services.Localization);
    return birdId;
}

// Sets the multiplier before and after the evolution from the running event for this hat set.
// Reads m_evolutionReward, so the new reward must be stored before the call.
void GUIEvolutionRewardVisualization::ReadFlockPower(CostumeEvolutionTier target) {
    // Zeroed first, so a missing event controller or event leaves 0 and 0. Initialize then sees no
    // bonus and hides the flock power parent.
    m_scoreMultiplier = 0.0f;
    m_bonusScoreMultiplier = 0.0f;
    std::shared_ptr<Tezra::Events::IEventController> events = Resolved().LiveEvents;
    if (!events) return;
    const std::string& setId = m_evolutionReward->CostumePartId().SetId;
    std::shared_ptr<EvolutionVisualizationEvent> running;
    for (const Tezra::Events::LiveEventPtr& event : events->GetRunningEvents<EvolutionVisualizationEvent>()) {
        std::shared_ptr<EvolutionVisualizationEvent> configuration =
            event ? event->ToEvent<EvolutionVisualizationEvent>().Configuration() : nullptr;
        // The first running event with the same hat set wins; later matches are not looked at.
        if (configuration && configuration->HatSetId() == setId) {
            running = std::move(configuration);
            break;
        }
    }
    if (!running) return;
    // Each target pairs the multiplier of the tier below with its own. With event values of 2 for
    // Basic, 3 for Upgraded and 5 for Final, target Upgraded gives 2 and 3, and target Final gives
    // 3 and 5.
    switch (target) {
        case EvolutionVisualizationTier::Upgraded:
            m_scoreMultiplier = running->BasicTemporaryMultiplier;
            m_bonusScoreMultiplier = running->UpgradedTemporaryMultiplier;
            return;
        case EvolutionVisualizationTier::Final:
            m_scoreMultiplier = running->UpgradedTemporaryMultiplier;
            m_bonusScoreMultiplier = running->FinalTemporaryMultiplier;
            return;
        case EvolutionVisualizationTier::Basic:
            throw Runtime::InvalidOperationException("A hat cannot evolve to its Basic tier");
    }
    // Reached only by a value outside the three tiers, since each case above returns or throws.
    throw Runtime::ArgumentOutOfRangeException("TargetEvolutionTier", "Unknown evolution tier");
}

void GUIEvolutionRewardVisualization::Initialize(Tezra::UI::UIInteractionLayer*,
                                                 ::Brask::Tezra::Rewards::RewardPtr reward, int32_t renderQueue) {
    auto evolution = std::dynamic_pointer_cast<::Brask::Tezra::Rewards::Classes::CostumeEvolutionReward>(reward);
    if (!evolution) throw Runtime::ArgumentException("Reward is not a CostumeEvolutionReward", "reward");
    const CostumeEvolutionTier target = evolution->TargetEvolutionTier();
    // The old reward and multipliers are set aside because ReadFlockPower works on the members, so
    // the new reward has to be installed before it is known to be valid.
    auto previous = std::move(m_evolutionReward);
    const float previousScore = m_scoreMultiplier;
    const float previousBonus = m_bonusScoreMultiplier;
    m_evolutionReward = std::move(evolution);
    try {
        ReadFlockPower(target);
        // ReadFlockPower returns before looking at the tier when no event matches, so a Basic or
        // unknown target would pass unnoticed without this test.
        if (target != EvolutionVisualizationTier::Upgraded && target != EvolutionVisualizationTier::Final)
            throw Runtime::ArgumentOutOfRangeException("TargetEvolutionTier", "A hat evolves to Upgraded or Final");
    } catch (...) {
        // Puts back all that has changed so far and rethrows, so a rejected reward leaves the
        // earlier one usable.
        m_evolutionReward = std::move(previous);
        m_scoreMultiplier = previousScore;
        m_bonusScoreMultiplier = previousBonus;
        throw;
    }
    m_rewardSource = m_evolutionReward->RewardSource();
    m_renderQueue = renderQueue;
    // A tap meant for the previous reward must not end this one's wait.
    m_fastForward = false;

    const Services services = Resolved();
    // Removes the action of an earlier reward first. It is built only when both services exist;
    // otherwise it stays null and Visualize skips equipping.
    m_postEvolutionHatAction.reset();
    if (services.CostumeController && services.Events) {
        m_postEvolutionHatAction = std::make_shared<HatShop::CostumePurchase::PostEvolutionHatAction>(
            services.CostumeController, services.Events);
    }

    // Strictly greater, so equal values count as no bonus: 2 and 3 show the flock power parent,
    // while 2 and 2, or 0 and 0 without an event, hide it.
    const bool bonus = m_bonusScoreMultiplier > m_scoreMultiplier;
    if (Engine::GameObject* parent = m_flockPowerParent.Get()) parent->SetActive(bonus);
    if (Engine::Widgets::Label* title = m_title.Get()) title->SetText(m_evolutionReward->RewardName());
    if (Engine::Widgets::Label* subtitle = m_subTitle.Get()) {
        // The final tier is tested first and gets its text with or without a bonus. The fallback
        // that names the bird is thus left for an Upgraded hat without a better multiplier.
        if (target == EvolutionVisualizationTier::Final) {
            subtitle->SetText(LocalizationStore::Get("Hat-Upgrade-Slingshot-Maxed", true));
        } else if (bonus) {
            subtitle->SetText(LocalizationStore::Get("Hat-Upgrade-Slingshot-Upgrade1", true));
        } else {
            subtitle->SetText(LocalizationStore::Format("Hat_Upgrade_No_Event_Fallback", {BirdName()}));
        }
    }
    // Starts with the old multiplier; FlockPowerRoutine replaces it with the new one after the hat
    // switch.
    if (Engine::Widgets::Label* power = m_flockPowerText.Get()) power->SetText(Runtime::ToString(m_scoreMultiplier));

    SpawnBird();

    // The stars start in the state before the evolution: true, false, false for Upgraded and true,
    // true, false for Final. StarRoutine later toggles the next one, the second or the third.
    const bool upgraded = target == EvolutionVisualizationTier::Upgraded;
    if (GUIEvolutionStar* star = m_firstStar.Get()) star->Init(true);
    if (GUIEvolutionStar* star = m_secondStar.Get()) star->Init(!upgraded);
    if (GUIEvolutionStar* star = m_thirdStar.Get()) star->Init(false);

    if (m_rewardSource == EvolutionVisualizationSource::CostumeChest) {
        Engine::GameObject* parent = cardParent.Get();
        m_card = RewardCostumeCardVisualProvider::CreateMadnessCard(
            m_renderQueue, m_card, parent != nullptr ? parent->Transform() : nullptr, CardScale());
    }
}

// Replaces the bird of the previous reward with a fresh copy of the template. Needs the stored
// reward for the part id.
void GUIEvolutionRewardVisualization::SpawnBird() {
    if (UI::VisualBirdFlock* old = m_birdFlockInstance.Get()) Engine::Object::Destroy(old->GameObject());
    // Both handles are cleared before the template is checked, so without a template there is
    // simply no bird, and later steps skip it through their null tests.
    m_birdFlockInstance = nullptr;
    m_birdAnimator = nullptr;
    UI::VisualBirdFlock* flockTemplate = m_birdFlockTemplate.Get();
    if (flockTemplate == nullptr) return;
    Engine::GameObject* copy = Engine::Object::Instantiate(flockTemplate->GameObject());
    Engine::Transform* transform = copy->Transform();
    Engine::GameObject* parent = m_birdParent.Get();
    transform->SetParent(parent != nullptr ? parent->Transform() : nullptr, false);
    transform->SetLocalPosition(flockTemplate->Transform()->Position());
    transform->SetLocalScale(Engine::Vector3(1.0f, 1.0f, 1.0f));
    transform->SetLocalRotation(Engine::Quaternion::Identity());
    copy->SetActive(true);
    // The template is itself a component of the copied object, so the copy has one too and the
    // result is used without a null check.
    auto* flock = copy->GetComponent<UI::VisualBirdFlock>();
    m_birdFlockInstance = flock;
    const CostumePartId partId = m_evolutionReward->CostumePartId();
    flock->InitWithBird(m_birdRenderDepth, partId.SetId, partId.BirdId, 1.0f, true);
    m_birdAnimator = copy->GetComponentInChildren<Engine::Animator>(true);
    if (Engine::Animator* animator = m_birdAnimator.Get()) {
        // The listener goes on the animator's own object, which may be a child of the copy. As
        // each spawn makes a new copy, listeners do not pile up from one reward to the next.
        auto* listener = animator->GameObject()->AddComponent<HatSwitchAnimationListener>();
        listener->Init(this);
    }
}

// Runs the whole presentation for the stored reward and ends at once when there is none. The self
// handle guards member access after the yields, since the component may be destroyed while the
// routine is suspended.
Engine::Routine GUIEvolutionRewardVisualization::Visualize() {
    if (!m_evolutionReward) co_return;
    Engine::Ref<GUIEvolutionRewardVisualization> self(this);
    if (m_rewardSource == EvolutionVisualizationSource::CostumeChest && m_card) {
        // The card routine is given the animator's object, or an empty handle when no bird was
        // spawned.
        Engine::Animator* animator = m_birdAnimator.Get();
        co_yield RewardCostumeCardVisualProvider::ShowCostumeCardForDuration(
            m_evolutionReward->CostumePartId(), m_card, cardTween,
            Engine::Ref<Engine::GameObject>(animator != nullptr ? animator->GameObject() : nullptr), kCardSeconds,
            m_evolutionReward->TargetEvolutionTier());
        if (!self) co_return;
    }

    if (Engine::Tweener* intro = m_introTween.Get()) intro->PlayForward();
    // Starts the bird's animation; the routine goes straight on to waiting for input, and the
    // effects of the hat switch run in coroutines of their own.
    if (Engine::Animator* animator = m_birdAnimator.Get()) animator->SetTrigger(m_birdAnimationTriggerName);
    co_yield nullptr;
    if (!self) co_return;

    co_yield WaitForInput();
    if (!self) co_return;

    // Rewinds one tween after another, the intro last. The list holds copies of the handles, so
    // the loop itself reads no members after a yield.
    for (const Engine::Ref<Engine::Tweener>& tween : {m_titleTweener, m_subtitleTweener, m_introTween}) {
        if (Engine::Tweener* rewound = tween.Get()) co_yield UI::AnimatorHelper::RewindTweener(rewound);
        if (!self) co_return;
    }

    const CostumePartId partId = m_evolutionReward->CostumePartId();
    // Comes after the tap and the rewinding, so the equipped hat does not change while the
    // evolution is still on show.
    if (m_postEvolutionHatAction) m_postEvolutionHatAction->TryEquip(partId);

    // The overlay, if one opens, has to finish before the effects behind it are reset.
    co_yield ClaimSlingshotUpgrade();
    if (!self) co_return;

    // Undoes what OnHatSwitch and its coroutines switched on. Initialize does not turn these
    // effects off, so without this they would still be showing when the next reward starts.
    if (Engine::GameObject* effects = m_birdHatSwapEffects.Get()) effects->SetActive(false);
    for (const Engine::Ref<GUIEvolutionStar>& star : {m_firstStar, m_secondStar, m_thirdStar}) {
        if (GUIEvolutionStar* s = star.Get()) s->Clear();
    }
    if (Engine::GameObject* effects = m_flockPowerEffects.Get()) effects->SetActive(false);
    if (Engine::Tweener* tween = m_flockPowerTweener.Get()) tween->ResetToBeginning();
}

Engine::Routine GUIEvolutionRewardVisualization::WaitForInput() {
    Engine::Ref<GUIEvolutionRewardVisualization> self(this);
    // A tap made before this point, for example during the chest card, is still set and ends the
    // wait without a frame passing.
    while (!m_fastForward) {
        co_yield nullptr;
        if (!self) co_return;
    }
    m_fastForward = false;
    Audio::AudioManagerPort::PostEventAction("Interface/WinScreen/Counter", Audio::AudioEventAction::Stop);
}

// Claims the slingshot upgrade tied to the hat's set and shows its overlay. After the polling loop
// only locals are used, so the routine needs no handle to the component.
Engine::Routine GUIEvolutionRewardVisualization::ClaimSlingshotUpgrade() {
    const Services services = Resolved();
    if (!services.EvolutionController || !services.CostumeController) co_return;
    auto controller = std::make_shared<CostumeSlingshotUpgradeController>(
        services.EvolutionController, services.CostumeData, services.ReleasedCostumes, services.CostumeController);
    int32_t claimed = 0;
    // A false result means there is nothing to present, and the routine ends without opening an
    // overlay.
    if (!controller->TryClaimUpgrade(m_evolutionReward->CostumePartId().SetId, claimed)) co_return;
    // The claim has already gone through here, so a missing overlay costs only the presentation
    // and is logged rather than treated as a failed claim.
    if (!services.SlingshotOverlays) {
        Commons::Logging::KXDebug::LogError("No slingshot upgrade overlay is registered; the claimed upgrade of " +
                                            m_evolutionReward->CostumePartId().SetId + " is not presented");
        co_return;
    }
    std::shared_ptr<Progression::ISlingshotUpgradeOverlayPresenter> presenter =
        services.SlingshotOverlays->Create(controller);
    if (!presenter) co_return;
    // The task is polled once per frame, which keeps the main thread running while the overlay is
    // open.
    Runtime::Task<void> claim = presenter->ClaimEvolutionSlingshotUpgrade();
    while (!claim.IsCompleted()) co_yield nullptr;
    try {
        // The task is complete, so this does not block; it only brings out a stored exception.
        // That is logged, and Visualize can go on to its cleanup.
        claim.Wait();
    } catch (const std::exception& error) {
        Commons::Logging::KXDebug::LogError(std::string("The slingshot upgrade overlay failed: ") + error.what());
    }
}

// Puts the evolved hat on the bird and starts the star, power, title and subtitle coroutines side
// by side. Their delays all count from this moment, not from the start of Visualize.
void GUIEvolutionRewardVisualization::OnHatSwitch() {
    if (!m_evolutionReward) return;
    const CostumePartId partId = m_evolutionReward->CostumePartId();
    if (UI::VisualBirdFlock* flock = m_birdFlockInstance.Get()) {
        flock->PutCostumePartOnBird(partId, false);
        flock->IncreaseDepthOfBird(m_depthBoostReceivingHat, partId.BirdId, true);
    }
    if (Engine::GameObject* effects = m_birdHatSwapEffects.Get()) effects->SetActive(true);
    // The tier's numeric value is passed as the level, so StarRoutine depends on the numbering of
    // the enum.
    StartCoroutine(StarRoutine(static_cast<int32_t>(m_evolutionReward->TargetEvolutionTier())));
    StartCoroutine(FlockPowerRoutine());
    StartCoroutine(TweenAfter(m_titleTweener, m_playTitleTweenerStartTime));
    StartCoroutine(TweenAfter(m_subtitleTweener, m_playSubTitleTweenerStartTime));
    Audio::AudioManagerPort::PostEvent("Interface/Trumpet");
}

Engine::Routine GUIEvolutionRewardVisualization::StarRoutine(int32_t level) {
    Engine::Ref<GUIEvolutionRewardVisualization> self(this);
    co_yield Engine::WaitForSecondsRealtime{m_playStarAnimationStartTime};
    if (!self) co_return;
    Engine::Ref<GUIEvolutionStar> star;
    // Level 1 picks the second star and level 2 the third. Any other level leaves the handle
    // empty, and the routine ends without an animation.
    if (level == 1) star = m_secondStar;
    if (level == 2) star = m_thirdStar;
    if (!star) co_return;
    star->Toggle();
    co_yield star->PlayStarAnimation();
}

Engine::Routine GUIEvolutionRewardVisualization::FlockPowerRoutine() {
    Engine::Ref<GUIEvolutionRewardVisualization> self(this);
    co_yield Engine::WaitForSecondsRealtime{m_playFlockPowerAnimationStartTime};
    if (!self) co_return;
    if (Engine::GameObject* effects = m_flockPowerEffects.Get()) effects->SetActive(true);
    // Swaps the old multiplier for the new one once the delay is over, so with 2 and 3 the label
    // changes from 2 to 3 just before the tween plays.
    if (Engine::Widgets::Label* power = m_flockPowerText.Get())
        power->SetText(Runtime::ToString(m_bonusScoreMultiplier));
    Engine::Ref<Engine::Tweener> tween = m_flockPowerTweener;
    if (tween) co_yield UI::AnimatorHelper::PlayTweener(tween.Get(), Engine::TweenDirection::Forward, true);
}

// Takes the tween handle by value, so the routine keeps its own copy during the delay. Both the
// component and the tween are tested afterwards, as either may have been destroyed by then.
Engine::Routine GUIEvolutionRewardVisualization::TweenAfter(Engine::Ref<Engine::Tweener> tween, float seconds) {
    Engine::Ref<GUIEvolutionRewardVisualization> self(this);
    co_yield Engine::WaitForSecondsRealtime{seconds};
    if (!self || !tween) co_return;
    co_yield UI::AnimatorHelper::PlayTweener(tween.Get(), Engine::TweenDirection::Forward, true);
}

}  // namespace Brask::Tezra::Costumes::Visualizations
