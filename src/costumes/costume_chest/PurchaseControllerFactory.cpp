/*
 * Assembles a purchase controller for one chest event configuration. Create first fetches the
 * services it requires from the service locator, then builds the parts specific to the purchase
 * around them, and passes the set to the PurchaseController constructor, which checks it again.
 * Every required lookup comes before the first of these parts is built, so a missing service stops
 * the call with nothing half assembled. Services from the locator are shared with their other
 * users, while the wallet adapter, the hand-out, the reveal, the chest's reward factory and the
 * analytics are new for each controller.
 */
#include "costumes/costume_chest/PurchaseControllerFactory.h"

#include <string>

#include "analytics/core/CurrencyChangeEvent.h"
#include "backend/compliance/PaymentServicesAct.h"
#include "bootstrap/ports/analytics/IAnalyticsLogger.h"
#include "bootstrap/ports/gamestates/EventManager.h"
#include "bootstrap/ports/ui/ConnectingPopup.h"
#include "commons/system/ServiceLocator.h"
#include "costumes/CostumeController.h"
#include "costumes/costume_chest/CostumeChestGemWallet.h"
#include "costumes/costume_chest/CostumeChestRewardFactory.h"
#include "costumes/costume_chest/DuplicateCoinsAnalytics.h"
#include "costumes/costume_chest/PurchaseController.h"
#include "costumes/costume_chest/handout/CostumeChestRewardsHandler.h"
#include "costumes/costume_chest/reveal/RewardEvaluator.h"
#include "costumes/costume_chest/reveal/VisualRewardSequence.h"
#include "costumes/ports/events/CostumeChestFreePullController.h"
#include "flock/costumes/CostumeTiers.h"
#include "player/controller/PlayerController.h"
#include "rewards/core/IRewardFactory.h"
#include "rewards/core/IRewardSystem.h"
#include "rewards/ports/costumes/CostumeServices.h"
#include "rewards/ports/events/EventServices.h"
#include "rewards/ports/store/GemShop.h"
#include "runtime/Exception.h"
#include "server/client/gateway/IApiGatewayClient.h"
#include "server/client/status/ConnectionChecker.h"
#include "ui/core/PopupStackAdapter.h"

namespace Brask::Tezra::CostumeChest {

namespace {

// Turns an empty slot in the locator into an exception at assembly time, before a purchase can
// start. The name goes into the message as plain text, so it is worded for a reader and not as a
// type name.
template <class T>
std::shared_ptr<T> PurchaseControllerFactoryService(const char* name) {
    std::shared_ptr<T> service = ::ServiceLocator<T>::Service();
    if (!service) {
        throw Runtime::InvalidOperationException(std::string("The costume chest purchase needs the ") + name +
                                                 ", which the service locator does not hold");
    }
    return service;
}

}  // namespace

std::shared_ptr<IPurchaseController> PurchaseControllerFactory::Create(
    std::shared_ptr<const GameServer::Common::Models::Events::CostumeChestEventConfiguration> configuration) {
    // Checked ahead of the lookups, so a missing configuration is reported even when services are
    // missing too.
    if (!configuration) throw Runtime::ArgumentNullException("configuration");
    auto gateway = PurchaseControllerFactoryService<Online::IApiGatewayClient>("gateway client");
    auto player = PurchaseControllerFactoryService<Player::PlayerController>("player controller");
    auto evolution = PurchaseControllerFactoryService<Costumes::IEvolutionController>("evolution controller");
    auto rewardFactory = PurchaseControllerFactoryService<Rewards::IRewardFactory>("reward factory");
    auto rewardSystem = PurchaseControllerFactoryService<Rewards::IRewardSystem>("reward system");
    // The locator holds the costume controller by its interface, but the purchase is given the
    // concrete class, which supplies the owned costumes for the roll request. Another
    // implementation of the interface is refused here.
    auto costumes = std::dynamic_pointer_cast<Costumes::CostumeController>(
        PurchaseControllerFactoryService<Costumes::ICostumeController>("costume controller"));
    if (!costumes) throw Runtime::InvalidOperationException("The costume controller is not the costume service");
    auto tiers = PurchaseControllerFactoryService<Costumes::CostumeTierController>("costume tier controller");
    auto psa = PurchaseControllerFactoryService<Compliance::PaymentServicesAct::PaymentServiceActFeatureChecker>(
        "payment services act feature checker");
    auto confirmations =
        PurchaseControllerFactoryService<Compliance::PaymentServicesAct::UI::IConfirmationPresenterFactory>(
            "spending confirmation");
    auto connectingPopups = PurchaseControllerFactoryService<UI::IConnectingPopupStack>("connecting popup stack");
    auto events = PurchaseControllerFactoryService<GameStates::IEventManager>("event manager");
    auto eventController = PurchaseControllerFactoryService<Events::IEventController>("event controller");
    auto freePulls = PurchaseControllerFactoryService<Events::CostumeChestFreePullController>("free-pull controller");
    auto logger = PurchaseControllerFactoryService<Analytics::IAnalyticsLogger>("analytics logger");
    auto session = PurchaseControllerFactoryService<Analytics::ISessionAnalytics>("session analytics");
    auto playerState = PurchaseControllerFactoryService<Analytics::IPlayerStateAnalytics>("player-state analytics");

    // One adapter serves both the hand-out and the reveal's overlay, so both work with the same
    // stack object.
    std::shared_ptr<UI::IPopupStack> popupStack = std::make_shared<UI::LazyPopupStackAdapter>();
    PurchaseControllerServices services;
    services.Wallet = std::make_shared<PlayerControllerGemWallet>(player);
    // Not checked here: a null client is refused by the controller's constructor.
    services.RollClient = gateway->CostumeChestEventClient();
    services.RewardsHandler = std::make_shared<CostumeChestRewardsHandler>(rewardSystem, popupStack);
    services.RevealHandler =
        std::make_shared<VisualRewardSequence>(std::make_shared<VisualRewardSequenceOverlayFactory>(popupStack));
    // The only use of the configuration: the evaluator is tied to this event's setup, whereas the
    // event id to roll is passed to each Purchase call. The caller has to keep the two matched.
    services.Evaluator = RewardEvaluatorFactory(configuration, tiers).Create();
    services.CostumeService = costumes;
    services.ChestRewardFactory = std::make_shared<RewardFactory>(evolution, costumes, rewardFactory);
    services.RewardSystem = rewardSystem;
    services.ConnectionChecker = std::make_shared<Online::ConnectionChecker>();
    // The context and category are fixed here and apply to each report this controller sends.
    services.CoinsAnalytics = std::make_shared<DuplicateCoinsAnalytics>(
        std::make_shared<Analytics::CurrencyChangeEvent>(
            logger, session, playerState, Analytics::CurrencyChangeEventArgs{"CostumeChestShop", "SeasonalGacha"}),
        eventController, freePulls);
    services.PsaFeatureChecker = psa;
    services.Confirmations = confirmations;
    services.ConnectingPopups = connectingPopups;
    // Looked up without the throwing helper because the shop is optional; null is a valid value
    // and means that a failed withdrawal opens no shop.
    services.GemShop = ::ServiceLocator<Shop::IGemShopFactory>::Service();
    services.EventManager = events;
    return std::make_shared<PurchaseController>(std::move(services));
}

}  // namespace Brask::Tezra::CostumeChest
