#pragma once
// The "currency_change" event of one shop or reward source: its context and
// category are fixed when the source creates it.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "bootstrap/ports/analytics/IAnalyticsLogger.h"
#include "runtime/Guid.h"

namespace Brask::Tezra::Analytics {

struct CurrencyChangeEventArgs {
    // Null (not "") when the source leaves them unset.
    std::optional<std::string> Context{};
    std::optional<std::string> Category{};
};

class CurrencyChangeEvent {
public:
    CurrencyChangeEvent(std::shared_ptr<IAnalyticsLogger> logger, std::shared_ptr<ISessionAnalytics> session,
                        std::shared_ptr<IPlayerStateAnalytics> playerState, CurrencyChangeEventArgs args);
    virtual ~CurrencyChangeEvent() = default;

    // The GUID in its 36-character lower-case form, `resourceId` as the currency type.
    virtual void Send(const ::Runtime::Guid& id, const std::string& resourceId, int32_t change,
                      const std::string& deltaGemsContext);
    // `currencyType` "Gems" adds no "currency_type"; a null type is added as null.
    virtual void Send(const std::string& id, const std::optional<std::string>& currencyType, int32_t change,
                      const std::string& deltaGemsContext);

private:
    std::shared_ptr<IAnalyticsLogger> m_logger;
    std::shared_ptr<ISessionAnalytics> m_session;
    std::shared_ptr<IPlayerStateAnalytics> m_playerState;
    CurrencyChangeEventArgs m_args;
};

}  // namespace Brask::Tezra::Analytics
