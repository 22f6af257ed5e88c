#pragma once
// The one object the age gate, the feature-consent checks, the personalised-
// offer check and the payment-services-act notices ask: it forwards to the
// consents service of the current session (swapped by the hub at start-up
// and at every session reset) and to the binding's consent queries, and
// offers setting the player's age as a task.
//
// Threads: main thread.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "backend/sdk/VantorServices.h"
#include "runtime/tasks/Fwd.h"

namespace Brask::Tezra::Commons::Vantor {

struct ConsentResponse {
    // Absent after a failure.
    std::optional<std::vector<::Vantor::Consent>> ConsentsList;
    // 0 (none of the named codes) unless the service reported one.
    ::Vantor::ConsentsErrorCode ErrorCode = static_cast<::Vantor::ConsentsErrorCode>(0);
    std::string ErrorMessage;

    // A list with at least one consent; an empty list counts as a failure.
    bool WasSuccess() const { return ConsentsList.has_value() && !ConsentsList->empty(); }
};

class IConsentsAdapter {
public:
    virtual ~IConsentsAdapter() = default;
    virtual void ResetConsents(std::shared_ptr<::Vantor::IConsents> consents) = 0;
    virtual bool ShouldPromptForAgeCheck() = 0;
    virtual void SetPlayerAge(int32_t age, ::Vantor::IConsents::ConsentsSuccessCallback onSuccess,
                              ::Vantor::IConsents::ErrorCallback onError) = 0;
    // Never faults: a failure is inside the response.
    virtual Runtime::Task<ConsentResponse> SetPlayerAgeAsync(int32_t age) = 0;
    virtual bool IsFeatureEligible(::Vantor::ConsentsFev feature) = 0;
    virtual bool PersonalizedOffersPermitted() = 0;
    virtual bool IsGameExperienceLimitedByAge() = 0;
    virtual ::Vantor::AgeCheckRegion GetAgeCheckEffectiveRegion() = 0;
    virtual bool IsPaymentServicesActApplicable() = 0;
    virtual ::Vantor::Consent GetPaymentServicesActConsent() = 0;
};

class ConsentsAdapter final : public IConsentsAdapter {
public:
    using Interfaces = std::tuple<IConsentsAdapter>;

    void ResetConsents(std::shared_ptr<::Vantor::IConsents> consents) override;
    bool ShouldPromptForAgeCheck() override;
    // InvalidOperationException before the first ResetConsents.
    void SetPlayerAge(int32_t age, ::Vantor::IConsents::ConsentsSuccessCallback onSuccess,
                      ::Vantor::IConsents::ErrorCallback onError) override;
    // Each call's answer completes that call's task, so an earlier request
    // still waiting is not stranded by a later one.
    Runtime::Task<ConsentResponse> SetPlayerAgeAsync(int32_t age) override;
    bool IsFeatureEligible(::Vantor::ConsentsFev feature) override;
    bool PersonalizedOffersPermitted() override;
    bool IsGameExperienceLimitedByAge() override;
    ::Vantor::AgeCheckRegion GetAgeCheckEffectiveRegion() override;
    bool IsPaymentServicesActApplicable() override;
    ::Vantor::Consent GetPaymentServicesActConsent() override;

    const std::shared_ptr<::Vantor::IConsents>& Consents() const noexcept { return m_consents; }

private:
    ::Vantor::IConsents& Checked() const;

    std::shared_ptr<::Vantor::IConsents> m_consents;
};

}  // namespace Brask::Tezra::Commons::Vantor
