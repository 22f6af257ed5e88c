#pragma once
// What the in-run action popups use of the progression helpers' free uses: a
// label presenter that shows whether a free use of a feature is available (or
// the countdown to the next one), and the controller that spends one. The
// progression helpers build on the game module; they implement these and put
// the factory into the service locator.
//
// Main thread only.

#include <functional>
#include <memory>

#include "player/config/TuningRecords.h"
#include "runtime/time/DateTime.h"

namespace Engine::Widgets {
class Label;
}

namespace Brask::Tezra::FreeUsage {

using Configuration::FreeUsageFeature;

class IFreeUsageLabelPresenter {
public:
    virtual ~IFreeUsageLabelPresenter() = default;
    // Hides the label when free use is off for the feature; otherwise shows that
    // a free use is available, or a countdown that calls `onTimerExpired` at its end.
    virtual void UpdateFreeUsageStatus(FreeUsageFeature feature, std::function<void()> onTimerExpired) = 0;
    // After UpdateFreeUsageStatus: whether a free use can be spent now.
    virtual bool IsFreeUsageStatusConsumable() const = 0;
    virtual void ForceHideLabel() = 0;
};

class IFreeUsageController {
public:
    virtual ~IFreeUsageController() = default;
    // Records the server time as the feature's last free use; its cooldown starts.
    virtual void ConsumeFreeUsage(FreeUsageFeature feature) = 0;
    // False while the feature's free use is off or the server time is not synced; true when it
    // was never used; else whether its cooldown has passed since the last use.
    virtual bool IsFreeUsageConsumable(FreeUsageFeature feature) = 0;
    // The last use plus the cooldown; server now when it was never used.
    virtual Runtime::DateTime GetTimeForNextFreeUsage(FreeUsageFeature feature) = 0;
    // Whether the tuning data has the feature's free use on.
    virtual bool IsFreeUsageEnabled(FreeUsageFeature feature) = 0;
};

class IFreeUsageFactory {
public:
    virtual ~IFreeUsageFactory() = default;
    // The presenter writes into `label` (none: it only answers).
    virtual std::shared_ptr<IFreeUsageLabelPresenter> CreateLabelPresenter(Engine::Widgets::Label* label) = 0;
    virtual std::shared_ptr<IFreeUsageController> Controller() = 0;
};

}  // namespace Brask::Tezra::FreeUsage
