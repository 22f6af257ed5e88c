/*
 * Assembles the conversion popup's presenter for one currency event. FromServiceLocator gathers
 * the shared services, and the two BuildPresenter overloads use them: the one taking an id finds
 * the running event and its wallet, then passes both to the one taking an event, which reads the
 * configuration and wires controller and presenter together. Both report failure by logging an
 * error and returning null, so callers must check the result.
 */
#include "events/currency/conversion/EventConversionBuilder.h"

#include <utility>

#include "bootstrap/localization/ILocale.h"
#include "bootstrap/localization/ILocalizationAdapter.h"
#include "bootstrap/ports/gamestates/EventManager.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Debug.h"
#include "events/core/controller/EventAssetDownloader.h"
#include "events/core/controller/EventController.h"
#include "events/currency/CurrencyEventData.h"
#include "events/currency/conversion/ConversionController.h"
#include "events/currency/conversion/CurrencyEventConversionPresenter.h"
#include "events/currency/shop/EventShopModel.h"
#include "player/config/TweakDataConfiguration.h"
#include "player/controller/IGameDataProvider.h"
#include "player/controller/PlayerDataController.h"
#include "rewards/core/IRewardFactory.h"
#include "rewards/core/IRewardSystem.h"
#include "server/model/events/EventConfigurations.h"

namespace Brask::Tezra::Events::Currency::Conversion {

namespace {

using ConversionEventModel = ::Brask::Tezra::GameServer::Common::Models::Events::Event;
using ConversionEventConfiguration = ::Brask::Tezra::GameServer::Common::Models::Events::CurrencyEventConfiguration;
constexpr const char* kConversionLogTag = "[EventConversionBuilder] ";

}  // namespace

// Services that depend on the game data or the event controller are left unset when the locator
// has neither; the BuildPresenter overloads test the functions before calling them.
EventConversionBuilder::Services EventConversionBuilder::Services::FromServiceLocator() {
    Services services;
    services.RewardFactory = ::ServiceLocator<Rewards::IRewardFactory>::Service();
    services.RewardSystem = ::ServiceLocator<Rewards::IRewardSystem>::Service();
    services.EventManager = ::ServiceLocator<GameStates::IEventManager>::Service();
    services.Storage = ::ServiceLocator<Player::IPlayerDataStorageController>::Service();
    services.Locale = ::ServiceLocator<Frameworks::Localization::ILocale>::Service();
    services.Localization = ::ServiceLocator<Frameworks::Localization::ILocalizationAdapter>::Service();
    if (auto gameData = ::ServiceLocator<Player::IGameDataProvider>::Service()) {
        // Evaluated when a presenter is built, not here, so the reward type comes from the tweak
        // data of that moment. Capturing the shared pointer keeps the provider alive as long as
        // the function. Without tweak data, the value of a default-constructed configuration is
        // used.
        services.ConversionRewardType = [gameData] {
            std::shared_ptr<Configuration::TweakDataConfiguration> tweaks = gameData->TweakData();
            return tweaks ? tweaks->EventCurrencyConversionRewardType
                          : Configuration::TweakDataConfiguration().EventCurrencyConversionRewardType;
        };
    }
    // The asset provider, the list of running events and the wallet lookup all come from the same
    // controller, which the two lambdas keep alive.
    if (auto controller = ::ServiceLocator<EventController>::Service()) {
        services.EventAssets = controller->AssetProvider();
        services.RunningEvents = [controller] { return controller->GetRunningEvents(); };
        services.Wallet = [controller](const ConversionEventModel& event) -> std::shared_ptr<ICurrencyEventData> {
            return controller->GetEventDataComponent<CurrencyEventData>(event);
        };
    }
    return services;
}

std::shared_ptr<ICurrencyEventConversionPresenter> EventConversionBuilder::BuildPresenter(
    const ConversionEventModel& currencyEvent, std::shared_ptr<ICurrencyEventData> eventData,
    const Services& services) {
    std::shared_ptr<ConversionEventConfiguration> configuration;
    // The order matters: the type is tested first, then the configuration fetched, then checked
    // for null, because it is dereferenced from here on.
    if (!currencyEvent.Is<ConversionEventConfiguration>() ||
        !currencyEvent.TryGetConfiguration(currencyEvent, configuration) || !configuration) {
        Engine::Debug::LogError(std::string(kConversionLogTag) + "The event " + currencyEvent.Id().ToString() +
                                " is not a currency event; nothing is converted.");
        return nullptr;
    }
    ConversionController::ConversionControllerArgs args;
    args.eventCurrencyNameKey = configuration->CurrencyNameLocalization;
    args.conversionRate = configuration->CurrencyToFallbackConversionRate;
    // Without this function the args keep their own default type, "RainbowFeathers".
    if (services.ConversionRewardType) args.conversionRewardType = services.ConversionRewardType();

    // Presents the event and its configuration in the form the shop's asset provider takes, so the
    // popup gets its currency icon from the same provider class as the shop.
    auto shopEvent = std::make_shared<Shop::CurrencyShopEventAdapter>(currencyEvent, *configuration);
    auto assets = std::make_shared<Shop::EventShopAssetProvider>(services.EventAssets, shopEvent);
    // The controller's constructor reads the wallet, so the moment of this call fixes the amount
    // converted: with 40 units now, the reward is worked out from 40 even if the wallet changes
    // before the popup empties it. A null eventData is accepted and counts as 0.
    auto controller = std::make_shared<ConversionController>(
        ConversionController::Services{std::move(eventData), services.RewardFactory, services.RewardSystem, assets,
                                       services.EventManager, services.Storage},
        std::move(args));
    // Has to be owned by a shared pointer, because OnOkClicked calls shared_from_this.
    return std::make_shared<CurrencyEventConversionPresenter>(controller, services.Locale, services.Localization);
}

std::shared_ptr<ICurrencyEventConversionPresenter> EventConversionBuilder::BuildPresenter(const Runtime::Guid& eventId,
                                                                                          const Services& services) {
    // Both functions are needed: one lists the events, the other finds the wallet of the match. If
    // either is unset, the call ends in the error below, just as for an unknown id.
    if (services.RunningEvents && services.Wallet) {
        for (const EventPtr& event : services.RunningEvents()) {
            // The first match decides. If that event is not a currency event, the other overload
            // logs it and its null is returned directly, without the message below. Null entries
            // in the list are skipped.
            if (event && event->Id() == eventId) return BuildPresenter(*event, services.Wallet(*event), services);
        }
    }
    Engine::Debug::LogError(std::string(kConversionLogTag) + "No running event has the id " + eventId.ToString() +
                            "; the currency is left for the completed event's conversion.");
    return nullptr;
}

}  // namespace Brask::Tezra::Events::Currency::Conversion
