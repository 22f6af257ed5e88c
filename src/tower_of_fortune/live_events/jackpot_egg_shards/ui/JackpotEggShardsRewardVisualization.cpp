/*
 * Plays the shards' part of the reward hand-out as a chain of routines. Initialize takes the
 * reward and notes whether the event runs; Visualize then goes through RunProgressBar,
 * HandleCollectJackpotEggAnimation and WaitForTap. Two signals reach the routines from outside:
 * FastForward, which a tap raises, and the current CollectWait, which the animator's event ends.
 * Initialize has to come first, since Visualize ends at once without a reward or a running event.
 */
#include "tower_of_fortune/live_events/jackpot_egg_shards/ui/JackpotEggShardsRewardVisualization.h"

#include <utility>

#include "bootstrap/localization/ILocale.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Debug.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/ui/widgets/Localization.h"
#include "rewards/ports/tower_of_fortune/TowerOfFortuneRewardFactories.h"
#include "runtime/Exception.h"
#include "tower_of_fortune/live_events/jackpot_egg_shards/JackpotEggShardsEvent.h"

namespace Brask::Tezra::RezidEdUrereru::LiveEvents::JackpotEggShards::Reward {

JackpotEggShardsRewardVisualization::JackpotEggShardsRewardVisualization() {
    // The strings have to match the events in the animation: if the completion event did not
    // arrive under its name, the egg's wait would last until the step is destroyed.
    RegisterInvokable("OnNextRewardUnlock", &JackpotEggShardsRewardVisualization::OnNextRewardUnlock);
    RegisterInvokable("OnCollectEggAnimationComplete",
                      &JackpotEggShardsRewardVisualization::OnCollectEggAnimationComplete);
}

void JackpotEggShardsRewardVisualization::Initialize(Tezra::UI::UIInteractionLayer*, Rewards::RewardPtr reward,
                                                     int32_t) {
    // The cast gives null for a null reward as well, so that throws too.
    m_reward = std::dynamic_pointer_cast<JackpotEggShardsReward>(reward);
    if (!m_reward) throw Runtime::InvalidOperationException("Reward is not of type JackpotEggShardsReward");
    std::shared_ptr<JackpotEggShardsConfigurationProvider> events =
        ::ServiceLocator<JackpotEggShardsConfigurationProvider>::Service();
    // Kept as a flag, so that Visualize follows the same answer even if the event ends between the
    // two calls.
    m_eventRunning = events && events->IsRunning();
    if (!m_eventRunning) return;
    if (!m_locale) m_locale = ::ServiceLocator<Frameworks::Localization::ILocale>::Service();
    if (UI::JackpotEggShardsEggWidget* egg = eggWidget.Get()) egg->SetBadge(false);
    if (UI::JackpotEggShardsProgressBar* bar = progressBar.Get()) {
        bar->SetLocale(m_locale);
        bar->SetContent(m_reward->PreviousAmount, m_reward->ShardsThreshold);
    }
    if (Engine::Widgets::Label* description = descriptionLabel.Get())
        description->SetText(Engine::Widgets::Localization::Format(
            m_reward->Amount() == 1 ? KEY_DESCRIPTION_SINGULAR : KEY_DESCRIPTION_PLURAL, m_reward->Amount()));
}

Engine::Routine JackpotEggShardsRewardVisualization::Visualize() {
    if (!m_eventRunning || !m_reward) co_return;
    // The hand-out screen may go on resuming this routine after the step was destroyed (an egg's
    // wait ends then): nothing of the step is touched any more.
    std::shared_ptr<bool> alive = m_alive;
    // A local copy keeps the reward's numbers within reach of this routine whatever happens to the
    // member.
    std::shared_ptr<JackpotEggShardsReward> reward = m_reward;
    const int32_t eggs = reward->ReceivedEggs;
    for (int32_t n = 1; n <= eggs; ++n) {
        co_yield RunProgressBar(n == 1 ? reward->PreviousAmount : 0, reward->ShardsThreshold);
        if (!*alive) co_return;
        co_yield HandleCollectJackpotEggAnimation(n);
        if (!*alive) co_return;
        // Needed before the next fill: Animate hands the bar only the end value and uses the start
        // for the label alone, so the bar itself must be emptied here.
        if (UI::JackpotEggShardsProgressBar* bar = progressBar.Get()) bar->SetContent(0, reward->ShardsThreshold);
    }
    // With 80 stored, a threshold of 100, one egg and 30 left over, the loop fills 80 to 100 and
    // this fills 0 to 30. Without an egg, going from 80 to 90, the loop is skipped and this single
    // fill runs 80 to 90.
    co_yield RunProgressBar(eggs == 0 ? reward->PreviousAmount : 0, reward->CurrentAmount);
    if (!*alive) co_return;
    co_yield WaitForTap();
}

Engine::Routine JackpotEggShardsRewardVisualization::RunProgressBar(int32_t start, int32_t end) {
    UI::JackpotEggShardsProgressBar* bar = progressBar.Get();
    if (bar == nullptr) co_return;
    // The fill and the skip watcher side by side, each resumed once a frame; on as soon as either
    // has ended.
    Engine::Routine fill = bar->Animate(start, end, m_reward->ShardsThreshold, progressBarFillUpTime);
    Engine::Routine skip = SkipWatcher(end);
    std::shared_ptr<bool> alive = m_alive;
    // The fill is stepped first. When it runs out, the && leaves the watcher unstepped and so not
    // done, which is how the check below tells this case from a skip, where the watcher has
    // already completed the bar.
    while (fill.MoveNext() && skip.MoveNext()) {
        co_yield nullptr;
        if (!*alive) co_return;
    }
    // A fill that ran out: the bar exactly at its end value.
    if (UI::JackpotEggShardsProgressBar* still = progressBar.Get())
        if (still->IsPlaying() || !skip.IsDone()) still->ForceComplete(static_cast<float>(end));
}

Engine::Routine JackpotEggShardsRewardVisualization::SkipWatcher(int32_t end) {
    // Cleared for each fill, so that a tap made earlier does not skip this one.
    FastForward = false;
    while (true) {
        UI::JackpotEggShardsProgressBar* bar = progressBar.Get();
        if (bar == nullptr || !bar->IsPlaying() || FastForward) break;
        co_yield nullptr;
    }
    if (UI::JackpotEggShardsProgressBar* bar = progressBar.Get()) bar->ForceComplete(static_cast<float>(end));
}

Engine::Routine JackpotEggShardsRewardVisualization::HandleCollectJackpotEggAnimation(int32_t numEggs) {
    if (UI::JackpotEggShardsEggWidget* egg = eggWidget.Get()) {
        egg->SetBadge(true);
        egg->PlayBadgeTween(numEggs);
        // The number is the running count of eggs, not one per egg: the second egg shows "+2".
        egg->SetAmountLabel("+" + UI::FormatShardNumber(m_locale.get(), numEggs));
    }
    Engine::Animator* eggAnimator = animator.Get();
    if (eggAnimator == nullptr) {
        Engine::Debug::LogError(
            "[JackpotEggShardsRewardVisualization] No animator: the egg's collection is not played.");
        co_return;
    }
    // A fresh wait for each egg, stored before the trigger is set so that the completion event
    // finds it. Reusing the last one would end this wait at once, as its Done is already true.
    auto wait = std::make_shared<CollectWait>();
    m_collectEggAnimationSource = wait;
    eggAnimator->SetTrigger(COLLECT_EGG_TRIGGER);
    // `wait` is this routine's own: it stays valid when the step is destroyed meanwhile.
    while (!wait->Done) co_yield nullptr;
}

void JackpotEggShardsRewardVisualization::OnNextRewardUnlock() {
    if (UI::JackpotEggShardsEggWidget* egg = eggWidget.Get()) egg->PlayShakeEggTween();
}

void JackpotEggShardsRewardVisualization::OnCollectEggAnimationComplete() {
    // An event that comes before the first egg finds no wait and is ignored; a repeated one sets
    // the same flag again.
    if (m_collectEggAnimationSource) m_collectEggAnimationSource->Done = true;
}

Engine::Routine JackpotEggShardsRewardVisualization::WaitForTap() {
    // Cleared so that the tap which completed the last fill does not end this wait too.
    FastForward = false;
    while (!FastForward) co_yield nullptr;
}

void JackpotEggShardsRewardVisualization::OnDestroy() {
    *m_alive = false;
    // Releases a routine still waiting for the egg's animation; m_alive is already false, so
    // Visualize stops right after it.
    if (m_collectEggAnimationSource) m_collectEggAnimationSource->Done = true;
    GUIRewardVisualization::OnDestroy();
}

void RegisterJackpotEggShardsRewardVisualizationComponents() {
    Engine::ComponentRegistry::Register<JackpotEggShardsRewardVisualization>(
        "RezidEdUrereru.JackpotEggShards.JackpotEggShardsRewardVisualization");
    // The step refers to the egg widget and the progress bar, so their types are registered along
    // with it.
    UI::RegisterJackpotEggShardsWidgetComponents();
}

}  // namespace Brask::Tezra::RezidEdUrereru::LiveEvents::JackpotEggShards::Reward
