/*
 * Runs the popups of the main menu as engine routines, each waiting frame by frame for the
 * player's answer. LaunchPopups takes the first branch whose condition holds and returns from it;
 * it also stores the menu state that the boss rule reads later, so it has to run before
 * LaunchInitializeEndPopups for that rule to pass. The rate prompt then goes through CallRateApp,
 * which checks the offline state, lets the service decide, and falls back on the boss rule with
 * its stored count. Services are resolved at construction and held for the handler's life.
 */
#include "saga/screens/MainMenuPopupHandler.h"

#include <algorithm>
#include <string>
#include <unordered_set>
#include <utility>

#include "analytics/consent/AppTracking.h"
#include "backend/partners/ports/MilestoneEvents.h"
#include "backend/ports/store/PaymentController.h"
#include "bootstrap/commons/async/RoutineHelper.h"
#include "commons/system/ServiceLocator.h"
#include "engine/PlayerPrefs.h"
#include "engine/routines/CustomYieldInstruction.h"
#include "game/level/LevelDefinitions.h"
#include "game/orchestration/root/Game.h"
#include "platform/rate_app/IRateApplication.h"
#include "game/run/RunInfo.h"
#include "player/config/TuningRecords.h"
#include "runtime/Event.h"
#include "runtime/tasks/Task.h"
#include "saga/ports/store/Offers.h"
#include "ui/ports/backend/OfflineAccess.h"

namespace Brask::Tezra::Saga {

// Works on a copy, so the caller's struct keeps its empty members, and a member that is already
// set wins over the locator.
MainMenuPopupServices MainMenuPopupServices::Resolved() const {
    MainMenuPopupServices s = *this;
    if (!s.AppTracking) s.AppTracking = ::ServiceLocator<Analytics::IAppTrackingFactory>::Service();
    if (!s.RateApplication) s.RateApplication = ::ServiceLocator<Platform::IRateApplication>::Service();
    if (!s.OfflineMode) s.OfflineMode = ::ServiceLocator<Backend::UIPorts::IOfflineModeChecker>::Service();
    if (!s.Payments) s.Payments = ::ServiceLocator<Store::IPaymentController>::Service();
    if (!s.RunInfo) s.RunInfo = ::ServiceLocator<Run::RunInfo>::Service();
    return s;
}

MainMenuPopupHandler::MainMenuPopupHandler() : MainMenuPopupHandler(MainMenuPopupServices{}) {}

// The locator is read once here. A service registered later goes unnoticed by this handler, apart
// from the payment controller, which ShouldShowOfferPopup looks up again when it gets none.
MainMenuPopupHandler::MainMenuPopupHandler(MainMenuPopupServices services) : m_services(services.Resolved()) {}

Engine::Routine MainMenuPopupHandler::LaunchPopups(bool showAppTracking,
                                                   std::shared_ptr<Offers::OfferPopupHandler> offerPopupHandler,
                                                   std::shared_ptr<const GameStates::MenuStateInfo> menuStateInfo,
                                                   bool showBrandedAdsPopup,
                                                   std::shared_ptr<Offers::OfferBase> activatedOffer,
                                                   std::function<void()> brandedAdsPopupWasShown) {
    // Held in the coroutine frame so that the members stay valid across the yields. For a handler
    // not owned by a shared_ptr the lock gives null instead of throwing, and its owner must keep
    // it alive.
    const std::shared_ptr<MainMenuPopupHandler> keepAlive = weak_from_this().lock();
    m_menuStateInfo = std::move(menuStateInfo);
    // Set before the first wait, so HasShownPopup is already true while a popup is open. It tells
    // that a branch was taken: with showAppTracking set it stays true even when no presenter could
    // be made.
    m_hasShownPopup = true;
    if (showAppTracking) {
        auto presenter = m_services.AppTracking
                             ? m_services.AppTracking->CreatePopupPresenter(Analytics::PopupEntryPoint::AfterSagaLevel)
                             : nullptr;
        if (presenter) {
            Runtime::Task<void> answered = presenter->PresentPopupAndWaitForInputAsync();
            // Captures the task by value, because the wait condition is polled on later frames.
            auto done = [answered] { return answered.IsCompleted(); };
            co_yield std::make_shared<Engine::WaitUntil>(std::move(done));
        }
        co_return;
    }
    // A sellable offer ends the routine even without an offerPopupHandler, so the branded popup
    // does not take its place.
    if (ShouldShowOfferPopup(activatedOffer, m_services.Payments)) {
        if (offerPopupHandler) {
            Engine::Coroutine shown = RoutineHelper::RunRoutine(offerPopupHandler->ShowOfferScreen(
                true, activatedOffer, Shop::IAPScreenEntryPointType::SpecialOffer, nullptr, nullptr, false, nullptr));
            co_yield std::move(shown);
        }
        co_return;
    }
    if (showBrandedAdsPopup) {
        Engine::Coroutine shown = RoutineHelper::RunRoutine(ShowBrandedSpellEventPopup());
        co_yield std::move(shown);
        // Called after the branded routine has ended, not when it starts.
        if (brandedAdsPopupWasShown) brandedAdsPopupWasShown();
        co_return;
    }
    // Reached when no branch applied; the early returns above skip it and leave the flag true.
    m_hasShownPopup = false;
}

Engine::Routine MainMenuPopupHandler::LaunchInitializeEndPopups() {
    const std::shared_ptr<MainMenuPopupHandler> keepAlive = weak_from_this().lock();
    // Passes no callback: nobody here needs to know whether the prompt appeared, only when the
    // routine is over.
    Engine::Coroutine rate = RoutineHelper::RunRoutine(CallRateApp(nullptr));
    co_yield std::move(rate);
}

Engine::Routine MainMenuPopupHandler::CallRateApp(std::function<void(bool)> wasShown) {
    const std::shared_ptr<MainMenuPopupHandler> keepAlive = weak_from_this().lock();
    const std::shared_ptr<Platform::IRateApplication> rate = m_services.RateApplication;
    // Each early exit reports false before returning, so a caller waiting for the callback is
    // answered on these paths too.
    if (IsPlayerOffline() || !rate) {
        if (wasShown) wasShown(false);
        co_return;
    }
    bool shown = rate->TryToShowRateApplication();
    // The boss rule is asked only after the general criteria have declined, so one call does not
    // show two prompts.
    if (!shown && BossRuleHolds()) {
        shown = rate->ShowRateApplication();
        // Counts only boss showings that really appeared; a refused one, or one shown through the
        // general criteria, uses up nothing. With 2 stored, a showing writes 3, and BossRuleHolds
        // then fails because 3 < 3 is false.
        if (shown) {
            Engine::PlayerPrefs::SetInt(TimesShownRateBossKey,
                                        Engine::PlayerPrefs::GetInt(TimesShownRateBossKey, 0) + 1);
        }
    }
    if (!shown) {
        if (wasShown) wasShown(false);
        co_return;
    }
    // The three close handlers belong to this showing: they go with the routine.
    auto closed = std::make_shared<bool>(false);
    // Rating, postponing and cancelling all count as closing. The flag is shared by value with the
    // three handlers, so it does not depend on this frame's locals.
    auto markClosed = [closed] { *closed = true; };
    Runtime::Connection rated = rate->Rated().Subscribe(markClosed);
    Runtime::Connection later = rate->RemindLater().Subscribe(markClosed);
    Runtime::Connection cancelled = rate->Cancelled().Subscribe(markClosed);
    while (!*closed) co_yield nullptr;
    // Disconnected before the delay, so an event raised during that half second no longer reaches
    // markClosed.
    rated.Disconnect();
    later.Disconnect();
    cancelled.Disconnect();
    co_yield Engine::WaitForSeconds{RateClosedDelay};
    if (wasShown) wasShown(true);
}

bool MainMenuPopupHandler::BossRuleHolds() const {
    // The state comes from LaunchPopups; without that call it is null and the rule fails.
    if (!m_menuStateInfo || !m_menuStateInfo->CompletedLevel) return false;
    // Pairing the result with nullptr makes the conditional yield a temporary, whose life the
    // const reference extends to the end of the function.
    const auto& level = m_services.RunInfo ? m_services.RunInfo->LastPlayedLevel() : nullptr;
    if (!level || level->m_runType != Run::RunType::Boss) return false;
    if (m_menuStateInfo->LevelNumber <= BossRateMinimumLevelExclusive) return false;
    return Engine::PlayerPrefs::GetInt(TimesShownRateBossKey, 0) < BossRateMaximumShows;
}

bool MainMenuPopupHandler::IsPlayerOffline() const {
    // Without a checker the player counts as online.
    return m_services.OfflineMode && m_services.OfflineMode->IsOfflineMode();
}

bool MainMenuPopupHandler::ShouldShowOfferPopup(const std::shared_ptr<Offers::OfferBase>& offer,
                                                std::shared_ptr<Store::IPaymentController> payments) {
    if (!payments) payments = ::ServiceLocator<Store::IPaymentController>::Service();
    // Without an initialised store there is no product list to compare with, so the offer is held
    // back.
    if (!payments || !payments->IsInitialized() || !offer) return false;
    const std::vector<std::string> ids = payments->GetProductIds(Configuration::ProductDisplayGroup::Offer);
    const std::unordered_set<std::string> sellable(ids.begin(), ids.end());
    std::vector<std::string> wanted;
    // A normal offer contributes its single product, an offer set all of its products. If the
    // object is not of the class expected here, wanted stays empty.
    if (offer->OfferType() == Offers::OfferType::NormalOffer) {
        if (const auto* single = dynamic_cast<const Offers::Offer*>(offer.get())) wanted.push_back(single->ProductId());
    } else if (const auto* set = dynamic_cast<const Offers::OfferSet*>(offer.get())) {
        for (const Offers::OfferProduct& product : set->Products()) wanted.push_back(product.ProductId);
    }
    // One unsellable product blocks the whole offer: a set of A and B against a store list of A
    // and C gives false. For an empty list all_of is true.
    return std::all_of(wanted.begin(), wanted.end(), [&](const std::string& id) { return sellable.count(id) != 0; });
}

// Static and without handler state, so unlike the other routines it needs no keepAlive.
Engine::Routine MainMenuPopupHandler::ShowBrandedSpellEventPopup() { co_yield nullptr; }

}  // namespace Brask::Tezra::Saga
