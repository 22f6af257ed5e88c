/*
 * Tracks the distance, the record and the consumed pickups, and raises events as they are updated.
 * The stored record keeps its old value while the distance grows; RecordDistance returns the
 * larger of the two, and Respawn and Restart store that before they set the distance back.
 */
#include "pet/jetpack/JetpackRunPlayerState.h"

#include <algorithm>

namespace Brask::Tezra::Pet::Jetpack {

JetpackRunPlayerState::JetpackRunPlayerState(int32_t hatchlingLevel, int32_t slingshotLevel, int32_t recordDistance,
                                             const std::vector<int32_t>& consumedPickupIndecies)
    : HatchlingLevel(hatchlingLevel),
      SlingshotLevel(slingshotLevel),
      m_recordDistance(recordDistance),
      m_consumedPickupIndecies(consumedPickupIndecies.begin(), consumedPickupIndecies.end()) {}

int32_t JetpackRunPlayerState::RecordDistance() const { return std::max(m_recordDistance, m_currentDistance); }

void JetpackRunPlayerState::SetCurrentDistance(int32_t distance) {
    if (distance == m_currentDistance) return;
    const int32_t old = m_currentDistance;
    m_currentDistance = distance;
    m_currentDistanceChanged.Raise();
    // With a record of 100, going from 95 to 101 raises this and going on to 102 does not. A
    // stored record of 0 counts as none and stays quiet.
    if (m_recordDistance != 0 && old <= m_recordDistance && m_recordDistance < distance)
        m_newRecordDistanceReached.Raise();
}

void JetpackRunPlayerState::ConsumePickup(int32_t pickupIndex) {
    // A pickup already in the set is dropped without an event.
    if (!m_consumedPickupIndecies.insert(pickupIndex).second) return;
    m_pickupIndeciesConsumedThisRun.push_back(pickupIndex);
    m_consumedPickupsChanged.Raise();
}

void JetpackRunPlayerState::Respawn(int32_t distance) {
    m_recordDistance = std::max(m_recordDistance, m_currentDistance);
    SetCurrentDistance(distance);
}

void JetpackRunPlayerState::Restart() {
    m_consumedPickupIndecies.clear();
    m_pickupIndeciesConsumedThisRun.clear();
    m_consumedPickupsChanged.Raise();
    m_recordDistance = std::max(m_recordDistance, m_currentDistance);
    SetCurrentDistance(0);
}

void JetpackRunPlayerState::SetConsumedPickups(const std::vector<int32_t>& pickupIndecies) {
    m_consumedPickupIndecies = std::set<int32_t>(pickupIndecies.begin(), pickupIndecies.end());
    m_consumedPickupsChanged.Raise();
}

}  // namespace Brask::Tezra::Pet::Jetpack
