#pragma once
// The spending confirmation's texts of a bracket tournament retry ticket bought with gems, for the
// duel tab. The live events' spending confirmations implement it; the start-up puts it on the
// service locator.
//
// Main thread only.

#include <memory>

#include "backend/compliance/StrategyFactory.h"

namespace Brask::Tezra::Competitive {

class IBracketRetryConfirmation {
public:
    virtual ~IBracketRetryConfirmation() = default;
    virtual std::shared_ptr<Compliance::PaymentServicesAct::UI::Spending::ConfirmationStrategyBase>
    CreateRetryStrategy() = 0;
};

}  // namespace Brask::Tezra::Competitive
