/*
 * Assembles the shop from located services and newly built helpers, in three phases. Create first
 * gathers what it needs, so a missing required service throws before a view exists; then it
 * instantiates the view under the parent; then it awaits the shop items and hands everything to a
 * new presenter. The purchase adapter, the mediator and the reward mapper are shared between the
 * parts, so that a purchase and the status reported about it go through one object. Create does
 * not call Show on the presenter; that is left to the caller.
 */
#include "costumes/costume_chest/shop/CostumeChestShopFactory.h"

#include <string>
#include <utility>

#include "bootstrap/commons/tick/ITimerService.h"
#include "bootstrap/commons/time/IServerTime.h"
#include "bootstrap/diagnostics/ExceptionIdProvider.h"
#include "bootstrap/localization/LocalizationAdapter.h"
#include "bootstrap/ports/ui/ConnectingPopup.h"
#include "commons/system/ServiceLocator.h"
#include "costumes/costume_chest/shop/CostumeChestProductAvailability.h"
#include "costumes/costume_chest/shop/CostumeChestShopPresenter.h"
#include "costumes/costume_chest/shop/CostumeChestShopProducts.h"
#include "costumes/costume_chest/shop/CostumeChestShopPurchaseAdapter.h"
#include "costumes/costume_chest/shop/CostumeChestShopServices.h"
#include "costumes/costume_chest/shop/CostumeChestShopView.h"
#include "engine/content/Templates.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "rewards/core/IRewardSystem.h"
#include "rewards/mapping/RewardMapper.h"
#include "rewards/ports/events/EventServices.h"
#include "rewards/resources/commons/http_repositories/PlayerResourceHttpRepositories.h"
#include "rewards/ui/RewardArtFactories.h"
#include "runtime/Exception.h"
#include "server/client/gateway/ApiGatewayClient.h"
#include "server/client/gateway/IApiGatewayClient.h"
#include "server/client/gateway/ShopClients.h"
#include "store/shop/ShopConfirmationPopupFactory.h"
#include "store/shop/ShopPageFactory.h"
#include "store/shop/ShopProductPurchaseMediator.h"
#include "ui/components/ResourceInventoryBarProvider.h"
#include "ui/core/GUIPopup.h"
#include "ui/core/IUICore.h"
#include "ui/core/PopupStackAdapter.h"
#include "ui/popups/ErrorPopupHandler.h"
#include "ui/ports/shell/StartScreenActions.h"

namespace Brask::Tezra::CostumeChest {

namespace {

// Meant for services the shop cannot be built without. Those that Create asks for directly through
// ServiceLocator may be absent without an exception from this helper.
template <class T>
std::shared_ptr<T> ShopFactoryService(const char* name) {
    std::shared_ptr<T> service = ::ServiceLocator<T>::Service();
    if (!service) {
        throw Runtime::InvalidOperationException(std::string("The hat-coin shop needs the ") + name +
                                                 ", which the service locator does not hold");
    }
    return service;
}

}  // namespace

// Moves its arguments on, so a caller that still needs one passes a copy, as Create does with the
// reward mapper.
std::shared_ptr<Shop::ShopConfirmationPopupFactory> CostumeChestShopFactory::CreateShopConfirmationPopupFactory(
    std::shared_ptr<UI::IPopupStack> popupStack,
    std::shared_ptr<Rewards::UI::IRewardContainerFactory> rewardContainerFactory,
    std::shared_ptr<Rewards::Mapping::RewardMapper> rewardMapper) {
    return std::make_shared<Shop::ShopConfirmationPopupFactory>(
        std::move(popupStack), std::move(rewardContainerFactory), std::move(rewardMapper));
}

// The availability evaluator factory made here holds no services. It asks the locator each time it
// creates an evaluator, so a service missing there shows up at that point and not in this call.
std::shared_ptr<CostumeChestShopProductFactory> CostumeChestShopFactory::CreateCostumeChestShopProductFactory(
    std::shared_ptr<Shop::IShopPurchaseProcessor> purchaseProcessor,
    std::shared_ptr<StartScreen::IAdvisoryBirdPresenter> advisoryBird,
    std::shared_ptr<Shop::IShopConfirmationPopupFactory> confirmationPopupFactory,
    std::shared_ptr<Shop::IShopPurchaseAdapter> purchaseAdapter,
    std::shared_ptr<Rewards::Mapping::RewardMapper> rewardMapper) {
    return std::make_shared<CostumeChestShopProductFactory>(
        std::move(purchaseProcessor), std::make_shared<CostumeChestProductAvailabilityEvaluatorFactory>(),
        std::move(advisoryBird), std::move(confirmationPopupFactory), std::move(purchaseAdapter),
        std::move(rewardMapper));
}

// A coroutine that waits at one place, the reading of the items. The parent is a raw pointer and
// is used only before that wait, so it has to stay valid until then; afterwards the view is
// reached through a Ref, which can tell that its object is gone.
Runtime::Task<std::shared_ptr<CostumeChestShopPresenter>> CostumeChestShopFactory::Create(Engine::Transform* parent) {
    if (parent == nullptr) throw Runtime::ArgumentNullException("parent", "parent cannot be null for CostumeChestShop");

    // The lookups run in this order and the first failure ends the creation: with both the UI core
    // and the timer service absent, the exception names the UI core.
    auto gateway = ShopFactoryService<Online::IApiGatewayClient>("gateway client");
    auto uiCore = ShopFactoryService<UI::IUICore>("UI core");
    auto rewardMapper = ShopFactoryService<Rewards::Mapping::RewardMapper>("reward mapper");
    auto rewardSystem = ShopFactoryService<Rewards::IRewardSystem>("reward system");
    auto timerService = ShopFactoryService<Commons::Tick::ITimerService>("timer service");
    auto eventController = ShopFactoryService<Events::IEventController>("event controller");
    auto serverTime = ShopFactoryService<Commons::ServerTime::IServerTime>("server time");
    std::shared_ptr<Gateway::Clients::IShopClient> shopClient = gateway->ShopClient();
    // Purchasing is a second interface of the same client object, so both pointers share its
    // ownership. A null client casts to null, so the test below stops on an absent client as well
    // as on one that cannot purchase.
    auto purchaseClient = std::dynamic_pointer_cast<Gateway::Clients::IShopPurchaseClient>(shopClient);
    if (!shopClient || !purchaseClient)
        throw Runtime::InvalidOperationException("The hat-coin shop needs the gateway's shop client to purchase with");
    std::shared_ptr<Online::IApiGatewayRepositories> repositories = gateway->Repositories();
    // Absent repositories and absent player resources both end in the exception below.
    auto playerResources = repositories ? repositories->PlayerResources() : nullptr;
    if (!playerResources)
        throw Runtime::InvalidOperationException("The hat-coin shop needs the gateway's player resources");

    auto purchaseAdapter = std::make_shared<CostumeChestShopPurchaseAdapter>(purchaseClient, playerResources);
    auto connectingPopup =
        std::make_shared<Shop::ConnectingPopupPresenterAdapter>(::ServiceLocator<UI::IConnectingPopupStack>::Service());
    // One mediator has two roles: the products use it as their purchase processor and the
    // presenter gets it as its purchase status reporter. With two separate objects the presenter
    // would listen to one that handles no purchase.
    auto mediator = std::make_shared<Shop::ShopProductPurchaseMediator>(purchaseAdapter, connectingPopup);
    std::shared_ptr<UI::IPopupStack> popupStack = std::make_shared<UI::LazyPopupStackAdapter>();
    auto localization = std::make_shared<Frameworks::Localization::LocalizationAdapter>();
    // Stays null when no presenter factory is registered; the products are then built without an
    // advisory bird.
    std::shared_ptr<StartScreen::IAdvisoryBirdPresenter> advisoryBird;
    if (auto advisors = ::ServiceLocator<StartScreen::IAdvisoryBirdPresenterFactory>::Service())
        advisoryBird = advisors->Create();
    std::shared_ptr<Shop::IShopAnalytics> analytics = CostumeChestShopAnalyticsFactory().Create();
    auto rewardContainerFactory = std::make_shared<Rewards::UI::RewardContainerFactory>();
    auto confirmationPopupFactory =
        CreateShopConfirmationPopupFactory(popupStack, rewardContainerFactory, rewardMapper);
    auto productFactory = CreateCostumeChestShopProductFactory(mediator, advisoryBird, confirmationPopupFactory,
                                                               purchaseAdapter, rewardMapper);
    // A different evaluator factory object from the one inside the product factory, but both read
    // the same locator and apply the same rules, so pages and products judge an item alike.
    auto pageFactory =
        std::make_shared<Shop::ShopPageFactory>(std::make_shared<CostumeChestProductAvailabilityEvaluatorFactory>());
    std::shared_ptr<Social::IInfoPopupLauncher> infoPopupLauncher = CostumeChestShopInfoPopupLauncherFactory().Create();
    auto errorPopup = std::make_shared<UI::ErrorPopupHandler>(
        uiCore, ::ServiceLocator<Frameworks::Diagnostics::Exceptions::ExceptionIdProvider>::Service());
    // Stays null when no bar provider is registered, and the shop is still built.
    std::shared_ptr<UI::Components::IAnimatedInventoryBarPresenter> inventoryBar;
    if (auto bars = ::ServiceLocator<UI::Components::IResourceInventoryBarProvider>::Service())
        inventoryBar = bars->Get(CostumeChestShopCurrencyId);

    auto* created =
        Engine::Templates::InstantiateComponent<CostumeChestShopView>(CostumeChestShopView::TemplatePath, parent);
    if (created == nullptr) throw Runtime::InvalidOperationException("The hat-coin shop's view could not be made");
    // The scene can destroy the view during the wait below. A plain pointer would stay non-null
    // then, while the Ref turns false.
    Engine::Ref<CostumeChestShopView> view(created);
    // Without a popup above the parent, Initialize is skipped and the creation goes on.
    if (auto* popup = parent->GameObject()->GetComponentInParent<UI::GUIPopup>(true)) view->Initialize(*popup);

    // The repository and the task are locals of the coroutine, so they live in its frame until the
    // read has finished.
    CostumeChestShopItemRepository items(shopClient, eventController);
    Runtime::Task<std::vector<Shop::ShopItem>> reading = items.GetAllAsync();
    std::vector<Shop::ShopItem> shopItems = co_await reading;
    // Has to be tested after the wait and before view.Get(), since the presenter subscribes to the
    // view in its constructor.
    if (!view)
        throw Runtime::InvalidOperationException("The hat-coin shop's view was destroyed while its items were read");

    // View is set below through shared_ptr's aliasing constructor with an empty owner. The pointer
    // is non-null, so the presenter's null test passes, but its use count is 0: no copy keeps the
    // view alive, and a weak_ptr made from it would count as expired at once.
    CostumeChestShopPresenterArgs args;
    args.Shop.ProductFactory = productFactory;
    args.Shop.Items = std::move(shopItems);
    args.Shop.PurchaseStatusReporter = mediator;
    args.Shop.ErrorPopup = errorPopup;
    args.Shop.PlayerResources = playerResources;
    args.Shop.InventoryBar = inventoryBar;
    args.Shop.RewardSystem = rewardSystem;
    args.Shop.RewardMapper = rewardMapper;
    args.Shop.CurrencyResourceId = CostumeChestShopCurrencyId;
    args.Shop.Analytics = analytics;
    args.Shop.PageFactory = pageFactory;
    // The view is a scene object: held without ownership, forgotten when it is destroyed.
    args.View = std::shared_ptr<ICostumeChestShopView>(std::shared_ptr<void>(), view.Get());
    args.InfoPopupLauncher = infoPopupLauncher;
    args.TimerService = timerService;
    args.EventController = eventController;
    args.ServerTime = serverTime;
    args.Localization = localization;
    co_return std::make_shared<CostumeChestShopPresenter>(std::move(args));
}

}  // namespace Brask::Tezra::CostumeChest
