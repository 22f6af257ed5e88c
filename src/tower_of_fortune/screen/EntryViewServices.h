#pragma once
// What the tower screen reaches outside itself, in one record so that a test hands in fakes. An
// empty member is a service that is not there: its step is skipped (logged where something is
// lost). FromServiceLocator fills the members the service locator offers.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "player/config/TweakDataConfiguration.h"
#include "player/controller/InventoryChange.h"
#include "player/sections/tower_of_fortune/config/PigDetectorConfiguration.h"
#include "player/sections/tower_of_fortune/config/RezidEdUrereruConfiguration.h"
#include "player/sections/tower_of_fortune/config/ToFFloorConfiguration.h"
#include "rewards/ports/events/EventServices.h"
#include "runtime/tasks/Fwd.h"
#include "tower_of_fortune/live_events/tower_mania/TowerManiaPanel.h"
#include "tower_of_fortune/model/FloorRewardInfo.h"
#include "tower_of_fortune/model/RezidEdUrereruGameModel.h"
#include "tower_of_fortune/screen/TowerStageViews.h"
#include "ui/ports/costumes/CostumePartId.h"

namespace Brask::Tezra::GameStates {
class IEventManager;
}
namespace Brask::Tezra::Analytics {
class IPerformanceMonitor;
}
namespace Brask::Tezra::Rewards::JackpotEgg {
class IJackpotEggController;
}
namespace Brask::Tezra::StartScreen {
class IRetryPopupFactory;
}
namespace Brask::Tezra::RezidEdUrereru::UI::BadCardPopup {
struct InitContext;
}
namespace Brask::Tezra::RezidEdUrereru::UI::ExitConfirmationPopup {
class ExitConfirmationPopupPresenter;
}
namespace Brask::Tezra::RezidEdUrereru::Cards::DataDrivenCardDealer {
class CapacityResourceCache;
}
namespace Engine {
class GameObject;
class Transform;
}
namespace Brask::Tezra::Player {
class IPlayerTransactions;
}
namespace Brask::Tezra::Online {
class IConnectionChecker;
}
namespace Brask::Tezra::StartScreen {
class IAdvisoryBirdPresenter;
}
namespace Brask::Tezra::Commons::ServerTime {
class IServerTime;
}
namespace Brask::Tezra::UI::Tutorial {
class ITutorialToolkit;
}
namespace Brask::Tezra::UI {
class IUICore;
class UICoordinator;
class INotificationBadgePresenter;
class NotificationBadgeView;
class UIInteractionLayer;
}  // namespace Brask::Tezra::UI
namespace Brask::Tezra::TowerOfFortune {
class PersistentToFData;
}
namespace Brask::Tezra::Events::TowerMania {
class ITowerManiaFacade;
}
namespace Brask::Tezra::Costumes {
class ICostumeControllerScoreMultiplier;
class IReadOnlyCostumeInventoryController;
}  // namespace Brask::Tezra::Costumes
namespace Brask::Tezra::RezidEdUrereru {
class IRezidEdUrereruController;
class RezidEdUrereruTutorialController;
class JackpotFloorHelper;
namespace Cards {
class ICardDealer;
}
namespace LiveEvents {
class LiveEventRunner;
}
namespace SaveState {
class TofSaveStateHandler;
}
}  // namespace Brask::Tezra::RezidEdUrereru

namespace Brask::Tezra::RezidEdUrereru::PigDetector::UI {
class PigDetectorExitPresenter;
class PigDetectorExitView;
}  // namespace Brask::Tezra::RezidEdUrereru::PigDetector::UI

namespace Brask::Tezra::RezidEdUrereru::UI {

using RezidEdUrereruGameModelServices = RezidEdUrereruGameModel::Services;

// The connecting popup shown while the screen checks the connection.
class IConnectingPopup {
public:
    virtual ~IConnectingPopup() = default;
    virtual void Show() = 0;
    // Completes once the popup has closed (at once when none is shown).
    virtual Runtime::Task<void> Hide() = 0;
};

// Spending the player's entry tickets; the answer says whether they were taken.
class IEntryTicketWithdrawal {
public:
    virtual ~IEntryTicketWithdrawal() = default;
    virtual Player::PurchaseStatus RequestTOFEntryTicketWithdrawal(int32_t amount, Player::InventoryChangeType type,
                                                                   const std::string& details) = 0;
};

struct EntryViewServices {
    std::shared_ptr<IRezidEdUrereruController> Controller;
    std::shared_ptr<Player::IPlayerTransactions> Player;
    std::shared_ptr<IEntryTicketWithdrawal> EntryTickets;
    std::shared_ptr<GameStates::IEventManager> Events;
    std::shared_ptr<Tezra::UI::IUICore> UICore;
    std::shared_ptr<Tezra::UI::UICoordinator> Coordinator;
    std::shared_ptr<StartScreen::IAdvisoryBirdPresenter> Advisor;
    std::shared_ptr<Online::IConnectionChecker> ConnectionChecker;
    std::shared_ptr<IConnectingPopup> ConnectingPopup;
    std::shared_ptr<Commons::ServerTime::IServerTime> ServerTime;
    std::shared_ptr<RezidEdUrereruTutorialController> TutorialController;
    std::shared_ptr<LiveEvents::LiveEventRunner> LiveEventRunner;
    std::shared_ptr<SaveState::TofSaveStateHandler> SaveStateHandler;
    // The daily jackpot egg, re-drawn at set-up when the day changed.
    std::shared_ptr<Rewards::JackpotEgg::IJackpotEggController> JackpotEggController;
    // Timing of the way back to the start screen ("WorldMap").
    std::shared_ptr<Tezra::Analytics::IPerformanceMonitor> PerformanceMonitor;
    // The localised text of a key (the key itself without localisation).
    std::function<std::string(const std::string&)> Localize;

    // The master configuration's sections, read once at set-up (and the master data's tower
    // section again at a gem entry and at the buttons' set-up).
    std::function<RezidEdUrereruConfiguration()> ReadConfiguration;
    std::function<RezidEdUrereru::PigDetectorConfiguration()> ReadPigDetectorConfiguration;
    std::function<ToFFloorConfiguration()> ReadFloorConfiguration;
    std::function<::Brask::Tezra::Configuration::TweakDataConfiguration()> ReadTweakData;

    // The tower's section of the player document; null without a player.
    std::function<TowerOfFortune::PersistentToFData*()> ToFData;
    // Whether the player's progress says the tower was played before (eligibility of the FTUE).
    std::function<bool()> HasPlayedToFBefore;
    // The screen's played flag ("SeenToFTutorial" in the director's store).
    std::function<bool()> HasSeenToFTutorial;
    std::function<void(bool seen)> SetSeenToFTutorial;
    // The older device preference of a key, removed as it is read; none without it.
    std::function<std::optional<int32_t>(const std::string& key)> TakeDevicePreference;

    // The Divav Evidi facade for a regular run; the disabled one when it returns null.
    std::function<std::shared_ptr<Events::TowerMania::ITowerManiaFacade>()> CreateTowerManiaFacade;
    // The running tower costume event, read once at set-up.
    std::function<::Brask::Tezra::Events::LiveEventPtr()> RunningCostumeEvent;
    // The hat event's intro rows: a hat's power (the part's score multiplier, event bonuses
    // included), whether the player owns it, and a bird's localised name (the bird id when
    // unbound); the hats its event shop sells come from the currency event below.
    std::shared_ptr<Costumes::ICostumeControllerScoreMultiplier> HatPower;
    std::shared_ptr<Costumes::IReadOnlyCostumeInventoryController> OwnedHats;
    std::function<std::string(const std::string& birdId)> LocalizedBirdName;
    // The hats an event shop sells (the event's shop items by default).
    std::function<std::vector<Costumes::CostumePartId>(const ::Brask::Tezra::Events::LiveEventPtr& currencyEvent)>
        EventShopHats;
    // The first running currency event whose event shop is open, or null; the hat-event intro
    // reports it as started.
    std::function<::Brask::Tezra::Events::LiveEventPtr()> OpenCurrencyEvent;
    // Where the screen's live-event reports go and the running event of a kind; empty members
    // leave the service locator's.
    std::shared_ptr<::Brask::Tezra::Events::ILiveEventAnalytics> LiveEventAnalytics;
    std::function<::Brask::Tezra::Events::LiveEventPtr(GameServer::Common::Models::Events::EventType)>
        RunningEventByType;

    // The helper of the special floors for the run's configuration.
    std::function<std::shared_ptr<JackpotFloorHelper>(const RezidEdUrereruConfiguration&, const ToFFloorConfiguration&)>
        CreateJackpotFloorHelper;
    // Writes the running tower costume event's hats into the floor rewards.
    std::function<void(std::vector<FloorRewardInfo>&)> InjectEventHats;
    // Fills the game model's remaining collaborators (progress, costumes, food, cloud sync, card
    // picker, data-driven switch, reward factory, saved run).
    std::function<void(RezidEdUrereruGameModelServices&)> CompleteModelServices;

    // The dealers the screen chooses between, made for the run's configuration, its special
    // floors' helper and the floor rewards as set up (events' changes included).
    std::function<bool()> IsDataDrivenDealerEnabled;
    using CreateDealer = std::function<std::shared_ptr<Cards::ICardDealer>(
        std::shared_ptr<RezidEdUrereruConfiguration>, std::shared_ptr<JackpotFloorHelper>,
        const std::vector<FloorRewardInfo>& floorRewards)>;
    CreateDealer CreateStandardDealer;
    CreateDealer CreateDataDrivenDealer;

    // The card view of slot `index`, made as a child of the slot with its render queue.
    std::function<std::shared_ptr<ITowerCardView>(Engine::Transform* slot, int32_t index, int32_t renderQueue)>
        CreateCardView;
    // The loot info table under its parent, over the screen's floor rewards.
    std::function<std::shared_ptr<ILootTableView>(Engine::Transform* parent,
                                                  std::shared_ptr<Tezra::UI::UIInteractionLayer> layer,
                                                  const std::vector<FloorRewardInfo>& floorRewards)>
        CreateLootTable;
    // The error popup of a floor that could not be set up; `onClose` runs once the player has closed it.
    std::function<void(std::function<void()> onClose)> ShowErrorPopup;

    // The free-play badge's presenter over the play button's badge (type RezidEdUrereruFreePlay).
    std::function<std::shared_ptr<Tezra::UI::INotificationBadgePresenter>(Tezra::UI::NotificationBadgeView*)>
        CreateFreePlayBadgePresenter;
    // The gem shop at an entry point; completes when it closes.
    std::function<Runtime::Task<void>(int32_t entryPoint)> OpenGemShop;
    // The gem-spending confirmation: asks (when the consent is in use and `canShow`) and runs
    // the purchase on acceptance, or runs it at once; completes once the purchase has.
    std::function<Runtime::Task<void>(int32_t price, bool canShow, std::function<Runtime::Task<void>()> purchase)>
        ConfirmGemSpending;
    // The express-ticket question; true once the ticket is taken.
    std::function<Runtime::Task<bool>()> OpenExpressTicketConfirmation;
    // The feature pod's note that the tower was played once.
    std::function<void()> SetPlayedOnceForFeature;

    // Leaving with the loot: the offline-mode check and its retry popup, the exit question (a
    // presenter over a new, hidden view), the capped cards counted at collection, the clan hub
    // message of the floor left from, and the loot list's entry of a reward handed out.
    std::function<bool()> IsOfflineMode;
    std::shared_ptr<StartScreen::IRetryPopupFactory> RetryPopupFactory;
    std::function<std::shared_ptr<ExitConfirmationPopup::ExitConfirmationPopupPresenter>()> CreateExitConfirmation;
    std::shared_ptr<Cards::DataDrivenCardDealer::CapacityResourceCache> CapacityResourceCache;
    std::function<void(std::vector<std::string> parameters)> SendClanHubMessage;
    std::shared_ptr<ILootListView> LootList;
    // Shows the pig-detector exit question on the full-screen popup stack; null when it cannot.
    std::function<PigDetector::UI::PigDetectorExitView*(std::shared_ptr<PigDetector::UI::PigDetectorExitPresenter>)>
        ShowPigDetectorExitView;

    // The pig: the bad-card question on the full-screen popup stack (null when it cannot be
    // shown), the leave question over it (the stay button only closes it; `onLeave` and
    // `onContinue` are its other answers, the continue paid by the popup), and the player
    // document's upload to the cloud.
    std::function<std::shared_ptr<IBadCardPrompt>(const BadCardPopup::InitContext&)> ShowBadCardPopup;
    std::function<void(bool showPlayOnButton, int32_t continueCost, std::function<void()> onLeave,
                       std::function<void()> onContinue)>
        ShowLeavePopup;
    std::function<Runtime::Task<void>()> SynchronizeWithCloud;

    // The intro: the fetch of the player's store purchases, the tutorial intro popup (its play
    // and close answers), and the Divav Evidi panel of the layout with the texts its presenter
    // writes (no panel: the plain intro).
    std::function<Runtime::Task<void>()> FetchBillingPurchases;
    std::function<void(std::function<Runtime::Task<void>()> onPlayPressed, std::function<void()> onClosePressed)>
        ShowTutorialIntroPopup;
    std::shared_ptr<Events::TowerMania::ITowerManiaPopupView> TowerManiaPopupView;
    // The line-up places of a hat set, which the intro's figures of a hat event are checked
    // against; without it the screen has no figures to set up.
    std::function<std::vector<int32_t>(const std::string& hatSetId)> IntroLineUpPositions;
    // The information popup of a hat event whose hats can come twice, on the full-screen stack.
    std::function<void(::Brask::Tezra::Events::LiveEventPtr hatEvent)> ShowDuplicateHatEventInfo;
    Events::TowerMania::TowerManiaTexts TowerManiaTexts;
    // A tutorial overlay for the tutorial run's messages, pointer and taps; released when the
    // last holder lets it go.
    std::function<std::shared_ptr<Tezra::UI::Tutorial::ITutorialToolkit>()> CreateTutorialToolkit;

    // The service locator's members, then what its IEntryViewServicesBinder adds; `runningGame`
    // yields the screen's game (null before the set-up made it, or once the screen is gone);
    // `screen` is the screen's object (may be null).
    static EntryViewServices FromServiceLocator(
        std::function<std::shared_ptr<RezidEdUrereruGameModel>()> runningGame = {},
        Engine::GameObject* screen = nullptr);
};

// Fills the members of the screen's services that the tower cannot reach itself (the client's
// wiring); the screen's set-up asks the one on the service locator.
class IEntryViewServicesBinder {
public:
    virtual ~IEntryViewServicesBinder() = default;
    // `runningGame` yields the game of the screen being set up (may be empty or yield null);
    // `screen` is that screen's object, whose children hold its own panels (may be null).
    virtual void Bind(EntryViewServices& services,
                      std::function<std::shared_ptr<RezidEdUrereruGameModel>()> runningGame,
                      Engine::GameObject* screen) = 0;
};

}  // namespace Brask::Tezra::RezidEdUrereru::UI
