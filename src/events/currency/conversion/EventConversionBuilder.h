#pragma once
// Builds the conversion of a currency event's leftover currency: for a currency event and its
// wallet, or by event id among the running events (the shop's closing uses that). An id that no
// running currency event has builds nothing (logged), which leaves the wallet as it is for the
// start screen's action of the completed event.
//
// Main thread only.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "runtime/Guid.h"
#include "server/model/events/Event.h"

namespace Brask::Tezra::Frameworks::Localization {
class ILocale;
class ILocalizationAdapter;
}  // namespace Brask::Tezra::Frameworks::Localization
namespace Brask::Tezra::GameStates {
class IEventManager;
}
namespace Brask::Tezra::Player {
class IPlayerDataStorageController;
}
namespace Brask::Tezra::Rewards {
class IRewardFactory;
class IRewardSystem;
}  // namespace Brask::Tezra::Rewards
namespace Brask::Tezra::Events {
class IEventAssetProvider;
}
namespace Brask::Tezra::Events::Currency {
class ICurrencyEventData;
}
namespace Brask::Tezra::GameServer::Common::Models::Events {
class CurrencyEventConfiguration;
}

namespace Brask::Tezra::Events::Currency::Conversion {

class ICurrencyEventConversionPresenter;

class EventConversionBuilder {
public:
    using EventPtr = std::shared_ptr<const GameServer::Common::Models::Events::Event>;

    struct Services {
        std::shared_ptr<Rewards::IRewardFactory> RewardFactory;
        std::shared_ptr<Rewards::IRewardSystem> RewardSystem;
        std::shared_ptr<IEventAssetProvider> EventAssets;
        std::shared_ptr<GameStates::IEventManager> EventManager;
        std::shared_ptr<Player::IPlayerDataStorageController> Storage;
        std::shared_ptr<Frameworks::Localization::ILocale> Locale;
        std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> Localization;
        // The tuning's reward type of the conversion.
        std::function<std::string()> ConversionRewardType;
        std::function<std::vector<EventPtr>()> RunningEvents;
        std::function<std::shared_ptr<ICurrencyEventData>(const GameServer::Common::Models::Events::Event&)> Wallet;

        // The event controller, the reward services, the game data, the bus and the locale of the
        // service locator.
        static Services FromServiceLocator();
    };

    // Null when the event's configuration is not a currency event's (logged).
    static std::shared_ptr<ICurrencyEventConversionPresenter> BuildPresenter(
        const GameServer::Common::Models::Events::Event& currencyEvent, std::shared_ptr<ICurrencyEventData> eventData,
        const Services& services);
    // Null when no running event has the id (logged).
    static std::shared_ptr<ICurrencyEventConversionPresenter> BuildPresenter(const Runtime::Guid& eventId,
                                                                             const Services& services);
};

}  // namespace Brask::Tezra::Events::Currency::Conversion
