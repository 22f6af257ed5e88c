#pragma once
// A hat card's go-to: the action that takes the player to where the hat can be obtained, with the
// availability that tells beforehand whether that place is open.
//
// Main thread only.

#include <memory>
#include <utility>

#include "ui/ports/costumes/GoToAction.h"

namespace Brask::Tezra::FeatureAvailability {
class IFeatureAvailability;
}

namespace Brask::Tezra::GoTo {

class IGoToHandler {
public:
    virtual ~IGoToHandler() = default;
    virtual std::shared_ptr<Actions::IGoToAction> Action() const = 0;
    virtual std::shared_ptr<FeatureAvailability::IFeatureAvailability> Availability() const = 0;
};

class GoToHandler final : public IGoToHandler {
public:
    GoToHandler(std::shared_ptr<Actions::IGoToAction> action,
                std::shared_ptr<FeatureAvailability::IFeatureAvailability> availability)
        : m_action(std::move(action)), m_availability(std::move(availability)) {}

    std::shared_ptr<Actions::IGoToAction> Action() const override { return m_action; }
    void SetAction(std::shared_ptr<Actions::IGoToAction> action) { m_action = std::move(action); }
    std::shared_ptr<FeatureAvailability::IFeatureAvailability> Availability() const override { return m_availability; }
    void SetAvailability(std::shared_ptr<FeatureAvailability::IFeatureAvailability> availability) {
        m_availability = std::move(availability);
    }

private:
    std::shared_ptr<Actions::IGoToAction> m_action;
    std::shared_ptr<FeatureAvailability::IFeatureAvailability> m_availability;
};

}  // namespace Brask::Tezra::GoTo
