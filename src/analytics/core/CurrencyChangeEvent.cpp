/*
 * Builds one currency change event and logs it at once. The fields are made anew on each Send:
 * player state first, then session data, then the source's context and category, then the change
 * itself. All three services are used unchecked, so they must be non-null.
 */
#include "analytics/core/CurrencyChangeEvent.h"

namespace Brask::Tezra::Analytics {

CurrencyChangeEvent::CurrencyChangeEvent(std::shared_ptr<IAnalyticsLogger> logger,
                                         std::shared_ptr<ISessionAnalytics> session,
                                         std::shared_ptr<IPlayerStateAnalytics> playerState,
                                         CurrencyChangeEventArgs args)
    : m_logger(std::move(logger)),
      m_session(std::move(session)),
      m_playerState(std::move(playerState)),
      m_args(std::move(args)) {}

void CurrencyChangeEvent::Send(const ::Runtime::Guid& id, const std::string& resourceId, int32_t change,
                               const std::string& deltaGemsContext) {
    // Forwards to the virtual text overload, so a subclass that overrides that one also sees the
    // changes sent by GUID.
    Send(id.ToString(), resourceId, change, deltaGemsContext);
}

void CurrencyChangeEvent::Send(const std::string& id, const std::optional<std::string>& currencyType, int32_t change,
                               const std::string& deltaGemsContext) {
    AnalyticsFields fields;
    m_playerState->SetPlayerState(fields);
    m_session->SetSessionData(fields);
    fields.Add("context", m_args.Context);
    fields.Add("category", m_args.Category);
    if (currencyType != "Gems") fields.Add("currency_type", currencyType);
    // Only a negative change is a spend, and the delta keeps its sign: -50 gives "Spend" with
    // "-50", while 0 gives "Gained" with "0".
    fields.Add("change_type", change < 0 ? "Spend" : "Gained");
    fields.Add("delta_gems", std::to_string(change));
    fields.Add("details", id);
    if (!deltaGemsContext.empty()) fields.Add("delta_gems_context", deltaGemsContext);
    m_logger->LogEvent("currency_change", fields);
}

}  // namespace Brask::Tezra::Analytics
