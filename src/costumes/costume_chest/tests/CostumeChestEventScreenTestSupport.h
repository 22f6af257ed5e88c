/*
 * Lets a test drive the event screen step by step without real UI, shop, timers or purchases.
 * Calls the screen makes end up in public counters, flags and lists that the test reads, while the
 * test pushes input the other way by raising the view's events, running a stored callback or
 * completing a roll's task. Apart from rolls, the asynchronous calls return finished tasks, so
 * awaiting code is not held up. The doubles share no state: a roll neither spends gems nor uses up
 * a free pull, and the test sets those fields itself.
 */
#pragma once
// Doubles of the costume chest event screen's collaborators: a view that records what it is told,
// a countdown, a purchase whose rolls the test answers, free pulls with a claim record, the info
// popup, the Shop tab's shop and a timer service whose ticks the test runs.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "analytics/core/FeatureType.h"
#include "analytics/core/PopupAnalytics.h"
#include "bootstrap/commons/tick/ITimerService.h"
#include "costumes/costume_chest/IPurchaseController.h"
#include "costumes/costume_chest/event_screen/CostumeChestEventShopVisibilityHandler.h"
#include "costumes/costume_chest/event_screen/ICostumeChestEventView.h"
#include "costumes/ports/events/CostumeChestFreePullController.h"
#include "flock/ports/social/InfoPopups.h"
#include "runtime/tasks/Task.h"
#include "runtime/tasks/TaskCompletionSource.h"
#include "ui/components/TimeLabels.h"

namespace Brask::Tezra::CostumeChest::Testing {

class EventScreenFakeView final : public ICostumeChestEventView {
public:
    Runtime::EventSource<>& FreeButtonClicked() override { return freeClicked; }
    Runtime::EventSource<>& OnActiveTabChanged() override { return tabChanged; }
    Runtime::EventSource<int32_t>& OnHatSetPageChanged() override { return pageChanged; }
    void SetPresenter(std::shared_ptr<CostumeChestEventPresenter> p) override { presenter = p; }
    Runtime::Task<void> InitializeAsync(std::shared_ptr<const LiveEvent>, std::shared_ptr<Player::IWallet>,
                                        std::shared_ptr<Gacha::UI::IGachaShopController>) override {
        ++initialized;
        return Runtime::CompletedTask();
    }
    UI::ITimeLabelView* GetTimeLabelView() override { return nullptr; }
    Runtime::Task<void> Close() override {
        ++closes;
        return Runtime::CompletedTask();
    }
    Engine::Transform* ShopParent() override { return nullptr; }
    CostumeChestEventTab ActiveTab() const override { return tab; }
    void ShowShopButton(bool show) override { shopButton = show; }
    // Raises the tab event only on a real change. A new view starts on Purchase, so selecting
    // Purchase first raises nothing. The field is written before the event, so a handler that
    // reads ActiveTab() already gets the new tab.
    void SelectTab(CostumeChestEventTab next) override {
        if (next == tab) return;
        tab = next;
        tabChanged.Raise();
    }
    void UpdateBuyButtonsNotificationBadges(bool single, bool many) override { badges = {single, many}; }
    void SetTitle(std::string text) override { title = std::move(text); }
    // Both buttons share one flag, so showing either one counts as hiding the other.
    void ShowBuyButton() override { freePullShown = false; }
    void ShowFreePullButton() override { freePullShown = true; }
    void DisableGemBar() override { gemBarShown = false; }
    void EnableGemBar() override { gemBarShown = true; }
    void ShowFreePullAdvisoryBird() override { ++advisor; }

    Runtime::Event<> freeClicked;
    Runtime::Event<> tabChanged;
    Runtime::Event<int32_t> pageChanged;
    // Held weakly, so the view does not keep its presenter alive; the test has to own it.
    std::weak_ptr<CostumeChestEventPresenter> presenter;
    CostumeChestEventTab tab = CostumeChestEventTab::Purchase;
    // Empty until the first update, which lets a test tell "never told" from "told false, false".
    // The shop button below works the same way.
    std::optional<std::pair<bool, bool>> badges;
    std::optional<bool> shopButton;
    std::string title;
    bool freePullShown = false;
    bool gemBarShown = true;
    int initialized = 0;
    int closes = 0;
    int advisor = 0;
};

class EventScreenFakeCountdown final : public UI::Components::ITimeLabelPresenter {
public:
    bool IsTimeExpired() const override { return false; }
    bool IsPastTime(Runtime::DateTime) const override { return false; }
    // The three StartUpdate forms store only what they are given: this one leaves endTime alone,
    // and the form with just an end leaves an earlier callback in place.
    void StartUpdate(OnExpired onExpired) override { expired = std::move(onExpired); }
    void StartUpdate(Runtime::DateTime end, OnExpired onExpired) override {
        endTime = end;
        expired = std::move(onExpired);
    }
    void StartUpdate(Runtime::DateTime end) override { endTime = end; }
    void StartUpdateUntil(OnExpiredShouldStop) override {}
    void StartUpdateUntil(Runtime::DateTime, OnExpiredShouldStop) override {}
    // Drops the callback but keeps endTime, so after a stop the test can still check which end was
    // set. Repeated stops each count.
    void StopUpdate() override {
        ++stops;
        expired = nullptr;
    }
    void SetTimerLocalizationKey(const std::string&) override {}
    void SetOnTimeExpiredKey(std::optional<std::string>) override {}
    void SetDisableLabelOnStop(bool) override {}
    void SetTimerWithoutDescription() override {}
    Runtime::Task<bool> RunUntilExpiredAsync(const std::string&, Runtime::DateTime, const std::string&) override {
        return Runtime::FromResult(false);
    }

    std::optional<Runtime::DateTime> endTime;
    OnExpired expired;
    int stops = 0;
};

// Each roll waits until the test answers it; the gems decide CanPurchase.
class EventScreenFakePurchases final : public IPurchaseController {
public:
    struct Roll {
        int32_t price;
        int32_t count;
        Runtime::TaskCompletionSource<bool> answer;
    };
    // The task comes from the stored roll, not from a temporary, so the answer the test sets on
    // that entry ends the caller's wait. A reference to a Roll must not be kept across another
    // Purchase, since growing the vector can move the entries.
    Runtime::Task<bool> Purchase(Runtime::Guid, int32_t price, int32_t rollAmount) override {
        rolls.push_back(Roll{price, rollAmount, {}});
        return rolls.back().answer.Task();
    }
    // Having exactly the price is enough: 100 gems cover a price of 100 but not 101. Purchase
    // itself does not check or lower the gems.
    bool CanPurchase(int32_t price) override { return gems >= price; }

    std::vector<Roll> rolls;
    int32_t gems = 0;
};

// One pull a day: available while today's claims are below the allowance.
class EventScreenFakeFreePulls final : public Events::CostumeChestFreePullController {
public:
    // Compares the count only and ignores the claim date. With allowed = 1, a fresh claim gives 0
    // < 1 and a pull is free; after one MarkAsClaimed it is 1 < 1 and none is left. The default
    // allowance of 0 means no free pull until the test grants one.
    bool HasFreePull(const GameServer::Common::Models::Events::Event&) override {
        return claim.NumberOfClaims < allowed;
    }
    bool IsGoingToHaveFreePullTomorrow(const GameServer::Common::Models::Events::Event&) override { return tomorrow; }
    int32_t GetPullNumber(const GameServer::Common::Models::Events::Event&) override { return 1; }
    // Changes the date, the count and the event id together. GetClaim returns a copy, so a claim
    // read before this call can be handed to RestoreClaim to undo all three.
    void MarkAsClaimed() override {
        claim.LastClaimDate = Runtime::DateTime(2026, 12, 31);
        ++claim.NumberOfClaims;
        claim.EventId = "chest";
    }
    int32_t GetNumberOfUsedPulls(const GameServer::Common::Models::Events::Event&) override {
        return claim.NumberOfClaims;
    }
    Events::CostumeChestFreePullClaim GetClaim() override { return claim; }
    void RestoreClaim(const Events::CostumeChestFreePullClaim& previous) override { claim = previous; }

    Events::CostumeChestFreePullClaim claim;
    int32_t allowed = 0;
    bool tomorrow = false;
};

class EventScreenFakeInfoPopup final : public Social::IInfoPopupLauncher {
public:
    Runtime::Task<void> Launch(bool isFtue) override {
        launches.push_back(isFtue);
        return Runtime::CompletedTask();
    }
    std::vector<bool> launches;
};

class EventScreenFakeShop final : public ICostumeChestShopTab {
public:
    Runtime::Task<void> Show() override {
        ++shows;
        return Runtime::CompletedTask();
    }
    // Keeps each value in order rather than the last state, so a redundant or reversed toggle
    // shows up.
    void ToggleView(bool enabled) override { toggles.push_back(enabled); }
    int shows = 0;
    std::vector<bool> toggles;
};

// Keeps each scheduled callback for the test to tick.
class EventScreenFakeTimers final : public Commons::Tick::ITimerService {
public:
    struct Scheduled {
        std::function<void()> callback;
        float initialDelay;
        float interval;
    };
    // The returned handle is a default one with no link to the entry, so nothing done with it
    // takes the callback out of the list.
    Commons::Tick::TimerHandle Schedule(std::function<void()> callback, float initialDelay, float interval) override {
        scheduled.push_back({std::move(callback), initialDelay, interval});
        return {};
    }
    Commons::Tick::TimerHandle ScheduleOnce(std::function<void()> callback, float delay) override {
        // The interval of -1 marks an entry as a one-shot for the test to recognise.
        return Schedule(std::move(callback), delay, -1.0f);
    }
    // Time plays no part here: the delays and intervals are only recorded, and a tick calls the
    // entries in the order they were scheduled. Entries are not removed, one-shots included.
    void Tick() {
        for (size_t i = 0; i < scheduled.size(); ++i) scheduled[i].callback();
    }
    std::vector<Scheduled> scheduled;
};

class EventScreenFakePopupAnalytics final : public Analytics::IPopupAnalytics {
public:
    void LogPopupShown(const Analytics::PopupShownContext&) override { ++shown; }
    // The string forms are ignored, so `shown` and `closed` reflect only calls that carry a
    // context.
    void LogPopupShown(const std::string&, int32_t) override {}
    void LogPopupClosed(const Analytics::PopupClosedContext& context) override { closed.push_back(context); }
    void LogPopupClosed(const std::string&, int32_t, const std::string&) override {}
    int shown = 0;
    std::vector<Analytics::PopupClosedContext> closed;
};

class EventScreenFakeFeatures final : public Analytics::IFeatureAccessTrackingService {
public:
    void SubFeatureAccessed(const Analytics::FeatureType& feature) override {
        calls.push_back("sub " + feature.ToString());
    }
    void FeatureAccessed(const Analytics::FeatureType& feature) override { calls.push_back(feature.ToString()); }
    void FeatureExited() override { calls.push_back("exited"); }
    // One list for the three kinds of call, so a test can check their order as well; the "sub "
    // prefix tells a sub-feature from a feature.
    std::vector<std::string> calls;
};

}  // namespace Brask::Tezra::CostumeChest::Testing
