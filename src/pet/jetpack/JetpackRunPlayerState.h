#pragma once
// What a jetpack run knows of the player for one visit to the event run: the pet's and the
// slingshot's levels, the record distance to beat, the current flight's distance and the apples
// taken (by their running pickup index). Created before the run scene loads, updated by the run
// while it flies, read by the course generator, the HUD and the end screens. Memory only.
//
// Main thread only.

#include <cstdint>
#include <set>
#include <vector>

#include "runtime/Event.h"

namespace Brask::Tezra::Pet::Jetpack {

// What the course generator reads of the player.
class IJetpackRunPlayerState {
public:
    virtual ~IJetpackRunPlayerState() = default;
    virtual const std::set<int32_t>& ConsumedPickupIndecies() const = 0;
    virtual int32_t RecordDistance() const = 0;
};

class JetpackRunPlayerState final : public IJetpackRunPlayerState {
public:
    JetpackRunPlayerState() = default;
    JetpackRunPlayerState(int32_t hatchlingLevel, int32_t slingshotLevel, int32_t recordDistance,
                          const std::vector<int32_t>& consumedPickupIndecies = {});

    Runtime::EventSource<>& CurrentDistanceChanged() { return m_currentDistanceChanged; }
    Runtime::EventSource<>& ConsumedPickupsChanged() { return m_consumedPickupsChanged; }
    // Raised once each time the flight passes a record above 0.
    Runtime::EventSource<>& NewRecordDistanceReached() { return m_newRecordDistanceReached; }

    int32_t HatchlingLevel = 0;
    int32_t SlingshotLevel = 0;
    bool IsRetry = false;

    // Every pickup taken in the current attempt, kept through respawns.
    const std::set<int32_t>& ConsumedPickupIndecies() const override { return m_consumedPickupIndecies; }
    // The pickups taken since the last restart, in the order taken.
    const std::vector<int32_t>& PickupIndeciesConsumedThisRun() const { return m_pickupIndeciesConsumedThisRun; }
    int32_t CurrentDistance() const { return m_currentDistance; }

    // The larger of the stored record and the current distance.
    int32_t RecordDistance() const override;
    bool IsNewRecordDistanceReached() const { return m_recordDistance < m_currentDistance; }
    int32_t ConsumedPickups() const { return static_cast<int32_t>(m_consumedPickupIndecies.size()); }
    int32_t PickupsConsumedThisRun() const { return static_cast<int32_t>(m_pickupIndeciesConsumedThisRun.size()); }

    void SetCurrentDistance(int32_t distance);
    // A pickup already taken changes nothing.
    void ConsumePickup(int32_t pickupIndex);
    // A respawn at `distance`: the flight so far counts toward the record.
    void Respawn(int32_t distance);
    // A new attempt: no pickups taken, the flight so far counts toward the record, distance 0.
    void Restart();
    // Without events.
    void SetRecordDistance(int32_t recordDistance) { m_recordDistance = recordDistance; }
    void SetConsumedPickups(const std::vector<int32_t>& pickupIndecies);

private:
    int32_t m_recordDistance = 0;
    Runtime::Event<> m_currentDistanceChanged;
    Runtime::Event<> m_consumedPickupsChanged;
    Runtime::Event<> m_newRecordDistanceReached;
    std::set<int32_t> m_consumedPickupIndecies;
    std::vector<int32_t> m_pickupIndeciesConsumedThisRun;
    int32_t m_currentDistance = 0;
};

}  // namespace Brask::Tezra::Pet::Jetpack
