#pragma once
// The rules of the more-options popup and of its hat card. The presenter completes its task once:
// with the choice after the popup's closing tween, or with Close when the view goes without one.
// Its back-key handler, registered at construction, removes itself and closes the popup; while
// the upgrade's purchase confirmation is open above the popup the back key is that popup's.
//
// Main thread only. The view keeps the presenter alive (and each click handler while it runs).

#include <memory>
#include <optional>

#include "bootstrap/ports/gamestates/EventManager.h"
#include "costumes/hat_shop/more_options/HatShopMoreOptions.h"
#include "engine/scene/Ref.h"
#include "runtime/tasks/TaskCompletionSource.h"

namespace Brask::Tezra::Costumes {
class CostumeController;
class CostumeEvolutionLocalizationHelper;
}  // namespace Brask::Tezra::Costumes
namespace Brask::Tezra::Costumes::Evolution {
class IEvolutionDirectPurchaseDataProvider;
class IEvolutionDirectPurchaseFactoryAdapter;
}  // namespace Brask::Tezra::Costumes::Evolution
namespace Brask::Tezra::GameStates {
struct AndroidBackButtonPressedEventArgs;
}

namespace Brask::Tezra::HatShop::MoreOptionsPopup {

class HatShopMoreOptionsView;

// What the presenters and the factories are built with.
struct HatShopMoreOptionsServices {
    std::shared_ptr<::Brask::Tezra::Costumes::CostumeController> Costumes;
    std::shared_ptr<const ::Brask::Tezra::Costumes::CostumeEvolutionLocalizationHelper> EvolutionTexts;
    std::shared_ptr<::Brask::Tezra::Costumes::Evolution::IEvolutionDirectPurchaseDataProvider> PurchaseData;
    std::shared_ptr<::Brask::Tezra::Costumes::Evolution::IEvolutionDirectPurchaseFactoryAdapter> PurchaseFactory;
    std::shared_ptr<GameStates::IEventManager> EventManager;
};

namespace Card {

class HatShopMoreOptionsCardView;

class HatShopMoreOptionsCardPresenter final : public IHatShopMoreOptionsCardPresenter {
public:
    HatShopMoreOptionsCardPresenter(HatShopMoreOptionsCardView* cardView,
                                    std::shared_ptr<::Brask::Tezra::Costumes::CostumeController> costumes);

    void Init(const ::Brask::Tezra::Costumes::CostumePartId& hat) override;
    void TearDown() override;

private:
    void UpdateVisuals();

    ::Brask::Tezra::Costumes::CostumePartId m_hat;
    Engine::Ref<HatShopMoreOptionsCardView> m_cardView;
    std::shared_ptr<::Brask::Tezra::Costumes::CostumeController> m_costumes;
};

}  // namespace Card

class HatShopMoreOptionsPresenter final : public IHatShopMoreOptionsPresenter,
                                          public std::enable_shared_from_this<HatShopMoreOptionsPresenter> {
public:
    // Registers the back-key handler. ArgumentNullException for a missing view or collaborator.
    HatShopMoreOptionsPresenter(HatShopMoreOptionsView* view,
                                std::shared_ptr<Card::IHatShopMoreOptionsCardPresenter> cardPresenter,
                                HatShopMoreOptionsServices services);
    ~HatShopMoreOptionsPresenter() override;

    Runtime::Task<MoreOptionsResult> Show(::Brask::Tezra::Costumes::CostumePartId hat) override;
    Runtime::Task<void> OnEquipButtonClick() override;
    Runtime::Task<void> OnUpgradeButtonClick() override;
    Runtime::Task<void> OnCloseButtonClick() override;
    void TearDown() override;

    bool HasBackKeyHandler() const noexcept { return m_backKeyHandler.has_value(); }

private:
    void OnBackKey(const GameStates::AndroidBackButtonPressedEventArgs& args);
    void RemoveBackKeyHandler();
    // Closes the popup with its tween, then completes with `result`. Nothing when a close runs.
    Runtime::Task<void> CloseWith(MoreOptionsResult result);
    void Complete(MoreOptionsResult result);

    ::Brask::Tezra::Costumes::CostumePartId m_hat;
    std::shared_ptr<Card::IHatShopMoreOptionsCardPresenter> m_cardPresenter;
    Engine::Ref<HatShopMoreOptionsView> m_view;
    HatShopMoreOptionsServices m_services;
    Runtime::TaskCompletionSource<MoreOptionsResult> m_result;
    std::optional<GameStates::EventHandlerKey> m_backKeyHandler;
    // The choice made so far: what a view destroyed while closing answers.
    MoreOptionsResult m_choice = MoreOptionsResult::Close;
    bool m_closing = false;
    bool m_confirmingUpgrade = false;
};

}  // namespace Brask::Tezra::HatShop::MoreOptionsPopup
