#pragma once
// The popups that may greet the player when the saga map has been set up: at most one of a first
// group (the app-tracking prompt, then a newly activated offer whose products the store can all
// sell, then the branded spell event popup; the first that applies wins), and afterwards the
// rate-the-app prompt, tried through its general criteria and then, after a completed boss level
// numbered 6 or more, at most three times per device ("TimesShownRateBoss"). Offline, the rate
// prompt is not tried.
//
// One handler per map set-up: LaunchPopups once, then LaunchInitializeEndPopups once. Main thread
// only; the routines run once per frame. A handler made by make_shared lives until its routines end.

#include <functional>
#include <memory>

#include "engine/routines/Routine.h"

namespace Brask::Tezra::GameStates {
class MenuStateInfo;
}
namespace Brask::Tezra::Analytics {
class IAppTrackingFactory;
}
namespace Brask::Tezra::Platform {
class IRateApplication;
}
namespace Brask::Tezra::Backend::UIPorts {
class IOfflineModeChecker;
}
namespace Brask::Tezra::Store {
class IPaymentController;
}
namespace Brask::Tezra::Run {
class RunInfo;
}
namespace Brask::Tezra::Offers {
class OfferBase;
class OfferPopupHandler;
}  // namespace Brask::Tezra::Offers

namespace Brask::Tezra::Saga {

// What the handler uses; members left empty are taken from the service locator. A service that
// is still missing makes its popup not show.
struct MainMenuPopupServices {
    std::shared_ptr<Analytics::IAppTrackingFactory> AppTracking;
    std::shared_ptr<Platform::IRateApplication> RateApplication;
    std::shared_ptr<Backend::UIPorts::IOfflineModeChecker> OfflineMode;
    std::shared_ptr<Store::IPaymentController> Payments;
    std::shared_ptr<Run::RunInfo> RunInfo;

    MainMenuPopupServices Resolved() const;
};

class MainMenuPopupHandler : public std::enable_shared_from_this<MainMenuPopupHandler> {
public:
    static constexpr const char* TimesShownRateBossKey = "TimesShownRateBoss";
    // The boss rule asks for a level above this number, at most this many times per device.
    static constexpr int32_t BossRateMinimumLevelExclusive = 5;
    static constexpr int32_t BossRateMaximumShows = 3;
    // How long the routine lingers after the player closed the rate prompt.
    static constexpr float RateClosedDelay = 0.5f;

    MainMenuPopupHandler();
    explicit MainMenuPopupHandler(MainMenuPopupServices services);

    Engine::Routine LaunchPopups(bool showAppTracking, std::shared_ptr<Offers::OfferPopupHandler> offerPopupHandler,
                                 std::shared_ptr<const GameStates::MenuStateInfo> menuStateInfo,
                                 bool showBrandedAdsPopup, std::shared_ptr<Offers::OfferBase> activatedOffer,
                                 std::function<void()> brandedAdsPopupWasShown);
    Engine::Routine LaunchInitializeEndPopups();
    // Reports through `wasShown` (when given) whether the rate prompt was shown; the prompt's close
    // handlers are let go when the routine ends.
    Engine::Routine CallRateApp(std::function<void(bool)> wasShown);
    bool IsPlayerOffline() const;
    // False without an offer or before the store's products are known; else whether every product
    // the offer sells is in the store's offer group (an offer without products passes). An empty
    // `payments` reads the service locator's.
    static bool ShouldShowOfferPopup(const std::shared_ptr<Offers::OfferBase>& offer,
                                     std::shared_ptr<Store::IPaymentController> payments = nullptr);
    // No popup stands behind it: it waits one frame.
    static Engine::Routine ShowBrandedSpellEventPopup();

    bool HasShownPopup() const noexcept { return m_hasShownPopup; }

private:
    bool BossRuleHolds() const;

    MainMenuPopupServices m_services;
    std::shared_ptr<const GameStates::MenuStateInfo> m_menuStateInfo;
    bool m_hasShownPopup = false;
};

}  // namespace Brask::Tezra::Saga
