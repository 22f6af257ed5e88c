/*
 * Runs an end screen as three independent coroutines that Init starts together: one times the stay
 * and the slide-out, one hands out the reward and closes the screen, and one plays a delayed
 * sound. Nothing synchronises them, so the scene's two wait times and the length of the hand-out
 * decide which finishes first. Each coroutine holds a Ref to the screen and tests it after
 * waiting, because the screen can be gone by then.
 */
#include "events/content/jetpack_run/GUIJetpackCompletionScreen.h"

#include <utility>

#include "bootstrap/localization/ILocalizationAdapter.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Debug.h"
#include "engine/Time.h"
#include "engine/routines/YieldInstruction.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/PlayTween.h"
#include "engine/ui/widgets/Label.h"
#include "rewards/core/IRewardSystem.h"
#include "rewards/core/RewardRecords.h"
#include "ui/ports/audio/AudioManagerPort.h"
#include "ui/widgets/GUIHelper.h"

namespace Brask::Tezra::Events::JetpackRun {

namespace {

// Entries whose tween is unset or gone are skipped.
void JetpackCompletionScreenPlay(const std::vector<Engine::Ref<Engine::PlayTween>>& tweens) {
    for (const Engine::Ref<Engine::PlayTween>& tween : tweens) {
        if (Engine::PlayTween* playing = tween.Get()) playing->Play(true);
    }
}

}  // namespace

GUIJetpackCompletionScreen::Services GUIJetpackCompletionScreen::Services::FromServiceLocator() {
    return Services{::ServiceLocator<Frameworks::Localization::ILocalizationAdapter>::Service(),
                    ::ServiceLocator<Rewards::IRewardSystem>::Service()};
}

void GUIJetpackCompletionScreen::Init(std::shared_ptr<UI::UIInteractionLayer> layer, const std::string& bottomMessage,
                                      Rewards::RewardPtr reward,
                                      GameServer::Common::Models::Rewards::RewardSource rewardSource) {
    const Services located = Services::FromServiceLocator();
    if (!m_services.Localization) m_services.Localization = located.Localization;
    if (!m_services.RewardSystem) m_services.RewardSystem = located.RewardSystem;
    m_layer = std::move(layer);
    // Without localisation both labels keep the text they already have.
    if (m_services.Localization) {
        if (Engine::Widgets::Label* header = m_headerLabel.Get())
            header->SetText(m_services.Localization->Get(HeaderKey));
        if (Engine::Widgets::Label* message = m_messageLabel.Get())
            message->SetText(m_services.Localization->Get(bottomMessage));
    }
    // The reward and its source must be stored before the coroutines start, since HandOut reads
    // them from the screen after its wait.
    m_rewards = Rewards::RewardList{std::move(reward)};
    m_rewardSource = rewardSource;

    const Engine::Ref<GUIJetpackCompletionScreen> self(this);
    StartCoroutine(Stay(self));
    StartCoroutine(HandOut(self));
    JetpackCompletionScreenPlay(m_playTweenIn);
    ::Brask::Tezra::Audio::AudioManagerPort::PostEvent(WhooshSound);
    StartCoroutine(PostLater(self, ConfettiSound, ConfettiDelay));
}

Engine::Routine GUIJetpackCompletionScreen::Stay(Engine::Ref<GUIJetpackCompletionScreen> self) {
    float stayed = 0.0f;
    // Adds up unscaled frame times, so a changed time scale does not stretch the stay. With a wait
    // of 0.25 and frames of 0.1 it yields three times (0.1, 0.2, 0.3) and then goes on; a wait of
    // 0 slides out without yielding here.
    while (self && stayed < self->m_waitTime) {
        stayed += Engine::Time::UnscaledDeltaTime();
        co_yield nullptr;
    }
    if (!self) co_return;
    JetpackCompletionScreenPlay(self->m_playTweenOut);
    ::Brask::Tezra::Audio::AudioManagerPort::PostEvent(WhooshSound);
    // The first slide-out tween's group narrows the search for the longest duration. With an empty
    // list or an unset first entry, no group is passed.
    std::optional<int32_t> group;
    if (!self->m_playTweenOut.empty()) {
        if (Engine::PlayTween* out = self->m_playTweenOut.front().Get()) group = out->TweenGroup();
    }
    co_yield Engine::WaitForSecondsRealtime(
        UI::GUIHelper::FindLongestTweenDurationInChildren(self->GameObject(), group));
}

Engine::Routine GUIJetpackCompletionScreen::HandOut(Engine::Ref<GUIJetpackCompletionScreen> self) {
    co_yield Engine::WaitForSecondsRealtime(self ? self->m_rewardStartTime : 0.0f);
    if (!self) co_return;
    // The local pointer keeps the reward system alive through the hand-out, even if the screen
    // goes away meanwhile.
    if (std::shared_ptr<Rewards::IRewardSystem> system = self->m_services.RewardSystem) {
        co_yield system->GiveRewards(self->m_rewards, self->m_rewardSource, Rewards::RewardCallbackData{},
                                     RewardRenderQueue, nullptr, true);
    } else {
        // The failure is only logged: Exited still runs and the screen still closes, so the player
        // is not left on it.
        Engine::Debug::LogError("[GUIJetpackCompletionScreen] No reward system: the reward cannot be handed out.");
    }
    if (!self) co_return;
    // Calls a copy, because the handler may destroy the screen or replace Exited while it runs.
    // For the same reason the Ref is tested once more before the screen is switched off.
    if (std::function<void()> exited = self->Exited) exited();
    if (self) self->GameObject()->SetActive(false);
}

// The sound name is taken by value, so the coroutine owns it; a reference could dangle by the end
// of the delay.
Engine::Routine GUIJetpackCompletionScreen::PostLater(Engine::Ref<GUIJetpackCompletionScreen> self, std::string sound,
                                                      float delay) {
    co_yield Engine::WaitForSecondsRealtime(delay);
    if (self) ::Brask::Tezra::Audio::AudioManagerPort::PostEvent(sound);
}

}  // namespace Brask::Tezra::Events::JetpackRun
