#pragma once
// The one IActionHandleEventFactory: builds, for an event, the action behind its start-screen
// button (or another screen's go-to link) from one process-wide table keyed by event type, made on
// first use and never changed. Every build is a new action with its own go-to flag.
//
// Main thread only.

#include <functional>
#include <memory>
#include <tuple>
#include <unordered_map>

#include "server/model/events/EventType.h"
#include "ui/ports/shell/StartScreenActions.h"

namespace Brask::Tezra::StartScreen {

class ActionHandleEventPopup;
struct EventActionServices;

class ActionHandleEventFactory final : public IActionHandleEventFactory {
public:
    using Interfaces = std::tuple<IActionHandleEventFactory>;
    using Builder = std::function<std::shared_ptr<IEventButtonAction>(
        const GameServer::Common::Models::Events::Event&, const std::shared_ptr<const EventActionServices>&)>;
    using Table = std::unordered_map<GameServer::Common::Models::Events::EventType, Builder>;

    // The actions it builds read the service locator's services when they first need them.
    ActionHandleEventFactory() = default;
    // The actions it builds use these services.
    explicit ActionHandleEventFactory(std::shared_ptr<const EventActionServices> services);

    // InvalidOperationException "Couldn't find ActionHandleEvent with type " + the type's name for a
    // type without a builder.
    std::shared_ptr<IEventButtonAction> GetActionHandleEvent(
        const GameServer::Common::Models::Events::Event& event) override;

    // Sets the action's event and wraps it as a button action.
    static std::shared_ptr<IEventButtonAction> AdaptLegacyEventHandler(
        const GameServer::Common::Models::Events::Event& event, std::shared_ptr<ActionHandleEventPopup> action);

    static const Table& GetTable();
    // Drops the table, so that the next use builds it anew (tests).
    static void ResetTable();

private:
    std::shared_ptr<const EventActionServices> m_services;
};

}  // namespace Brask::Tezra::StartScreen
