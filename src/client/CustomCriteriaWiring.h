#pragma once
// The backend's targeting criteria adapter, given the analytics' criteria service as its builder
// over the player's state. Registered after the season pass installer, whose builder-less
// registration it replaces. A criterion that cannot be read (a service missing at that moment)
// is logged and the update goes on with the others, so start-up never fails on it.
//
// Main thread only.

#include <memory>

#include "analytics/consent/TargetingCriteria.h"

namespace Runtime::DI {
class IContainerBuilder;
class IObjectResolver;
}  // namespace Runtime::DI

namespace Brask::Tezra::Wirework {

// Every source reads its service when it is asked.
Analytics::CriteriaSources MakeCriteriaSources(Runtime::DI::IObjectResolver& resolver);

// Sends each type on its own; a failing type is logged.
class LoggedCriteriaService final : public Commons::Vantor::ICustomCriteriaService {
public:
    explicit LoggedCriteriaService(std::shared_ptr<Commons::Vantor::ICustomCriteriaService> inner)
        : m_inner(std::move(inner)) {}
    void UpdateAll() override;
    void UpdateCriteria(Analytics::CriteriaType type) override;

private:
    std::shared_ptr<Commons::Vantor::ICustomCriteriaService> m_inner;
};

void RegisterCustomCriteria(Runtime::DI::IContainerBuilder& builder);

}  // namespace Brask::Tezra::Wirework
