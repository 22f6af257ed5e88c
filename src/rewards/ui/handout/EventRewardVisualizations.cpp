/*
 * Drives two handout visualizations: one counts a bird's feather meter up and, if the bird was
 * unlocked, plays the unlock and queues its tutorial; the other walks through season-pass panels,
 * one continue at a time. For both, Initialize must come before Visualize, because it fills the
 * state that the routine reads over many frames. Continue reaches a running routine as a flag that
 * it polls between yields. The meter keeps that flag in a shared bool per reward, while the ticket
 * uses a plain member that it clears after each panel. Services are looked up through the locator,
 * and a missing one drops its part of the show.
 */
#include "rewards/ui/handout/EventRewardVisualizations.h"

#include "bootstrap/localization/LocalizationStore.h"
#include "commons/system/ServiceLocator.h"
#include "engine/routines/CustomYieldInstruction.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/widgets/Label.h"
#include "rewards/classes/RewardClasses.h"
#include "rewards/core/IRewardSystem.h"
#include "rewards/ports/flock/BirdServices.h"
#include "rewards/ports/season_pass/SeasonPassServices.h"
#include "runtime/Exception.h"
#include "runtime/tasks/Delay.h"
#include "runtime/tasks/Task.h"
#include "runtime/tasks/WhenAll.h"
#include "runtime/text/Format.h"

namespace Brask::Tezra::Rewards::UI {

using Frameworks::Localization::LocalizationStore;

namespace {

// Scene references may be unset, so a missing label is skipped.
void SetLabel(const Engine::Ref<Engine::Widgets::Label>& label, std::string text) {
    if (label) label->SetText(std::move(text));
}

void SetShown(Engine::GameObject* object, bool shown) {
    if (object) object->SetActive(shown);
}

// Completes when the first of the two has.
Runtime::Task<void> FirstOf(Runtime::Task<void> first, Runtime::Task<void> second) {
    // The result is an ordinary race: nothing here cancels the slower task, which may still run on
    // after this one has completed.
    std::vector<Runtime::Task<>> tasks{std::move(first), std::move(second)};
    co_await Runtime::WhenAny(std::move(tasks));
}

}  // namespace

// ---- feather meter ----

bool GUIFeatherMeterVisualization::CanResolve(const IReward& reward) {
    // A feather reward without an accumulate result is refused here, and Initialize throws for it,
    // so both must keep the same condition.
    const auto* feathers = dynamic_cast<const Classes::FeatherReward*>(&reward);
    return feathers && feathers->AccumulateFeathersResult().has_value();
}

void GUIFeatherMeterVisualization::SetFastForward(bool) {
    if (m_fastForwardSignal) *m_fastForwardSignal = true;
}

void GUIFeatherMeterVisualization::OnDestroy() {
    // A routine that still holds the signal sees true and leaves its count loop instead of polling
    // for a continue that can't come.
    if (m_fastForwardSignal) *m_fastForwardSignal = true;
}

void GUIFeatherMeterVisualization::Initialize(Tezra::UI::UIInteractionLayer*, RewardPtr reward, int32_t renderQueue) {
    const auto* feathers = dynamic_cast<const Classes::FeatherReward*>(reward.get());
    if (!feathers || !feathers->AccumulateFeathersResult()) {
        throw Runtime::ArgumentException(
            "The feather meter visualization shows feathers that went to a feather meter.");
    }
    // The old bool must be set before the pointer is replaced: the earlier routine holds its own
    // copy of the pointer and would never see a change made to the new bool.
    if (m_fastForwardSignal) *m_fastForwardSignal = true;  // a routine of the last reward stops waiting
    m_fastForwardSignal = std::make_shared<bool>(false);
    // The feathers pointer stays valid after the move, because m_reward now owns the same object.
    m_reward = std::move(reward);
    m_birdId = feathers->Identifier();
    m_result = *feathers->AccumulateFeathersResult();

    std::shared_ptr<Events::IFeatherMeterWidgetFactory> widgets =
        ServiceLocator<Events::IFeatherMeterWidgetFactory>::Service();
    m_meter = widgets ? widgets->Create(m_meterWidgetView.Get()) : nullptr;
    if (m_meter) m_meter->Initialize(m_birdId, renderQueue);

    std::shared_ptr<Flock::IBirdLocalization> birds = ServiceLocator<Flock::IBirdLocalization>::Service();
    const std::string birdName =
        LocalizationStore::Get(birds ? birds->GetNameLocaKeyForBird(m_birdId) : m_birdId, true);
    const bool unlocked = m_result.BirdWasUnlocked;
    // Reaching the requirement exactly counts as full: 50 of 50 is full, 49 of 50 is not.
    const bool full = m_result.CurrentAccumulatedAmount >= m_result.Required;

    if (!unlocked) {
        SetLabel(m_header, LocalizationStore::Format("Bird-Unlock-PopUp-Title", {birdName}));
    } else {
        SetLabel(m_header, full ? LocalizationStore::Format("Chest-Bird-Message", {birdName})
                                : LocalizationStore::Get("Seasonal-Hat-Event-Ended", true));
    }
    SetLabel(m_topMessage, unlocked ? "" : LocalizationStore::Format("Bird-Unlock-Event-Instruction", {birdName}));
    // Three layouts follow from the two flags. Not unlocked: earned text below and the meter
    // shown. Unlocked and full: no bottom text, the meter shown. Unlocked but not full, say 30 of
    // 50: the event-over text below and the meter hidden.
    const bool bottomShown = !unlocked || !full;
    if (m_bottomMessage) {
        SetShown(m_bottomMessage->GameObject(), bottomShown);
        m_bottomMessage->SetText(!bottomShown ? ""
                                 : unlocked   ? LocalizationStore::Format("Bird-Unlock-Event-Over", {birdName})
                                              : LocalizationStore::Format("Shop-Bonus-System-Earned",
                                                                          {m_reward->Amount(), m_reward->RewardName()}));
    }
    if (m_meter) m_meter->UpdateFeatherAmount(m_result.CurrentAccumulatedAmount, m_result.Required);
    SetShown(m_meterWidgetView.Get(), !unlocked || full);
}

Engine::Routine GUIFeatherMeterVisualization::PlayParticlesAfterDelay() {
    // Runs as a coroutine of its own, so the delay, 2 seconds by default, passes while the unlock
    // animation is playing.
    const Engine::WaitForSeconds delay(m_unlockBirdParticleSystemsDelay);
    co_yield delay;
    for (const auto& particles : m_unlockBirdParticleSystems)
        if (particles) particles->Play();
}

Engine::Routine GUIFeatherMeterVisualization::Visualize() {
    // The local copy ties this routine to its own reward. Reading the member in the loop would
    // pick up the fresh false signal of a later Initialize.
    std::shared_ptr<bool> fastForward = m_fastForwardSignal;
    if (!fastForward) co_return;
    // With equal amounts there is nothing to count, so the routine goes straight on to the unlock
    // check.
    if (m_result.PreviousAccumulatedAmount != m_result.CurrentAccumulatedAmount && m_meter) {
        Runtime::Task<void> count = m_meter->UpdateFeatherAmountWithAnimation(
            m_result.PreviousAccumulatedAmount, m_result.CurrentAccumulatedAmount, m_result.Required);
        while (!count.IsCompleted() && !*fastForward) co_yield nullptr;
    }
    // From here on only an unlocked bird matters; for plain progress the show ends with the count.
    if (!m_result.BirdWasUnlocked) co_return;
    StartCoroutine(PlayParticlesAfterDelay());
    // This wait doesn't look at the signal, so continue shortens the count but not the unlock
    // animation.
    if (m_meter) {
        Runtime::Task<void> unlock = m_meter->PlayUnlockAnimation();
        while (!unlock.IsCompleted()) co_yield nullptr;
    }
    std::shared_ptr<IRewardSystem> rewardSystem = ServiceLocator<IRewardSystem>::Service();
    if (!rewardSystem) co_return;
    // The delegate is run after the handout, when this object may be gone. It therefore captures
    // copies of the id and times and not this.
    const std::string birdId = m_birdId;
    const float advisorTime = m_birdTutorialAdvisorTime;
    // Seconds become whole milliseconds for the delay: the default 1.0 gives 1000.
    const auto maxWait = static_cast<int32_t>(m_maxBirdTutorialWaitingTime * 1000.0f);
    rewardSystem->RegisterEndHandoutTaskDelegate([birdId, advisorTime, maxWait]() -> Runtime::Task<void> {
        std::shared_ptr<Flock::IBirdTutorialLauncher> launcher =
            ServiceLocator<Flock::IBirdTutorialLauncher>::Service();
        // Without a launcher the tutorial counts as done at once, so FirstOf doesn't sit out the
        // delay.
        Runtime::Task<void> tutorial =
            launcher ? launcher->Show(birdId, "StartScreen", true, advisorTime) : Runtime::CompletedTask();
        return FirstOf(std::move(tutorial), Runtime::Delay(maxWait));
    });
}

// ---- season-pass ticket ----

bool SeasonPassTicketHandoutVisualization::CanResolve(const IReward& reward) {
    // The list is whatever SetSupportedRewards was given last; while it is empty, no reward
    // resolves.
    return std::find(m_supportedRewards.begin(), m_supportedRewards.end(), reward.RewardType()) !=
           m_supportedRewards.end();
}

void SeasonPassTicketHandoutVisualization::Initialize(Tezra::UI::UIInteractionLayer*, RewardPtr, int32_t) {
    auto passive = ServiceLocator<SeasonPass::ISeasonPassPassiveRewardsProvider>::Service();
    // The previous presenter is stopped before it is dropped, so that it doesn't go on updating
    // the label for an earlier reward.
    if (m_timeLabelPresenter) m_timeLabelPresenter->StopUpdate();
    m_timeLabelPresenter = nullptr;
    auto timeLabels = ServiceLocator<Tezra::UI::Components::TimeLabelPresenterFactory>::Service();
    if (Tezra::UI::Components::TimeLabelView* timer = timeLabel.Get(); timer && timeLabels) {
        // The label is taken from the timer's own object, so the two components must sit together.
        timer->SetLabel(timer->GameObject()->GetComponent<Engine::Widgets::Label>());
        m_timeLabelPresenter = timeLabels->Create(*timer);
    }
    auto seasons = ServiceLocator<SeasonPass::ISeasonalBlueprintProvider>::Service();
    m_seasonEnd = seasons ? seasons->CurrentEndTime() : std::nullopt;
    // The ticket must stay at index 0, since Visualize swaps the headers for the timer at index 1.
    // With both passive rewards granted there are three panels and three continues.
    m_panels = {ticketReward};
    if (passive && passive->HasPassiveReward(SeasonPass::PassiveRewardTypes::OOBExtraCard))
        m_panels.push_back(outOfBirdsPassiveReward);
    if (passive && passive->HasPassiveReward(SeasonPass::PassiveRewardTypes::AimingLine))
        m_panels.push_back(aimingLinePassiveReward);
    m_fastForward = false;
    m_counter = 0;
}

Engine::Routine SeasonPassTicketHandoutVisualization::Visualize() {
    for (const auto& timeScaleOverride : particleSystemTimeScaleOverrides)
        if (timeScaleOverride) timeScaleOverride->SetAllowedToPlay(true);
    while (m_counter < static_cast<int32_t>(m_panels.size())) {
        // True once per run, when the first passive panel replaces the ticket. A pass without
        // passive rewards never gets here and keeps its headers.
        if (m_counter == 1) {
            if (headerLabel) SetShown(headerLabel->GameObject(), false);
            if (subHeaderLabel) SetShown(subHeaderLabel->GameObject(), false);
            if (timeLabel) SetShown(timeLabel->GameObject(), true);
            if (m_timeLabelPresenter && m_seasonEnd) {
                m_timeLabelPresenter->SetTimerLocalizationKey("SeasonPass-Daily-Reminder-Popup-TimeLeft");
                m_timeLabelPresenter->StartUpdate(*m_seasonEnd);
            }
        }
        if (dustParticles) dustParticles->Play();
        SetShown(m_panels[static_cast<size_t>(m_counter)].Get(), true);
        // The last panel is not hidden by this loop: with three panels, the one at index 2 is
        // still showing when the counter reaches 3.
        if (m_counter > 0) SetShown(m_panels[static_cast<size_t>(m_counter - 1)].Get(), false);
        while (!m_fastForward) co_yield nullptr;
        // One press pays for one panel. If the flag stayed set, the remaining panels would run
        // through without a yield in the same frame.
        m_fastForward = false;
        ++m_counter;
    }
}

}  // namespace Brask::Tezra::Rewards::UI
