/*
 * Shows won event tickets in a container and has the ticket bar count them up. Initialize must run
 * first: it stores the reward, finds the services and builds the container. Visualize then plays
 * the sound, starts the count and waits across frames until fast-forward is set, after which it
 * removes the container.
 */
#include "rewards/screens/GUIEventTicketRewardVisualization.h"

#include "bootstrap/ports/gamestates/EventManager.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Debug.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "rewards/ports/audio/RewardAudio.h"
#include "rewards/ports/events/EventRewardFactories.h"
#include "rewards/ports/events/EventTicketBar.h"
#include "rewards/screens/HandoutServices.h"
#include "runtime/Enum.h"
#include "runtime/Exception.h"

namespace Brask::Tezra::Rewards::Screens {

void GUIEventTicketRewardVisualization::Initialize(Tezra::UI::UIInteractionLayer*, RewardPtr reward,
                                                   int32_t renderQueue) {
    auto tickets = std::dynamic_pointer_cast<Events::EventTicketReward>(reward);
    // Thrown before any member changes, so a wrong reward leaves the earlier state intact.
    if (!tickets) throw Runtime::InvalidCastException("Reward is not an EventTicketReward");
    m_reward = std::move(tickets);
    m_eventTicketBar = ::ServiceLocator<Events::IEventTicketBar>::Service();
    m_eventManagerAdapter = ::ServiceLocator<GameStates::IEventManager>::Service();
    // Initialising again replaces the container, so the previous one is destroyed first.
    if (m_rewardContainer) Engine::Object::Destroy(m_rewardContainer.Get());
    std::shared_ptr<IRewardArt> art = ::ServiceLocator<IRewardArt>::Service();
    m_rewardContainer = Engine::Ref<Engine::GameObject>(
        art ? art->CreateContainerWithAmountLabel(reward, Rewards::Size::Large, RewardContainerType::WithArt,
                                                  renderQueue + RENDER_QUEUE_OFFSET, "")
            : nullptr);
    if (!art) Engine::Debug::LogError("No reward art to show the event tickets' container.");
    // Cleared so that the next Visualize waits again and does not finish at once.
    m_fastForward = false;
    if (textTweenIn) textTweenIn->PlayForward();
    if (recievedText) recievedText->SetText(m_reward->RewardName());
    if (Engine::GameObject* container = m_rewardContainer.Get(); container && rewardContentParent) {
        Engine::Transform* transform = container->Transform();
        // Parented first, because the local position and scale set next are relative to the
        // parent.
        transform->SetParent(rewardContentParent.Get(), false);
        transform->SetLocalPosition(Engine::Vector3(0.0f, 0.0f, 0.0f));
        transform->SetLocalScale(Engine::Vector3(1.0f, 1.0f, 1.0f));
    }
}

Engine::Routine GUIEventTicketRewardVisualization::Visualize() {
    // The object can be destroyed while the routine is suspended; this reference lets the loop
    // notice.
    Engine::Ref<GUIEventTicketRewardVisualization> self(this);
    std::shared_ptr<Events::EventTicketReward> reward = m_reward;
    if (!reward) co_return;
    if (m_eventManagerAdapter) m_eventManagerAdapter->Send(Audio::PopupRewardAudioEventArgs{false, reward, 0.0f});
    if (m_eventTicketBar) {
        m_eventTicketBar->ShowIcon(Runtime::EnumToString(reward->EventType()));
        // The event amount is taken as the total including this reward: with 30 in total and 5
        // won, the bar counts from 25 to 30.
        m_eventTicketBar->AnimateCount(reward->EventAmount() - reward->Amount(), reward->EventAmount());
    } else {
        Engine::Debug::LogError("No event-ticket bar to count the tickets up.");
    }
    while (!m_fastForward) {
        co_yield nullptr;
        // Has to come right after resuming, before the loop condition reads a member again.
        if (!self) co_return;
    }
    if (m_rewardContainer) Engine::Object::Destroy(m_rewardContainer.Get());
    // Cleared so that a later Initialize finds no container to destroy.
    m_rewardContainer = Engine::Ref<Engine::GameObject>();
}

}  // namespace Brask::Tezra::Rewards::Screens
