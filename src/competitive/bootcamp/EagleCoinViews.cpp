/*
 * Shows one eagle-coin reward in the handout, from its container and text to the bar's count.
 * Initialize must come first: it fills the empty services, checks the reward and builds the
 * objects; Visualize then plays the sound, starts the count, waits for the fast-forward flag and
 * destroys what Initialize built. The services are plain functions, so a caller can replace them
 * one by one through SetServices before Initialize. Two small views beside it set the coin-rush
 * label and switch the glow.
 */
#include "competitive/bootcamp/EagleCoinViews.h"

#include <memory>
#include <utility>

#include "bootstrap/localization/LocalizationStore.h"
#include "bootstrap/ports/gamestates/EventManager.h"
#include "commons/system/ServiceLocator.h"
#include "competitive/bootcamp/EagleCoinReward.h"
#include "competitive/ports/events/CoinRushTexts.h"
#include "engine/Debug.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "player/account/BackendPlayerController.h"
#include "rewards/ports/audio/RewardAudio.h"
#include "rewards/screens/HandoutServices.h"
#include "runtime/Exception.h"
#include "runtime/tasks/FireAndForget.h"
#include "runtime/tasks/Task.h"
#include "runtime/text/Format.h"
#include "ui/components/InventoryBarPresenter.h"
#include "ui/components/ResourceInventoryBarProvider.h"

namespace Brask::Tezra::ScoreTournament {

// A label that is unset in the scene is skipped, so the art still appears, only without its text.
void CoinRushRewardArtView::SetText(const std::string& text) {
    if (m_label) m_label->SetText(text);
}

void EagleCoinGlowView::SetGlowVisibility(bool visible) {
    if (m_glowObject) m_glowObject->SetActive(visible);
}

// Only empty functions are filled, so those given through SetServices stay. The defaults look
// their service up at each call and not here, so one that is replaced on the locator later is
// still picked up.
void EagleCoinRewardVisualization::FillFromLocator() {
    if (!m_services.CreateContainer) {
        m_services.CreateContainer = [](Rewards::RewardPtr reward, int32_t renderQueue) -> Engine::GameObject* {
            auto art = ::ServiceLocator<Rewards::Screens::IRewardArt>::Service();
            // Without an art service there is no container; Initialize and Visualize both test for
            // that and go on without it.
            if (!art) return nullptr;
            return art->CreateContainerWithAmountLabel(std::move(reward), Rewards::Size::Large,
                                                       Rewards::RewardContainerType::WithArt, renderQueue, "");
        };
    }
    if (!m_services.CoinRushText) {
        m_services.CoinRushText = [](const std::string& key, int32_t multiplier) {
            auto texts = ::ServiceLocator<Competitive::ICoinRushTexts>::Service();
            if (!texts) throw Runtime::InvalidOperationException("No coin rush texts are set.");
            return texts->GetLocalizedStringWithMultiplier(key, multiplier);
        };
    }
    if (!m_services.PlayRewardSound) {
        m_services.PlayRewardSound = [](const Rewards::RewardPtr& reward) {
            auto events = ::ServiceLocator<GameStates::IEventManager>::Service();
            if (events) events->Send(Audio::PopupRewardAudioEventArgs{false, reward, 0.0f});
        };
    }
    using Backend = Player::BackendPlayers::BackendPlayerController;
    if (!m_services.EagleCoins) {
        m_services.EagleCoins = [] {
            auto record = ::ServiceLocator<Backend>::Service();
            // UpdateBar catches this exception type, so a missing record costs only the count and
            // the handout step continues.
            if (!record) throw Runtime::InvalidOperationException("No backend player controller is set.");
            return record->GetEagleCoins();
        };
    }
    if (!m_services.SetEagleCoins) {
        m_services.SetEagleCoins = [](int32_t coins) {
            auto record = ::ServiceLocator<Backend>::Service();
            if (!record) throw Runtime::InvalidOperationException("No backend player controller is set.");
            record->SetEagleCoins(coins);
        };
    }
    if (!m_services.AnimateBar) {
        m_services.AnimateBar = [](int32_t from, int32_t to) {
            auto bars = ::ServiceLocator<UI::Components::IResourceInventoryBarProvider>::Service();
            auto bar = bars ? bars->Get("EagleCoin") : nullptr;
            if (!bar) {
                Engine::Debug::LogWarning("[EagleCoinRewardVisualization] No eagle-coin bar: the count is not shown.");
                return;
            }
            // The bar runs its own count; the handout does not wait for it, a fault is logged. The
            // count holds the presenter until it ends: the provider may let go of it first (its
            // panel goes with the screen).
            Runtime::Forget([](std::shared_ptr<UI::Components::IAnimatedInventoryBarPresenter> held, int32_t start,
                               int32_t end) -> Runtime::Task<> {
                // The lambda captures nothing and takes its values as parameters, because a
                // coroutine keeps parameters in its own frame while captures would die with the
                // temporary lambda.
                co_await held->UpdateWithAnimationAsync(start, end);
            }(std::move(bar), from, to));
        };
    }
}

void EagleCoinRewardVisualization::Initialize(Tezra::UI::UIInteractionLayer*, Rewards::RewardPtr reward,
                                              int32_t renderQueue) {
    // The cast comes before any member is changed, so a refused reward leaves the previous state
    // alone. A null reward fails the cast too and ends in the same exception.
    auto coins = std::dynamic_pointer_cast<const EagleCoinReward>(reward);
    if (!coins) throw Runtime::ArgumentException("The eagle coin visualization shows eagle coin rewards only.");
    FillFromLocator();
    m_reward = std::move(coins);
    m_rewardPtr = std::move(reward);
    // The container is drawn 50 above the queue passed in, so 3000 becomes 3050. The result may be
    // null.
    m_rewardContainer = Engine::Ref<Engine::GameObject>(m_services.CreateContainer(m_rewardPtr, renderQueue + 50));
    // Clears a continue left from an earlier reward, which would otherwise end the wait in
    // Visualize at once.
    m_fastForward = false;
    if (m_textTweenIn) m_textTweenIn->PlayForward();
    if (m_receivedText) {
        // The pattern takes the amount first and the name second; the name is already singular or
        // plural to match the amount.
        m_receivedText->SetText(Frameworks::Localization::LocalizationStore::Format(
            EARNED_LOCA_KEY, {Runtime::FormatArg(m_reward->Amount()), Runtime::FormatArg(m_reward->RewardName())}));
    }
    if (m_rewardContainer && m_rewardContentParent) {
        Engine::Transform* transform = m_rewardContainer->Transform();
        transform->SetParent(m_rewardContentParent.Get(), false);
        // Position and scale are set after the parent, since they are local to it: the container
        // ends at the parent's origin at scale 1.
        transform->SetLocalPosition(Engine::Vector3(0.0f, 0.0f, 0.0f));
        transform->SetLocalScale(Engine::Vector3(1.0f, 1.0f, 1.0f));
    }
    const std::optional<int32_t> multiplier = m_reward->CoinRushMultiplier;
    // No multiplier, or one of 1, shows no coin-rush art; from 2 upwards the template is copied
    // under this view and labelled with the multiplier.
    if (multiplier && *multiplier > 1 && m_coinRushArtTemplate) {
        CoinRushRewardArtView* art = Engine::Object::Instantiate(m_coinRushArtTemplate.Get(), Transform(), false);
        Engine::Transform* transform = art->GameObject()->Transform();
        transform->SetLocalScale(Engine::Vector3(1.0f, 1.0f, 1.0f));
        transform->SetLocalPosition(Engine::Vector3(0.0f, 0.0f, 0.0f));
        transform->SetLocalRotation(Engine::Quaternion::Identity());
        art->SetText(m_services.CoinRushText(COIN_RUSH_LOCA_KEY, *multiplier));
        m_coinRushEventArtView = Engine::Ref<CoinRushRewardArtView>(art);
    }
}

// Catches only the exception for a missing record. Empty functions would raise
// ArgumentNullException in Run and pass through, but Initialize has filled them by then.
void EagleCoinRewardVisualization::UpdateBar() {
    try {
        EagleCoinBarUpdate{m_services.EagleCoins, m_services.SetEagleCoins, m_services.AnimateBar}.Run(*m_reward);
    } catch (const Runtime::InvalidOperationException& error) {
        Engine::Debug::LogWarning(std::string("[EagleCoinRewardVisualization] ") + error.what() +
                                  " The eagle-coin bar is not updated.");
    }
}

Engine::Routine EagleCoinRewardVisualization::Visualize() {
    if (!m_reward) throw Runtime::InvalidOperationException("The eagle coin visualization was not initialized.");
    // The sound and the count start once, before the first yield. After that the routine yields
    // until SetFastForward(true); if the flag is already set, it goes straight to the clean-up.
    m_services.PlayRewardSound(m_rewardPtr);
    UpdateBar();
    while (!m_fastForward) co_yield nullptr;
    // The art's whole game object is destroyed, as destroying the component alone would leave the
    // object in the scene. The references are then emptied so that CoinRushArt and Container no
    // longer hand out destroyed objects.
    if (m_coinRushEventArtView) Engine::Object::Destroy(m_coinRushEventArtView->GameObject());
    m_coinRushEventArtView = Engine::Ref<CoinRushRewardArtView>();
    if (m_rewardContainer) Engine::Object::Destroy(m_rewardContainer.Get());
    m_rewardContainer = Engine::Ref<Engine::GameObject>();
}

// The strings tie scene data to these classes, so they must stay the same when a class is renamed,
// and registration must come before a scene using them is loaded.
void RegisterEagleCoinViewSceneComponents() {
    Engine::ComponentRegistry::Register<EagleCoinRewardVisualization>("ScoreTournament.EagleCoinRewardVisualization");
    Engine::ComponentRegistry::Register<CoinRushRewardArtView>("ScoreTournament.CoinRushRewardArtView");
    Engine::ComponentRegistry::Register<EagleCoinGlowView>("ScoreTournament.EagleCoinGlowView");
}

}  // namespace Brask::Tezra::ScoreTournament
