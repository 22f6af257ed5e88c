/*
 * Refuses every request for an event's button action: the lookup has no table and no fallback, and
 * throws with the event's type spelled out in the message.
 */
#include "ui/ports/shell/StartScreenActions.h"

#include "runtime/Enum.h"
#include "runtime/Exception.h"
#include "server/model/events/EventType.h"

namespace Brask::Tezra::StartScreen {

std::shared_ptr<IEventButtonAction> RefusingActionHandleEventFactory::GetActionHandleEvent(
    const GameServer::Common::Models::Events::Event& event) {
    throw Runtime::InvalidOperationException("Couldn't find ActionHandleEvent with type " +
                                             Runtime::EnumToString(event.Type));
}

}  // namespace Brask::Tezra::StartScreen
