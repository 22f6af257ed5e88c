/*
 * Builds the golden pig popup out of services taken from the global ServiceLocator. The presenter
 * factory first collects the required services and the parts that need no view, using the entry
 * and reward handler factories for two of them. It then makes the view on the popup stack, adds
 * the parts that hang on that view, and finally connects presenter and view to each other. A
 * missing required service stops the creation with an exception that names it, while the gem bar,
 * the countdown and the badge are simply left out when their source is absent.
 */
#include "events/content/golden_pig_event/GoldenPigPresenterFactory.h"

#include <any>
#include <exception>
#include <string>
#include <utility>

#include "analytics/core/PopupAnalytics.h"
#include "backend/compliance/PaymentServicesAct.h"
#include "player/controller/PlayerDataController.h"
#include "bootstrap/commons/time/IServerTime.h"
#include "bootstrap/localization/ILocalizationAdapter.h"
#include "bootstrap/localization/Locale.h"
#include "bootstrap/ports/gamestates/EventManager.h"
#include "bootstrap/ports/player/PlayerServices.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Debug.h"
#include "engine/scene/Ref.h"
#include "events/content/golden_pig_event/GoldenPigRun.h"
#include "events/core/controller/EventDataComponents.h"
#include "events/core/gameplay/GoldenPigChallengeView.h"
#include "player/account/IPlayerWallet.h"
#include "player/account/Wallets.h"
#include "player/config/GameMasterData.h"
#include "player/controller/IGameDataProvider.h"
#include "player/controller/PersistentDataProviderUsingPlayerData.h"
#include "player/controller/PlayerController.h"
#include "player/document/Wallet.h"
#include "rewards/conversion/RewardConverterFactories.h"
#include "rewards/ports/shell/BadgePresenters.h"
#include "rewards/ports/store/GemShop.h"
#include "rewards/core/IRewardSystem.h"
#include "rewards/ui/RewardArtFactories.h"
#include "runtime/Exception.h"
#include "ui/components/InventoryBarPresenter.h"
#include "ui/components/TimeLabels.h"
#include "ui/core/IUICore.h"
#include "ui/core/IPopupView.h"
#include "ui/core/PopupStackAdapter.h"
#include "ui/ports/profile/PlayerInfo.h"
#include "ui/ports/shell/StartScreenActions.h"
#include "events/content/widgets/GemsBarInventoryView.h"

namespace Brask::Tezra::Events::GoldenPigEvent {

namespace {

namespace GoldenPigFactoryPsa = ::Brask::Tezra::Compliance::PaymentServicesAct;

// The text passed in completes the error message: "the gem shop" gives "The golden pig popup needs
// the gem shop." Use it for services the popup cannot do without; optional ones are looked up
// directly and tested for null.
template <class T>
std::shared_ptr<T> GoldenPigFactoryRequired(const char* what) {
    std::shared_ptr<T> service = ::ServiceLocator<T>::Service();
    if (!service) throw Runtime::InvalidOperationException(std::string("The golden pig popup needs ") + what + ".");
    return service;
}

// The view on the popup stack, held by Engine::Ref: a destroyed view does nothing and never shows
// again (its show ends at once).
class GoldenPigFactoryViewHandle final : public GoldenPig::IGoldenPigChallengeView {
public:
    // The handle does not own the view. It only refers to it, so the presenter may keep the handle
    // longer than the view exists.
    explicit GoldenPigFactoryViewHandle(GoldenPig::GoldenPigChallengeView* view) : m_view(view) {}
    Runtime::Task<void> Show() override {
        // The reference is resolved again on every call, here and in the methods below, because
        // the view may be destroyed between two calls.
        if (auto* view = m_view.Get()) return view->Show();
        return Runtime::CompletedTask();
    }
    Runtime::Task<void> Close() override {
        if (auto* view = m_view.Get()) return view->Close();
        // A view that is gone counts as closed, so whoever waits for the task is not left hanging.
        return Runtime::CompletedTask();
    }
    void SetRewards(const GoldenPig::GoldenPigRewardWidgets& rewards) override {
        if (auto* view = m_view.Get()) view->SetRewards(rewards);
    }
    void SetPlayButton(bool isFree, int32_t entryTickets, int32_t maxEntryTickets, int32_t gemCost,
                       bool isButtonEnabled, std::shared_ptr<Player::IWallet> wallet) override {
        if (auto* view = m_view.Get())
            view->SetPlayButton(isFree, entryTickets, maxEntryTickets, gemCost, isButtonEnabled, std::move(wallet));
    }
    void SetCompletedEvent(bool animated) override {
        if (auto* view = m_view.Get()) view->SetCompletedEvent(animated);
    }
    void SetBirdSprite(const std::string& birdId, bool isBirdUnlocked) override {
        if (auto* view = m_view.Get()) view->SetBirdSprite(birdId, isBirdUnlocked);
    }

private:
    Engine::Ref<GoldenPig::GoldenPigChallengeView> m_view;
};

// Puts a gem wallet on top of the player document: the provider reads the wallet part, the
// services cover storage, events and analytics, and the adapter turns the result into an
// IPlayerWallet. Every call makes new wallet objects, so callers that should share one have to
// pass the pointer on. The event bus is copied and not moved, because the analytics need it as
// well.
std::shared_ptr<::Core::Player::Wallets::IPlayerWallet> GoldenPigFactoryGemWallet() {
    auto playerData = GoldenPigFactoryRequired<Player::IPlayerDataProvider>("the player document");
    auto storage = GoldenPigFactoryRequired<Player::IPlayerDataStorageController>("the player document's storage");
    auto eventManager = GoldenPigFactoryRequired<GameStates::IEventManager>("the event bus");
    auto gems = std::make_shared<::Core::Player::Wallets::PlayerGemWallet>(
        std::make_shared<Player::PersistentDataProviderUsingPlayerData<Player::Wallet>>(playerData),
        ::Core::Player::Wallets::WalletServices{
            std::move(storage), eventManager,
            std::make_shared<::Core::Player::Wallets::WalletAnalytics>(eventManager)});
    return std::make_shared<::Core::Player::Wallets::PlayerGemWalletAdapter>(std::move(gems));
}

}  // namespace

// The handler takes its behaviours by position: locked bird, free ticket, confirmation, shop, gem
// payment. The confirmation behaviour also receives a gem payment and a shop behaviour of its own
// to continue with. All of them share one run starter, one wallet and one price provider, so a
// change to any of these reaches every path.
std::shared_ptr<GoldenPig::IGoldenPigEntryHandler> GoldenPigEntryHandlerFactory::Create() const {
    auto runStarter = std::make_shared<GoldenPigRunStarter>();
    auto wallet = GoldenPigFactoryGemWallet();
    auto gemShop = GoldenPigFactoryRequired<Shop::IGemShopFactory>("the gem shop");
    auto prices = std::make_shared<GoldenPig::GemPriceProvider>();
    auto player = GoldenPigFactoryRequired<Player::PlayerController>("the player controller");
    auto advisors = GoldenPigFactoryRequired<StartScreen::IAdvisoryBirdPresenterFactory>("the advisor");
    auto localization = GoldenPigFactoryRequired<Frameworks::Localization::ILocalizationAdapter>("the localisation");
    auto gameData = GoldenPigFactoryRequired<Player::IGameDataProvider>("the master data");
    std::shared_ptr<Player::GameMasterData> master = gameData->GameMasterData();
    // The locked bird behaviour is given the cards configuration, so its absence is reported here,
    // while the popup is being built, and not when the player tries to enter.
    if (!master || !master->CardsConfiguration)
        throw Runtime::InvalidOperationException("The golden pig popup needs the cards configuration.");
    // These two are looked up without the required check, so either may be null, and it is passed
    // on to the confirmation behaviour in that state.
    auto checker = ::ServiceLocator<GoldenPigFactoryPsa::PaymentServiceActFeatureChecker>::Service();
    auto confirmations = ::ServiceLocator<GoldenPigFactoryPsa::UI::IConfirmationPresenterFactory>::Service();

    return std::make_shared<GoldenPig::GoldenPigEntryHandler>(
        std::make_shared<GoldenPig::BirdLockedEntryBehavior>(player, advisors->Create(), localization,
                                                             master->CardsConfiguration),
        std::make_shared<GoldenPig::FreeTicketEntryBehavior>(runStarter, prices),
        std::make_shared<GoldenPig::OpenConfirmationEntryBehavior>(
            checker, confirmations, prices,
            std::make_shared<GoldenPig::GemPaidEntryBehavior>(runStarter, wallet, prices),
            std::make_shared<GoldenPig::OpenShopEntryBehavior>(wallet, gemShop, prices)),
        std::make_shared<GoldenPig::OpenShopEntryBehavior>(wallet, gemShop, prices),
        std::make_shared<GoldenPig::GemPaidEntryBehavior>(runStarter, wallet, prices));
}

// The converter comes from its own factory; the reward system is the only service that has to be
// registered.
std::shared_ptr<GoldenPig::IGoldenPigRewardHandler> GoldenPigRewardHandlerFactory::Create() const {
    return std::make_shared<GoldenPig::GoldenPigRewardHandler>(
        Rewards::RewardConverterFactory::Create(),
        GoldenPigFactoryRequired<Rewards::IRewardSystem>("the reward system"));
}

GoldenPigPresenterFactory::GoldenPigPresenterFactory(GoldenPig::GoldenPigEventPtr event,
                                                     GoldenPig::GoldenPigDataPtr data)
    : m_event(std::move(event)), m_data(std::move(data)) {
    // The checks read the members, because the parameters have already been moved from and would
    // be null even for good input.
    if (!m_event) throw Runtime::ArgumentNullException("event");
    if (!m_data) throw Runtime::ArgumentNullException("data");
}

// Does not change the factory, so it can be called again; each call makes a new view and a new
// presenter for the same event and data.
std::shared_ptr<GoldenPig::IGoldenPigChallengePresenter> GoldenPigPresenterFactory::Create() const {
    auto uiCore = GoldenPigFactoryRequired<UI::IUICore>("the UI core");
    auto serverTime = GoldenPigFactoryRequired<Commons::ServerTime::IServerTime>("the server clock");
    auto localization = GoldenPigFactoryRequired<Frameworks::Localization::ILocalizationAdapter>("the localisation");
    auto player = GoldenPigFactoryRequired<Player::PlayerController>("the player controller");

    GoldenPig::GoldenPigChallengeServices services;
    services.RewardContainerFactory = std::make_shared<GoldenPig::GoldenPigRewardContainerFactory>(
        Rewards::RewardConverterFactory::Create(), std::make_shared<Rewards::UI::RewardContainerFactory>(),
        std::make_shared<Frameworks::Localization::Locale>());
    // Both handler factories can throw for services of their own. Running them before the view is
    // made means such a failure leaves no half-built popup on the stack.
    services.RewardHandler = GoldenPigRewardHandlerFactory().Create();
    services.EntryHandler = GoldenPigEntryHandlerFactory().Create();
    services.PriceProvider = std::make_shared<GoldenPig::GemPriceProvider>();
    // Either the player info or its gems bar may be missing; GemBar then stays unset.
    Profile::IGUIPlayerInfo* info = uiCore->PlayerInfo();
    if (Profile::IGemsBarView* gems = info ? info->GemsBar() : nullptr)
        services.GemBar = std::make_shared<UI::Components::InventoryBarPresenter>(
            std::make_shared<::Brask::Tezra::Events::Content::GemsBarInventoryView>(gems));
    services.Analytics = std::make_shared<GoldenPig::GoldenPigChallengeAnalytics>(
        ::Brask::Tezra::Analytics::PopupAnalyticsFactory::Create());
    // This wallet comes from the player controller, whereas the entry behaviours use the one built
    // by GoldenPigFactoryGemWallet.
    services.Wallet = player->GetWallet();

    UI::LazyPopupStackAdapter stack;
    GoldenPig::GoldenPigChallengeView* view = stack.CreateAndInit<GoldenPig::GoldenPigChallengeView>();
    // Everything below reads from the view, so this check has to come first.
    if (view == nullptr) throw Runtime::InvalidOperationException("The golden pig popup's view cannot be made.");
    // The countdown writes to a label inside the view, so it can only be made now; a view without
    // that label leaves Countdown unset.
    if (UI::ITimeLabelView* time = view->GetTimeLabelView())
        services.Countdown = UI::Components::TimeLabelPresenterFactory(serverTime, localization).Create(*time);
    // The event is cast to the base Event type before it is wrapped, because std::any gives its
    // value back only under the exact type that was stored.
    if (auto badges = ::ServiceLocator<StartScreen::INotificationBadgePresenterFactory>::Service())
        services.Badge = badges->CreatePresenter(
            UI::NotificationBadgeType::SpecialEvents, view->GetNotificationBadgeView(),
            std::any(std::static_pointer_cast<const GameServer::Common::Models::Events::Event>(m_event)));
    // The presenter gets the handle and not the raw pointer, so a late call on a destroyed view
    // does nothing.
    services.View = std::make_shared<GoldenPigFactoryViewHandle>(view);

    // The services are moved into the presenter, so every field must be filled in before this
    // line. The event and data are copied, which keeps them for the next call.
    auto presenter = std::make_shared<GoldenPig::GoldenPigChallengePresenter>(std::move(services), m_event, m_data);
    // Presenter and view need each other: the presenter takes the view's handle when it is built,
    // so the view can only learn of its presenter afterwards.
    view->SetPresenter(presenter);
    return presenter;
}

}  // namespace Brask::Tezra::Events::GoldenPigEvent
