/*
 * Chooses and builds the controller behind an event's button, and holds the rules by which the
 * controllers decide whether that button shows. CreateController fills the gaps in the injected
 * services from the service locator, switches on the event type and hands the controller the
 * dependencies it needs. Some answers, such as the locked-feature switch, are fixed at creation,
 * while others, such as access and running state, are asked again on each query. A missing
 * dependency mostly hides the button instead of failing, so the null checks are part of the
 * display rules.
 */
#include "events/content/event_button/EventButtonControllers.h"

#include <algorithm>
#include <string>
#include <utility>

#include "bootstrap/commons/time/IServerTime.h"
#include "bootstrap/ports/flock/FlockPowerCalculators.h"
#include "commons/system/ServiceLocator.h"
#include "events/content/access/EventAccess.h"
#include "events/content/aqb_coin_rush/AQBCoinRushAccess.h"
#include "events/content/arena/ArenaCoinRush.h"
#include "events/core/controller/EventController.h"
#include "events/core/controller/EventNotificationService.h"
#include "events/tower_climb/PowerGrindEventButtonController.h"
#include "flock/ports/events/BirdFever.h"
#include "game/ports/pet/RunPackPetServices.h"
#include "player/config/GameMasterData.h"
#include "player/config/TweakDataConfiguration.h"
#include "player/controller/IGameDataProvider.h"
#include "player/controller/PlayerDataController.h"
#include "player/sections/events/core/EventDataRecords.h"
#include "player/sections/events/core/EventsPersistentData.h"
#include "player/sections/events/core/config/EventCurrencyConfiguration.h"
#include "rewards/ports/events/FeatherMeter.h"
#include "runtime/text/Format.h"
#include "server/model/events/EventConfigurations.h"
#include "server/model/events/GameplayEventConfigurations.h"
#include "tower_of_fortune/glue/launch/RezidEdUrereruLaunch.h"

namespace Brask::Tezra::Events::Content {

namespace {
namespace ButtonModels = GameServer::Common::Models::Events;
}  // namespace

// Works on a copy: entries already given are kept and the empty ones get a default. The original
// stays unfilled, so a service registered later can still be found by the next call.
EventButtonControllerServices EventButtonControllerServices::Resolved() const {
    EventButtonControllerServices s = *this;
    // The lookup happens when the function is called, not here. With no game data or tweak data
    // the answer is false, which turns the locked-feature checks off and lets those buttons show.
    if (!s.DisableEventsForLockedFeatures)
        s.DisableEventsForLockedFeatures = [] {
            auto gameData = ::ServiceLocator<Player::IGameDataProvider>::Service();
            auto tweaks = gameData ? gameData->TweakData() : nullptr;
            return tweaks && tweaks->DisableEventsForLockedFeatures;
        };
    // Defaults to not allowed: game data, master data and the currency configuration must all be
    // present and the flag set.
    if (!s.AllowCurrencyEvent)
        s.AllowCurrencyEvent = [] {
            auto gameData = ::ServiceLocator<Player::IGameDataProvider>::Service();
            auto master = gameData ? gameData->GameMasterData() : nullptr;
            return master && master->EventCurrencyConfiguration &&
                   master->EventCurrencyConfiguration->AllowCurrencyEvent;
        };
    // Unlike the function entries, this and the other plain pointers are looked up at once. They
    // may stay null, and the controllers that use them test for that.
    if (!s.TowerOfFortune) s.TowerOfFortune = ::ServiceLocator<RezidEdUrereru::IRezidEdUrereruController>::Service();
    if (!s.HatchlingFood) s.HatchlingFood = ::ServiceLocator<Pet::IHatchlingRunFood>::Service();
    if (!s.ServerTime) s.ServerTime = ::ServiceLocator<Commons::ServerTime::IServerTime>::Service();
    if (!s.Progress)
        s.Progress = []() -> std::shared_ptr<Player::PlayerProgress> {
            auto documents = ::ServiceLocator<Player::IPlayerDocumentProvider>::Service();
            return documents ? documents->GetProgress() : nullptr;
        };
    if (!s.BracketTournamentAccess)
        s.BracketTournamentAccess = [] { return Access::BracketTournamentAccessProviderFactory::Create(); };
    if (!s.MiniMetaAccess) s.MiniMetaAccess = [] { return Access::MiniMetaAccessProviderFactory::Create(); };
    // The default provider does not depend on the event; the parameter is there for injected
    // functions that do.
    if (!s.AQBCoinRushAccess)
        s.AQBCoinRushAccess = [](const ButtonEventPtr&) {
            return AQBCoinRush::AQBCoinRushAccessProviderFactory::Create();
        };
    if (!s.ArenaCoinRushAccess)
        s.ArenaCoinRushAccess = [](const ButtonEventPtr&) -> std::shared_ptr<Access::IEventFeatureAccessProvider> {
            return ArenaCoinRush::ArenaCoinRushAccessProvider::FromServiceLocator();
        };
    if (!s.TotalFlockPower)
        s.TotalFlockPower = []() -> std::shared_ptr<Flock::ITotalFlockPowerCalculator> {
            auto calculators = ::ServiceLocator<Flock::IFlockPowerCalculatorFactory>::Service();
            return calculators ? calculators->CreateTotalFlockPowerCalculator() : nullptr;
        };
    if (!s.BirdFever) s.BirdFever = ::ServiceLocator<IBirdFeverMultipliers>::Service();
    if (!s.FeatherMeter) s.FeatherMeter = ::ServiceLocator<IFeatherMeterEventController>::Service();
    // Takes the event on each call and asks the event controller for its data, so a controller
    // holding this function sees the data as it is at that moment.
    if (!s.MiniMetaData)
        s.MiniMetaData = [](const ButtonModels::Event& event) -> std::shared_ptr<MiniMetaEventData> {
            auto controller = ::ServiceLocator<EventController>::Service();
            return controller ? controller->GetEventDataComponent<MiniMetaEventData>(event) : nullptr;
        };
    return s;
}

// --- the controllers ---

GameplayToFCostumeButtonController::GameplayToFCostumeButtonController(
    ButtonEventPtr event, bool disableEventsForLockedFeatures,
    std::shared_ptr<RezidEdUrereru::IRezidEdUrereruController> towerOfFortune)
    : EventButtonControllerBase(std::move(event)),
      m_disableEventsForLockedFeatures(disableEventsForLockedFeatures),
      m_towerOfFortune(std::move(towerOfFortune)) {}

// With the switch off the button shows without consulting the tower. With it on, a missing tower
// controller counts as locked. The call requires a reason string, which is not used here.
bool GameplayToFCostumeButtonController::CanDisplayEventButton() {
    if (!m_disableEventsForLockedFeatures) return true;
    std::string reason;
    return m_towerOfFortune && m_towerOfFortune->IsFeaturePlayable(reason);
}

HatchlingFeverButtonController::HatchlingFeverButtonController(ButtonEventPtr event,
                                                               bool disableEventsForLockedFeatures,
                                                               std::shared_ptr<Pet::IHatchlingRunFood> hatchlingFood)
    : EventButtonControllerBase(std::move(event)),
      m_disableEventsForLockedFeatures(disableEventsForLockedFeatures),
      m_hatchlingFood(std::move(hatchlingFood)) {}

// Follows the same switch, but the food service reports the disabled state, so its answer is
// inverted. A missing service hides the button.
bool HatchlingFeverButtonController::CanDisplayEventButton() {
    if (!m_disableEventsForLockedFeatures) return true;
    return m_hatchlingFood && !m_hatchlingFood->IsFoodGiveawayDisabled();
}

FeatherSwapEventButtonController::FeatherSwapEventButtonController(ButtonEventPtr event)
    : EventButtonControllerBase(std::move(event)) {
    // The type is tested before the conversion, so an event of another kind leaves the flag at its
    // initial value.
    if (Event().Is<ButtonModels::FeatherSwapEventConfiguration>()) {
        auto configuration = Event().ToEvent<ButtonModels::FeatherSwapEventConfiguration>().Configuration();
        m_isRainbowFeather = configuration && configuration->IsRainbowFeather;
    }
}

AccessGatedButtonController::AccessGatedButtonController(ButtonEventPtr event,
                                                         std::shared_ptr<Access::IEventFeatureAccessProvider> access)
    : EventButtonControllerBase(std::move(event)), m_access(std::move(access)) {}

// Access is asked on every call, so the button can appear or vanish during the controller's life.
// No provider means no button.
bool AccessGatedButtonController::CanDisplayEventButton() { return m_access && m_access->IsAccessible(); }

MiniMetaButtonController::MiniMetaButtonController(
    ButtonEventPtr event, std::shared_ptr<EventNotificationService> notificationService,
    std::shared_ptr<Flock::ITotalFlockPowerCalculator> totalFlockPower,
    std::shared_ptr<Access::IEventFeatureAccessProvider> access,
    std::function<std::shared_ptr<MiniMetaEventData>(const ButtonModels::Event&)> data)
    : EventButtonControllerBase(std::move(event)),
      m_notificationService(std::move(notificationService)),
      m_totalFlockPower(std::move(totalFlockPower)),
      m_access(std::move(access)),
      m_data(std::move(data)) {
    // Converted once and kept. For an event of another kind it stays null, and
    // CanDisplayEventButton then answers false.
    if (Event().Is<ButtonModels::MiniMetaEventConfiguration>())
        m_configuration = Event().ToEvent<ButtonModels::MiniMetaEventConfiguration>().Configuration();
}

// Not cached: each caller fetches the current data and must handle null.
std::shared_ptr<MiniMetaEventData> MiniMetaButtonController::Data() { return m_data ? m_data(Event()) : nullptr; }

// Shows the button when access, event data, configuration and a power calculator are all there,
// the flock is strong enough and a leaderboard key has been assigned. The access check comes
// first, so an inaccessible event costs neither a data lookup nor a power calculation.
bool MiniMetaButtonController::CanDisplayEventButton() {
    if (!m_access || !m_access->IsAccessible()) return false;
    std::shared_ptr<MiniMetaEventData> data = Data();
    if (!data || !m_configuration || !m_totalFlockPower) return false;
    const std::optional<std::string>& key = data->LeaderboardDetails().LeaderboardKey;
    // The minimum is inclusive: with a minimum of 500, a power of 500 passes and 499 does not. The
    // key may be absent or present but empty, and both hide the button.
    return m_totalFlockPower->Calculate() >= m_configuration->MinimumFlockPower && key && !key->empty();
}

// Schedules a notification for the button's completion date unless the reward is already collected
// or that date is already recorded for this event. Repeated calls therefore add nothing once the
// date is in the saved data.
void MiniMetaButtonController::ScheduleBadgeNotifications() {
    std::shared_ptr<MiniMetaEventData> data = Data();
    if (!data || data->HasCollectedReward || !m_notificationService) return;
    const Runtime::DateTime at = ButtonCompletedDate();
    // Without saved data, or without an entry for this event, nothing can be recorded yet and the
    // notification is scheduled.
    if (auto saved = m_notificationService->GetPersistentEventData()) {
        std::optional<std::vector<Runtime::DateTime>> dates = saved->GetEventNotificationData(Event().Id());
        // Dates are compared for exact equality, so a completion date that has moved counts as new
        // and is scheduled as well.
        if (dates && std::find(dates->begin(), dates->end(), at) != dates->end()) return;
    }
    m_notificationService->ScheduleNotification(Event().Id(), at);
}

// The permission is a value taken at creation; a later configuration change reaches new
// controllers, not this one.
CurrencyShopButtonController::CurrencyShopButtonController(ButtonEventPtr event, bool allowCurrencyEvent)
    : EventButtonControllerBase(std::move(event)), m_allowCurrencyEvent(allowCurrencyEvent) {}

BirdFeverButtonController::BirdFeverButtonController(ButtonEventPtr event,
                                                     std::shared_ptr<IBirdFeverMultipliers> birdFever)
    : EventButtonControllerBase(std::move(event)), m_birdFever(std::move(birdFever)) {}

bool BirdFeverButtonController::CanDisplayEventButton() { return m_birdFever && m_birdFever->IsEventActive(); }

// Returns an empty text when no fever is running, so a caller may ask without checking
// CanDisplayEventButton first.
std::string BirdFeverButtonController::OptionalOverlayingText() const {
    // The multiplier is there only while a fever runs.
    if (!m_birdFever || !m_birdFever->IsEventActive()) return {};
    return Runtime::Format(MULTIPLIER_FORMAT, m_birdFever->GetBirdMultiplier());
}

FeatherMeterEventButtonController::FeatherMeterEventButtonController(
    ButtonEventPtr event, std::shared_ptr<IFeatherMeterEventController> featherMeterEventController)
    : EventButtonControllerBase(std::move(event)),
      m_featherMeterEventController(std::move(featherMeterEventController)) {}

// The event alone is not enough: the feather meter must report a running event for the very bird
// named in the configuration. The type test precedes the conversion, and a missing controller or
// configuration hides the button.
bool FeatherMeterEventButtonController::CanDisplayEventButton() {
    using Configuration = ButtonModels::GamePlayFeatherMeterEventConfiguration;
    if (!m_featherMeterEventController || !Event().Is<Configuration>()) return false;
    std::shared_ptr<Configuration> configuration = Event().ToEvent<Configuration>().Configuration();
    return configuration && m_featherMeterEventController->HasRunningEvent(configuration->BirdIdentifier);
}

// --- the factory ---

EventButtonControllerFactory::EventButtonControllerFactory(
    std::shared_ptr<EventNotificationService> notificationService, std::shared_ptr<IEventFetcher> eventFetcher,
    std::shared_ptr<Saga::IFeatureGateLocator> featureGateLocator)
    : EventButtonControllerFactory(std::move(notificationService), std::move(eventFetcher),
                                   std::move(featureGateLocator), {}) {}

// Stores the services as given, gaps included; they are filled in at each CreateController call.
// The shorter constructor comes here with an empty set, which means defaults throughout.
EventButtonControllerFactory::EventButtonControllerFactory(
    std::shared_ptr<EventNotificationService> notificationService, std::shared_ptr<IEventFetcher> eventFetcher,
    std::shared_ptr<Saga::IFeatureGateLocator> featureGateLocator, EventButtonControllerServices services)
    : m_notificationService(std::move(notificationService)),
      m_eventFetcher(std::move(eventFetcher)),
      m_featureGateLocator(std::move(featureGateLocator)),
      m_services(std::move(services)) {}

// Returns null for a null event and for one event type below, so callers must check the result.
// The event pointer is handed on to the controller that is created.
std::shared_ptr<UI::EventButtonControllerBase> EventButtonControllerFactory::CreateController(
    ButtonEventPtr buttonEvent) {
    using T = ButtonModels::EventType;
    if (!buttonEvent) return nullptr;
    // Resolved anew for each controller, so services registered after the factory was built are
    // still picked up.
    const EventButtonControllerServices s = m_services.Resolved();
    // Evaluated just in the cases that call it, and the controller receives the resulting value,
    // not the function. The reference to s is fine because the lambda does not outlive this call.
    auto disableLocked = [&s] { return s.DisableEventsForLockedFeatures && s.DisableEventsForLockedFeatures(); };
    switch (buttonEvent->Type) {
        // Both tower event types share one controller, since their display rule depends on the
        // tower being playable and not on the configuration.
        case T::GameplayTOFCostumeEvent:
        case T::GameplayTOFEvolutionEvent:
            return std::make_shared<GameplayToFCostumeButtonController>(std::move(buttonEvent), disableLocked(),
                                                                        s.TowerOfFortune);
        case T::HatchlingFever:
            return std::make_shared<HatchlingFeverButtonController>(std::move(buttonEvent), disableLocked(),
                                                                    s.HatchlingFood);
        case T::FeatherSwapEvent:
            return std::make_shared<FeatherSwapEventButtonController>(std::move(buttonEvent));
        case T::BracketTournament:
            return std::make_shared<BracketTournamentButtonController>(
                std::move(buttonEvent), s.BracketTournamentAccess ? s.BracketTournamentAccess() : nullptr);
        // This type deliberately yields no controller, unlike unlisted types, which get the base
        // one.
        case T::PickYourFlockEvent:
            return nullptr;
        // The calculator and access provider are obtained now, but the data is passed as a
        // function so that the controller can reread it on each query.
        case T::MiniMetaEvent:
            return std::make_shared<MiniMetaButtonController>(
                std::move(buttonEvent), m_notificationService, s.TotalFlockPower ? s.TotalFlockPower() : nullptr,
                s.MiniMetaAccess ? s.MiniMetaAccess() : nullptr, s.MiniMetaData);
        case T::CurrencyEvent:
            return std::make_shared<CurrencyShopButtonController>(std::move(buttonEvent),
                                                                  s.AllowCurrencyEvent && s.AllowCurrencyEvent());
        case T::AQBCoinRushEvent: {
            // The access function needs the event, so it runs while buttonEvent still holds it;
            // the next statement gives it away.
            auto access = s.AQBCoinRushAccess ? s.AQBCoinRushAccess(buttonEvent) : nullptr;
            return std::make_shared<AQBCoinRushButtonController>(std::move(buttonEvent), std::move(access));
        }
        case T::BirdFever:
            return std::make_shared<BirdFeverButtonController>(std::move(buttonEvent), s.BirdFever);
        case T::GamePlayFeatherMeter:
            return std::make_shared<FeatherMeterEventButtonController>(std::move(buttonEvent), s.FeatherMeter);
        case T::ArenaCoinRush: {
            auto access = s.ArenaCoinRushAccess ? s.ArenaCoinRushAccess(buttonEvent) : nullptr;
            return std::make_shared<ArenaCoinRushButtonController>(std::move(buttonEvent), std::move(access));
        }
        case T::CostumeChestEvent:
            return std::make_shared<CostumeChestButtonController>(std::move(buttonEvent));
        // The player's progress is fetched now and may be null, as may the server time; both are
        // passed on as they are.
        case T::PowerGrind:
            return std::make_shared<PowerGrindEventButtonController>(std::move(buttonEvent),
                                                                     s.Progress ? s.Progress() : nullptr, s.ServerTime);
        // A type without special rules gets the plain base controller, so a newly added event type
        // still has a button controller before it is given a case here.
        default:
            return std::make_shared<UI::EventButtonControllerBase>(std::move(buttonEvent));
    }
}

}  // namespace Brask::Tezra::Events::Content
