#pragma once
// How the hat shop opens its more-options popup: the launcher builds a factory from its
// collaborators on every Show, the factory makes the popup hidden on the UI core's full-screen
// popup stack with its card presenter and its presenter, and the launcher awaits the player's
// choice.
//
// Main thread only.

#include <memory>

#include "costumes/hat_shop/more_options/HatShopMoreOptionsPresenter.h"

namespace Runtime::DI {
class IObjectResolver;
}
namespace Brask::Tezra::UI {
class IUICore;
}

namespace Brask::Tezra::HatShop::MoreOptionsPopup {

namespace Card {

class HatShopMoreOptionsCardFactory final {
public:
    HatShopMoreOptionsCardFactory(HatShopMoreOptionsCardView* cardView,
                                  std::shared_ptr<::Brask::Tezra::Costumes::CostumeController> costumes);
    // A new card presenter, given to the card view.
    std::shared_ptr<IHatShopMoreOptionsCardPresenter> Create();

private:
    HatShopMoreOptionsCardView* m_cardView;
    std::shared_ptr<::Brask::Tezra::Costumes::CostumeController> m_costumes;
};

}  // namespace Card

class HatShopMoreOptionsFactory final {
public:
    HatShopMoreOptionsFactory(std::shared_ptr<UI::IUICore> uiCore, HatShopMoreOptionsServices services);
    // InvalidOperationException when the UI core has no popup stack yet or the popup can't be made.
    std::shared_ptr<IHatShopMoreOptionsPresenter> Create();

private:
    std::shared_ptr<UI::IUICore> m_uiCore;
    HatShopMoreOptionsServices m_services;
};

class HatShopMoreOptionsLauncher final {
public:
    HatShopMoreOptionsLauncher(std::shared_ptr<UI::IUICore> uiCore, HatShopMoreOptionsServices services);
    // The collaborators from the container (the factory adapter's data provider as purchase data).
    static std::shared_ptr<HatShopMoreOptionsLauncher> Create(Runtime::DI::IObjectResolver& resolver);

    // The choice once the popup has closed.
    Runtime::Task<MoreOptionsResult> Show(::Brask::Tezra::Costumes::CostumePartId hat);

private:
    std::shared_ptr<UI::IUICore> m_uiCore;
    HatShopMoreOptionsServices m_services;
};

}  // namespace Brask::Tezra::HatShop::MoreOptionsPopup
