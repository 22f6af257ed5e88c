/*
 * Runs the show for rewards that start a local event, with a feather-frenzy variant that adds a
 * countdown, and for the jackpot egg with its cards. Initialize checks the reward and clears the
 * state of the last one; Visualize then plays the animation and sound and polls m_fastForward
 * between frames. The frenzy panel inherits that routine and adds its content in Initialize and
 * its timer text in Update. The egg builds its cards in Initialize but gives them their rewards
 * only in Visualize, pairing both lists by index.
 */
#include "rewards/ui/handout/LocalEventVisualizations.h"

#include <algorithm>

#include "bootstrap/commons/time/IServerTime.h"
#include "bootstrap/localization/LocalizationStore.h"
#include "bootstrap/ports/gamestates/EventManager.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Debug.h"
#include "engine/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/widgets/Sprite.h"
#include "rewards/classes/RewardClasses.h"
#include "rewards/jackpot/IJackpotEggController.h"
#include "rewards/ports/audio/RewardAudio.h"
#include "rewards/ports/events/EventServices.h"
#include "rewards/ui/handout/CommonRewardVisualizations.h"
#include "runtime/text/Format.h"
#include "server/model/events/EventConfigurations.h"
#include "ui/widgets/GUIHelper.h"

namespace Brask::Tezra::Rewards::UI {

using Frameworks::Localization::LocalizationStore;
namespace LocalEventVisualizationsEventModels = GameServer::Common::Models::Events;

namespace {

std::shared_ptr<GameStates::IEventManager> LocalEventVisualizationsBus() {
    // Looked up per call and not cached; callers test the result and go without the sound when it
    // is null.
    return ServiceLocator<GameStates::IEventManager>::Service();
}

}  // namespace

// ---- local events ----

void GUILocalEventVisualization::Initialize(Tezra::UI::UIInteractionLayer*, RewardPtr reward, int32_t) {
    // Only null is refused here: the base shows any reward class, and a subclass that needs a
    // certain one checks it before calling this.
    if (!reward) ThrowWrongRewardClass(reward, "GUILocalEventVisualization");
    m_fastForward = false;
    m_reward = std::move(reward);
}

Engine::Routine GUILocalEventVisualization::Visualize() {
    if (auto events = LocalEventVisualizationsBus())
        events->Send(Audio::PopupRewardAudioEventArgs{false, m_reward, 0.0f});
    // Without a usable animator the entry is skipped and the routine goes straight to waiting for
    // continue.
    if (m_animator && m_animator->IsInitialized()) {
        m_animator->Play(m_animationNameIn);
        const float length = m_animator->GetCurrentAnimatorStateInfo(0).length;
        const Engine::WaitForSeconds entry(length);
        // The entry clip isn't cut short. A continue pressed meanwhile stays in the flag, so the
        // loop below ends as soon as the clip's time is over.
        co_yield entry;
    }
    while (!m_fastForward) co_yield nullptr;
}

// ---- feather frenzy ----

void GUIFeatherFrenzyEventRewardVisualization::Awake() {
    GUILocalEventVisualization::Awake();
    // The content is looked for on this object itself; when there is none, the pointer is null and
    // the later uses skip it.
    m_content = GameObject()->GetComponent<Events::IFeatherFrenzyVisualContent>();
}

void GUIFeatherFrenzyEventRewardVisualization::SetFastForward(bool value) {
    // The base call sets the flag that ends the inherited wait; the speed-up alone would not
    // finish the routine.
    GUILocalEventVisualization::SetFastForward(value);
    if (value && m_content) m_content->SetAnimationSpeed(5.0f);
}

void GUIFeatherFrenzyEventRewardVisualization::Initialize(Tezra::UI::UIInteractionLayer* layer, RewardPtr reward,
                                                          int32_t renderQueue) {
    // The class check comes first, so a wrong reward throws before any state has changed.
    auto& frenzy = RequireReward<Classes::FeatherFrenzyEventReward>(reward, "GUIFeatherFrenzyEventRewardVisualization");
    const float multiplier = frenzy.Multiplier();
    GUILocalEventVisualization::Initialize(layer, std::move(reward), renderQueue);
    if (m_content) m_content->Init("Local-FeatherFrenzy-Description2", "Local-FeatherFrenzy-Description", multiplier);
    // Cleared before the lookup: if no frenzy is found, the end of an earlier one must not keep
    // the timer running.
    m_endDate.reset();
    // Services passed through SetServices win; the locator is the fallback.
    std::shared_ptr<Events::IEventController> events =
        m_services.EventController ? m_services.EventController : ServiceLocator<Events::IEventController>::Service();
    if (events) {
        std::vector<Events::LiveEventPtr> running =
            events->GetRunningEvents<LocalEventVisualizationsEventModels::FeatherFrenzyEventConfiguration>();
        // Only the first running frenzy counts, even if several are returned.
        if (!running.empty() && running.front()) m_endDate = running.front()->EndDate;
    }
    if (m_timerMessage) m_timerMessage->GameObject()->SetActive(m_endDate.has_value());
    if (!m_endDate) {
        Engine::Debug::LogWarning(
            "[GUIFeatherFrenzyEventRewardVisualization] No feather frenzy is running; its timer is hidden.");
    }
}

void GUIFeatherFrenzyEventRewardVisualization::Update() {
    if (!m_endDate || !m_timerMessage) return;
    std::shared_ptr<Commons::ServerTime::IServerTime> clock =
        m_services.ServerTime ? m_services.ServerTime : ServiceLocator<Commons::ServerTime::IServerTime>::Service();
    if (!clock) return;
    // Clamped so that the text never shows a negative time: 5 seconds past the end, the difference
    // is -5 s and the result zero. Server time is used, as the end date belongs to a live event.
    const Runtime::TimeSpan remaining = std::max(*m_endDate - clock->Now(), Runtime::TimeSpan::Zero());
    m_timerMessage->SetText(LocalizationStore::Format("Local-FeatherFrenzy-Timer",
                                                      {Tezra::UI::GUIHelper::GetDesignedStringForOffer(remaining)}));
}

// ---- jackpot egg ----

void GUIJackpotEggRewardVisualization::DestroyCards() {
    // Dropping the shared pointers alone would leave the cards' scene objects behind, so these are
    // destroyed first and the list is cleared afterwards.
    for (const auto& card : m_cards) {
        if (card && card->GameObject()) Engine::Object::Destroy(card->GameObject());
    }
    m_cards.clear();
}

void GUIJackpotEggRewardVisualization::Initialize(Tezra::UI::UIInteractionLayer*, RewardPtr reward,
                                                  int32_t renderQueue) {
    auto& egg = RequireReward<Classes::JackpotEggReward>(reward, "GUIJackpotEggRewardVisualization");
    m_reward = std::move(reward);
    m_waitingTime = 0.0f;
    m_fastForward = false;
    // Must come before new cards are made; otherwise they would be appended to those of the
    // previous reward.
    DestroyCards();
    // The sprites below the egg start hidden. Visualize doesn't turn them on itself, it just plays
    // the animator's states.
    if (m_eggAnimator) {
        for (Engine::Widgets::Sprite* sprite :
             m_eggAnimator->GameObject()->GetComponentsInChildren<Engine::Widgets::Sprite>(true))
            sprite->GameObject()->SetActive(false);
    }
    std::shared_ptr<RezidEdUrereru::IGUIMadnessCardFactory> factory =
        m_services.Cards ? m_services.Cards : ServiceLocator<RezidEdUrereru::IGUIMadnessCardFactory>::Service();
    // The shorter list decides: 5 rewards and 3 parents give 3 cards, and the last 2 rewards get
    // none.
    const size_t count = std::min(egg.JackpotRewards().size(), m_rewardCardParents.size());
    int32_t cardRenderQueue = renderQueue;
    for (size_t i = 0; i < count && factory; ++i) {
        std::shared_ptr<RezidEdUrereru::GUIMadnessCard> card = factory->Create(m_rewardCardParents[i].Get());
        if (!card) continue;
        card->Init(cardRenderQueue, std::nullopt);
        if (card->GameObject()) card->GameObject()->SetActive(true);
        m_cards.push_back(std::move(card));
        // Each created card goes 7 below the one before it: from 3000 the queues run 3000, 2993,
        // 2986. A slot whose card couldn't be created uses up no step.
        cardRenderQueue -= 7;
    }
    // The text is set now but stays hidden until Visualize turns the label on.
    if (m_jackpotLabel) {
        m_jackpotLabel->SetText(LocalizationStore::Format("Spell-Gained-Popup-Message", {egg.RewardName()}));
        m_jackpotLabel->GameObject()->SetActive(false);
    }
}

Engine::Routine GUIJackpotEggRewardVisualization::Visualize() {
    // The cast of a null reward gives null as well, so a routine started before Initialize ends at
    // once.
    const auto* egg = dynamic_cast<const Classes::JackpotEggReward*>(m_reward.get());
    if (!egg) co_return;
    if (m_jackpotLabel) m_jackpotLabel->GameObject()->SetActive(true);
    const RewardList& rewards = egg->JackpotRewards();
    // There is no yield inside this loop, so Initialize can't rebuild m_cards while the reference
    // to a card is in use.
    for (size_t i = 0; i < rewards.size() && i < m_cards.size(); ++i) {
        const std::shared_ptr<RezidEdUrereru::GUIMadnessCard>& card = m_cards[i];
        if (!card || !card->GameObject()) continue;
        // In 0 s: the card turns on its own place.
        StartCoroutine(card->Move(card->GameObject()->Transform(), 0.0f, nullptr, false,
                                  RezidEdUrereru::GachaCardContent{rewards[i]},
                                  static_cast<GameServer::Common::Models::Rewards::RewardRarity>(12)));
    }
    if (m_eggAnimator) m_eggAnimator->Play("Open");
    if (auto events = LocalEventVisualizationsBus()) events->Send(JackpotEgg::JackPotEggAudioEventArgs("Open"));
    // Unscaled time keeps the wait going when game time is slowed or paused. At the default length
    // of 2 seconds and 0.5 s per frame, it would end after four frames.
    while (m_waitingTime < m_openAnimationLength && !m_fastForward) {
        co_yield nullptr;
        m_waitingTime += Engine::Time::UnscaledDeltaTime();
    }
    m_fastForward = false;
    co_yield Engine::WaitForEndOfFrame();
    if (m_eggAnimator) m_eggAnimator->Play("Idle");
    // The yields give "Idle" a frame of its own before "ResetTreasureEgg" is requested, and that
    // one a frame before the routine ends. Without them both would be requested in the same frame.
    co_yield nullptr;
    if (m_eggAnimator) m_eggAnimator->Play("ResetTreasureEgg");
    co_yield nullptr;
}

}  // namespace Brask::Tezra::Rewards::UI
