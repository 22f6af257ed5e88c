#pragma once
// The rules of the direct evolution purchase's confirmation: it shows the hat's evolution name,
// its mannequins and the price (in the affordable colour when the black pearls suffice), raises
// the black-pearl bar above the popup, and on buy spends the pearls and hands out one evolution
// reward for the part through the reward system.
//
// Buying is one step: the reward is created (and checked) before any pearl is taken, and it is
// registered with the reward system (persisted with the unclaimed rewards, so a handout that
// fails later still delivers it) right after the pearls went; a failure between the two gives
// the pearls back. On every path the open confirmation completes (true only when the part was
// upgraded) and the popup hides; a popup destroyed without a press completes it with false.
//
// Main thread only. Held by a shared_ptr (the popup keeps it; each handler keeps it while it
// runs). One confirmation at a time.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "costumes/evolution/purchase/IEvolutionDirectPurchase.h"
#include "engine/scene/Ref.h"
#include "rewards/core/IReward.h"
#include "runtime/tasks/TaskCompletionSource.h"

namespace Core::Player::Wallets {
class PlayerBlackPearlWallet;
}
namespace Brask::Tezra::Frameworks::Localization {
class ILocale;
}
namespace Brask::Tezra::StartScreen {
class IAdvisoryBirdPresenter;
}
namespace Brask::Tezra::GameStates {
class IEventManager;
}
namespace Brask::Tezra::Rewards {
class IRewardFactory;
class IRewardSystem;
}  // namespace Brask::Tezra::Rewards
namespace Brask::Tezra::Profile {
class IGUIPlayerInfo;
}
namespace Brask::Tezra::UI {
class AsyncOperation;
}
namespace Brask::Tezra::Costumes {
class CostumeController;
class CostumeEvolutionLocalizationHelper;
class IEvolutionController;
}  // namespace Brask::Tezra::Costumes

namespace Brask::Tezra::Costumes::Evolution {

class EvolutionDirectPurchaseView;

struct EvolutionDirectPurchaseServices {
    std::shared_ptr<const CostumeEvolutionLocalizationHelper> EvolutionTexts;
    std::shared_ptr<::Brask::Tezra::Frameworks::Localization::ILocale> Locale;
    std::shared_ptr<::Core::Player::Wallets::PlayerBlackPearlWallet> BlackPearls;
    std::shared_ptr<::Brask::Tezra::StartScreen::IAdvisoryBirdPresenter> AdvisoryBird;
    std::shared_ptr<::Brask::Tezra::GameStates::IEventManager> EventManager;
    std::shared_ptr<::Brask::Tezra::Rewards::IRewardFactory> RewardFactory;
    std::shared_ptr<::Brask::Tezra::Rewards::IRewardSystem> RewardSystem;
    std::shared_ptr<::Brask::Tezra::Costumes::IEvolutionController> Evolutions;
    std::shared_ptr<::Brask::Tezra::Costumes::CostumeController> Costumes;
    // The player info bar now (null while there is none).
    std::function<::Brask::Tezra::Profile::IGUIPlayerInfo*()> PlayerInfo;
};

class EvolutionDirectPurchasePresenter final : public IEvolutionDirectPurchasePresenter,
                                               public std::enable_shared_from_this<EvolutionDirectPurchasePresenter> {
public:
    using CostumeEvolutionTier = ::Brask::Tezra::GameServer::Common::Models::Costumes::CostumeEvolutionTier;
    using RewardSource = ::Brask::Tezra::GameServer::Common::Models::Rewards::RewardSource;

    static constexpr const char* CantAffordKey = "Daily-Score-Challenge-Shop-Cant-Afford";
    static constexpr const char* AdvisorCharacter = "DarEzid";
    static constexpr float CantAffordSeconds = 3.0f;
    static constexpr int32_t BlackPearlBarRenderQueueOffset = 100;
    static constexpr int32_t HandoutRenderQueueOffset = 50;

    // Builds the presenter and hands it to the view. ArgumentNullException for a missing view or
    // service (the player info bar lookup may be empty).
    static std::shared_ptr<EvolutionDirectPurchasePresenter> Create(EvolutionDirectPurchaseView& view,
                                                                    EvolutionDirectPurchaseServices services);

    Runtime::Task<bool> ShowConfirmation(CostumePartId part, int32_t price, RewardSource rewardSource) override;
    bool CanAfford() const;
    // Each finishes the operation when it is done, whatever happens. InvalidOperationException (a
    // faulted task) when no confirmation is open.
    Runtime::Task<void> OnBuyPressed(std::shared_ptr<UI::AsyncOperation> operation);
    Runtime::Task<void> OnClosePressed(std::shared_ptr<UI::AsyncOperation> operation);
    // The popup is going: an open confirmation completes with false.
    void OnViewDestroyed();

    bool IsConfirmationPending() const noexcept { return m_pendingConfirmation.has_value(); }

    EvolutionDirectPurchasePresenter(EvolutionDirectPurchaseView& view, EvolutionDirectPurchaseServices services);

private:
    void SetEvolutionMannequins();
    void SetBlackPearlBarOnTop();
    void ResetBlackPearlBarOnTop();
    Runtime::Task<void> HideView();
    ::Brask::Tezra::Rewards::RewardPtr CreateEvolutionReward() const;
    // Hands out the registered reward (and whatever else the reward system holds queued).
    Runtime::Task<void> GiveEvolutionReward(::Brask::Tezra::Rewards::RewardPtr reward);
    Runtime::Task<void> ShowCantAfford();
    void SendPurchaseAnalyticsEvent(CostumeEvolutionTier purchasedTier);
    // Completes and clears the open confirmation (nothing when none is open).
    void CompleteConfirmation(bool result);
    Runtime::Task<void> BuyAsync();
    Runtime::Task<void> CloseAsync();

    Engine::Ref<EvolutionDirectPurchaseView> m_view;
    EvolutionDirectPurchaseServices m_services;
    std::optional<Runtime::TaskCompletionSource<bool>> m_pendingConfirmation;
    CostumePartId m_costumePartId;
    int32_t m_price = 0;
    RewardSource m_rewardSource = RewardSource::HatShop;
    // Set while a handler closes the popup itself, so its destruction is not a close without a press.
    bool m_closing = false;
};

}  // namespace Brask::Tezra::Costumes::Evolution
