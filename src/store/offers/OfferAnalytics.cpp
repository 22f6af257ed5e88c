/*
 * Counts shown offers in the player preferences. Initialize registers a handler that raises one
 * stored number per event, and TimesOfferShown reads that number back without needing an instance.
 */
#include "store/offers/OfferAnalytics.h"

#include <cstdint>
#include <limits>
#include <utility>

#include "commons/system/ServiceLocator.h"
#include "engine/PlayerPrefs.h"
#include "store/offers/OfferEvents.h"

namespace Brask::Tezra::Offers {

OfferShownCounter::OfferShownCounter(std::shared_ptr<GameStates::IEventManager> events) : m_events(std::move(events)) {}

OfferShownCounter::~OfferShownCounter() { Dispose(); }

void OfferShownCounter::Initialize() {
    Dispose();
    if (!m_events) m_events = ::ServiceLocator<GameStates::IEventManager>::Service();
    if (!m_events) return;
    // The handler captures nothing, so it does not depend on this object's lifetime.
    m_key = m_events->RegisterHandler<OfferWasShownEventArgs>([](const OfferWasShownEventArgs& shown) {
        const std::string key = TIMES_OFFER_SHOWN_PREFIX + shown.OfferId;
        const int32_t times = Engine::PlayerPrefs::GetInt(key, 0);
        // Stops at the largest int32 value instead of overflowing.
        if (times < std::numeric_limits<int32_t>::max()) Engine::PlayerPrefs::SetInt(key, times + 1);
    });
}

void OfferShownCounter::Dispose() {
    if (!m_key || !m_events) return;
    // The key is emptied as it is used, so a repeated Dispose, such as the destructor's, does
    // nothing.
    m_events->RemoveHandler<OfferWasShownEventArgs>(*std::exchange(m_key, std::nullopt));
}

int32_t OfferShownCounter::TimesOfferShown(const std::string& offerId) {
    return Engine::PlayerPrefs::GetInt(TIMES_OFFER_SHOWN_PREFIX + offerId, 0);
}

}  // namespace Brask::Tezra::Offers
