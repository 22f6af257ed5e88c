#pragma once
// What the gacha shop's cards, popup and button work with besides the gacha service. Empty members
// are looked up in the service locator by FromServiceLocator; a member that is still empty when a
// flow needs it makes that flow log an error and end, leaving the UI usable.
//
// Main thread only.

#include <functional>
#include <memory>

#include "engine/math/Color.h"
#include "rewards/screens/GachaType.h"
#include "ui/core/UIOperation.h"

namespace Brask::Tezra::Player {
class IPlayerTransactions;
}
namespace Brask::Tezra::Shop {
class IGemShopFactory;
}
namespace Brask::Tezra::Compliance::PaymentServicesAct::UI {
class ConfirmationHandler;
}
namespace Brask::Tezra::Rewards {
class IRewardFactory;
class IRewardSystem;
}  // namespace Brask::Tezra::Rewards
namespace Brask::Tezra::GameStates {
class IEventManager;
}
namespace Brask::Tezra::Commons::Repositories {
template <class T>
class IRepository;
}
namespace Brask::Tezra::Hatchling {
class IGachaFoodDrop;
}
namespace Brask::Tezra::Configuration {
struct TweakDataConfiguration;
}
namespace Brask::Tezra::Frameworks::Localization {
class ILocalizationAdapter;
}
namespace Brask::Tezra::Profile {
class IGUIPlayerInfo;
}
namespace Brask::Tezra::UI {
class GUIAdvisorCharacter;
class UICoordinator;
}  // namespace Brask::Tezra::UI

namespace Brask::Tezra::Gacha::UI {

struct GachaShopServices {
    std::shared_ptr<Player::IPlayerTransactions> Player;
    std::shared_ptr<Shop::IGemShopFactory> GemShop;
    // A new spending-confirmation handler per purchase.
    std::function<std::shared_ptr<Compliance::PaymentServicesAct::UI::ConfirmationHandler>()> NewConfirmationHandler;
    std::shared_ptr<Rewards::IRewardFactory> RewardFactory;
    std::shared_ptr<Rewards::IRewardSystem> RewardSystem;
    std::shared_ptr<GameStates::IEventManager> Events;
    // The player data controller's claim counter of the gacha shop.
    std::function<void(Rewards::Screens::GachaType)> IncrementGachaClaimCount;
    // The director's flags ("dailyGachaTutorialShown").
    std::shared_ptr<Commons::Repositories::IRepository<bool>> Flags;
    std::shared_ptr<Hatchling::IGachaFoodDrop> Food;
    std::shared_ptr<const Configuration::TweakDataConfiguration> TweakData;
    // The flock's card colour of a rarity level (white when unbound).
    std::function<Engine::Color(int32_t)> CardColor;
    // The drop-rate popup of a kind; the operation finishes when it has closed.
    std::function<std::shared_ptr<Tezra::UI::UIOperation>(Rewards::Screens::GachaType)> ShowDropRates;
    // Looked up at use: the UI core's advisor and player info bar (null when there is none).
    std::function<Tezra::UI::GUIAdvisorCharacter*()> Advisor;
    std::function<Profile::IGUIPlayerInfo*()> PlayerInfo;
    std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> Localization;
    // The coordinator that tracks operations a card starts by itself.
    std::shared_ptr<Tezra::UI::UICoordinator> Coordinator;

    // Fills every empty member from the service locator.
    static GachaShopServices FromServiceLocator(GachaShopServices given = {});
};

}  // namespace Brask::Tezra::Gacha::UI
