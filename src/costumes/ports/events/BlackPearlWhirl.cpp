/*
 * Answers the badge from two reads of the whirl's controller at the moment of the call, wrapped in
 * an already finished task, so a later change shows only on a new call.
 */
#include "costumes/ports/events/BlackPearlWhirl.h"

#include <utility>

#include "runtime/Exception.h"

namespace Brask::Tezra::Events::Currency {

BlackPearlWhirlBadgeResolver::BlackPearlWhirlBadgeResolver(std::shared_ptr<IBlackPearlWhirlController> controller)
    : m_controller(std::move(controller)) {
    if (!m_controller) throw Runtime::ArgumentNullException("controller");
}

Runtime::Task<bool> BlackPearlWhirlBadgeResolver::GetNotificationState() {
    return Runtime::FromResult(m_controller->IsEnabled() && m_controller->HasFreeSpinLeft());
}

}  // namespace Brask::Tezra::Events::Currency
