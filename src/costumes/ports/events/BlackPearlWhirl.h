#pragma once
// What the hat shop reads of the black-pearl whirl, a currency event that builds on the costumes.
// Declared here in the owner's namespace, below both: the whirl's controller
// (events/currency/wheels/BlackPearlWhirlController.h) implements the interface, the events
// installer binds it, and the hat shop and the whirl's badge factory build the resolver on it.
//
// Main thread only.

#include <memory>

#include "ui/core/NotificationBadges.h"

namespace Brask::Tezra::Events::Currency {

class IBlackPearlWhirlController {
public:
    virtual ~IBlackPearlWhirlController() = default;
    // The whirl is switched on and running.
    virtual bool IsEnabled() const = 0;
    // At least one free spin is left today.
    virtual bool HasFreeSpinLeft() const = 0;
    // The whirl is enabled and free plus paid spins left are above 0.
    virtual bool CanSpinWheel() const = 0;
};

// Lights while the whirl is enabled and has a free spin left; completes at once.
class BlackPearlWhirlBadgeResolver final : public UI::INotificationBadgeResolver {
public:
    // Raises ArgumentNullException without a controller.
    explicit BlackPearlWhirlBadgeResolver(std::shared_ptr<IBlackPearlWhirlController> controller);
    Runtime::Task<bool> GetNotificationState() override;

private:
    std::shared_ptr<IBlackPearlWhirlController> m_controller;
};

}  // namespace Brask::Tezra::Events::Currency
