/*
 * Turns a server event into a ready shop presenter. BuildPresenter wraps the event through
 * GetCurrencyShopEvent and stops when that yields null; otherwise it fills the controller's
 * dependencies and builds the asset provider over the same wrapped event. It then takes the
 * closures of ScreenServicesFromServiceLocator, adds the conversion and countdown ones, and moves
 * the whole set into the presenter. No result is cached, so a second call builds a second
 * controller, asset provider and presenter.
 */
#include "events/currency/shop/EventShopBuilder.h"

#include <string>
#include <utility>
#include <vector>

#include "bootstrap/localization/ILocale.h"
#include "bootstrap/commons/time/IServerTime.h"
#include "bootstrap/localization/ILocalizationAdapter.h"
#include "bootstrap/ports/gamestates/EventManager.h"
#include "commons/system/ServiceLocator.h"
#include "costumes/CostumeController.h"
#include "engine/Debug.h"
#include "events/core/controller/EventAssetDownloader.h"
#include "events/core/controller/EventController.h"
#include "events/currency/CurrencyEventAnalytics.h"
#include "events/currency/conversion/GUICurrencyEventConversionView.h"
#include "events/currency/shop/EventShopController.h"
#include "events/currency/shop/EventShopModel.h"
#include "events/currency/shop/EventShopPresenter.h"
#include "events/currency/shop/EventShopView.h"
#include "flock/ports/social/InfoPopups.h"
#include "player/config/TweakDataConfiguration.h"
#include "player/controller/IGameDataProvider.h"
#include "player/controller/PlayerBirdQueries.h"
#include "player/controller/PlayerController.h"
#include "player/controller/PlayerDataController.h"
#include "rewards/core/IRewardFactory.h"
#include "rewards/core/IRewardSystem.h"
#include "rewards/ports/flock/BirdServices.h"
#include "server/client/status/IConnectionChecker.h"
#include "server/model/events/EventConfigurations.h"
#include "ui/components/TimeLabels.h"

namespace Brask::Tezra::Events::Currency::Shop {

namespace {

using ShopBuilderEvent = ::Brask::Tezra::GameServer::Common::Models::Events::Event;
using ShopBuilderConfiguration = ::Brask::Tezra::GameServer::Common::Models::Events::CurrencyEventConfiguration;

// Null covers two cases, a configuration of another type and one that cannot be fetched, so
// callers test a single pointer. The type test comes first and short-circuits the fetch.
std::shared_ptr<ShopBuilderConfiguration> ShopBuilderConfigurationOf(const ShopBuilderEvent& event) {
    std::shared_ptr<ShopBuilderConfiguration> configuration;
    if (!event.Is<ShopBuilderConfiguration>() || !event.TryGetConfiguration(event, configuration)) return nullptr;
    return configuration;
}

}  // namespace

std::shared_ptr<IReadOnlyCurrencyShopEvent> EventShopBuilder::GetCurrencyShopEvent(const ShopBuilderEvent& event) {
    std::shared_ptr<ShopBuilderConfiguration> configuration = ShopBuilderConfigurationOf(event);
    if (!configuration) return nullptr;
    return std::make_shared<CurrencyShopEventAdapter>(event, *configuration);
}

// A service that is not registered leaves its callback at the struct's default instead of wrapping
// a null, so users must test a callback before they call it. OpenConversion and CreateCountdown
// are not set here; BuildPresenter adds them.
EventShopScreenServices EventShopBuilder::ScreenServicesFromServiceLocator() {
    EventShopScreenServices services;
    services.Localization = ::ServiceLocator<Frameworks::Localization::ILocalizationAdapter>::Service();
    services.Locale = ::ServiceLocator<Frameworks::Localization::ILocale>::Service();
    if (auto popups = ::ServiceLocator<Social::IMoreInfoPopups>::Service()) {
        // Captured by value, because the closure runs after this function and its locals have
        // ended.
        services.ShowInformation = [popups](std::string headerKey) {
            Social::MoreInfoPopupRequest request;
            request.Type = Social::InfoPopupType::CurrencyEvent;
            request.HeaderKey = std::move(headerKey);
            return popups->ShowAsync(std::move(request));
        };
    }
    // Needs both services: the bird service gives only a text key, which the localization turns
    // into the name. The block must therefore stay below the assignment of services.Localization.
    if (auto birds = ::ServiceLocator<Flock::IBirdLocalization>::Service(); birds && services.Localization) {
        services.BirdName = [birds, texts = services.Localization](const std::string& birdId) {
            return texts->Get(birds->GetNameLocaKeyForBird(birdId));
        };
    }
    if (auto gameData = ::ServiceLocator<Player::IGameDataProvider>::Service()) {
        services.SpecialShopDescriptions = [gameData](const std::string& rewardTypeName) {
            // Tweak data is asked for on each call and not captured, so a lookup uses what the
            // provider holds at that moment. Missing tweak data and an unlisted reward type both
            // give an empty list.
            std::shared_ptr<Configuration::TweakDataConfiguration> tweaks = gameData->TweakData();
            if (!tweaks) return std::vector<std::string>();
            auto found = tweaks->SpecialShopDescriptionsForRewardTypes.find(rewardTypeName);
            return found == tweaks->SpecialShopDescriptionsForRewardTypes.end() ? std::vector<std::string>()
                                                                                : found->second;
        };
    }
    return services;
}

std::shared_ptr<IEventShopPresenter> EventShopBuilder::BuildPresenter(const ShopBuilderEvent& currencyEvent,
                                                                      std::shared_ptr<ICurrencyEventData> eventData) {
    std::shared_ptr<IReadOnlyCurrencyShopEvent> shopEvent = GetCurrencyShopEvent(currencyEvent);
    if (!shopEvent) {
        Engine::Debug::LogError("[EventShopBuilder] The event " + currencyEvent.Id().ToString() +
                                " is not a currency event; no shop is built.");
        return nullptr;
    }
    // Fetched once for two uses, as the controller's event fetcher and as the source of the asset
    // provider. It may be null, which is checked before AssetProvider() is called on it.
    auto eventController = ::ServiceLocator<EventController>::Service();
    EventShopController::Dependencies dependencies;
    dependencies.Wallet = std::move(eventData);
    // Copied, not moved, because the asset provider below shares the same wrapped event.
    dependencies.CurrencyEvent = shopEvent;
    dependencies.RewardFactory = ::ServiceLocator<Rewards::IRewardFactory>::Service();
    dependencies.RewardSystem = ::ServiceLocator<Rewards::IRewardSystem>::Service();
    // The wrapper is made only around a real costume controller. Without one, Costumes keeps its
    // default, so a null test on it still tells the truth.
    if (auto costumes = ::ServiceLocator<Costumes::CostumeController>::Service()) {
        dependencies.Costumes = std::make_shared<CostumeControllerEventShopCostumes>(costumes);
    }
    dependencies.UnlockedBirds = ::ServiceLocator<Player::IPlayerUnlockedBirds>::Service();
    dependencies.UnlockedSpells = ::ServiceLocator<Player::IPlayerUnlockedSpell>::Service();
    dependencies.Analytics =
        std::make_shared<CurrencyEventAnalytics>(::ServiceLocator<GameStates::IEventManager>::Service());
    dependencies.ConnectionChecker = ::ServiceLocator<Online::IConnectionChecker>::Service();
    dependencies.Evolution = ::ServiceLocator<Costumes::IEvolutionController>::Service();
    dependencies.EventFetcher = eventController;
    dependencies.Storage = ::ServiceLocator<Player::IPlayerDataStorageController>::Service();
    auto controller = std::make_shared<EventShopController>(std::move(dependencies));
    auto assets = std::make_shared<EventShopAssetProvider>(eventController ? eventController->AssetProvider() : nullptr,
                                                           shopEvent);

    EventShopScreenServices services = ScreenServicesFromServiceLocator();
    // The event id arrives as an argument, so the closure captures nothing and is not tied to this
    // event.
    services.OpenConversion = [](Runtime::Guid eventId) { Conversion::OpenCurrencyConversion(eventId); };
    // The closure takes its own copy of the localization, because services is moved into the
    // presenter below. Server time, by contrast, is looked up when a countdown is asked for.
    services.CreateCountdown = [localization = services.Localization](
                                   IEventShopView& view) -> std::shared_ptr<UI::Components::ITimeLabelPresenter> {
        // The label is reachable only through the concrete adapter. The pointer form of the cast
        // gives null for another implementation of the view, which then simply gets no countdown.
        auto* shopView = dynamic_cast<EventShopViewAdapter*>(&view);
        UI::ITimeLabelView* label = shopView != nullptr ? shopView->GetTimeLabelView() : nullptr;
        auto serverTime = ::ServiceLocator<Commons::ServerTime::IServerTime>::Service();
        if (label == nullptr || !serverTime || !localization) return nullptr;
        return std::make_shared<UI::Components::TimeLabelPresenter>(localization, serverTime, *label);
    };
    return std::make_shared<EventShopPresenter>(controller, assets, std::move(services));
}

}  // namespace Brask::Tezra::Events::Currency::Shop
