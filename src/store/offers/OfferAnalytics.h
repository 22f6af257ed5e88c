#pragma once
// The offers' analytics handler: it counts, on this device, how often each offer's screen was
// shown, in the preference "TimesOfferShown_" + the offer's id (from 0, one per
// OfferWasShownEventArgs). The analytics start-up initialises it; Dispose stops the counting.
//
// Main thread only.

#include <memory>
#include <optional>
#include <string>

#include "analytics/core/IAnalyticsEventHandler.h"
#include "bootstrap/ports/gamestates/EventManager.h"

namespace Brask::Tezra::Offers {

class OfferShownCounter final : public Analytics::IAnalyticsEventHandler {
public:
    using Interfaces = std::tuple<Analytics::IAnalyticsEventHandler>;
    static constexpr const char* TIMES_OFFER_SHOWN_PREFIX = "TimesOfferShown_";

    // Null takes the event bus from the service locator at Initialize.
    explicit OfferShownCounter(std::shared_ptr<GameStates::IEventManager> events = nullptr);
    ~OfferShownCounter() override;
    OfferShownCounter(const OfferShownCounter&) = delete;
    OfferShownCounter& operator=(const OfferShownCounter&) = delete;

    // Starts counting; a second call first stops the first's.
    void Initialize() override;
    void Dispose() override;

    static int32_t TimesOfferShown(const std::string& offerId);

private:
    std::shared_ptr<GameStates::IEventManager> m_events;
    std::optional<GameStates::EventHandlerKey> m_key;
};

}  // namespace Brask::Tezra::Offers
