/*
 * Decides which features are open by matching each identifier's required consents against what the
 * consents adapter reports as eligible. FeatureAccessController reads the configuration afresh for
 * each question, so a change takes effect at the next call. DisabledFeaturesController runs a
 * fixed list of identifiers, built once in its constructor, through that check and keeps the
 * refused ones.
 */
#include "backend/compliance/FeatureAccess.h"

#include "backend/compliance/ConsentsAdapter.h"
#include "backend/config/FeatureConsentsConfiguration.h"
#include "backend/config/PlayerAgePopupConfiguration.h"
#include "bootstrap/commons/engine/IConfigurationDataProvider.h"
#include "bootstrap/commons/logging/IDebugLogger.h"

namespace Brask::Tezra::Backend::Compliance {

namespace {
// Members() is in ascending value order.
template <class E>
void AppendMembers(std::vector<std::string>& names) {
    for (const auto& member : Runtime::EnumTableOf<E>().Members()) names.emplace_back(member.Name);
}
}  // namespace

// The order of these calls is the order of the disabled-features list; an enumeration without a
// line here is not reported, even if it is gated.
std::vector<std::string> ListedFeatureIdentifiers() {
    std::vector<std::string> names;
    AppendMembers<AQBFeatureAccess>(names);
    AppendMembers<EventFeatureAccess>(names);
    AppendMembers<CostumeFeatureAccess>(names);
    AppendMembers<ClanFeatureAccess>(names);
    AppendMembers<HatchlingAccess>(names);
    AppendMembers<PlayerProfileAccess>(names);
    AppendMembers<SignInFeatureAccess>(names);
    AppendMembers<ArenaFeature>(names);
    return names;
}

FeatureConsentsConfiguration FeatureConsentsConfigurationProvider::GetConfiguration() {
    return m_section->GetConfiguration();
}

PlayerAgePopupConfiguration PlayerAgePopupConfigurationProvider::GetConfiguration() {
    return m_section->GetConfiguration();
}

FeatureAccessController::FeatureAccessController(
    std::shared_ptr<IFeatureConsentsConfigurationProvider> configurationProvider,
    std::shared_ptr<Commons::Vantor::IConsentsAdapter> consentsAdapter,
    std::shared_ptr<Commons::Logging::IDebugLogger> debugLogger)
    : m_configurationProvider(std::move(configurationProvider)),
      m_consentsAdapter(std::move(consentsAdapter)),
      m_debugLogger(std::move(debugLogger)) {}

bool FeatureAccessController::HasAccess(const std::string& featureIdentifier) {
    // One copy serves the whole check, so the switch and the consent map come from the same
    // reading.
    const FeatureConsentsConfiguration configuration = m_configurationProvider->GetConfiguration();
    if (!configuration.EnablePlayerAgeCheck) return true;
    auto found = configuration.RequiredConsents.find(featureIdentifier);
    if (found == configuration.RequiredConsents.end()) {
        m_debugLogger->LogError("Player age consent: feature ID is not configured " + featureIdentifier);
        return false;
    }
    // All listed consents must be eligible, and the first refusal ends the loop. An identifier
    // listed with no consents is open, since the loop never runs.
    for (::Vantor::ConsentsFev feature : found->second) {
        if (!m_consentsAdapter->IsFeatureEligible(feature)) return false;
    }
    return true;
}

bool FeatureAccessController::IsFeatureActive() {
    return m_configurationProvider->GetConfiguration().EnablePlayerAgeCheck;
}

DisabledFeaturesController::DisabledFeaturesController(
    std::shared_ptr<IFeatureAccessController> featureAccessController)
    : m_featureAccessController(std::move(featureAccessController)),
      m_featureAccessEnumTypes(ListedFeatureIdentifiers()) {}

std::vector<std::string> DisabledFeaturesController::Get() {
    std::vector<std::string> disabled;
    for (const std::string& name : m_featureAccessEnumTypes) {
        // With the gate off nothing is refused and the list is empty. With it on, an identifier
        // missing from the configuration is listed as disabled and logs an error at each call.
        if (!m_featureAccessController->HasAccess(name)) disabled.push_back(name);
    }
    return disabled;
}

}  // namespace Brask::Tezra::Backend::Compliance
