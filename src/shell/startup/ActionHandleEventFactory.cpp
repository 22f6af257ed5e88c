/*
 * Turns an event into the action its button runs, by looking up the event's type in a table of
 * builder functions. The table is built on first use and shared by all factories, while the
 * services belong to the single factory and are passed to the builder at each lookup. Most
 * builders create a start-up popup action and wrap it in an adapter; the others build a button
 * action from the event's typed configuration or wrap a routine in a button. Every lookup builds a
 * new action, so no action is shared between two calls.
 */
#include "shell/startup/ActionHandleEventFactory.h"

#include <optional>
#include <utility>

#include "events/content/event_button/EventStartupActionButton.h"
#include "events/content/golden_pig_event/startup/GoldenPigStartupActions.h"
#include "events/content/grunthar_event/GruntharEventPopupPresenter.h"
#include "events/content/jetpack_run/JetpackRunEventButtonAction.h"
#include "events/tower_climb/PowerGrindEventEntry.h"
#include "runtime/Enum.h"
#include "runtime/Exception.h"
#include "server/model/events/Event.h"
#include "shell/startup/EventPopupActions.h"
#include "shell/startup/AQBCoinRushEventAction.h"
#include "shell/startup/CostumeChestEventAction.h"
#include "shell/startup/OwnScreenEventActions.h"

namespace Brask::Tezra::StartScreen {

namespace {

namespace Models = GameServer::Common::Models::Events;

// The function-local static is created on the first call, so the table does not depend on the
// initialisation order of other globals. Empty means not built yet, or reset.
std::optional<ActionHandleEventFactory::Table>& TableSlot() {
    static std::optional<ActionHandleEventFactory::Table> table;
    return table;
}

// Makes the builder for one popup action type, which must be default constructible and derive from
// ActionHandleEventPopup. For example, Legacy<ActionBigDayEvent>() creates a new ActionBigDayEvent
// at each call, sets the services, then the event, and returns the adapter around it.
template <class T>
ActionHandleEventFactory::Builder Legacy() {
    return [](const Models::Event& event, const std::shared_ptr<const EventActionServices>& services) {
        auto action = std::make_shared<T>();
        // Without factory services the setter is not called, so the action stays as its default
        // constructor left it.
        if (services) action->SetServices(services);
        return ActionHandleEventFactory::AdaptLegacyEventHandler(event, std::move(action));
    };
}

// An event type needs an entry here before GetActionHandleEvent can serve it. Legacy suits actions
// derived from ActionHandleEventPopup; the four lambdas are for the types that need another
// wrapper, and they ignore the factory's services.
ActionHandleEventFactory::Table BuildTable() {
    using T = Models::EventType;
    return {
        {T::FeatherFrenzyEvent, Legacy<ActionFeatherFrenzyEvent>()},
        {T::SuperStreakEvent, Legacy<ActionSuperStreakEvent>()},
        {T::BigDayEvent, Legacy<ActionBigDayEvent>()},
        {T::TOFCostumeEvent, Legacy<ActionToFCostumeEvent>()},
        {T::GameplayTOFCostumeEvent, Legacy<ActionToFGameplayCostumeEvent>()},
        {T::GameplayCostumeEvent, Legacy<ActionGameplayCostumeEvent>()},
        {T::BlackPearlParty, Legacy<ActionBlackPearlParty>()},
        {T::HatchlingFever, Legacy<ActionHatchlingFeverEvent>()},
        {T::FeatherSwapEvent, Legacy<ActionFeatherSwapEvent>()},
        {T::GameplaySingleBirdEvent, Legacy<ActionGameplaySingleBirdEvent>()},
        {T::JetpackRun,
         [](const Models::Event& event, const std::shared_ptr<const EventActionServices>&) {
             // The button action takes a typed event, so the conversion runs each time an action
             // is built and the result is owned by that action alone.
             return std::make_shared<::Brask::Tezra::Events::JetpackRun::JetpackRunEventButtonAction>(
                 std::make_shared<const Models::TypedEvent<Models::JetpackRunEventConfiguration>>(
                     event.ToEvent<Models::JetpackRunEventConfiguration>()));
         }},
        {T::BracketTournament, Legacy<ActionBracketTournament>()},
        {T::BringTheAngerEvent, Legacy<ActionBringTheAngerEvent>()},
        {T::PickYourFlockEvent, Legacy<ActionArenaPickYourFlockEvent>()},
        {T::TenthAnniversaryEvent, Legacy<ActionTenthAnniversaryEvent>()},
        {T::MiniMetaEvent, Legacy<ActionMiniMetaEvent>()},
        {T::CurrencyEvent, Legacy<ActionCurrencyEvent>()},
        {T::GameplayTOFEvolutionEvent, Legacy<ActionToFGameplayEvolutionEvent>()},
        {T::GameplayGuestBirdsEvent, Legacy<ActionGameplayGuestBirdsEvent>()},
        {T::GruntharEvent,
         [](const Models::Event& event, const std::shared_ptr<const EventActionServices>&) {
             using ::Brask::Tezra::Events::GruntharEvent::StartupAction::ActionGruntharEvent;
             auto action = std::make_shared<ActionGruntharEvent>();
             // The event arrives by reference and the routine runs later, when the button is used,
             // so the action gets its own copy.
             action->SetEvent(std::make_shared<const Models::Event>(event));
             return std::make_shared<::Brask::Tezra::Events::Content::EventStartupActionButton>(
                 [action] { return ActionGruntharEvent::ShowEvent(action, nullptr, false); });
         }},
        {T::AQBCoinRushEvent, Legacy<ActionAQBCoinRushEvent>()},
        {T::BirdFever, Legacy<ActionBirdFeverEvent>()},
        {T::GamePlayFeatherMeter, Legacy<ActionGameplayFeatherMeterEvent>()},
        {T::ArenaCoinRush, Legacy<ActionArenaCoinRushEvent>()},
        {T::GameplayGoldenPigEvent,
         [](const Models::Event& event, const std::shared_ptr<const EventActionServices>&) {
             using ::Brask::Tezra::Events::GoldenPigEvent::StartupAction::ActionGoldenPigEvent;
             auto action = std::make_shared<ActionGoldenPigEvent>();
             action->SetEvent(std::make_shared<const Models::Event>(event));
             return std::make_shared<::Brask::Tezra::Events::Content::EventStartupActionButton>(
                 [action] { return ActionGoldenPigEvent::ShowEvent(action); });
         }},
        {T::EvolutionCostumeMultiplierEvent, Legacy<ActionEvolutionCostumeMultiplierEvent>()},
        {T::CostumeChestEvent, Legacy<ActionCostumeChestEvent>()},
        {T::PowerGrind,
         [](const Models::Event& event, const std::shared_ptr<const EventActionServices>&) {
             // Built like the jetpack run entry: the event is converted to its typed form first,
             // and that new object is what the action holds.
             return std::make_shared<::Brask::Tezra::Events::PowerGrind::PowerGrindEventButtonAction>(
                 std::make_shared<const Models::TypedEvent<Models::PowerGrindEventConfiguration>>(
                     event.ToEvent<Models::PowerGrindEventConfiguration>()));
         }},
    };
}

}  // namespace

ActionHandleEventFactory::ActionHandleEventFactory(std::shared_ptr<const EventActionServices> services)
    : m_services(std::move(services)) {}

// Builds the table when the slot is empty and otherwise returns the existing one. The reference
// points into the shared slot, so it is valid only until ResetTable. Nothing here locks, so
// concurrent first calls are not supported.
const ActionHandleEventFactory::Table& ActionHandleEventFactory::GetTable() {
    std::optional<Table>& table = TableSlot();
    if (!table) table = BuildTable();
    return *table;
}

// The next GetTable builds the table again. It must not run while a builder from the table is
// executing, since that destroys the builder.
void ActionHandleEventFactory::ResetTable() { TableSlot().reset(); }

// An unregistered type throws InvalidOperationException naming the type instead of returning null,
// so callers with events of unknown type must be ready for it.
std::shared_ptr<IEventButtonAction> ActionHandleEventFactory::GetActionHandleEvent(const Models::Event& event) {
    const Table& table = GetTable();
    auto builder = table.find(event.Type);
    if (builder == table.end())
        throw Runtime::InvalidOperationException("Couldn't find ActionHandleEvent with type " +
                                                 Runtime::EnumToString(event.Type));
    return builder->second(event, m_services);
}

// Gives the action its own copy of the event, so the caller's event may go away afterwards. The
// event is set before the adapter is made, so the adapter never wraps an action without one.
std::shared_ptr<IEventButtonAction> ActionHandleEventFactory::AdaptLegacyEventHandler(
    const Models::Event& event, std::shared_ptr<ActionHandleEventPopup> action) {
    action->SetEvent(std::make_shared<const Models::Event>(event));
    return std::make_shared<StartupActionEventButtonAdapter>(std::move(action));
}

}  // namespace Brask::Tezra::StartScreen
