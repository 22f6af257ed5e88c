/*
 * Provides fakes that record the calls made to them and answer from public fields, so a test sets
 * a field, runs a popup and reads back what was asked. InRunServicesFixture owns the fakes and
 * wires them into one InGameActionServices, which tests hand on to the code they exercise. Several
 * fakes play more than one role and return themselves as non-owning pointers, so the fixture has
 * to outlive whatever holds those pointers. Nothing here finishes by itself: the gem shop's task
 * and the free-use timer wait for the test to complete or call them.
 */
#pragma once
// What the in-run action popups' tests stand the popups' services on: a
// player with a gem wallet, the free uses, the action tutorial, the gem shop
// and a run with its progress.

#include <memory>
#include <string>
#include <vector>

#include "backend/compliance/PaymentServicesAct.h"
#include "bootstrap/commons/engine/KXBehaviour.h"
#include "engine/scene/GameObject.h"
#include "game/deck/ports/store/GemShop.h"
#include "game/orchestration/events/EventManager.h"
#include "game/ports/progression/FreeUsage.h"
#include "game/ports/shell/InGameActionTutorial.h"
#include "game/run/RunProgress.h"
#include "game/screens/in_run/InGameActionPayment.h"
#include "game/tests/HudTestRun.h"
#include "player/config/TweakDataConfiguration.h"
#include "player/controller/PlayerController.h"
#include "player/document/Wallet.h"
#include "runtime/tasks/TaskCompletionSource.h"

namespace Brask::Tezra::RunScreens::Testing {

struct FakePlayer final : Player::IPlayerTransactions {
    std::shared_ptr<Player::Wallet> GetWallet() override { return wallet; }
    // Takes the gems if the balance covers them; an exact match is enough. With 1000 gems a
    // request for 220 succeeds and leaves 780, while a request above the balance fails and leaves
    // the wallet as it was.
    Player::PurchaseStatus RequestGemWithdrawal(int32_t amount, Player::InventoryChangeType type,
                                                const std::string& details) override {
        // Recorded before the balance is checked, so a refused request shows up too. An empty list
        // therefore means that no withdrawal was even tried.
        withdrawals.push_back(std::to_string(amount) + " " + std::string(ToString(type)) + " " + details);
        if (wallet->Gems < amount) return Player::PurchaseStatus::Failed;
        wallet->Gems -= amount;
        return Player::PurchaseStatus::Success;
    }
    std::shared_ptr<Player::Wallet> wallet = std::make_shared<Player::Wallet>();
    std::vector<std::string> withdrawals;
};

// One object is factory, label presenter and controller at once, so the three roles share the same
// state and a use consumed through the controller is gone for the presenter too.
struct FakeFreeUsage final : FreeUsage::IFreeUsageFactory,
                             FreeUsage::IFreeUsageLabelPresenter,
                             FreeUsage::IFreeUsageController {
    std::shared_ptr<FreeUsage::IFreeUsageLabelPresenter> CreateLabelPresenter(Engine::Widgets::Label*) override {
        // This shared_ptr points at the fake but shares an empty owner, so releasing it never
        // deletes the fake. It also does not keep the fake alive.
        return std::shared_ptr<FreeUsage::IFreeUsageLabelPresenter>(std::shared_ptr<void>(), this);
    }
    std::shared_ptr<FreeUsage::IFreeUsageController> Controller() override {
        return std::shared_ptr<FreeUsage::IFreeUsageController>(std::shared_ptr<void>(), this);
    }
    void UpdateFreeUsageStatus(FreeUsage::FreeUsageFeature, std::function<void()> onExpired) override {
        // The callback is kept rather than called; a test makes the timer run out by calling
        // onTimerExpired itself.
        onTimerExpired = std::move(onExpired);
    }
    bool IsFreeUsageStatusConsumable() const override { return available; }
    void ForceHideLabel() override { ++hidden; }
    // Consuming also clears available, so one setting of the flag is good for one use, whichever
    // feature is asked about.
    void ConsumeFreeUsage(FreeUsage::FreeUsageFeature feature) override {
        consumed.push_back(feature);
        available = false;
    }
    bool IsFreeUsageConsumable(FreeUsage::FreeUsageFeature) override { return available; }
    bool IsFreeUsageEnabled(FreeUsage::FreeUsageFeature) override { return true; }
    Runtime::DateTime GetTimeForNextFreeUsage(FreeUsage::FreeUsageFeature) override {
        return Runtime::DateTime::UnixEpoch();
    }
    bool available = false;
    int hidden = 0;
    std::vector<FreeUsage::FreeUsageFeature> consumed;
    std::function<void()> onTimerExpired;
};

// The tutorial counts as already shown by default, so a test that wants it to run clears shown
// first. Finishing does not mark it as shown; that takes a separate SetTutorialShown call.
struct FakeTutorial final : Tutorials::IInGameActionTutorialPresenterBuilder,
                            Tutorials::IInGameActionTutorialPresenter {
    std::shared_ptr<Tutorials::IInGameActionTutorialPresenter> BuildPresenter(Tutorials::IInGameActionTutorialListener*,
                                                                              std::string key,
                                                                              Tutorials::InGameAction) override {
        advisorKey = std::move(key);
        return std::shared_ptr<Tutorials::IInGameActionTutorialPresenter>(std::shared_ptr<void>(), this);
    }
    bool HasShownTutorial() const override { return shown; }
    void StartTutorial() override {
        showing = true;
        // Counted as well as flagged, so a second start is visible even though showing would look
        // the same.
        ++started;
    }
    void FinishTutorial() override { showing = false; }
    bool IsShowingTutorial() const override { return showing; }
    void SetTutorialShown() override { shown = true; }
    bool shown = true;
    bool showing = false;
    int started = 0;
    std::string advisorKey;
};

struct FakeGemShop final : Shop::IGemShopFactory {
    // The returned task stays pending until the test calls closed.SetResult(), which plays the
    // part of the player closing the shop.
    Runtime::Task<void> CreateAndShowGemShopAsync(Shop::IAPScreenEntryPointType entryPoint) override {
        entryPoints.push_back(entryPoint);
        return closed.Task();
    }
    std::vector<Shop::IAPScreenEntryPointType> entryPoints;
    Runtime::TaskCompletionSource<void> closed;
};

// The spending confirmation where the player's compliance settings ask none.
struct NoConfirmation final : Compliance::PaymentServicesAct::PaymentServiceActFeatureChecker {
    // The base receives null for both arguments, so the answer has to come from the override below
    // rather than from any settings.
    NoConfirmation() : PaymentServiceActFeatureChecker(nullptr, nullptr) {}
    bool UsePsaConsent() const override { return false; }
};

class ProgressRun : public Run::Testing::HudTestRun {
public:
    Run::RunProgress* RunProgress() const override { return &progress; }
    // Mutable because the const accessor above hands out a non-const pointer to it.
    mutable Run::RunProgress progress;
};

// The services share ownership of the fakes, so a change made to a fake after construction is seen
// through every copy of services. CurrentRun is a plain pointer to the run member: a copied
// fixture would still point at the first one's run.
struct InRunServicesFixture {
    InRunServicesFixture() {
        services.Events = events;
        services.Player = player;
        services.Confirmation = std::make_shared<Compliance::PaymentServicesAct::UI::ConfirmationHandler>(
            std::make_shared<NoConfirmation>(), nullptr);
        services.GemShop = shop;
        services.FreeUsage = freeUsage;
        services.Tutorials = tutorial;
        services.TweakData = tweak;
        services.CurrentRun = &run;
        services.LastPlayedLevelId = [] { return std::string("Level_12"); };
    }
    std::shared_ptr<GameStates::EventManager> events = std::make_shared<GameStates::EventManager>();
    std::shared_ptr<FakePlayer> player = std::make_shared<FakePlayer>();
    std::shared_ptr<FakeGemShop> shop = std::make_shared<FakeGemShop>();
    std::shared_ptr<FakeFreeUsage> freeUsage = std::make_shared<FakeFreeUsage>();
    std::shared_ptr<FakeTutorial> tutorial = std::make_shared<FakeTutorial>();
    std::shared_ptr<Configuration::TweakDataConfiguration> tweak =
        std::make_shared<Configuration::TweakDataConfiguration>();
    ProgressRun run;
    InGameActionServices services;
};

// Hosts a presenter's routines.
class RoutineHost : public KXBehaviour {};

}  // namespace Brask::Tezra::RunScreens::Testing
