/*
 * Keeps the rank, the star total and the two rank thresholds in step with the meter and its
 * labels, and plays star gains as routines. SetRank works out the thresholds that SetCurrentStars
 * measures against, so a change of rank comes before the stars are shown. AddStars starts
 * GiveStars, which walks through the gain star by star, leaves the meter's movement to
 * AnimateMeter and raises the rank at each threshold. The slide hooks bring the next-reward tag in
 * and out.
 */
#include "profile/info_bars/GUIStarLevelBar.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "bootstrap/commons/async/RoutineHelper.h"
#include "bootstrap/ports/gamestates/EventManager.h"
#include "commons/system/ServiceLocator.h"
#include "engine/PlayerPrefs.h"
#include "engine/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "rewards/core/RewardExtensions.h"

namespace Brask::Tezra::Profile::InfoBars {

namespace {
// Without a registered event manager the event is dropped and the star count simply goes on.
template <class E>
void Send() {
    if (auto events = ::ServiceLocator<GameStates::IEventManager>::Service()) events->Send(E{});
}
}  // namespace

void GUIStarLevelBar::ConfigureParts(Parts parts) {
    m_starLevelLabel = Engine::Ref<Engine::Widgets::Label>(parts.starLevelLabel);
    m_starLevelProgressLabel = Engine::Ref<Engine::Widgets::Label>(parts.starLevelProgressLabel);
    m_starLevelProgressBar = Engine::Ref<Engine::Widgets::ProgressBar>(parts.starLevelProgressBar);
    m_animationCurve = std::move(parts.animationCurve);
    m_animationDuration = parts.animationDuration;
}

// Thresholds are running totals, not amounts per rank. Rank 0 and below or a missing service give
// 0, so SetRank(1) gets 0 as its lower bound.
int32_t GUIStarLevelBar::Required(int32_t rank) const {
    return m_services.starsRequiredForRank && rank > 0 ? m_services.starsRequiredForRank(rank) : 0;
}

// The rank goes first because SetCurrentStars needs its thresholds.
void GUIStarLevelBar::Init(GUIPlayerInfoState state) {
    m_state = state;
    SetRank(m_services.currentRank ? m_services.currentRank() : 0);
    SetCurrentStars(m_services.totalStars ? m_services.totalStars() : 0);
}

// The meter of a rank runs from Required(rank - 1) to Required(rank): with totals of 10 and 25 it
// spans 15 stars. Meter and progress text stay as they were until SetCurrentStars or
// ResetStarMeter follows.
void GUIStarLevelBar::SetRank(int32_t rank) {
    m_currentRank = rank;
    m_previousLevelStarRequirement = Required(rank - 1);
    m_nextLevelStarRequirement = Required(rank);
    m_starsNeededForNextRank = m_nextLevelStarRequirement - m_previousLevelStarRequirement;
    if (Engine::Widgets::Label* label = m_starLevelLabel.Get()) label->SetText(std::to_string(rank));
}

// Takes the overall total, not the stars within the rank. With thresholds 10 and 25, a total of 18
// sets the meter to 8/15 and the text to "8/15".
void GUIStarLevelBar::SetCurrentStars(int32_t stars) {
    m_currentStars = stars;
    const int32_t within = stars - m_previousLevelStarRequirement;
    if (Engine::Widgets::ProgressBar* meter = m_starLevelProgressBar.Get())
        meter->SetValue(static_cast<float>(within) / static_cast<float>(m_starsNeededForNextRank));
    // The text is capped at the rank's need: a total of 27 on thresholds 10 and 25 reads "15/15".
    if (Engine::Widgets::Label* label = m_starLevelProgressLabel.Get())
        label->SetText(std::to_string(std::min(m_starsNeededForNextRank, within)) + "/" +
                       std::to_string(m_starsNeededForNextRank));
}

// Empties the display only; m_currentStars keeps the total, from which the next AnimateMeter
// starts.
void GUIStarLevelBar::ResetStarMeter() {
    if (Engine::Widgets::ProgressBar* meter = m_starLevelProgressBar.Get()) meter->SetValue(0.0f);
    if (Engine::Widgets::Label* label = m_starLevelProgressLabel.Get())
        label->SetText("0/" + std::to_string(m_starsNeededForNextRank));
}

int32_t GUIStarLevelBar::RemoveStars(int32_t stars) {
    // A total exactly on the lower threshold keeps the rank: with a threshold of 10, going from 12
    // to 10 stays and 12 to 9 drops. The rank changes first so that the new total is shown against
    // the lower rank's thresholds.
    if (m_currentStars - stars < m_previousLevelStarRequirement) SetRank(m_currentRank - 1);
    SetCurrentStars(m_currentStars - stars);
    return m_currentRank;
}

void GUIStarLevelBar::AddStars(int32_t starsToAdd, OnStarGainAnimationCompleted onComplete) {
    RoutineHelper::RunRoutine(GiveStars(Engine::Ref<GUIStarLevelBar>(this), starsToAdd, std::move(onComplete)));
}

void GUIStarLevelBar::PlayStarGainParticleSystems(int32_t stars, float delay, std::optional<Engine::Vector3> from) {
    // The emitter is chosen now, not after the delay. The fallback captures the flier's Ref
    // instead of the bar, so a late burst does not touch the bar.
    std::function<void(int32_t, Engine::Vector3)> emit = m_services.emitStarParticles;
    if (!emit)
        emit = [flier = m_starParticleSystem](int32_t count, Engine::Vector3 position) {
            if (UI::ParticleSystemLerper* particles = flier.Get()) particles->Emit(position, count);
        };
    RoutineHelper::RunRoutine(EmitStarParticles(std::move(emit), stars, delay, from.value_or(Engine::Vector3())));
}

void GUIStarLevelBar::ConfigureRewardTag(const RewardTag& tag) {
    m_rewardTagLayout = Engine::Ref<UI::Components::LayoutSwitcher>(tag.layout);
    m_rewardContainer = Engine::Ref<Engine::GameObject>(tag.rewardContainer);
    m_gachaRewardContainer = Engine::Ref<Engine::GameObject>(tag.gachaRewardContainer);
    m_rewardTween = Engine::Ref<Engine::Tweener>(tag.tween);
    m_starParticleSystem = Engine::Ref<UI::ParticleSystemLerper>(tag.starParticleSystem);
}

void GUIStarLevelBar::CompleteAnimation() {
    if (IsHidden() || !ShouldShowNextReward()) return;
    SetNextReward(m_currentRank);
    if (Engine::Tweener* tween = m_rewardTween.Get()) {
        tween->PlayForward();
        tween->ResetToBeginning();
        tween->PlayForward();
    }
}

void GUIStarLevelBar::StartAnimation(bool isShown) {
    if (isShown) return;
    if (Engine::Tweener* tween = m_rewardTween.Get()) tween->PlayReverse();
}

// With no reward for the next rank the tag keeps what it showed before.
void GUIStarLevelBar::SetNextReward(int32_t rank) {
    Rewards::RewardPtr reward = m_services.rewardForRank ? m_services.rewardForRank(rank + 1) : nullptr;
    if (!reward) return;
    if (m_reward && m_reward->RewardType() == reward->RewardType() && m_reward->Amount() == reward->Amount()) return;
    m_reward = reward;
    const bool gacha = Rewards::RewardExtensions::IsGachaReward(*reward);
    if (UI::Components::LayoutSwitcher* layout = m_rewardTagLayout.Get())
        layout->SetLayout(gacha ? "Gacha" : "Default");
    // A reference, so the assignment at the end replaces the member itself.
    Engine::Ref<Engine::GameObject>& slot = gacha ? m_gachaRewardContainer : m_rewardContainer;
    Engine::GameObject* built =
        m_services.buildRewardContainer ? m_services.buildRewardContainer(reward, gacha) : nullptr;
    if (built == nullptr) return;
    // The new container takes over parent, position and scale, which have to be read before the
    // old one is destroyed.
    if (Engine::GameObject* old = slot.Get()) {
        Engine::Transform* from = old->Transform();
        built->Transform()->SetParent(from->Parent(), false);
        built->Transform()->SetLocalPosition(from->LocalPosition());
        built->Transform()->SetLocalScale(from->LocalScale());
        Engine::Object::Destroy(old);
    }
    slot = Engine::Ref<Engine::GameObject>(built);
}

// The parameters are taken by value so that they live in the routine's frame through the delay.
Engine::Routine GUIStarLevelBar::EmitStarParticles(std::function<void(int32_t, Engine::Vector3)> emit, int32_t stars,
                                                   float delay, Engine::Vector3 from) {
    co_yield Engine::WaitForSeconds(delay);
    if (emit) emit(stars, from);
}

bool GUIStarLevelBar::ShouldShowNextReward() const {
    const bool onMap = m_state == GUIPlayerInfoState::Launch || m_state == GUIPlayerInfoState::MainMenu;
    const bool configured = m_services.showNextStarRankReward && m_services.showNextStarRankReward();
    // A preference that was never written reads as 0, which counts as no stars waiting.
    return onMap && configured && Engine::PlayerPrefs::GetInt(StarsGainedPreference, 0) < 1;
}

// Example: 8 stars, next threshold 10, 5 to add. The third star reaches 10, so the meter runs 8 to
// 10, the rank rises and the popup is waited for; the last star then runs it from 10 to 12. If the
// bar is destroyed on the way, the routine ends without calling onComplete.
Engine::Routine GUIStarLevelBar::GiveStars(Engine::Ref<GUIStarLevelBar> self, int32_t starsToAdd,
                                           OnStarGainAnimationCompleted onComplete) {
    int32_t levelsGained = 0;
    int32_t left = starsToAdd;
    GUIStarLevelBar* bar = self.Get();
    if (bar == nullptr) co_return;
    // Counted apart from m_currentStars, which moves only while AnimateMeter plays.
    int32_t newStars = bar->m_currentStars;
    while (left > 0) {
        --left;
        ++newStars;
        Send<GiveStarsEventArgs>();
        // An event handler may have destroyed the bar, so the pointer is fetched again after
        // sending, as it is after the waits below.
        bar = self.Get();
        if (bar == nullptr) co_return;
        if (newStars == bar->m_nextLevelStarRequirement) {
            ++levelsGained;
            co_yield std::make_shared<Engine::Routine>(AnimateMeter(self, bar->m_currentStars, newStars));
            bar = self.Get();
            if (bar == nullptr) co_return;
            Send<StarsLevelUpEventArgs>();
            // Raised only after the meter has filled, since SetRank swaps the thresholds the
            // animation is drawn against.
            bar->SetRank(bar->m_currentRank + 1);
            std::function<bool()> popupOpen =
                bar->m_services.showRankUpPopup ? bar->m_services.showRankUpPopup(bar->m_currentRank) : nullptr;
            while (popupOpen && popupOpen()) co_yield nullptr;
            bar = self.Get();
            if (bar == nullptr) co_return;
            // The total now equals the new rank's lower threshold, so an empty meter matches it.
            bar->ResetStarMeter();
        } else if (left == 0) {
            co_yield std::make_shared<Engine::Routine>(AnimateMeter(self, bar->m_currentStars, newStars));
        }
    }
    if (levelsGained == 0) Engine::PlayerPrefs::SetInt(StarsGainedPreference, 0);
    if (onComplete) onComplete(levelsGained);
}

// Runs on unscaled time, so a time scale of 0 does not stop it. A duration of 0 or less jumps to
// the end in one step.
Engine::Routine GUIStarLevelBar::AnimateMeter(Engine::Ref<GUIStarLevelBar> self, int32_t startStars, int32_t endStars) {
    if (GUIStarLevelBar* bar = self.Get())
        if (Engine::PlayTween* tween = bar->m_animationTween.Get()) tween->Play(true);
    float t = 0.0f;
    while (t < 1.0f) {
        GUIStarLevelBar* bar = self.Get();
        if (bar == nullptr) co_return;
        t = bar->m_animationDuration > 0.0f
                ? std::min(t + Engine::Time::UnscaledDeltaTime() / bar->m_animationDuration, 1.0f)
                : 1.0f;
        const float c = std::clamp(bar->m_animationCurve.Evaluate(t), 0.0f, 1.0f);
        // Rounding up shows the first star as soon as the curve leaves 0: from 8 to 12 at 0.3, 1.2
        // becomes 2 and the meter shows 10.
        bar->SetCurrentStars(startStars +
                             static_cast<int32_t>(std::ceil(static_cast<float>(endStars - startStars) * c)));
        co_yield nullptr;
    }
}

}  // namespace Brask::Tezra::Profile::InfoBars
