/*
 * Looks up the whirl controller in the service locator at each Create call and hands it to a new
 * badge resolver; with none registered it throws instead of building a resolver without one.
 */
#include "events/currency/wheels/BlackPearlWhirlBadgeResolverFactory.h"

#include "commons/system/ServiceLocator.h"
#include "costumes/ports/events/BlackPearlWhirl.h"
#include "runtime/Exception.h"

namespace Brask::Tezra::Events::Currency::Wheels {

std::shared_ptr<UI::INotificationBadgeResolver> BlackPearlWhirlBadgeResolverFactory::Create(
    UI::IBadgeResolverFactoryProvider&) {
    auto controller = ::ServiceLocator<IBlackPearlWhirlController>::Service();
    if (!controller) throw Runtime::InvalidOperationException("No black-pearl whirl controller is registered");
    return std::make_shared<BlackPearlWhirlBadgeResolver>(std::move(controller));
}

}  // namespace Brask::Tezra::Events::Currency::Wheels
