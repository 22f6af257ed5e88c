/*
 * Serves consent calls by two routes. Setting the age goes through the service object held in
 * m_consents, and both age setters reach it through Checked, which throws while none is set. The
 * eligibility, region and payment-act questions go straight to ::Vantor::Consents, so they do not
 * depend on ResetConsents having run. SetPlayerAgeAsync turns the callback pair into one task that
 * carries either outcome.
 */
#include "backend/compliance/ConsentsAdapter.h"

#include "runtime/Exception.h"
#include "runtime/tasks/TaskCompletionSource.h"

namespace Brask::Tezra::Commons::Vantor {

// A null pointer is accepted and puts the adapter back in the state where Checked throws.
void ConsentsAdapter::ResetConsents(std::shared_ptr<::Vantor::IConsents> consents) { m_consents = std::move(consents); }

bool ConsentsAdapter::ShouldPromptForAgeCheck() { return ::Vantor::Consents::ShouldPromptForAgeCheck(); }

void ConsentsAdapter::SetPlayerAge(int32_t age, ::Vantor::IConsents::ConsentsSuccessCallback onSuccess,
                                   ::Vantor::IConsents::ErrorCallback onError) {
    Checked().SetPlayerAge(age, std::move(onSuccess), std::move(onError));
}

Runtime::Task<ConsentResponse> ConsentsAdapter::SetPlayerAgeAsync(int32_t age) {
    // The source belongs to this call alone; a completion source ignores a second answer.
    Runtime::TaskCompletionSource<ConsentResponse> source;
    auto task = source.Task();
    // Both callbacks hold copies of the source, which share one completion, so whichever runs
    // first settles the task.
    Checked().SetPlayerAge(
        age,
        [source](const std::vector<::Vantor::Consent>& consents) mutable {
            ConsentResponse response;
            response.ConsentsList = consents;
            // An empty list completes the task too; WasSuccess is then false although ErrorCode is
            // still 0.
            source.TrySetResult(std::move(response));
        },
        [source](::Vantor::ConsentsErrorCode code, const std::string& message) mutable {
            ConsentResponse response;
            response.ErrorCode = code;
            response.ErrorMessage = message;
            // Completed as a result, not as an exception; ConsentsList stays absent, which is how
            // the awaiting code recognises the failure.
            source.TrySetResult(std::move(response));
        });
    return task;
}

bool ConsentsAdapter::IsFeatureEligible(::Vantor::ConsentsFev feature) {
    return ::Vantor::Consents::IsFeatureEligible(feature);
}

bool ConsentsAdapter::PersonalizedOffersPermitted() { return ::Vantor::Consents::PersonalizedOffersPermitted(); }

bool ConsentsAdapter::IsGameExperienceLimitedByAge() { return ::Vantor::Consents::IsGameExperienceLimitedByAge(); }

::Vantor::AgeCheckRegion ConsentsAdapter::GetAgeCheckEffectiveRegion() {
    return ::Vantor::Consents::GetAgeCheckEffectiveRegion();
}

bool ConsentsAdapter::IsPaymentServicesActApplicable() { return ::Vantor::Consents::IsPaymentServicesActApplicable(); }

::Vantor::Consent ConsentsAdapter::GetPaymentServicesActConsent() {
    return ::Vantor::Consents::GetPaymentServicesActConsent();
}

::Vantor::IConsents& ConsentsAdapter::Checked() const {
    if (!m_consents) throw Runtime::InvalidOperationException("The consents service has not been set.");
    return *m_consents;
}

}  // namespace Brask::Tezra::Commons::Vantor
