/*
 * Registers the pet's controllers, popup openers, food shops and small helper services with a
 * dependency container, as singletons built by factory functions. A factory takes what it must
 * have through Resolve, and what may be absent either once through Optional or afresh at each call
 * through ResolveEachTime. Four startable entry points then publish some of these singletons in
 * the global service locator and withdraw them again in their destructors, so code that cannot
 * reach the container still finds them. The food shops are two structs of functions that are
 * filled here and handed to the shop launcher. These functions turn an absent service into a null,
 * an empty list, a false or an immediate callback, so callers have to handle those results.
 */
#include "pet/PetInstallers.h"

#include "backend/vantor/ISessionManager.h"
#include "bootstrap/commons/time/IServerTime.h"
#include "commons/assets/IAssetLoader.h"
#include "bootstrap/ports/gamestates/EventManager.h"
#include "commons/system/ServiceLocator.h"
#include "flock/deck/DeckPopup.h"
#include "game/deck/buildyourdeck/BuildYourDeckRunDeck.h"
#include "pet/HatchlingAdapter.h"
#include "pet/HatchlingPopupBinding.h"
#include "pet/hatchling/ui/HatchlingSlingshotPopupOpener.h"
#include "bootstrap/ports/ui/ConnectingPopup.h"
#include "pet/hatchling/FoodController.h"
#include "pet/hatchling/HatchlingAdapters.h"
#include "pet/hatchling/HatchlingController.h"
#include "pet/hatchling/HatchlingServices.h"
#include "pet/hatchling/HatchlingVisuals.h"
#include "pet/shop/FoodShopLauncher.h"
#include "pet/jetpack/JetpackRunEndScreenViews.h"
#include "backend/compliance/PaymentServicesAct.h"
#include "engine/Debug.h"
#include "pet/hatchling/HatchlingConfirmationStrategies.h"
#include "runtime/Exception.h"
#include "runtime/tasks/FireAndForget.h"
#include "store/billing/PurchaseFlowScreens.h"
#include "ui/core/PopupStackAdapter.h"
#include "ui/popups/StartScreenAccess.h"
#include "pet/shop/FoodShopScreens.h"
#include "bootstrap/localization/ILocalizationAdapter.h"
#include "game/orchestration/root/Game.h"
#include "platform/connectivity/InternetRetryPrompt.h"
#include "player/controller/RootPlayerServices.h"
#include "runtime/text/NumberFormatting.h"
#include "store/billing/IAPDisable.h"
#include "store/billing/PaymentController.h"
#include "store/billing/PaymentReadinessCalls.h"
#include "store/billing/ServerProducts.h"
#include "store/shop/GemShopFactory.h"
#include "ui/core/FullScreenPopupStack.h"
#include "ui/core/IUICore.h"
#include "ui/popups/GUIAdvisorCharacter.h"
#include "pet/hatchling/ui/HatchlingAnnouncementPopup.h"
#include "pet/SingleConnectingPopup.h"
#include "platform/connectivity/InternetChecker.h"
#include "player/account/BackendPlayerController.h"
#include "player/config/TweakDataConfiguration.h"
#include "player/controller/IGameDataProvider.h"
#include "player/controller/PlayerController.h"
#include "rewards/ports/events/EventServices.h"
#include "runtime/di/EntryPoints.h"
#include "runtime/di/IContainerBuilder.h"
#include "ui/ports/shell/StartScreenActions.h"
#include "runtime/di/IObjectResolver.h"
#include "runtime/di/LifetimeScope.h"

namespace Brask::Tezra::Analytics {
// A declaration is enough here, since the located pointer is only passed on to the purchase
// screens.
class IPopupAnalytics;
}

namespace Brask::Tezra::Hatchling::Wirework {

namespace {
// Resolves the service at each call; null while no installer registered it, and once the
// container is gone.
template <class T>
std::function<std::shared_ptr<T>()> ResolveEachTime(Runtime::DI::IObjectResolver& resolver) {
    // Only a LifetimeScope can be held weakly. With another kind of resolver the weak pointer
    // stays empty, and each later lookup returns null.
    auto* scope = dynamic_cast<Runtime::DI::LifetimeScope*>(&resolver);
    std::weak_ptr<Runtime::DI::LifetimeScope> container =
        scope ? scope->weak_from_this() : std::weak_ptr<Runtime::DI::LifetimeScope>();
    // The function captures the weak pointer and not the resolver reference, so it may be stored
    // and called after the factory has returned. A strong pointer would let a singleton that keeps
    // this function hold its own container alive.
    return [container] {
        std::shared_ptr<T> service;
        // The locked pointer keeps the container in existence while the service is being resolved.
        if (auto alive = container.lock()) alive->TryResolve(service);
        return service;
    };
}

// Looks the service up once, at the time of the call, and returns null if it is not registered.
// The caller keeps that result, so a service bound later is not noticed; use ResolveEachTime where
// that matters.
template <class T>
std::shared_ptr<T> Optional(Runtime::DI::IObjectResolver& resolver) {
    // TryResolve deduces the wanted type from this variable, which stays null when nothing is
    // found.
    std::shared_ptr<T> service;
    resolver.TryResolve(service);
    return service;
}

// A tuning value read at each call; `fallback` while the game data is not there.
std::function<std::string()> Tuning(std::function<std::shared_ptr<Player::IGameDataProvider>()> gameData,
                                    std::string Configuration::TweakDataConfiguration::*field, std::string fallback) {
    // The pointer to member picks the setting, so one helper serves different string fields: the
    // food group and the hatchling config both use it.
    return [gameData = std::move(gameData), field, fallback = std::move(fallback)] {
        auto provider = gameData ? gameData() : nullptr;
        auto tweak = provider ? provider->TweakData() : nullptr;
        // The fallback stands in only for absent game data. A field that is present is returned as
        // it is, even if it is empty.
        return tweak ? (*tweak).*field : fallback;
    };
}

// The cards of the selected deck the player owns.
std::function<int32_t()> FlockSize(std::function<std::shared_ptr<Player::IGameCardAvailabilityEvaluator>()> cards) {
    return [cards = std::move(cards)]() -> int32_t {
        auto owned = cards ? cards() : nullptr;
        // Without the ownership check no card can be counted, so the flock is 0 and not the full
        // deck.
        if (!owned) return 0;
        // The factory is made inside the call, so the stored function keeps no deck repositories
        // between calls.
        Flock::CardSelectionSwapperFactory factory(
            BuildYourDeck::BuildYourDeckFactory::CreateSelectedDeckRepository(),
            BuildYourDeck::BuildYourDeckFactory::CreateUnselectedDeckRepository());
        // Selected cards that the player does not own are skipped: with eight cards selected and
        // six of them owned, the result is 6.
        int32_t count = 0;
        for (const auto& card : factory.Create()->GetSelectedCards())
            if (owned->HasCard(card.Id)) ++count;
        return count;
    };
}

// Callers name T explicitly, so the argument is converted to the interface under which the service
// was published and is compared with that slot.
template <class T>
void Forget(const std::shared_ptr<T>& service) {
    // The slot is cleared only while it still holds this very service. If a second container has
    // published its own instance before the first is destroyed, the pointers differ and the newer
    // service stays in place.
    if (::ServiceLocator<T>::Service() == service) ::ServiceLocator<T>::SetService(nullptr);
}

// Features below the pet reach its controllers through the service locator while the container
// lives.
class StoreHatchlingServices final : public Runtime::DI::IStartable {
public:
    using Dependencies = std::tuple<std::shared_ptr<HatchlingController>, std::shared_ptr<FoodController>,
                                    std::shared_ptr<IHatchlingServerData>>;
    // The food offer is built from the member m_food, because the parameter has already been moved
    // from by then.
    StoreHatchlingServices(std::shared_ptr<HatchlingController> hatchling, std::shared_ptr<FoodController> food,
                           std::shared_ptr<IHatchlingServerData> serverData)
        : m_hatchling(std::move(hatchling)),
          m_food(std::move(food)),
          m_serverData(std::move(serverData)),
          m_offerFood(std::make_shared<OfferHatchlingFood>(m_food)) {}
    // Each slot filled in Start has its Forget here; a service added to one must be added to the
    // other, or the locator would go on offering an object of a finished container. The members
    // are destroyed only after this body, so the pointers are still valid for the comparison.
    ~StoreHatchlingServices() override {
        Forget<Offers::IOfferHatchlingFood>(m_offerFood);
        Forget<IHatchlingServerData>(m_serverData);
        Forget<HatchlingController>(m_hatchling);
        Forget<Hatchlings::IHatchlingScoreMultiplierProvider>(m_hatchling);
        Forget<Hatchlings::IHatchlingController>(m_hatchling);
        Forget<Hatchlings::IHatchlingFeverEvents>(m_hatchling);
        Forget<Hatchlings::IHatchlingFeverQuery>(m_hatchling);
        Forget<Hatchlings::IHatchlingProvider>(m_hatchling);
        Forget<Pet::IHatchlingFood>(m_food);
        Forget<Pet::IHatchlingRunFood>(m_food);
        Forget<Pet::IRunFoodController>(m_food);
    }
    // The locator has one slot for each type, so the same controller is published once for its
    // class and once for each interface that other code asks for. Publishing it under one type
    // does not make it findable under another.
    void Start() override {
        ::ServiceLocator<IHatchlingServerData>::SetService(m_serverData);
        ::ServiceLocator<HatchlingController>::SetService(m_hatchling);
        ::ServiceLocator<Hatchlings::IHatchlingScoreMultiplierProvider>::SetService(m_hatchling);
        ::ServiceLocator<Hatchlings::IHatchlingController>::SetService(m_hatchling);
        ::ServiceLocator<Hatchlings::IHatchlingFeverEvents>::SetService(m_hatchling);
        ::ServiceLocator<Hatchlings::IHatchlingFeverQuery>::SetService(m_hatchling);
        ::ServiceLocator<Hatchlings::IHatchlingProvider>::SetService(m_hatchling);
        ::ServiceLocator<Pet::IHatchlingFood>::SetService(m_food);
        ::ServiceLocator<Pet::IHatchlingRunFood>::SetService(m_food);
        ::ServiceLocator<Pet::IRunFoodController>::SetService(m_food);
        ::ServiceLocator<Offers::IOfferHatchlingFood>::SetService(m_offerFood);
    }

private:
    std::shared_ptr<HatchlingController> m_hatchling;
    std::shared_ptr<FoodController> m_food;
    std::shared_ptr<IHatchlingServerData> m_serverData;
    // Has to stay declared after m_food, since members are initialised in declaration order and
    // this one is made from it.
    std::shared_ptr<OfferHatchlingFood> m_offerFood;
};

// The saga's hatchling launcher finds the popup opener in the service locator while the
// container lives.
class StoreHatchlingPopupOpener final : public Runtime::DI::IStartable {
public:
    using Dependencies = std::tuple<std::shared_ptr<IHatchlingSlingshotPopupOpener>>;
    explicit StoreHatchlingPopupOpener(std::shared_ptr<IHatchlingSlingshotPopupOpener> opener)
        : m_opener(std::move(opener)) {}
    // Withdraws the opener only if the slot still holds this one, so an opener published by a
    // newer container is kept.
    ~StoreHatchlingPopupOpener() override { Forget<IHatchlingSlingshotPopupOpener>(m_opener); }
    void Start() override { ::ServiceLocator<IHatchlingSlingshotPopupOpener>::SetService(m_opener); }

private:
    std::shared_ptr<IHatchlingSlingshotPopupOpener> m_opener;
};

// The jetpack run's controller finds the game's end-of-run screens in the service locator while
// the container lives.
class StoreJetpackRunEndOfRunScreens final : public Runtime::DI::IStartable {
public:
    using Dependencies = std::tuple<std::shared_ptr<Pet::Jetpack::IJetpackRunEndOfRunScreens>>;
    explicit StoreJetpackRunEndOfRunScreens(std::shared_ptr<Pet::Jetpack::IJetpackRunEndOfRunScreens> screens)
        : m_screens(std::move(screens)) {}
    ~StoreJetpackRunEndOfRunScreens() override { Forget<Pet::Jetpack::IJetpackRunEndOfRunScreens>(m_screens); }
    void Start() override { ::ServiceLocator<Pet::Jetpack::IJetpackRunEndOfRunScreens>::SetService(m_screens); }

private:
    std::shared_ptr<Pet::Jetpack::IJetpackRunEndOfRunScreens> m_screens;
};

// Waits for a task inside a frame routine; a fault is logged.
Engine::Routine AwaitTask(Runtime::Task<void> task) {
    while (!task.IsCompleted()) co_yield nullptr;
    // The fault ends here: the waiting routine resumes as it would after a success and is not told
    // of the difference.
    if (task.IsFaulted()) Engine::Debug::LogException(task.Exception());
}

// A frame routine has no return value to give, so the answer is written through the shared flag. A
// faulted or cancelled task counts as not reachable, and Result is read only after a successful
// completion.
Engine::Routine AwaitReachable(Runtime::Task<bool> task, std::shared_ptr<bool> reachable) {
    while (!task.IsCompleted()) co_yield nullptr;
    *reachable = task.IsCompletedSuccessfully() && task.Result();
    if (task.IsFaulted()) Engine::Debug::LogException(task.Exception());
}

// Reads the service locator's slot at the moment of the call and returns null while it is empty.
// It serves the services that are taken from the locator and not from the container.
template <class T>
std::shared_ptr<T> Located() {
    return ::ServiceLocator<T>::Service();
}

// Returns null if there is no UI core. The plain pointer does not keep the core alive, so fetch it
// right before use and do not store it.
UI::IFullScreenPopupStack* FullScreenStack() {
    auto core = Located<UI::IUICore>();
    return core ? core->GetFullScreenPopupStack() : nullptr;
}

// Each template is shown with its own popup class in PetInstallersBindFoodShopPopups; change the
// two together.
inline constexpr const char* FoodShopTemplate = "UI/Pet/GUIFoodShopPopup";
inline constexpr const char* GemFoodShopTemplate = "UI/Pet/GUIHatchlingFoodGemShopPopup";

// The shops' services over the billing, the server products, the UI core's popups and advisor,
// the connectivity checks and the pet's controllers. Every service is looked up at each call, so
// the shops use whatever is bound when they open; a missing one is logged where it is needed.
struct FoodShopBinding {
    // Both structs are shared pointers so that copies of the binding, the launcher and the popups'
    // rows all refer to the same sets of functions.
    std::shared_ptr<FoodShopServices> Shop = std::make_shared<FoodShopServices>();
    std::shared_ptr<FoodPurchaseServices> Purchase = std::make_shared<FoodPurchaseServices>();
};

// The shop's connectivity, advisor, session, billing and product reads.
void PetInstallersBindFoodShopReads(FoodShopServices& shop, Runtime::DI::IObjectResolver& resolver) {
    auto payments = ResolveEachTime<Payment::PaymentController>(resolver);
    auto serverProducts = ResolveEachTime<Payment::ServerProductController>(resolver);
    auto connecting = ResolveEachTime<UI::IConnectingPopupStack>(resolver);
    auto retryPrompt = ResolveEachTime<Platform::IInternetRetryPrompt>(resolver);
    auto internet = ResolveEachTime<Platform::IInternetChecker>(resolver);
    auto connectingPopup = MakeSingleConnectingPopup(connecting, "[FoodShop]");
    shop.ShowConnectingPopup = connectingPopup.Show;
    shop.CloseConnectingPopup = connectingPopup.Close;
    shop.ShowAdvisorMessage = [](const std::string& key, float seconds) {
        auto core = Located<UI::IUICore>();
        UI::GUIAdvisorCharacter* advisor = core ? core->Advisor() : nullptr;
        // A missing core and a core without an advisor are handled alike: the key is logged and no
        // message appears.
        if (advisor == nullptr) {
            Engine::Debug::LogError("[FoodShop] No advisor to show \"" + key + "\".");
            return;
        }
        // Without a localization adapter the key itself is shown, so the message is not lost.
        auto localization = Located<Frameworks::Localization::ILocalizationAdapter>();
        advisor->SetText(localization ? localization->Get(key) : key, seconds, UI::GUIAdvisorCharacter::Side::Right,
                         UI::GUIAdvisorCharacter::DEFAULT_CHARACTER, Engine::Vector3{});
    };
    shop.TrySessionRestore = []() -> Engine::Routine {
        // Instance is reached only when a game already exists; otherwise the routine ends without
        // doing anything.
        if (!GameStates::Game::HasExistingInstance()) co_return;
        // The inner coroutine drops the bool, because AwaitTask takes a task without a result. The
        // shop therefore does not learn here whether the session was restored. The lambda must
        // stay free of captures: it is a temporary, and its coroutine would go on using captures
        // that are already destroyed.
        co_yield AwaitTask([]() -> Runtime::Task<void> {
            Runtime::Task<bool> restoring = GameStates::Game::Instance()->TrySessionRestore();
            co_await restoring;
        }());
    };
    const Payment::PaymentReadinessCalls paymentCalls = Payment::MakePaymentReadinessCalls(payments, "[FoodShop]");
    shop.InternetRequired = paymentCalls.InternetRequired;
    // The flag is set to false before anything else, so a path that ends early reads as not
    // reachable. A silent check uses the plain checker, a normal one the checker that can prompt
    // for a retry. The flag must not be null, and the caller reads it after the routine has
    // finished.
    shop.CheckReachability = [retryPrompt, internet](bool silent, std::shared_ptr<bool> reachable) -> Engine::Routine {
        *reachable = false;
        if (silent) {
            auto checker = internet();
            if (!checker) {
                Engine::Debug::LogError("[FoodShop] No internet check is bound.");
                co_return;
            }
            // The local pointer lives in the routine's frame and so keeps the checker alive until
            // its task is done.
            co_yield AwaitReachable(checker->IsConnectedAsync(5.0f), reachable);
            // Leaving here keeps a silent check from going on to the retry prompt, even when it
            // found no connection.
            co_return;
        }
        auto prompt = retryPrompt();
        if (!prompt) {
            Engine::Debug::LogError("[FoodShop] No internet check with retry prompt is bound.");
            co_return;
        }
        co_yield AwaitReachable(prompt->IsInternetReachableWithRetryPrompt(false, false, false), reachable);
    };
    shop.BillingInitialized = paymentCalls.Initialized;
    shop.BillingInitializing = paymentCalls.Initializing;
    shop.InitializeBilling = paymentCalls.Initialize;
    shop.ConsumeAnyUnconsumedVouchers = paymentCalls.ConsumeAnyUnconsumedVouchers;
    // Returns a null task when no request could be started, so the caller has to test the task
    // before waiting on it.
    shop.FetchFoodShopProducts = [serverProducts]() -> Online::RestTask<std::vector<ServerProduct>> {
        auto controller = serverProducts();
        if (!controller) {
            Engine::Debug::LogError("[FoodShop] No server product controller is bound.");
            return nullptr;
        }
        return controller->FetchProducts(GameServer::Common::Models::Products::IapSource::FoodShop);
    };
    // Reads the products the controller already has and starts no fetch. An absent controller
    // gives an empty list, which looks the same as having no products.
    shop.CachedFoodShopProducts = [serverProducts] {
        auto controller = serverProducts();
        return controller ? controller->GetStoreProducts(GameServer::Common::Models::Products::IapSource::FoodShop)
                          : std::vector<ServerProduct>{};
    };
    shop.CatalogFoodProducts = [payments] {
        auto controller = payments();
        if (!controller) return std::vector<std::shared_ptr<Store::PaymentProduct>>{};
        // The filter is applied at each call and before the list is read; in the other order the
        // list would be taken before this filtering.
        controller->ApplyProductFilter();
        // A product has to match both the display group and the purchase type given here.
        return controller->GetProducts(
            Configuration::ProductDisplayGroup::FoodShop,
            std::vector<Configuration::TEZRAIAPType>{Configuration::TEZRAIAPType::FoodPurchase});
    };
}

// The food purchase: its confirmation, the store purchase, the wallet, the gem shop and the server's food.
void PetInstallersBindFoodPurchase(FoodPurchaseServices& purchase, Runtime::DI::IObjectResolver& resolver) {
    auto payments = ResolveEachTime<Payment::PaymentController>(resolver);
    auto food = ResolveEachTime<FoodController>(resolver);
    auto hatchling = ResolveEachTime<HatchlingController>(resolver);
    // An absent checker counts as consent not being used.
    purchase.UsePsaConsent = [] {
        auto checker = Located<Compliance::PaymentServicesAct::PaymentServiceActFeatureChecker>();
        return checker && checker->UsePsaConsent();
    };
    purchase.ShowPurchaseConfirmation = [](std::shared_ptr<Store::PaymentProduct> product,
                                           std::function<void()> onPurchase, std::function<void()> onClose) {
        // The confirmation of the purchase flow, with the pet's food strategy.
        ::Runtime::Forget([](std::shared_ptr<Store::PaymentProduct> product, std::function<void()> onPurchase,
                             std::function<void()> onClose) -> Runtime::Task<void> {
            // The whole sequence is inside the try because nobody awaits this task. The inner
            // lambda takes its values as parameters, which are kept in the coroutine's frame, and
            // not as captures, which would end with the temporary lambda.
            try {
                auto core = Located<UI::IUICore>();
                auto block = Located<UI::OfflineAccessBlock>();
                // The exception is caught just below, so a missing service and a failed
                // initialisation end in the same way.
                if (!core || !block || !product)
                    throw Runtime::InvalidOperationException("The food confirmation needs the UI core");
                Payment::PurchaseFlowScreens screens(core, block, std::make_shared<UI::LazyPopupStackAdapter>(),
                                                     nullptr, Located<::Brask::Tezra::Analytics::IPopupAnalytics>());
                auto presenter = screens.CreateConfirmation();
                presenter->Purchase = [presenter, onPurchase] { onPurchase(); };
                presenter->PurchaseClose = [presenter, onClose] { onClose(); };
                Runtime::Task<void> initializing =
                    presenter->InitializeAsync(ConfirmationFoodStrategyFactory().Create(*product));
                co_await initializing;
            } catch (...) {
                // After logging, the close callback is called so that the purchase is ended and
                // the caller does not wait for an answer from a screen that failed.
                Engine::Debug::LogException(std::current_exception());
                onClose();
            }
        }(std::move(product), std::move(onPurchase), std::move(onClose)));
    };
    // The status crosses this interface as the plain number of Player::PurchaseStatus, so whoever
    // receives it must compare it with the same enum's values.
    purchase.PurchaseProduct = [payments](const std::string& storeProductId, std::function<void(int32_t)> onStatus) {
        auto controller = payments();
        if (!controller) {
            Engine::Debug::LogError("[FoodShop] No payment controller is bound.");
            // The failure is reported through the callback as well as the log, since the caller
            // hears of the outcome only in this way.
            onStatus(static_cast<int32_t>(Player::PurchaseStatus::Failed));
            return;
        }
        controller->PurchaseProduct(
            storeProductId, [onStatus](Player::PurchaseStatus status) { onStatus(static_cast<int32_t>(status)); },
            std::nullopt);
    };
    // Unlike the lookups around them, the wallet and the event manager are taken once, when the
    // shops are bound. Without a player controller at that moment the wallet is left as it was
    // constructed, and one bound later has no effect here.
    if (auto player = Optional<Player::PlayerController>(resolver)) purchase.Wallet = player->GetWallet();
    purchase.EventManager = Optional<GameStates::IEventManager>(resolver);
    purchase.OpenGemShop = [gemShop = ResolveEachTime<Shop::IGemShopFactory>(resolver)](
                               std::shared_ptr<UI::AsyncOperation> operation) -> Engine::Routine {
        // CreateGemShop is called on the concrete factory, so the cast is needed. An absent
        // factory and a different implementation of the interface both give null and are treated
        // as no gem shop.
        auto factory = std::dynamic_pointer_cast<Shop::GemShopFactory>(gemShop());
        if (!factory) {
            Engine::Debug::LogError("[FoodShop] No gem shop is bound.");
            // Marks the operation finished although no shop was opened, because the caller would
            // otherwise wait for one that never comes.
            operation->MarkAsFinished();
            co_return;
        }
        co_yield AwaitTask(factory->CreateGemShop(Shop::IAPScreenEntryPointType::HatchlingPopup, operation));
    };
    // Gives 0 when no food controller is bound, which the caller cannot tell from a player without
    // food.
    purchase.PlayerFood = [food] {
        auto controller = food();
        return controller ? controller->PlayerFood() : 0;
    };
    // A null task means that no token request was made; the caller must check for it before
    // waiting.
    purchase.RequestPurchaseToken = [hatchling]() -> Online::RestTask<std::string> {
        auto controller = hatchling();
        return controller ? controller->RequestHatchlingFoodPurchase() : nullptr;
    };
    // Passes the chosen conversion, the gems and the token on to the food controller. As with the
    // token request, a null task means that nothing was sent.
    purchase.BuyHatchlingFood = [food](const FoodConversion& conversion, int32_t gems, const std::string& token)
        -> Online::RestTask<GameServer::Common::Http::Hatchlings::BuyHatchlingFoodResponse> {
        auto controller = food();
        return controller ? controller->BuyHatchlingFood(conversion, gems, token) : nullptr;
    };
    purchase.SaveLocally = [] {
        if (auto data = Located<Player::IPlayerDataController>()) data->SaveToLocalStorage();
        else Engine::Debug::LogError("[FoodShop] No player data to save.");
    };
}

// The two shop popups, whose rows reach the shop's and the purchase's services.
void PetInstallersBindFoodShopPopups(FoodShopBinding& binding) {
    // The popups' rows reach the shop's services, which own these functions: the functions hold
    // them weakly, so the two do not keep each other alive.
    auto rowsOf = [weakShop = std::weak_ptr<FoodShopServices>(binding.Shop), purchase = binding.Purchase] {
        // The shop is locked at each showing, so the rows get a null shop if it no longer exists.
        // The purchase services can be held strongly, because none of their functions refers back
        // to the shop or to these rows.
        return FoodShopRowServices{weakShop.lock(), purchase,
                                   [](int32_t value) { return Runtime::ToString(value, "N0"); }};
    };
    // This reference is used only to assign the functions. They capture rowsOf and not the
    // reference, so they do not depend on the binding variable.
    FoodShopServices& shop = *binding.Shop;
    // Takes the product list over into a new context at each showing. The exit callback is served
    // on both paths: at once when the popup cannot be shown, otherwise through the popup's Exited
    // event.
    shop.ShowFoodShop = [rowsOf](std::vector<FoodShopProduct> products, std::function<void()> onExit) {
        auto context = std::make_shared<GUIFoodShopPopup::InitContext>();
        context->Products = std::move(products);
        context->Services = rowsOf();
        UI::IFullScreenPopupStack* stack = FullScreenStack();
        auto* popup = stack ? stack->ShowTemplate<GUIFoodShopPopup>(FoodShopTemplate, context) : nullptr;
        // A missing popup stack and a template that could not be shown both end up here as null.
        if (popup == nullptr) {
            Engine::Debug::LogError("[FoodShop] The food shop could not be shown.");
            // Calling the callback now lets a caller that waits for the shop to close carry on.
            if (onExit) onExit();
            return;
        }
        // An empty function is not added, since calling an empty std::function throws.
        if (onExit) popup->Exited.Add(std::move(onExit));
    };
    // Follows the same steps as the food shop, but its rows are conversions of gems into food and
    // not store products.
    shop.ShowGemFoodShop = [rowsOf](std::vector<FoodConversion> products, std::function<void()> onExit) {
        auto context = std::make_shared<GUIHatchlingFoodGemShopPopup::InitContext>();
        context->Products = std::move(products);
        context->Services = rowsOf();
        UI::IFullScreenPopupStack* stack = FullScreenStack();
        auto* popup = stack ? stack->ShowTemplate<GUIHatchlingFoodGemShopPopup>(GemFoodShopTemplate, context) : nullptr;
        if (popup == nullptr) {
            Engine::Debug::LogError("[FoodShop] The gem food shop could not be shown.");
            if (onExit) onExit();
            return;
        }
        // The callback is moved only here; the failure branch above has returned by now, so it is
        // never used after the move.
        if (onExit) popup->Exited.Add(std::move(onExit));
    };
}

// The popups are bound from the whole binding because their rows join both structs. The purchase
// services live on through the functions stored in the shop, so a caller need keep only Shop.
FoodShopBinding BindFoodShops(Runtime::DI::IObjectResolver& resolver) {
    FoodShopBinding binding;
    PetInstallersBindFoodShopReads(*binding.Shop, resolver);
    PetInstallersBindFoodPurchase(*binding.Purchase, resolver);
    PetInstallersBindFoodShopPopups(binding);
    return binding;
}

// The food bar finds the launcher in the service locator while the container lives.
class StoreFoodShopLauncher final : public Runtime::DI::IStartable {
public:
    using Dependencies = std::tuple<std::shared_ptr<FoodShopLauncher>>;
    explicit StoreFoodShopLauncher(std::shared_ptr<FoodShopLauncher> launcher) : m_launcher(std::move(launcher)) {}
    // Clears the slot only if this launcher is still the one published, which protects a launcher
    // of a newer container.
    ~StoreFoodShopLauncher() override { Forget<FoodShopLauncher>(m_launcher); }
    void Start() override { ::ServiceLocator<FoodShopLauncher>::SetService(m_launcher); }

private:
    std::shared_ptr<FoodShopLauncher> m_launcher;
};

// The food and pet controllers, the server data, the starving offer, the online check.
void PetInstallersRegisterHatchlingControllers(Runtime::DI::IContainerBuilder& builder) {
    using Runtime::DI::IObjectResolver;
    using Runtime::DI::Lifetime;
    // AsSelf is needed besides the interfaces: other factories here and StoreHatchlingServices ask
    // for FoodController by its class.
    builder
        .Register<FoodController>(
            [](IObjectResolver& resolver) {
                FoodControllerServices services;
                services.HatchlingService = ResolveEachTime<Online::IHatchlingService>(resolver);
                services.EventManager = Optional<GameStates::IEventManager>(resolver);
                // The group name is read when the controller asks for it, so tuning data that
                // arrives later is used; until then the name is "default".
                services.FoodGroup = Tuning(ResolveEachTime<Player::IGameDataProvider>(resolver),
                                            &Configuration::TweakDataConfiguration::HatchlingFoodGroup, "default");
                auto session = ResolveEachTime<Backend::Vantor::ISessionManager>(resolver);
                // The key is asked of the session manager at each call and not stored, so a key
                // that changes is picked up.
                services.RequestKey = [session] {
                    auto manager = session();
                    return manager ? manager->RequestKey() : std::string();
                };
                return std::make_shared<FoodController>(resolver.Resolve<Platform::IInternetChecker>(),
                                                        std::move(services));
            },
            Lifetime::Singleton)
        .AsSelf()
        .AsImplementedInterfaces();
    // Like the food controller, this one is registered by class as well, because the server data,
    // the starving offer and the analytics resolve HatchlingController directly.
    builder
        .Register<HatchlingController>(
            [](IObjectResolver& resolver) {
                HatchlingControllerServices services;
                services.HatchlingService = ResolveEachTime<Online::IHatchlingService>(resolver);
                // The lookup returns the event controller, and the explicit shared pointer
                // converts it to the narrower fetcher interface.
                services.Events = [events = ResolveEachTime<Events::IEventController>(resolver)] {
                    return std::shared_ptr<Events::IEventFetcher>(events());
                };
                services.EventManager = Optional<GameStates::IEventManager>(resolver);
                services.HatchlingConfig = Tuning(ResolveEachTime<Player::IGameDataProvider>(resolver),
                                                  &Configuration::TweakDataConfiguration::HatchlingConfig, "default");
                services.FlockSize = FlockSize(ResolveEachTime<Player::IGameCardAvailabilityEvaluator>(resolver));
                // FoodController is a singleton, so the pet works on the same food state that the
                // shops and the service locator use.
                return std::make_shared<HatchlingController>(resolver.Resolve<Commons::ServerTime::IServerTime>(),
                                                             resolver.Resolve<FoodController>(), std::move(services));
            },
            Lifetime::Singleton)
        .AsSelf()
        .AsImplementedInterfaces();
    // Wraps the one HatchlingController and is offered only as IHatchlingServerData, the type
    // StoreHatchlingServices lists among its dependencies.
    builder
        .Register<HatchlingServerDataAdapter>(
            [](IObjectResolver& resolver) {
                return std::make_shared<HatchlingServerDataAdapter>(resolver.Resolve<HatchlingController>());
            },
            Lifetime::Singleton)
        .As<IHatchlingServerData>();
    builder
        .Register<HatchlingStarvingOfferStatus>(
            [](IObjectResolver& resolver) {
                auto gameData = ResolveEachTime<Player::IGameDataProvider>(resolver);
                return std::make_shared<HatchlingStarvingOfferStatus>(
                    resolver.Resolve<HatchlingController>(), [gameData] {
                        auto provider = gameData ? gameData() : nullptr;
                        auto tweak = provider ? provider->TweakData() : nullptr;
                        // The offer stays hidden while there is no game data, even if the pet is
                        // starving.
                        return tweak && tweak->CanShowHatchlingStarvingOffer;
                    });
            },
            Lifetime::Singleton)
        .As<Offers::IHatchlingStarvingStatus>();
    builder
        .Register<OnlineHatchlingsChecker>(
            [](IObjectResolver& resolver) {
                OnlineHatchlingsCheckerServices services;
                services.Food = resolver.Resolve<FoodController>();
                services.ServerTime = resolver.Resolve<Commons::ServerTime::IServerTime>();
                services.HasLoggedInPlayer =
                    [players = ResolveEachTime<Player::BackendPlayers::IBackendPlayerProvider>(resolver)] {
                        auto provider = players();
                        // No provider counts as no logged-in player.
                        return provider && provider->HasPlayer();
                    };
                services.ConnectingPopups = Optional<UI::IConnectingPopupStack>(resolver);
                return std::make_shared<OnlineHatchlingsChecker>(std::move(services));
            },
            Lifetime::Singleton)
        .As<IHatchlingChecker>();
    // Its Dependencies tuple names both controllers by class and the server data by interface, so
    // the registrations above must keep offering exactly those types.
    builder.RegisterEntryPoint<StoreHatchlingServices>();
}

// The pet popup's opener, the jetpack run's end screens and the food shop's launcher.
void PetInstallersRegisterHatchlingScreens(Runtime::DI::IContainerBuilder& builder) {
    using Runtime::DI::IObjectResolver;
    using Runtime::DI::Lifetime;
    builder
        .Register<HatchlingSlingshotPopupOpener>(
            [](IObjectResolver& resolver) {
                // The set of services is bound once for the opener and shared by every popup it
                // opens.
                auto services = BindHatchlingPopup(resolver);
                // FullScreenStack is passed as a function and not called here, so the stack is
                // looked up when it is needed and may appear after the opener has been built.
                return std::make_shared<HatchlingSlingshotPopupOpener>(FullScreenStack,
                                                                       [services] { return services; });
            },
            Lifetime::Singleton)
        .As<IHatchlingSlingshotPopupOpener>();
    builder.RegisterEntryPoint<StoreHatchlingPopupOpener>();
    builder
        .Register<Pet::Jetpack::JetpackRunEndOfRunScreens>(
            [](IObjectResolver&) { return std::make_shared<Pet::Jetpack::JetpackRunEndOfRunScreens>(); },
            Lifetime::Singleton)
        .As<Pet::Jetpack::IJetpackRunEndOfRunScreens>();
    builder.RegisterEntryPoint<StoreJetpackRunEndOfRunScreens>();
    builder
        .Register<FoodShopLauncher>(
            [](IObjectResolver& resolver) {
                FoodShopBinding binding = BindFoodShops(resolver);
                auto gameData = ResolveEachTime<Player::IGameDataProvider>(resolver);
                FoodShopLauncher::Choice choice;
                // Without an IAPDisable service purchases count as not blocked.
                choice.PurchasesBlocked = [] {
                    auto iapDisable = Located<Payment::IAPDisable>();
                    return iapDisable && iapDisable->TryBlockIap();
                };
                // Buying food with gems is allowed only when game data is present and says so;
                // absent data means no.
                choice.AllowGemPurchase = [gameData] {
                    auto provider = gameData();
                    auto tweak = provider ? provider->TweakData() : nullptr;
                    return tweak && tweak->AllowHatchlingFoodGemPurchase;
                };
                choice.Conversions = [gameData] {
                    auto provider = gameData();
                    auto tweak = provider ? provider->TweakData() : nullptr;
                    // Without game data the conversions come from a default-constructed
                    // configuration, so the list is then the built-in one. The result is a copy,
                    // which stays valid after the temporary configuration is gone.
                    const auto tuned = tweak ? tweak->HatchlingFoodConversions
                                             : Configuration::TweakDataConfiguration{}.HatchlingFoodConversions;
                    std::vector<FoodConversion> conversions;
                    // The order of the tuned list is kept, and each entry becomes a pair of food
                    // and cost: an entry with Food 10 and Cost 5 gives FoodConversion{10, 5}.
                    for (const auto& conversion : tuned)
                        conversions.push_back(FoodConversion{conversion.Food, conversion.Cost});
                    return conversions;
                };
                // Only the shop is handed over. The purchase services stay alive because the
                // shop's popup functions hold them.
                return std::make_shared<FoodShopLauncher>(binding.Shop, std::move(choice));
            },
            Lifetime::Singleton)
        .AsSelf();
    builder.RegisterEntryPoint<StoreFoodShopLauncher>();
}

// The pet's mesh, its analytics, its adapter and its announcement.
void PetInstallersRegisterHatchlingExtras(Runtime::DI::IContainerBuilder& builder) {
    using Runtime::DI::IObjectResolver;
    using Runtime::DI::Lifetime;
    builder
        .Register<Run::HatchlingMeshLoader>(
            [](IObjectResolver& resolver) {
                // The asset loader is optional and looked up once, so the mesh loader may be built
                // with a null one.
                return std::make_shared<Run::HatchlingMeshLoader>(
                    Optional<Brask::Frameworks::Assets::IAssetLoader>(resolver));
            },
            Lifetime::Singleton)
        .AsImplementedInterfaces();
    builder
        .Register<Analytics::HatchlingInfoAnalytics>(
            [](IObjectResolver& resolver) {
                // The level comes through its interface and the other pet data from the controller
                // class, so both types have to be resolvable when the analytics are built.
                return std::make_shared<Analytics::HatchlingInfoAnalytics>(
                    resolver.Resolve<Hatchlings::IHatchlingLevelProvider>(), resolver.Resolve<HatchlingController>(),
                    std::make_shared<Age::HatchlingAgeCalculator>(
                        resolver.Resolve<Commons::ServerTime::IServerTime>()));
            },
            Lifetime::Singleton)
        .As<::Brask::Tezra::Analytics::IPlayerStateAnalyticsPlugin>();
    builder
        .Register<HatchlingAdapter>(
            [](IObjectResolver& resolver) {
                // The pet controller and the food claims are passed as lookups, so the adapter can
                // be built before they exist; only the server time is required at once.
                return std::make_shared<HatchlingAdapter>(ResolveEachTime<Hatchlings::IHatchlingController>(resolver),
                                                          ResolveEachTime<IFoodClaims>(resolver),
                                                          resolver.Resolve<Commons::ServerTime::IServerTime>());
            },
            Lifetime::Singleton)
        .As<IHatchlingAdapter>();
    builder
        .Register<Announcement::HatchlingAnnouncementPopupFactory>(
            [](IObjectResolver& resolver) {
                // Both services are looked up once, when the factory is built, and either may be
                // null.
                return std::make_shared<Announcement::HatchlingAnnouncementPopupFactory>(
                    Optional<UI::IPopupStack>(resolver), Optional<StartScreen::IAdvisoryBirdPresenter>(resolver));
            },
            Lifetime::Singleton)
        .AsSelf();
}

}  // namespace

// The three calls add registrations; the factories get their resolver as a parameter when a
// service is built. A factory of one group can therefore use types from another, as the analytics
// in the last group resolve HatchlingController from the first.
void HatchlingInstaller::Install(Runtime::DI::IContainerBuilder& builder) {
    PetInstallersRegisterHatchlingControllers(builder);
    PetInstallersRegisterHatchlingScreens(builder);
    PetInstallersRegisterHatchlingExtras(builder);
}

}  // namespace Brask::Tezra::Hatchling::Wirework
