/*
 * Withdraws the root scope first, then empties the service slots, and last initializes the UI
 * again, in that order.
 */
#include "client/tests/RootScopeServices.h"

#include "commons/system/ServiceLocator.h"
#include "commons/system/WireworkStaticResolver.h"
#include "ui/core/UI.h"

namespace ClientTests {

void ForgetRootScopeServices() {
    using namespace Brask::Tezra::Commons::ServiceLocator;
    WireworkStaticResolver::SetRootScope(nullptr);
    ForgetAllServices();
    Brask::Tezra::UI::UI::Initialize();
}

}  // namespace ClientTests
