/*
 * Wires the offers into the dependency container and bridges them to the service locator. Install
 * registers factories that run on resolving; small startable classes then publish some of the
 * results in the locator. The screens' services are bundles of functions, put together by the
 * Located helpers when a screen is opened or initialized, so they pick up services set after
 * installation. Within a bundle, some services are captured once and others are looked up at each
 * call, which decides how fresh they are. The reward functions all lead back to the same
 * conversion and replacement helpers.
 */
#include "store/offers/OffersInstallers.h"

#include <limits>

#include "bootstrap/commons/engine/IConfigurationDataProvider.h"
#include "commons/system/ServiceLocator.h"
#include "store/offers/OfferUnlockOffers.h"
#include "engine/Debug.h"
#include "bootstrap/commons/engine/RandomAdapter.h"
#include "bootstrap/commons/logging/IDebugLogger.h"
#include "bootstrap/commons/persistence/IPersistentDataProvider.h"
#include "bootstrap/ports/gamestates/EventManager.h"
#include "bootstrap/commons/helpers/ISpriteAssetDownloader.h"
#include "game/ports/saga/EnergyServices.h"
#include "game/run/setup/EnergyRules.h"
#include "game/deck/birds/BirdHelpers.h"
#include "player/config/TweakDataConfiguration.h"
#include "player/controller/PlayerController.h"
#include "rewards/ports/costumes/CostumeServices.h"
#include "rewards/ports/flock/BirdServices.h"
#include "runtime/di/IContainerBuilder.h"
#include "runtime/di/IObjectResolver.h"
#include "runtime/di/EntryPoints.h"
#include "saga/energy/SagaEnergy.h"
#include "store/billing/IPaymentService.h"
#include "store/billing/LoyaltyProgramController.h"
#include "store/billing/PaymentControllerEvents.h"
#include "store/offers/OfferAnalytics.h"
#include "store/offers/OfferController.h"
#include "store/offers/OfferRuleSources.h"
#include "store/offers/OffersInitializers.h"
#include "store/offers/OfferRewards.h"
#include "store/offers/screens/OfferPurchaseFlowAdapter.h"
#include "store/offers/screens/OfferOrigin.h"
#include "store/offers/screens/OfferScreenOpening.h"
#include "store/offers/screens/OfferSetCostumeInfo.h"
#include "store/offers/screens/OlderOfferScreenServices.h"
#include "store/offers/screens/ShopScreenHelper.h"
#include "store/shop/OfferPopupHandler.h"
#include "bootstrap/localization/FormattingUtility.h"
#include "bootstrap/localization/ILocale.h"
#include "bootstrap/localization/ILocalizationAdapter.h"
#include "bootstrap/commons/persistence/IPlayerDataStorageController.h"
#include "flock/ports/social/InfoPopups.h"
#include "backend/partners/ports/MilestoneEvents.h"
#include "game/ports/shell/StateServices.h"
#include "player/controller/RootPlayerServices.h"
#include "rewards/core/IRewardFactory.h"
#include "rewards/classes/RewardClasses.h"
#include "rewards/core/IRewardSystem.h"
#include "rewards/screens/HandoutServices.h"
#include "rewards/screens/RewardArt.h"
#include "backend/ports/store/PaymentController.h"
#include "store/billing/IDelayedPurchaseCache.h"
#include "store/billing/LoyaltySystem.h"
#include "store/billing/PurchaseFlow.h"
#include "store/billing/PurchaseLedger.h"
#include "store/billing/ServerProducts.h"
#include "store/ports/offers/ShopScreenHelper.h"
#include "runtime/text/Format.h"
#include "game/deck/buildyourdeck/BuildYourDeckRunDeck.h"
#include "ui/core/IUICore.h"
#include "ui/ports/profile/PlayerInfo.h"
#include "ui/ports/shell/StartScreenActions.h"
#include "store/ports/offers/OfferCostumeTiers.h"
#include "store/ports/pet/HatchlingStarvingStatus.h"
#include "store/ports/pet/OfferHatchlingFood.h"
#include "store/ports/profile/StartScreenFlock.h"

namespace Brask::Tezra::Offers::Wirework {

namespace {

// Starts from a null pointer and ignores the outcome of TryResolve, so an unregistered service
// shows up as null. Use it where the receiver copes with null, and Resolve where the service is
// required.
template <class T>
std::shared_ptr<T> Optional(Runtime::DI::IObjectResolver& resolver) {
    std::shared_ptr<T> service;
    resolver.TryResolve(service);
    return service;
}

// The start-up actions and the delayed purchases find the controller through the service locator,
// and the bird unlock its offers.
class OfferControllerServiceLocator final : public Runtime::DI::IStartable {
public:
    using Dependencies = std::tuple<std::shared_ptr<OfferController>>;
    // The container supplies the shared controller, which is held here until Start publishes it.
    explicit OfferControllerServiceLocator(std::shared_ptr<OfferController> controller)
        : m_controller(std::move(controller)) {}
    // Both entries rest on the same controller, so an offer it adds for the bird unlock is also
    // seen by readers of IOfferController. The adapter throws on a null controller.
    void Start() override {
        ::ServiceLocator<IOfferController>::SetService(m_controller);
        ::ServiceLocator<Flock::IUnlockOfferController>::SetService(
            std::make_shared<OfferControllerUnlockOffers>(m_controller));
    }

private:
    std::shared_ptr<OfferController> m_controller;
};

using TweakDataProvider = Commons::Configuration::IConfigurationDataProvider<Configuration::TweakDataConfiguration>;

// Reads the locator at the moment of the call. Called in a lambda's capture list, it fixes the
// service for the lambda's lifetime; called in the body, it looks it up anew each time.
template <class T>
std::shared_ptr<T> Located() {
    return ::ServiceLocator<T>::Service();
}

// The start screen's handler and the start-up actions find the offer popup handler there.
class OfferPopupHandlerServiceLocator final : public Runtime::DI::IStartable {
public:
    using Dependencies = std::tuple<std::shared_ptr<Shop::OfferPopupHandler>>;
    explicit OfferPopupHandlerServiceLocator(std::shared_ptr<Shop::OfferPopupHandler> handler)
        : m_handler(std::move(handler)) {}
    void Start() override { ::ServiceLocator<OfferPopupHandler>::SetService(m_handler); }

private:
    std::shared_ptr<Shop::OfferPopupHandler> m_handler;
};

// The gem shop finds the store readiness check there.
class ShopScreenHelperServiceLocator final : public Runtime::DI::IStartable {
public:
    using Dependencies = std::tuple<std::shared_ptr<ShopScreenHelper>>;
    // Receives the same singleton that the container hands out as IShopScreenHelper, so locator
    // and container users share one helper.
    explicit ShopScreenHelperServiceLocator(std::shared_ptr<ShopScreenHelper> helper) : m_helper(std::move(helper)) {}
    void Start() override { ::ServiceLocator<IShopScreenHelper>::SetService(m_helper); }

private:
    std::shared_ptr<ShopScreenHelper> m_helper;
};

// A reward's medium art (render queue 0) through the located reward art; none without it.
std::function<Engine::GameObject*(const Rewards::RewardPtr&)> LocatedRewardArt() {
    // CreateRewardArt is called on the concrete RewardArt, hence the downcast. Another
    // implementation of the interface is treated like missing art, and the result is an empty
    // function, which a caller must test before calling.
    auto art = std::dynamic_pointer_cast<Rewards::Screens::RewardArt>(Located<Rewards::Screens::IRewardArt>());
    if (!art) return {};
    // The art is captured by shared pointer, so the function keeps it alive and goes on using it
    // even if the locator's entry is replaced.
    return [art](const Rewards::RewardPtr& reward) -> Engine::GameObject* {
        if (!reward) return nullptr;
        try {
            return art->CreateRewardArt(
                reward, Rewards::Size::Medium, 0,
                Rewards::RewardDisplayContext(false, true, false, "", Rewards::RewardModels::RewardSource::Empty));
        } catch (const std::exception& e) {
            // A reward whose art cannot be built costs only its picture: the exception becomes a
            // warning and a null object, and the screen carries on.
            Engine::Debug::LogWarning(std::string("[OfferScreenOpener] No reward art: ") + e.what());
            return nullptr;
        }
    };
}

// The offer screens' services from the service locator, looked up at each opening: the UI core,
// the store and the rewards are set there during start-up, after the offers are installed.
OfferScreenFactory::Services LocatedScreenServices(
    std::shared_ptr<OfferController> controller, std::shared_ptr<GameStates::IEventManager> events,
    std::shared_ptr<LoyaltyProgram::ILoyaltyInfoPopupLauncher> loyalty, std::shared_ptr<TweakDataProvider> tweakData,
    std::shared_ptr<Core::BillingSystem::DelayedPurchase::PurchaseLedger> ledger) {
    OfferScreenSurroundings::Services around;
    around.Advisor = Located<StartScreen::IAdvisoryBirdPresenterFactory>();
    around.UICore = Located<UI::IUICore>();
    around.PlayerData = Located<Player::IPlayerDataController>();
    around.FoodProducts = Located<Payment::IFoodProductProvider>();
    // One surroundings object serves both the presenter and the view functions below. Making a
    // second one for the views would split whatever state it holds between the two sides.
    auto surroundings = std::make_shared<OfferScreenSurroundings>(std::move(around));

    OfferScreenFactory::Services services;
    services.Presenter.Payments = Located<Store::IPaymentController>();
    services.Presenter.Controller = controller;
    services.Presenter.Events = events;
    services.Presenter.Surroundings = surroundings;
    // Each bundle gets its own adapter around a newly created purchase flow.
    services.Presenter.PurchaseFlow =
        std::make_shared<OfferPurchaseFlowAdapter>(Payment::PurchaseFlowFactory::Create(), nullptr);
    services.Presenter.PurchaseCache = Located<Core::BillingSystem::DelayedPurchase::IDelayedPurchaseCache>();
    // The controller is captured, not its asset provider, and the provider is asked for at each
    // call. A provider that appears after the bundle was made is thus still found; until then the
    // texture is null.
    services.Presenter.Texture = [controller](const std::string& offerId,
                                              const std::string& key) -> std::shared_ptr<Engine::Texture2D> {
        auto assets = controller ? controller->AssetProvider() : nullptr;
        return assets ? assets->GetTexture(offerId, key) : nullptr;
    };

    // The reward lambdas copy this small struct, which shares ownership of the three services, so
    // they stay valid after this function returns.
    OfferRewardServices rewards;
    rewards.Factory = Located<Rewards::IRewardFactory>();
    rewards.CostumeInventory = Located<Costumes::IReadOnlyCostumeInventoryController>();
    rewards.Food = Located<Payment::IFoodProductProvider>();
    OfferScreenViewServices& views = services.Views;
    views.Events = events;
    views.RewardSystem = Located<Rewards::IRewardSystem>();
    views.Ledger = std::move(ledger);
    // Rewards are built at each call, so a hat bought since the last call is already seen as
    // owned. The product may be null, in which case the records keep their own identifiers.
    views.CreateRewards = [rewards](const Offer& offer, const Store::PaymentProduct* product) {
        return OfferUtility::CreateOfferRewards(offer, product, rewards);
    };
    // With no offer given, ReplaceOwnedCostumes returns each reward unchanged, so hats from these
    // records stay hats even when the player owns them.
    views.CreateRewardsFromData = [rewards](const std::vector<Configuration::RewardDictionary>& records) {
        return OfferUtility::CreateOfferRewardsFromData(records, nullptr, rewards);
    };
    auto localization = Located<Frameworks::Localization::ILocalizationAdapter>();
    // Without localization the key itself is shown, so the text is never missing; Format falls
    // back the same way and drops its argument.
    views.Localize = [localization](const std::string& key) { return localization ? localization->Get(key) : key; };
    views.Format = [localization](const std::string& key, int32_t argument) {
        return localization ? localization->Format(key, {Runtime::FormatArg(argument)}) : key;
    };
    // Set only when there is a launcher, so the views must test this function before calling it.
    // The launcher is captured and kept alive.
    if (loyalty) views.ShowLoyaltyPopup = [loyalty](int32_t points) { return loyalty->Show(points); };
    // Reads the tuning at each call, so a changed configuration takes effect without a new bundle.
    // Without tuning data the answer is false and the points stay enabled.
    views.LoyaltyPointsDisabled = [tweakData] {
        return tweakData && tweakData->GetConfiguration().ABGroupDisableLoyaltyPoints;
    };
    views.SetHatchlingFoodVisualUpdates = [surroundings](bool enabled) {
        surroundings->SetHatchlingFoodVisualUpdates(enabled);
    };
    views.IsFoodOffer = [surroundings](const Offer& offer) { return surroundings->IsFoodOffer(offer); };
    // The lambda shares ownership of the surroundings, so they live at least as long as the
    // function the views hold.
    views.Delay = [surroundings](float seconds, Runtime::CancellationToken token) {
        return surroundings->Delay(seconds, std::move(token));
    };
    // The art inside the views' reward containers.
    views.CreateRewardArt = LocatedRewardArt();
    // Looked up when called, unlike the services captured above, so a flock registered after the
    // screen was built is still found.
    views.StartScreenFlock = [] { return Located<IStartScreenFlock>(); };
    // The repository is created anew for each call, so the ids are those stored at that time. A
    // missing repository or a thrown exception gives an empty list, the latter with a warning.
    views.UnselectedDeckCardIds = []() -> std::vector<std::string> {
        try {
            std::shared_ptr<BuildYourDeck::IReadOnlyDeckRepository> unselected =
                BuildYourDeck::BuildYourDeckFactory::CreateUnselectedDeckRepository();
            return unselected ? unselected->Load().Ids() : std::vector<std::string>{};
        } catch (const std::exception& e) {
            Engine::Debug::LogWarning(std::string("[OfferScreenOpener] No unselected deck: ") + e.what());
            return {};
        }
    };
    return services;
}

// Reward icons of the offer screens through the located reward art: medium containers, not on a
// card, stars hidden, no next evolution or forced tier. None without reward art.
Engine::GameObject* LocatedRewardIcon(const std::shared_ptr<Rewards::Screens::IRewardArt>& art,
                                      const Rewards::RewardPtr& reward, Rewards::RewardContainerType type,
                                      const std::string& label) {
    // Tested here so that both LocatedRewardIcons overloads share the guard; a null reward yields
    // no icon, not a failed call.
    if (!art || !reward) return nullptr;
    const Rewards::RewardDisplayContext display(false, true, false, "", Rewards::RewardModels::RewardSource::Empty);
    return art->CreateContainerWithAmountLabel(reward, Rewards::Size::Medium, type, false, 0, "", display, label,
                                               std::nullopt, "");
}

std::function<Engine::GameObject*(const Rewards::RewardPtr&, Rewards::RewardContainerType)> LocatedRewardIcons() {
    // The interface is enough here, so no downcast is made and any registered reward art can
    // supply icons.
    auto art = Located<Rewards::Screens::IRewardArt>();
    if (!art) return {};
    return [art](const Rewards::RewardPtr& reward, Rewards::RewardContainerType type) {
        return LocatedRewardIcon(art, reward, type, "");
    };
}

// The same with the amount label replaced.
std::function<Engine::GameObject*(const Rewards::RewardPtr&, Rewards::RewardContainerType, const std::string&)>
LocatedRewardIcons(bool) {
    // The unnamed bool carries no information: its presence alone selects this overload, which
    // returns the function taking a label. Passing true or false makes no difference.
    auto art = Located<Rewards::Screens::IRewardArt>();
    if (!art) return {};
    return [art](const Rewards::RewardPtr& reward, Rewards::RewardContainerType type, const std::string& label) {
        return LocatedRewardIcon(art, reward, type, label);
    };
}

// The older screens' services from the service locator, looked up at each screen's Init.
FeatureOfferContentServices LocatedContentServices(
    std::shared_ptr<Core::BillingSystem::DelayedPurchase::PurchaseLedger> ledger,
    const std::shared_ptr<OfferScreenSurroundings>& surroundings) {
    // These services are located once per bundle and shared by the reward and food functions
    // below, so they all work with the same factory, inventory and food provider.
    OfferRewardServices rewards;
    rewards.Factory = Located<Rewards::IRewardFactory>();
    rewards.CostumeInventory = Located<Costumes::IReadOnlyCostumeInventoryController>();
    rewards.Food = Located<Payment::IFoodProductProvider>();
    FeatureOfferContentServices content;
    content.RewardSystem = Located<Rewards::IRewardSystem>();
    content.RewardFactory = rewards.Factory;
    // The offer's dynamic type picks the source of the records. A set uses those of the given
    // product; a single offer ignores the product argument and uses its template, with no payment
    // product, so identifiers are not overwritten. Another kind of offer gives an empty list.
    content.CreateRewards = [rewards](const OfferBase& offer, const OfferProduct& product) {
        if (const auto* set = dynamic_cast<const OfferSet*>(&offer))
            return OfferUtility::CreateOfferRewards(*set, product, rewards);
        if (const auto* single = dynamic_cast<const Offer*>(&offer))
            return OfferUtility::CreateOfferRewards(*single, nullptr, rewards);
        return Rewards::RewardList{};
    };
    // Lets a screen that makes rewards itself apply the ownership rule without knowing the
    // services behind it.
    content.ReplaceOwnedCostumes = [rewards](const Rewards::RewardPtr& reward, const OfferBase& offer) {
        return OfferRewardReplacement::ReplaceOwnedCostumes(reward, &offer, rewards);
    };
    auto localization = Located<Frameworks::Localization::ILocalizationAdapter>();
    content.Localize = [localization](const std::string& key) { return localization ? localization->Get(key) : key; };
    // The condition covers both the provider test and the product test, so a missing provider and
    // an ordinary product both give 0.
    content.FoodAmount = [food = rewards.Food](const OfferProduct& product) {
        return food && food->IsFoodProduct(product.ProductId) ? food->GetFoodAmount(product.ProductId) : 0;
    };
    content.SetHatchlingFoodVisualUpdates = [surroundings](bool enabled) {
        surroundings->SetHatchlingFoodVisualUpdates(enabled);
    };
    content.Ledger = std::move(ledger);
    // As in the single-offer views, the null offer switches the replacement of owned hats off.
    content.CreateRewardsFromData = [rewards](const std::vector<Configuration::RewardDictionary>& records) {
        return OfferUtility::CreateOfferRewardsFromData(records, nullptr, rewards);
    };
    content.Delay = [surroundings](float seconds, Runtime::CancellationToken token) {
        return surroundings->Delay(seconds, std::move(token));
    };
    // May be an empty function when no reward art is registered at this moment, since the art is
    // looked up now and not at each icon.
    content.CreateIcon = LocatedRewardIcons();
    return content;
}

// The loyalty popup after a handout, and the tuning that hides the loyalty points or badge.
void SetLoyaltyServices(FeatureOfferContentServices& content,
                        std::shared_ptr<LoyaltyProgram::ILoyaltyInfoPopupLauncher> loyalty,
                        std::shared_ptr<TweakDataProvider> tweakData) {
    // Leaves the function as it was when there is no launcher, while the two tuning checks below
    // are set in either case and answer false without tuning data.
    if (loyalty) content.ShowLoyaltyPopup = [loyalty](int32_t points) { return loyalty->Show(points); };
    content.LoyaltyPointsDisabled = [tweakData] {
        return tweakData && tweakData->GetConfiguration().ABGroupDisableLoyaltyPoints;
    };
    // The badge has a switch of its own: the points can be hidden while the badge stays, and the
    // other way round.
    content.LoyaltyBadgeDisabled = [tweakData] {
        return tweakData && tweakData->GetConfiguration().ABGroupDisableLoyaltyBadgeFromIAPs;
    };
}

// Makes a new object at each call. A screen and its content must therefore be given the same
// result, as the callers below do by keeping it in a local variable.
std::shared_ptr<OfferScreenSurroundings> LocatedSurroundings() {
    OfferScreenSurroundings::Services around;
    around.Advisor = Located<StartScreen::IAdvisoryBirdPresenterFactory>();
    around.UICore = Located<UI::IUICore>();
    around.PlayerData = Located<Player::IPlayerDataController>();
    around.FoodProducts = Located<Payment::IFoodProductProvider>();
    around.HatchlingFood = Located<IOfferHatchlingFood>();
    return std::make_shared<OfferScreenSurroundings>(std::move(around));
}

// The older screens the opener makes on the popup stack read their services there.
class OlderOfferScreenServicesLocator final : public Runtime::DI::IStartable {
public:
    using Dependencies = std::tuple<std::shared_ptr<OlderOfferScreenServices>>;
    // Holds the bundle maker, not finished bundles: what goes into the locator is the object whose
    // functions build services on demand.
    explicit OlderOfferScreenServicesLocator(std::shared_ptr<OlderOfferScreenServices> services)
        : m_services(std::move(services)) {}
    void Start() override { ::ServiceLocator<OlderOfferScreenServices>::SetService(m_services); }

private:
    std::shared_ptr<OlderOfferScreenServices> m_services;
};

// The classic reward screen's services: the single-offer screen's surroundings, and its reward
// panel's services over the same located services.
GUIOfferRewardScreen::Services LocatedRewardScreenServices(OfferScreenFactory::Services screen,
                                                           std::shared_ptr<TweakDataProvider> tweakData) {
    // The screen bundle comes in by value, and its functions and services are copied out, so the
    // reward screen uses the same surroundings, ledger and loyalty functions as the view services
    // it was derived from.
    GUIOfferRewardScreen::Services reward;
    reward.Surroundings = screen.Presenter.Surroundings;
    OfferRewardServices rewards;
    rewards.Factory = Located<Rewards::IRewardFactory>();
    rewards.CostumeInventory = Located<Costumes::IReadOnlyCostumeInventoryController>();
    rewards.Food = Located<Payment::IFoodProductProvider>();
    FeatureOfferContentServices& content = reward.Content;
    content.RewardSystem = screen.Views.RewardSystem;
    content.RewardFactory = rewards.Factory;
    // Made afresh because the view services' CreateRewards accepts only a single offer with a
    // payment product, while this panel passes any offer with one of its products.
    content.CreateRewards = [rewards](const OfferBase& offer, const OfferProduct& product) {
        if (const auto* set = dynamic_cast<const OfferSet*>(&offer))
            return OfferUtility::CreateOfferRewards(*set, product, rewards);
        if (const auto* single = dynamic_cast<const Offer*>(&offer))
            return OfferUtility::CreateOfferRewards(*single, nullptr, rewards);
        return Rewards::RewardList{};
    };
    // Taken over as it is, so here too the records are turned into rewards without an offer and
    // owned hats are kept.
    content.CreateRewardsFromData = screen.Views.CreateRewardsFromData;
    content.Localize = screen.Views.Localize;
    content.ShowLoyaltyPopup = screen.Views.ShowLoyaltyPopup;
    content.LoyaltyPointsDisabled = screen.Views.LoyaltyPointsDisabled;
    content.LoyaltyBadgeDisabled = [tweakData] {
        return tweakData && tweakData->GetConfiguration().ABGroupDisableLoyaltyBadgeFromIAPs;
    };
    auto food = rewards.Food;
    content.FoodAmount = [food](const OfferProduct& product) -> int32_t {
        // Three cases give 0 before the amount is asked for: no provider, an empty product id, and
        // a product that is not food. The empty id is turned away without asking the provider.
        if (!food || product.ProductId.empty() || !food->IsFoodProduct(product.ProductId)) return 0;
        return food->GetFoodAmount(product.ProductId);
    };
    content.SetHatchlingFoodVisualUpdates = screen.Views.SetHatchlingFoodVisualUpdates;
    content.Ledger = screen.Views.Ledger;
    content.Delay = screen.Views.Delay;
    return reward;
}

}  // namespace

// Fills one object with four functions, each of which builds a complete bundle when called. The
// arguments are shared pointers copied into the lambdas, so they live as long as those functions.
// The set function must be assigned before the multi and chained ones, which copy it.
std::shared_ptr<OlderOfferScreenServices> MakeOlderOfferScreenServices(
    std::shared_ptr<OfferController> controller,
    std::shared_ptr<Core::BillingSystem::DelayedPurchase::PurchaseLedger> ledger,
    std::shared_ptr<LoyaltyProgram::ILoyaltyInfoPopupLauncher> loyalty, std::shared_ptr<TweakDataProvider> tweakData) {
    auto services = std::make_shared<OlderOfferScreenServices>();
    services->SingleOffer = [controller, ledger, loyalty, tweakData] {
        GUIOfferScreen::OfferServices single;
        single.Controller = controller;
        single.Payments = Located<Store::IPaymentController>();
        // Kept in a variable so that the screen and its content functions share one object.
        auto surroundings = LocatedSurroundings();
        single.Surroundings = surroundings;
        single.Content = LocatedContentServices(ledger, surroundings);
        // Must come after Content is assigned, because that assignment replaces the whole struct
        // and would wipe out the loyalty functions.
        SetLoyaltyServices(single.Content, loyalty, tweakData);
        return single;
    };
    // Also the base of the multi-offer and chained-offer bundles, so a change here reaches all
    // three kinds of screen.
    services->OfferSet = [controller, ledger, loyalty, tweakData] {
        GUIOfferSetScreen::OfferServices set;
        set.Controller = controller;
        auto surroundings = LocatedSurroundings();
        set.Surroundings = surroundings;
        set.Content = LocatedContentServices(ledger, surroundings);
        SetLoyaltyServices(set.Content, loyalty, tweakData);
        OfferRewardServices rewards;
        rewards.Factory = Located<Rewards::IRewardFactory>();
        rewards.CostumeInventory = Located<Costumes::IReadOnlyCostumeInventoryController>();
        rewards.Food = Located<Payment::IFoodProductProvider>();
        set.Items.Payments = Located<Store::IPaymentController>();
        // Passing the set makes an owned hat eligible for the template's replacement, and the
        // source marks the reward as coming from a set. A feature whose record is unusable gives
        // null.
        set.Items.CreateReward = [rewards](const OfferFeature& feature, const OfferSet& offerSet) {
            return OfferFeatureRewardConverter::CreateReward(feature, &offerSet, rewards,
                                                             Rewards::RewardModels::RewardSource::OfferSet);
        };
        CostumeRewardInfoButtonHandler::Services info;
        info.UICore = Located<UI::IUICore>();
        info.CostumeInventory = rewards.CostumeInventory;
        // The info popup builds its rewards with the same function as the items, so it shows the
        // replacement for an owned hat just as the item does.
        info.CreateReward = set.Items.CreateReward;
        info.NameOf = [](const Costumes::CostumePartId& part) {
            return Rewards::Classes::CostumeRewardNameProvider::GetName(part);
        };
        // Without the evolution controller both tier functions stay empty; the handler receives
        // them unset, not as functions returning 0.
        if (auto evolutions = Located<Costumes::IEvolutionController>()) {
            using Tier = Costumes::IEvolutionController::CostumeEvolutionTier;
            info.Evolution.MaxTier = [evolutions](const Costumes::CostumePartId& part) {
                return static_cast<int32_t>(evolutions->GetMaxEvolutionTier(part));
            };
            // The call fills in the tier only on success, so its result is tested first. An owned
            // evolution of tier value 2 gives 2; no owned evolution gives 0.
            info.Evolution.OwnedTier = [evolutions](const Costumes::CostumePartId& part) {
                Tier tier = Tier::Basic;
                return evolutions->TryGetOwnedEvolution(part, tier) ? static_cast<int32_t>(tier) : 0;
            };
        }
        // Independent of the tiers above: each of the two services can be missing without
        // affecting what the other provides.
        if (auto multipliers = Located<Costumes::ICostumeControllerScoreMultiplier>())
            info.Evolution.FlockPower = [multipliers](const Costumes::CostumePartId& part) {
                return multipliers->GetScoreMultiplierForCostumePart(part, false);
            };
        // Held by shared pointer so that ShowCostumeInfo can be copied with its bundle while all
        // copies use one handler. The info struct is moved in and must be complete by now.
        auto costumeInfo = std::make_shared<CostumeRewardInfoButtonHandler>(std::move(info));
        set.Items.ShowCostumeInfo = [costumeInfo](const std::vector<OfferFeature>& allFeatures,
                                                  const OfferFeature& clicked, const OfferSet& offerSet) {
            costumeInfo->OnInfoButtonClicked(allFeatures, clicked, offerSet);
        };
        // The argument only selects the overload whose function takes a label; the content
        // services use the one without.
        set.Items.CreateIcon = LocatedRewardIcons(true);
        set.Items.CreateRewardArt = LocatedRewardArt();
        set.Items.HatAmountLabel =
            [evolutions = Located<Costumes::IEvolutionController>(),
             birds = std::make_shared<Birds::BirdLocalizationAdapter>(
                 Located<Flock::IBirdLocalization>(), Located<Frameworks::Localization::ILocalizationAdapter>())](
                const Costumes::CostumePartId& part) {
                // A part with a top tier other than Basic gets a blank label of one space.
                // Otherwise, and also without the evolution controller, the label is the bird's
                // localized name.
                if (evolutions && evolutions->GetMaxEvolutionTier(part) !=
                                      Costumes::IEvolutionController::CostumeEvolutionTier::Basic)
                    return std::string(" ");
                return birds->GetBirdName(part.BirdId);
            };
        // Copied from Content, so these two lines must stay below its assignment or the items
        // would receive empty functions.
        set.Items.Localize = set.Content.Localize;
        set.Items.FoodAmount = set.Content.FoodAmount;
        set.Items.LoyaltyPointsDisabled = [tweakData] {
            return tweakData && tweakData->GetConfiguration().ABGroupDisableLoyaltyPoints;
        };
        set.Items.LoyaltyBadgeDisabled = [tweakData] {
            return tweakData && tweakData->GetConfiguration().ABGroupDisableLoyaltyBadgeFromIAPs;
        };
        return set;
    };
    // Captures a copy of the set function and not the services object. Capturing the shared
    // pointer would make the object own a function that owns the object, and neither would ever be
    // freed.
    services->MultiOffer = [controller, offerSet = services->OfferSet] {
        MultiOfferScreenServices multi;
        // Runs the whole set builder, so each multi-offer screen has its own surroundings and
        // content and shares none with a set screen opened separately.
        multi.Set = offerSet();
        multi.InfoPopups = Located<Social::ISimpleInfoPopupLauncher>();
        multi.Texture = [controller](const std::string& setId,
                                     const std::string& key) -> std::shared_ptr<Engine::Texture2D> {
            // Asked for at each texture, so the provider may be created after this bundle; without
            // one the screen gets null.
            auto assets = controller ? controller->AssetProvider() : nullptr;
            return assets ? assets->GetTexture(setId, key) : nullptr;
        };
        // Locale and localization are captured once per bundle. If either is missing the plain
        // digits are returned, so 1500 becomes "1500"; otherwise the kilo formatter decides.
        multi.ShortAmount = [locale = Located<Frameworks::Localization::ILocale>(),
                             localization = Located<Frameworks::Localization::ILocalizationAdapter>()](int32_t amount) {
            if (!locale || !localization) return std::to_string(amount);
            return Frameworks::Localization::FormattingUtility::ConvertNumberToKiloFormat(amount, *locale,
                                                                                          *localization);
        };
        multi.HatName = [](const Costumes::CostumePartId& part) {
            return Rewards::Classes::CostumeRewardNameProvider::GetName(part);
        };
        // The storage is looked up when the bundle is built, not at the save. Without it the claim
        // is not written and an error is logged, but nothing is thrown into the claiming code.
        multi.Save = [storage = Located<Commons::Persistence::IPlayerDataStorageController>()] {
            if (storage) storage->SaveToLocalStorage();
            else Engine::Debug::LogError("[MultiOfferScreenView] No player data storage to save the claim to");
        };
        return multi;
    };
    services->ChainedOffer = [controller, offerSet = services->OfferSet] {
        ChainedOffersScreenServices chained;
        // The set bundle is taken first and then adjusted, so the changes below touch this copy
        // only.
        chained.Set = offerSet();
        OfferRewardServices rewards;
        rewards.Factory = Located<Rewards::IRewardFactory>();
        rewards.CostumeInventory = Located<Costumes::IReadOnlyCostumeInventoryController>();
        rewards.Food = Located<Payment::IFoodProductProvider>();
        // Replaces the items' function to mark rewards with the chain's source. The costume info
        // handler was built with the earlier function and keeps it, so its rewards still carry the
        // OfferSet source.
        chained.Set.Items.CreateReward = [rewards](const OfferFeature& feature, const OfferSet& offerSet) {
            return OfferFeatureRewardConverter::CreateReward(feature, &offerSet, rewards,
                                                             Rewards::RewardModels::RewardSource::ChainOffer);
        };
        // The change type is passed through from the caller, so the screen decides how the gain is
        // recorded. Without player data no gems are added and an error is logged.
        chained.AddGems = [playerData = Located<Player::IPlayerDataController>()](int32_t gems,
                                                                                  Player::InventoryChangeType type) {
            if (playerData) playerData->AddPlayerGems(gems, type, "", {});
            else Engine::Debug::LogError("[ChainedOffersScreenView] No player data to add the free step's gems to");
        };
        // Separate from AddGems, which does not save by itself here, so a caller that wants the
        // gems and the claim stored must call this after both are in place.
        chained.Save = [storage = Located<Commons::Persistence::IPlayerDataStorageController>()] {
            if (storage) storage->SaveToLocalStorage();
            else Engine::Debug::LogError("[ChainedOffersScreenView] No player data storage to save the claim to");
        };
        return chained;
    };
    return services;
}

// Only registers; the factories run when their service is first needed, so the order of the blocks
// does not set the order of creation. Dependencies are drawn in by the resolve calls inside the
// factories. Services that must also be reachable through the locator are paired with an entry
// point.
void OffersInstaller::Install(Runtime::DI::IContainerBuilder& builder) {
    using Runtime::DI::IObjectResolver;
    using Runtime::DI::Lifetime;
    builder.Register<IOfferRuleSources>(
        [](IObjectResolver& resolver) {
            OfferRuleSources::Services services;
            // Resolved as required because the OfferRuleSources constructor throws without a
            // player. The optional ones may be null, and each rule method then gives its own
            // fallback.
            services.Player = resolver.Resolve<Player::PlayerController>();
            services.LevelInfo = Optional<Levels::ILevelInfoProvider>(resolver);
            // Asked for by its concrete type and stored as the IEnergyProvider interface, so
            // registering the interface alone would not be what this line looks up.
            services.Energy = Optional<Saga::Energy::EnergyProvider>(resolver);
            services.CostumeInventory = Optional<Costumes::IReadOnlyCostumeInventoryController>(resolver);
            services.Evolutions = Optional<Costumes::IEvolutionController>(resolver);
            services.CostumeTiers = Optional<IOfferCostumeTiers>(resolver);
            services.Hatchling = Optional<IHatchlingStarvingStatus>(resolver);
            // Made in place and not resolved, so the rules have their own adapter and the
            // constructor's check for a random source is met.
            services.Random = std::make_shared<Commons::Stagebind::RandomAdapter>();
            return std::make_shared<OfferRuleSources>(std::move(services));
        },
        Lifetime::Singleton);
    builder
        .Register<OfferController>(
            [](IObjectResolver& resolver) {
                OfferController::Services services;
                // Pulls in the rule sources registered above, and through them the player
                // controller, the first time the offer controller is needed.
                services.Rules = resolver.Resolve<IOfferRuleSources>();
                services.Storage = resolver.Resolve<Commons::Persistence::IPlayerDataStorageController>();
                services.OfferConfiguration = resolver.Resolve<OfferConfigurationProvider>();
                services.ServerTime = resolver.Resolve<Commons::ServerTime::IServerTime>();
                services.PaymentConfiguration = resolver.Resolve<OfferController::PaymentConfigurationProvider>();
                services.PaymentService = resolver.Resolve<Payment::IPaymentService>();
                services.OfferData = resolver.Resolve<OfferDataProvider>();
                services.Logger = Optional<Commons::Logging::IDebugLogger>(resolver);
                services.Events = resolver.Resolve<GameStates::IEventManager>();
                // Optional like the logger, the tuning data and the asset downloader: the
                // controller is still created when any of these four is not registered.
                services.LoyaltyProgram = Optional<LoyaltyProgram::LoyaltyProgramController>(resolver);
                services.TweakData =
                    Optional<Commons::Configuration::IConfigurationDataProvider<Configuration::TweakDataConfiguration>>(
                        resolver);
                services.AssetDownloader = Optional<Commons::Assets::ISpriteAssetDownloader>(resolver);
                return std::make_shared<OfferController>(std::move(services));
            },
            Lifetime::Singleton)
        .AsSelf()
        .As<IOfferController>();
    builder.RegisterEntryPoint<OfferControllerServiceLocator>();
    builder
        .Register<ShopScreenHelper>(
            [](IObjectResolver& resolver) {
                // Exposed below both as itself and as the interface: the locator entry point asks
                // for the class, the opener and the popup handler for IShopScreenHelper.
                return std::make_shared<ShopScreenHelper>(BindShopScreenHelperServices(resolver));
            },
            Lifetime::Singleton)
        .AsSelf()
        .As<IShopScreenHelper>();
    builder.RegisterEntryPoint<ShopScreenHelperServiceLocator>();
    builder
        .Register<OfferScreenOpener>(
            [](IObjectResolver& resolver) {
                auto controller = resolver.Resolve<OfferController>();
                auto events = resolver.Resolve<GameStates::IEventManager>();
                auto loyalty = Optional<LoyaltyProgram::ILoyaltyInfoPopupLauncher>(resolver);
                // The tuning data, in spite of the variable's name; it is handed on to the loyalty
                // switches.
                auto program = Optional<TweakDataProvider>(resolver);
                auto ledger = Optional<Core::BillingSystem::DelayedPurchase::PurchaseLedger>(resolver);
                OfferScreenOpener::Services services;
                // Stored as a function so that locator lookups wait until a screen is opened. The
                // captured services come from the container and are fixed now; the located ones
                // are read at each call.
                services.FactoryServices = [controller, events, loyalty, program, ledger] {
                    return LocatedScreenServices(controller, events, loyalty, program, ledger);
                };
                services.ShopCheck = Optional<IShopScreenHelper>(resolver);
                auto configuration = resolver.Resolve<OfferConfigurationProvider>();
                // The provider is captured and its configuration read at each opening, so a newly
                // loaded configuration changes the choice of screen without recreating the opener.
                services.UseNewOfferPopup = [configuration] {
                    return configuration->GetConfiguration().UseNewOfferPopup;
                };
                services.Events = events;
                services.UseNewTripleOfferPopup = [configuration] {
                    return configuration->GetConfiguration().UseNewTripleOfferPopup;
                };
                services.OfferOrigin = GetOfferOriginAsString;
                // Builds a separate screen bundle for the reward screen and derives its services
                // from that, so the surroundings are not shared with an offer screen that is
                // already open.
                services.RewardScreenServices = [controller, events, loyalty, program, ledger] {
                    return LocatedRewardScreenServices(
                        LocatedScreenServices(controller, events, loyalty, program, ledger), program);
                };
                // The UI core is located at the time a view is made, since it is set during
                // start-up and need not exist when the opener is resolved.
                services.ViewMakerFor = [](Engine::Transform* parent) {
                    return PopupStackViewMaker(Located<UI::IUICore>(), parent);
                };
                return std::make_shared<OfferScreenOpener>(std::move(services));
            },
            Lifetime::Singleton)
        .AsSelf()
        .As<IOfferScreenOpener>()
        .As<IOfferRewardScreens>();
    builder
        .Register<Shop::OfferPopupHandler>(
            [](IObjectResolver& resolver) {
                auto controller = resolver.Resolve<OfferController>();
                auto opener = resolver.Resolve<OfferScreenOpener>();
                auto program = Optional<TweakDataProvider>(resolver);
                Shop::OfferPopupHandler::Services services;
                // The one opener fills both roles, opening offer screens and showing the rewards,
                // so both go through the same singleton.
                services.Screens = opener;
                services.RewardScreens = opener;
                services.LoyaltyInfo = Optional<LoyaltyProgram::ILoyaltyInfoPopupLauncher>(resolver);
                // Looked up at each call and returned as a raw pointer, so the caller should use
                // it at once and not store it. No UI core, or player info of another type, gives
                // null.
                services.PlayerInfo = []() -> Profile::IGUIPlayerInfo* {
                    auto core = Located<UI::IUICore>();
                    return core ? dynamic_cast<Profile::IGUIPlayerInfo*>(core->PlayerInfo()) : nullptr;
                };
                services.PopupStack = []() -> UI::IFullScreenPopupStack* {
                    auto core = Located<UI::IUICore>();
                    // Owned by the UI core; as with the player info, the handler asks again each
                    // time and must accept null.
                    return core ? core->GetFullScreenPopupStack() : nullptr;
                };
                services.ShopCheck = Optional<IShopScreenHelper>(resolver);
                // These two functions hold the controller by shared pointer, so the handler can
                // ask it to check offers or announce changes without knowing its type.
                services.ValidateOffers = [controller] { controller->ValidateOffers(); };
                services.OnActiveOffersChanged = [controller] { controller->OnActiveOffersChanged(); };
                auto configuration = resolver.Resolve<OfferConfigurationProvider>();
                services.UseNewOfferPopup = [configuration] {
                    return configuration->GetConfiguration().UseNewOfferPopup;
                };
                // The tuning pointer is tested inside the function, so the handler gets a callable
                // in every case and reads false when there is no tuning data.
                services.LoyaltyPointsDisabled = [program] {
                    return program && program->GetConfiguration().ABGroupDisableLoyaltyPoints;
                };
                return std::make_shared<Shop::OfferPopupHandler>(std::move(services));
            },
            Lifetime::Singleton)
        .AsSelf();
    builder.RegisterEntryPoint<OfferPopupHandlerServiceLocator>();
    builder.Register<OlderOfferScreenServices>(
        [](IObjectResolver& resolver) {
            // Needs the controller, while ledger, loyalty popup and tuning may be null. Creating
            // this singleton builds no screen services yet; that happens when one of its functions
            // is called.
            return MakeOlderOfferScreenServices(
                resolver.Resolve<OfferController>(),
                Optional<Core::BillingSystem::DelayedPurchase::PurchaseLedger>(resolver),
                Optional<LoyaltyProgram::ILoyaltyInfoPopupLauncher>(resolver), Optional<TweakDataProvider>(resolver));
        },
        Lifetime::Singleton);
    // Publishes the bundle maker during start-up, so that a screen created outside the container
    // can find it at its Init.
    builder.RegisterEntryPoint<OlderOfferScreenServicesLocator>();
    // Registered only under the analytics handler interface, so it is found through that and not
    // by its own type. It needs the event manager.
    builder
        .Register<OfferShownCounter>(
            [](IObjectResolver& resolver) {
                return std::make_shared<OfferShownCounter>(resolver.Resolve<GameStates::IEventManager>());
            },
            Lifetime::Singleton)
        .As<Analytics::IAnalyticsEventHandler>();
    // Transient, unlike the registrations above: the unit itself holds no lasting state, and the
    // controller it starts is the shared singleton. Its interfaces are what the start-up code
    // finds it by.
    builder.Register<Offers::Initializers::OfferControllerInitializer>(Runtime::DI::Lifetime::Transient)
        .AsImplementedInterfaces();
}

}  // namespace Brask::Tezra::Offers::Wirework
