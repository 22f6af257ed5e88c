/*
 * Builds the age check's analytics events and the age fields of the player state. The senders ask
 * AnalyticsServices::NewFields for a map that already holds the player-state and session fields,
 * add their own keys and hand it to the logger. PlayerAgeInfoAnalytics logs nothing: it writes
 * into a map that its caller passes in.
 */
#include "backend/compliance/PlayerAgeAnalytics.h"

#include "backend/compliance/Consent.h"
#include "backend/compliance/ConsentsAdapter.h"
#include "backend/compliance/FeatureAccess.h"
#include "runtime/text/StringUtil.h"

namespace Brask::Tezra::Analytics {

// Each call starts an empty map and has both sources fill it, so no key of one event can reach the
// next. Both pointers are used unchecked and have to be set.
AnalyticsFields AnalyticsServices::NewFields() const {
    AnalyticsFields fields;
    PlayerState->SetPlayerState(fields);
    Session->SetSessionData(fields);
    return fields;
}

}  // namespace Brask::Tezra::Analytics

namespace Brask::Tezra::Backend::Compliance {

namespace {
std::string EntryPoint(bool isNewPlayer) {
    return isNewPlayer ? PlayerAgePopupAnalytics::TOS : PlayerAgePopupAnalytics::START_SCREEN;
}

// An empty list gives "", and {"a", "b"} gives "a,b": the comma goes before each name except the
// first.
std::string Joined(const std::vector<std::string>& names) {
    std::string text;
    for (size_t i = 0; i < names.size(); ++i) text += (i == 0 ? "" : ",") + names[i];
    return text;
}
}  // namespace

void PlayerAgeStatusAnalytics::SendPlayerAgeStatus(PlayerAgeStatus status) {
    auto fields = m_analytics.NewFields();
    fields.Set(CONTEXT, Runtime::EnumToString(status));
    m_analytics.Logger->LogEvent(USER_AGE_STATUS, fields);
}

PlayerAgePopupAnalytics::PlayerAgePopupAnalytics(
    Analytics::AnalyticsServices analytics, std::shared_ptr<IDisabledFeaturesController> disabledFeaturesController)
    : m_analytics(std::move(analytics)), m_disabledFeaturesController(std::move(disabledFeaturesController)) {}

// Logs a pair of events for one action. With version 2, firstEvent carries "2" under "details",
// and secondEvent carries it under "popup_version".
void PlayerAgePopupAnalytics::SendShownOrClosed(bool isNewPlayer, const char* firstEvent, const char* secondEvent) {
    const std::string version = std::to_string(m_currentPopupVersion);
    auto first = m_analytics.NewFields();
    first.Set(CONTEXT, AGE_CHECK);
    first.Set(ENTRY_POINT, EntryPoint(isNewPlayer));
    first.Set(DETAILS, version);
    m_analytics.Logger->LogEvent(firstEvent, first);
    // A new map, so that the context and entry point of the first event stay out of the second.
    auto second = m_analytics.NewFields();
    second.Set(POPUP_VERSION, version);
    m_analytics.Logger->LogEvent(secondEvent, second);
}

void PlayerAgePopupAnalytics::SendPopupShown(bool isNewPlayer) {
    SendShownOrClosed(isNewPlayer, POPUP_SHOWN, AGE_CHECK_SHOWN);
}

void PlayerAgePopupAnalytics::SendPopupClosed(bool isNewPlayer) {
    SendShownOrClosed(isNewPlayer, POPUP_CLOSED, AGE_CHECK_CLOSED);
}

void PlayerAgePopupAnalytics::SendConfirmation(const char* eventName, bool isNewPlayer, const char* details) {
    auto fields = m_analytics.NewFields();
    fields.Set(CONTEXT, AGE_CHECK);
    fields.Set(ENTRY_POINT, EntryPoint(isNewPlayer));
    // Null means there is no answer to report, and the key is then left out instead of being sent
    // empty.
    if (details) fields.Set(DETAILS, details);
    m_analytics.Logger->LogEvent(eventName, fields);
}

void PlayerAgePopupAnalytics::SendConfirmationPopupShown(bool isNewPlayer) {
    SendConfirmation(CONFIRMATION_POPUP_SHOWN, isNewPlayer, nullptr);
}

void PlayerAgePopupAnalytics::SendConfirmationPopupClosed(bool isNewPlayer, bool isYes) {
    SendConfirmation(CONFIRMATION_POPUP_CLOSED, isNewPlayer, isYes ? YES : NO);
}

void PlayerAgePopupAnalytics::SendUpdate(bool isNewPlayer, const char* status, const std::string& details) {
    auto fields = m_analytics.NewFields();
    fields.Set(ENTRY_POINT, EntryPoint(isNewPlayer));
    fields.Set(STATUS, status);
    fields.Set(DETAILS, details);
    m_analytics.Logger->LogEvent(USER_AGE_UPDATED, fields);
}

// The disabled features are read during this call, so whatever may change them has to be finished
// before it.
void PlayerAgePopupAnalytics::SendUserAgeUpdated(bool isNewPlayer) {
    SendUpdate(isNewPlayer, SUCCESS, Joined(m_disabledFeaturesController->Get()));
}

void PlayerAgePopupAnalytics::SendUserAgeUpdated(bool isNewPlayer, const std::string& errorMessage) {
    SendUpdate(isNewPlayer, FAIL, errorMessage);
}

void PlayerAgePopupAnalytics::SetPopupVersion(int32_t version) { m_currentPopupVersion = version; }

int32_t PlayerAgePopupAnalytics::CurrentPopupVersion() { return m_currentPopupVersion; }

PlayerAgeInfoAnalytics::PlayerAgeInfoAnalytics(std::shared_ptr<Commons::Vantor::IConsentsAdapter> consentsAdapter,
                                               std::shared_ptr<IConsentController> consentController,
                                               std::shared_ptr<IDisabledFeaturesController> disabledFeaturesController)
    : m_consentsAdapter(std::move(consentsAdapter)),
      m_consentController(std::move(consentController)),
      m_disabledFeaturesController(std::move(disabledFeaturesController)) {}

void PlayerAgeInfoAnalytics::AddFields(Analytics::AnalyticsFields& data) {
    // Only the presence of the consent counts here, not what it contains.
    data.Set(AGE_CHECK, m_consentController->TryGetConsent(AGE_CHECK_CONSENT_ID).has_value() ? "True" : "False");
    data.Set(GAME_EXPERIENCE, m_consentsAdapter->IsGameExperienceLimitedByAge() ? LIMITED : FULL);
    // A region without a country code is sent as "", so the key is set either way.
    data.Set(AGE_CHECK_REGION, m_consentsAdapter->GetAgeCheckEffectiveRegion().CountryCode.value_or(""));
    data.Set(DISABLED_FEATURES, Joined(m_disabledFeaturesController->Get()));
}

}  // namespace Brask::Tezra::Backend::Compliance
