#pragma once
// The store readiness check every shop and offer screen runs before it opens, in this order: the
// connecting popup, the game's session restore, the internet reachability (5 s and silent, or with
// the retry prompt) when the payments need the internet, the payment controller's initialisation,
// then the delivery of vouchers left unconsumed; a store that is still not initialised makes the
// advisor say NO_SHOP_ITEMS_MESSAGE for 3 s. The connecting popup is closed on every path before
// the answer is given, also when the routine is stopped early.
//
// Main thread only.

#include <functional>
#include <memory>
#include <string>

#include "engine/routines/Routine.h"
#include "runtime/tasks/Task.h"
#include "store/ports/offers/ShopScreenHelper.h"

namespace Runtime::DI {
class IObjectResolver;
}

namespace Brask::Tezra::Offers {

class ShopScreenHelper final : public IShopScreenHelper {
public:
    static constexpr const char* NO_SHOP_ITEMS_MESSAGE = "Shop-Screen-No-Items-Message-Android";
    static constexpr float NO_SHOP_ITEMS_SECONDS = 3.0f;
    static constexpr float SILENT_INTERNET_CHECK_SECONDS = 5.0f;

    // Each service may be missing: a missing check counts as passed, a missing payment controller
    // as not initialised.
    struct Services {
        // Shows the connecting popup; the routine it answers closes it and ends once it has closed.
        std::function<std::function<Engine::Routine()>()> ShowConnectingPopup;
        std::function<Engine::Routine()> TrySessionRestore;
        std::function<bool()> InternetRequired;
        // `silent`: the check with a time-out of SILENT_INTERNET_CHECK_SECONDS; else the one with the
        // retry prompt (no connecting popup of its own, no session restore skipped, closable offline).
        std::function<Engine::Routine(bool silent, std::shared_ptr<bool> reachable)> CheckReachability;
        std::function<bool()> PaymentsInitialized;
        std::function<bool()> PaymentsInitializing;
        std::function<void()> InitializePayments;
        std::function<void(std::function<void()> onDone, std::function<void(const std::string&)> onError)>
            ConsumeAnyUnconsumedVouchers;
        // The advisor's line (right side, "DarEzid") for the localisation key.
        std::function<void(const std::string& key, float seconds)> SayAdvisor;
    };

    explicit ShopScreenHelper(Services services);

    const std::string& NoShopItemsMessage() const { return m_noShopItemsMessage; }

    // `onDone` hears once whether the store can be used.
    Engine::Routine CheckInternetAndPaymentRoutine(bool isInternetCheckSilent, std::function<void(bool)> onDone);
    // The routine on the shared routine host; cancelled when the host stops it.
    Runtime::Task<bool> CheckInternetAndPaymentsAsync(bool silentInternetCheck) override;

private:
    std::shared_ptr<Services> m_services;
    std::string m_noShopItemsMessage = NO_SHOP_ITEMS_MESSAGE;
};

// The application's services: the connecting popup on the UI core's stack, Game::TrySessionRestore,
// the server clock's internet check or the retry prompt, the payment controller and the UI core's
// advisor, each resolved at every use.
ShopScreenHelper::Services BindShopScreenHelperServices(Runtime::DI::IObjectResolver& resolver);

}  // namespace Brask::Tezra::Offers
