#pragma once
// The store's offer popup handler: shows an offer's screen by its kind (a normal offer or an
// offer set) with the player info bar in its popup state, validates the offers afterwards and,
// when a normal offer was bought, shows the loyalty points a subscription gained or the offer's
// reward screen (gem offers and the old popup: the classic screen, always with 0 gems).
//
// The info bar's earlier state comes back on every path: at the routine's end, when it fails and
// when it is abandoned (its frame destroyed).
//
// Main thread only.

#include <functional>
#include <memory>
#include <vector>

#include "saga/ports/store/Offers.h"
#include "store/offers/OfferScreens.h"
#include "store/ports/offers/ShopScreenHelper.h"

namespace Brask::Tezra::UI {
class IFullScreenPopupStack;
}
namespace Brask::Tezra::Profile {
class IGUIPlayerInfo;
}
namespace Brask::Tezra::LoyaltyProgram {
class ILoyaltyInfoPopupLauncher;
}

namespace Brask::Tezra::Shop {

class OfferPopupHandler final : public Offers::OfferPopupHandler {
public:
    struct Services {
        std::shared_ptr<Offers::IOfferScreenOpener> Screens;
        std::shared_ptr<Offers::IOfferRewardScreens> RewardScreens;
        // Optional: without it no loyalty popup is shown.
        std::shared_ptr<LoyaltyProgram::ILoyaltyInfoPopupLauncher> LoyaltyInfo;
        // The player info bar now (null when there is none).
        std::function<Profile::IGUIPlayerInfo*()> PlayerInfo;
        // The offer controller's validation and its notice that the active offers changed.
        std::function<void()> ValidateOffers;
        std::function<void()> OnActiveOffersChanged;
        // The offer data configuration's UseNewOfferPopup, the tuning's ABGroupDisableLoyaltyPoints.
        std::function<bool()> UseNewOfferPopup;
        std::function<bool()> LoyaltyPointsDisabled;
        // The offer selection popup's stack (null when there is none) and, optionally, the store
        // check it runs (without it the store counts as usable).
        std::function<UI::IFullScreenPopupStack*()> PopupStack;
        std::shared_ptr<Offers::IShopScreenHelper> ShopCheck;
    };

    // ArgumentNullException for a missing service but the optional one.
    explicit OfferPopupHandler(Services services);

    Engine::Routine ShowOfferScreen(bool isInternetCheckSilent, std::shared_ptr<Offers::OfferBase> offer,
                                    IAPScreenEntryPointType entryPoint, std::shared_ptr<UI::UIInteractionLayer> layer,
                                    Engine::Transform* parent, bool isMultiPopupMode,
                                    std::function<void()> onOfferScreenCreated) override;
    // The same, telling `onOfferScreenCreated` the screen's presenter before the screen shows.
    Engine::Routine ShowOfferScreenWithPresenter(bool isInternetCheckSilent, std::shared_ptr<Offers::OfferBase> offer,
                                                 IAPScreenEntryPointType entryPoint,
                                                 std::shared_ptr<UI::UIInteractionLayer> layer,
                                                 Engine::Transform* parent, bool isMultiPopupMode,
                                                 Offers::OfferScreenCreated onOfferScreenCreated);
    Engine::Routine ShowOfferNormalScreen(bool isInternetCheckSilent, IAPScreenEntryPointType entryPoint,
                                          std::shared_ptr<Offers::Offer> offer,
                                          std::shared_ptr<UI::UIInteractionLayer> layer, Engine::Transform* parent,
                                          bool isMultiPopupMode, Offers::OfferScreenCreated onOfferScreenCreated);
    Engine::Routine ShowOfferSetScreen(bool isInternetCheckSilent, IAPScreenEntryPointType entryPoint,
                                       std::shared_ptr<Offers::OfferSet> offerSet,
                                       std::shared_ptr<UI::UIInteractionLayer> layer, Engine::Transform* parent,
                                       bool isMultiPopupMode, Offers::OfferScreenCreated onOfferScreenCreated);
    // The offer selection popup: offer i in slot i, slot 0 focused first (the selected index is
    // taken and not used); ends when the popup has closed. Nothing opens without a popup stack.
    Runtime::Task<void> ShowOfferPopupSelectionAsync(std::vector<std::shared_ptr<Offers::OfferBase>> offers,
                                                     int32_t selectedOfferIndex,
                                                     IAPScreenEntryPointType entryPoint) override;
    // The loyalty points popup when the product gives points and they are on; else nothing.
    Engine::Routine HandleSubscriptionPurchase(std::shared_ptr<Store::PaymentProduct> product);
    Engine::Routine ShowAndWaitForRewardScreen(std::shared_ptr<Offers::Offer> offer, int32_t numGems,
                                               Configuration::ProductArtId artId, IAPScreenEntryPointType entryPoint);

private:
    Services m_services;
};

}  // namespace Brask::Tezra::Shop
