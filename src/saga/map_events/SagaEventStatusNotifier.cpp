/*
 * Keeps listeners in a vector in registration order and calls them one by one when an event's
 * active state changes. Tokens identify entries for removal, and a version counter lets a running
 * notification detect that the vector changed.
 */
#include "saga/map_events/SagaEventStatusNotifier.h"

#include <algorithm>
#include <utility>

#include "runtime/Exception.h"

namespace Brask::Tezra::Saga {

SagaEventStatusListenerToken SagaEventStatusNotifier::RegisterToSagaEventStatusChange(
    SagaEventStatusListener listener) {
    // Counting starts at 1, so a default token with value 0 matches no entry.
    const SagaEventStatusListenerToken token{m_nextToken++};
    m_eventStatusListeners.push_back(Entry{token, std::move(listener)});
    ++m_version;
    return token;
}

void SagaEventStatusNotifier::UnRegisterToSagaEventStatusChange(SagaEventStatusListenerToken token) {
    auto found = std::find_if(m_eventStatusListeners.begin(), m_eventStatusListeners.end(),
                              [token](const Entry& entry) { return entry.Token == token; });
    // Leaves the version alone, so removing an unknown token inside a listener does not end the
    // notification.
    if (found == m_eventStatusListeners.end()) return;
    m_eventStatusListeners.erase(found);
    ++m_version;
}

void SagaEventStatusNotifier::NotifySagaEventStatusChanged(ISagaMapEvent& sagaEvent, bool isActive) {
    const uint64_t version = m_version;
    for (size_t i = 0; i < m_eventStatusListeners.size(); ++i) {
        // A copy: the entry may go while its listener runs.
        SagaEventStatusListener listener = m_eventStatusListeners[i].Listener;
        if (listener) listener(sagaEvent, isActive);
        // A size check would miss a register followed by an unregister; the version moves from 5
        // to 7.
        if (m_version != version) {
            throw Runtime::InvalidOperationException(
                "The saga event status listeners changed while a notification was running.");
        }
    }
}

}  // namespace Brask::Tezra::Saga
