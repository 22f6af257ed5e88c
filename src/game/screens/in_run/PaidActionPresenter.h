#pragma once
// The payment flow the reload-room and shuffle-deck popups share: the next
// use's price from a tuning list, a free use when one is available, the
// guided tutorial (the first use ever, free and without confirmation), the
// spending confirmation, the gem withdrawal (the gem shop when it fails) and
// the run's gems-spent record. What the action then does is the popup's own.
//
// The gems bar is held from Open to TearDown so that it shows the wallet
// while the popup is up.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "backend/partners/ports/MilestoneEvents.h"
#include "engine/scene/Ref.h"
#include "game/ports/shell/InGameActionTutorial.h"
#include "game/screens/in_run/InGameActionPayment.h"
#include "player/config/TuningRecords.h"
#include "player/controller/InventoryChange.h"
#include "ui/ports/profile/PlayerInfo.h"

namespace Engine {
class Behaviour;
}
namespace Engine::Widgets {
class Label;
}
namespace Brask::Tezra::FreeUsage {
class IFreeUsageLabelPresenter;
}
namespace Brask::Tezra::Compliance::PaymentServicesAct::UI::Spending {
class ConfirmationStrategyBase;
}
namespace Brask::Tezra::UI {
class UIOperation;
class AsyncOperation;
}  // namespace Brask::Tezra::UI

namespace Brask::Tezra::RunScreens {

// The price widgets of a paid action popup.
class IPaidActionView {
public:
    virtual ~IPaidActionView() = default;
    // The price label, showing `cost` gems when shown.
    virtual void ShowCost(bool shown, int32_t cost) = 0;
    virtual void ShowZeroCostIcon(bool shown) = 0;
    // Where the free-use presenter writes; none: it only answers.
    virtual Engine::Widgets::Label* FreeUsageLabel() = 0;
    // Runs the presenter's real-time waits; they end when it is destroyed.
    virtual Engine::Behaviour* RoutineHost() = 0;
};

class PaidActionPresenter : public Tutorials::IInGameActionTutorialListener {
public:
    // What tells one paid action from another.
    struct Action {
        Configuration::FreeUsageFeature Feature;
        Tutorials::InGameAction TutorialAction;
        // The tutorial's advisor text key.
        std::string AdvisoryKey;
        Player::InventoryChangeType ChangeType;
        // The run's gems-spent category.
        std::string SpentCategory;
        Shop::IAPScreenEntryPointType ShopEntry;
        // The tuning list's name, for the log when it is empty.
        std::string PricesName;
        // The popup's name in log lines.
        std::string LogTag;
    };

    ~PaidActionPresenter() override;

    // Builds the free-use and tutorial presenters, takes the prices (an empty
    // list: `builtIn`, logged), prices the next use and holds the gems bar.
    void OpenPayment(const std::vector<int32_t>& configured, const std::vector<int32_t>& builtIn);
    // Starts the tutorial when the player has not been through it.
    void OnShown();
    // Prices the next use: 0 while a free use is available; the price label
    // is hidden before the tutorial, whose use costs nothing.
    void UpdateCost();
    int32_t Cost() const noexcept { return m_cost; }
    // A rewarded video watched to the end: the action without any charge. The
    // returned operation runs until the action ends.
    std::shared_ptr<UI::AsyncOperation> PerformForVideo();

protected:
    PaidActionPresenter(IPaidActionView& view, InGameActionServices services, Action action);

    // The action's button: a free use, the tutorial's use, or the confirmed
    // purchase; each ends in Perform, a failed withdrawal in the gem shop.
    std::shared_ptr<UI::UIOperation> Purchase();
    // Releases the gems bar and ends a tutorial still showing.
    void ReleasePayment();
    void FinishTutorialIfShowing();
    void HideFreeUsageLabel();
    // Ends the callbacks into this presenter; derived destructors call it first.
    void Detach() noexcept { *m_self = nullptr; }

    // The earlier uses that price the next one.
    virtual int32_t Uses() const = 0;
    // The withdrawal's details.
    virtual std::string PurchaseDetails() const = 0;
    virtual std::shared_ptr<Compliance::PaymentServicesAct::UI::Spending::ConfirmationStrategyBase>
    ConfirmationStrategy() const = 0;
    // Does the action; `gemsPaid` is 0 unless gems were taken. Finishes `operation`.
    virtual void Perform(std::shared_ptr<UI::AsyncOperation> operation, int32_t gemsPaid) = 0;

    IPaidActionView& m_paidView;
    InGameActionServices m_services;
    std::shared_ptr<Tutorials::IInGameActionTutorialPresenter> m_tutorialPresenter;

private:
    void Pay(std::shared_ptr<UI::AsyncOperation> operation);
    bool IsFree() const;
    bool HasSeenTutorial() const;

    Action m_action;
    std::vector<int32_t> m_prices;
    int32_t m_cost = 0;
    Engine::Ref<Profile::IInfoBarView> m_gemsBar;
    std::shared_ptr<FreeUsage::IFreeUsageLabelPresenter> m_freeUsageLabelPresenter;
    // Cleared by Detach: a free-use countdown or confirmation that outlives the presenter does nothing.
    std::shared_ptr<PaidActionPresenter*> m_self;
};

// The price label both popups stand in for the shop's price label with: the gem price as a number.
void ShowGemCost(Engine::Widgets::Label* label, bool shown, int32_t cost);

}  // namespace Brask::Tezra::RunScreens
