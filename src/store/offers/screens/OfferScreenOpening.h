#pragma once
// How the application opens the current single-offer screen: the default view maker (each view
// kind made hidden from its template on the full-screen popup stack), the screen's surroundings
// over the game (advisor, info bars, wallet, pet food) and OfferScreenOpener, which binds the
// offer popup handler's two ports to OfferScreenFactory.
//
// The older single-offer screen (gem-layout offers and UseNewOfferPopup off), the offer set screens
// and the classic reward screen are made on the UI core's popup stack.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "bootstrap/ports/gamestates/EventManager.h"
#include "store/offers/OfferScreens.h"
#include "store/offers/screens/GUIOfferRewardScreen.h"
#include "store/offers/screens/GUIOfferScreen.h"
#include "store/offers/screens/OfferScreenViews.h"

namespace Brask::Tezra::UI {
class IUICore;
}
namespace Brask::Tezra::StartScreen {
class IAdvisoryBirdPresenterFactory;
class IAdvisoryBirdPresenter;
}  // namespace Brask::Tezra::StartScreen
namespace Brask::Tezra::Player {
class IPlayerDataController;
}
namespace Brask::Tezra::Payment {
class IFoodProductProvider;
}

namespace Brask::Tezra::Offers {

class IShopScreenHelper;
class IOfferHatchlingFood;

// Makes the view of a kind hidden on the UI core's popup stack, under `parent` (the UI root when
// null); null when there is no popup stack.
OfferScreenFactory::ViewMaker PopupStackViewMaker(std::shared_ptr<UI::IUICore> uiCore, Engine::Transform* parent);

// The screen's surroundings over the game. Every service may be missing: what it serves is then
// left out (no advisor, no bars, no gems is logged as an error).
class OfferScreenSurroundings final : public IOfferScreenSurroundings {
public:
    static constexpr const char* ADVISOR_CHARACTER = "DarEzid";

    struct Services {
        std::shared_ptr<StartScreen::IAdvisoryBirdPresenterFactory> Advisor;
        std::shared_ptr<UI::IUICore> UICore;
        std::shared_ptr<Player::IPlayerDataController> PlayerData;
        std::shared_ptr<Payment::IFoodProductProvider> FoodProducts;
        std::function<bool()> HasOnlineProfile;
        // The hatchling's food bar and food visual.
        std::shared_ptr<IOfferHatchlingFood> HatchlingFood;
    };

    explicit OfferScreenSurroundings(Services services);

    void SayAdvisor(const std::string& localizationKey, std::optional<float> seconds) override;
    void HideAdvisor() override;
    void RequestGemsBar(Engine::GameObject* owner) override;
    void ReleaseGemsBar(Engine::GameObject* owner) override;
    void RequestFoodBar(Engine::GameObject* owner) override;
    void ReleaseFoodBar(Engine::GameObject* owner) override;
    // The store product is a pet-food product giving more than 0 food.
    bool IsFoodOffer(const Offer& offer) override;
    bool HasOnlineProfile() override;
    void SetHatchlingFoodVisualUpdates(bool enabled) override;
    void AddFreeOfferGems(int32_t gems) override;
    Runtime::Task<void> Delay(float seconds, Runtime::CancellationToken token) override;

private:
    Services m_services;
    std::shared_ptr<StartScreen::IAdvisoryBirdPresenter> m_advisor;
};

class OfferScreenOpener final : public IOfferScreenOpener, public IOfferRewardScreens {
public:
    struct Services {
        // The screen's services, asked for each opening (each screen gets its own purchase flow);
        // MakeView is then set by ViewMakerFor, or to PopupStackViewMaker under the opening's parent.
        std::function<OfferScreenFactory::Services()> FactoryServices;
        std::shared_ptr<UI::IUICore> UICore;
        // Optional: without it the store counts as reachable.
        std::shared_ptr<IShopScreenHelper> ShopCheck;
        // The offer data configuration's UseNewOfferPopup.
        std::function<bool()> UseNewOfferPopup;
        // Where the chained screen's closing analytics go; null: the service locator's.
        std::shared_ptr<GameStates::IEventManager> Events;
        // The offer data configuration's UseNewTripleOfferPopup: a set that is not chained opens the
        // multi-offer screen, else the older set screen. Missing: the older set screen.
        std::function<bool()> UseNewTripleOfferPopup;
        // The analytics origin of an offer opened from an entry point.
        std::function<std::string(Shop::IAPScreenEntryPointType entryPoint, const std::string& offerId)> OfferOrigin;
        // The classic reward screen's services, asked for each showing; without it the screen runs
        // without bars and hands out nothing.
        std::function<GUIOfferRewardScreen::Services()> RewardScreenServices;
        // Tests replace the view maker; null uses PopupStackViewMaker.
        std::function<OfferScreenFactory::ViewMaker(Engine::Transform* parent)> ViewMakerFor;
    };

    // ArgumentNullException for a missing FactoryServices, UseNewOfferPopup or OfferOrigin.
    explicit OfferScreenOpener(Services services);

    Engine::Routine OpenOfferScreenAsync(bool isInternetCheckSilent, Shop::IAPScreenEntryPointType entryPoint,
                                         std::shared_ptr<Offer> offer, std::shared_ptr<UI::UIInteractionLayer> layer,
                                         Engine::Transform* parent, bool isMultiPopupMode,
                                         OfferScreenCreated onOfferScreenCreated, Claimed onOfferClaimed) override;
    Engine::Routine OpenOfferSetScreenAsync(bool isInternetCheckSilent, Shop::IAPScreenEntryPointType entryPoint,
                                            std::shared_ptr<OfferSet> offerSet,
                                            std::shared_ptr<UI::UIInteractionLayer> layer, Engine::Transform* parent,
                                            bool isMultiPopupMode, OfferScreenCreated onOfferScreenCreated) override;
    Engine::Routine ShowOfferScreenRewards(std::shared_ptr<Offer> offer,
                                           Shop::IAPScreenEntryPointType entryPoint) override;
    Engine::Routine ShowOfferRewardScreen(std::shared_ptr<Offer> offer, OfferProduct offerProduct, int32_t numGems,
                                          Configuration::ProductArtId artId) override;

private:
    OfferScreenFactory FactoryFor(Engine::Transform* parent) const;
    Engine::Routine CheckStore(bool isInternetCheckSilent, std::shared_ptr<bool> usable);

    Services m_services;
};

}  // namespace Brask::Tezra::Offers
