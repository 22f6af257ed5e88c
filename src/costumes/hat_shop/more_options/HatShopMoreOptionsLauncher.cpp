/*
 * Builds the popup and wires it up while it is still hidden, then passes the player's choice back
 * to the caller. The launcher keeps the UI core and the services for its whole life, while the
 * factories, views and presenters are made anew for each Show. The card's presenter is made before
 * the popup's, which needs it, and each view gets its presenter before anything is shown, because
 * the click handlers and TearDown reach the presenter through the view.
 */
#include "costumes/hat_shop/more_options/HatShopMoreOptionsLauncher.h"

#include "costumes/CostumeController.h"
#include "costumes/evolution/purchase/IEvolutionDirectPurchase.h"
#include "costumes/hat_shop/more_options/HatShopMoreOptionsView.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "rewards/ports/costumes/CostumeEvolutionLocalizationHelper.h"
#include "runtime/Exception.h"
#include "runtime/di/IObjectResolver.h"
#include "ui/core/FullScreenPopupStack.h"
#include "ui/core/IUICore.h"

namespace Brask::Tezra::HatShop::MoreOptionsPopup {

namespace Card {

HatShopMoreOptionsCardFactory::HatShopMoreOptionsCardFactory(
    HatShopMoreOptionsCardView* cardView, std::shared_ptr<::Brask::Tezra::Costumes::CostumeController> costumes)
    : m_cardView(cardView), m_costumes(std::move(costumes)) {}

std::shared_ptr<IHatShopMoreOptionsCardPresenter> HatShopMoreOptionsCardFactory::Create() {
    auto presenter = std::make_shared<HatShopMoreOptionsCardPresenter>(m_cardView, m_costumes);
    // Without a card view the presenter is still made and returned, since the popup's presenter
    // refuses a null one; its drawing then does nothing.
    if (m_cardView != nullptr) {
        IHatShopMoreOptionsCardView& view = *m_cardView;
        view.SetPresenter(presenter);
    }
    return presenter;
}

}  // namespace Card

HatShopMoreOptionsFactory::HatShopMoreOptionsFactory(std::shared_ptr<UI::IUICore> uiCore,
                                                     HatShopMoreOptionsServices services)
    : m_uiCore(std::move(uiCore)), m_services(std::move(services)) {}

std::shared_ptr<IHatShopMoreOptionsPresenter> HatShopMoreOptionsFactory::Create() {
    // A missing UI core counts as a missing stack, so both end in the same exception.
    UI::IFullScreenPopupStack* stack = m_uiCore ? m_uiCore->GetFullScreenPopupStack() : nullptr;
    if (stack == nullptr) throw Runtime::InvalidOperationException("The popup stack is not there yet");
    HatShopMoreOptionsView* view = stack->CreateAndInitButDontShow<HatShopMoreOptionsView>();
    if (view == nullptr) throw Runtime::InvalidOperationException("The more-options popup could not be made");
    try {
        auto card = Card::HatShopMoreOptionsCardFactory(view->CardView(), m_services.Costumes).Create();
        auto presenter = std::make_shared<HatShopMoreOptionsPresenter>(view, std::move(card), m_services);
        view->SetPresenter(presenter);
        return presenter;
    } catch (...) {
        // The presenter's constructor throws when a service is missing. The hidden popup exists by
        // then, so it is destroyed before the exception goes on to the caller.
        Engine::Object::Destroy(view->GameObject());
        throw;
    }
}

HatShopMoreOptionsLauncher::HatShopMoreOptionsLauncher(std::shared_ptr<UI::IUICore> uiCore,
                                                       HatShopMoreOptionsServices services)
    : m_uiCore(std::move(uiCore)), m_services(std::move(services)) {}

std::shared_ptr<HatShopMoreOptionsLauncher> HatShopMoreOptionsLauncher::Create(Runtime::DI::IObjectResolver& resolver) {
    HatShopMoreOptionsServices services;
    services.Costumes = resolver.Resolve<::Brask::Tezra::Costumes::CostumeController>();
    // The text helper is made here, while the other collaborators are resolved from the container.
    services.EvolutionTexts = std::make_shared<::Brask::Tezra::Costumes::CostumeEvolutionLocalizationHelper>();
    services.PurchaseData =
        resolver.Resolve<::Brask::Tezra::Costumes::Evolution::IEvolutionDirectPurchaseDataProvider>();
    services.PurchaseFactory =
        resolver.Resolve<::Brask::Tezra::Costumes::Evolution::IEvolutionDirectPurchaseFactoryAdapter>();
    services.EventManager = resolver.Resolve<GameStates::IEventManager>();
    return std::make_shared<HatShopMoreOptionsLauncher>(resolver.Resolve<UI::IUICore>(), std::move(services));
}

Runtime::Task<MoreOptionsResult> HatShopMoreOptionsLauncher::Show(::Brask::Tezra::Costumes::CostumePartId hat) {
    // This local keeps the presenter alive across the await, even after the destroyed view has let
    // go of its own pointer.
    std::shared_ptr<IHatShopMoreOptionsPresenter> presenter = HatShopMoreOptionsFactory(m_uiCore, m_services).Create();
    Runtime::Task<MoreOptionsResult> choice = presenter->Show(std::move(hat));
    const MoreOptionsResult result = co_await choice;
    co_return result;
}

}  // namespace Brask::Tezra::HatShop::MoreOptionsPopup
