/*
 * Keeps two records of a captured body, one in the zone and one in a list shared by the zones, and
 * changes the body's gravity on the way in and out. OnTriggerEnter2D writes both records;
 * RemoveFromZone deletes them and asks the shared list whether the body gets its normal values
 * back. Zones not marked as dynamically created also follow room events from Awake on, to register
 * with the room and to destroy themselves when it ends. The two records have to change together,
 * because the reset depends on the shared one.
 */
#include "game/level/objects/GravityScaleZone.h"

#include <algorithm>

#include "commons/system/ServiceLocator.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/birds/Shootable.h"
#include "game/orchestration/events/GameEvents.h"
#include "game/run/IRoom.h"

namespace Brask::Tezra::Run {

namespace {

template <class T>
void GravityScaleZoneSend(const T& event) {
    if (auto bus = ::ServiceLocator<GameStates::IEventManager>::Service()) bus->Send(event);
}

}  // namespace

std::vector<Engine::Ref<Engine::Rigidbody2D>>& GravityScaleZone::SharedList() {
    static std::vector<Engine::Ref<Engine::Rigidbody2D>> list;
    return list;
}

void GravityScaleZone::AddBodyToGlobalGravityZoneList(Engine::Rigidbody2D* body) { SharedList().emplace_back(body); }

void GravityScaleZone::RemoveBodyFromGlobalGravityZoneList(Engine::Rigidbody2D* body) {
    auto& list = SharedList();
    auto found = std::find_if(list.begin(), list.end(), [body](const auto& entry) { return entry.Get() == body; });
    if (found != list.end()) list.erase(found);
}

bool GravityScaleZone::DoesGlobalGravityZoneListContainBody(const Engine::Rigidbody2D* body) {
    // A null argument could otherwise equal an entry whose body is gone, as such a handle yields
    // null too.
    if (body == nullptr) return false;
    const auto& list = SharedList();
    return std::any_of(list.begin(), list.end(), [body](const auto& entry) { return entry.Get() == body; });
}

void GravityScaleZone::ClearGlobalGravityZoneList() { SharedList().clear(); }

Engine::Collider2D* GravityScaleZone::PredictableCollider() const { return GetComponent<Engine::Collider2D>(); }

Engine::Transform* GravityScaleZone::PredictableTransform() const { return Transform(); }

void GravityScaleZone::Awake() {
    // A dynamically created zone stops here: it neither registers with the room nor clears the
    // shared list at the room's end.
    if (m_isDynamicallyCreated) return;
    m_roomEvents.Follow([this](const GameStates::GameRoomEventArgs& e) {
        if (e.EventType == GameStates::GameRoomEventType::RoomFundamentalsLoaded) {
            if (e.Room != nullptr) e.Room->AddGravityScaleZone(this);
            GravityScaleZoneSend(GravityLoopEventArgs(GameObject()));
        } else if (RoomEventFollower::IsRoomEnd(e)) {
            ClearGlobalGravityZoneList();
            m_roomEvents.Stop();
            Engine::Object::Destroy(this);
        }
    });
}

void GravityScaleZone::OnTriggerEnter2D(Engine::Collider2D& other) {
    Engine::Rigidbody2D* body = other.AttachedRigidbody();
    if (body == nullptr) return;
    // A body with several colliders can trigger this more than once. One entry per zone keeps the
    // shared count right, since RemoveFromZone takes out one shared entry for each entry found
    // here.
    if (std::any_of(m_bodiesInThisZone.begin(), m_bodiesInThisZone.end(),
                    [body](const auto& entry) { return entry.Get() == body; })) {
        return;
    }
    GravityScaleZoneSend(GravityZoneEnteredEventArgs{body->GetComponent<Shootable>(), other.GameObject(), this});
    body->SetGravityScale(m_scale);
    m_bodiesInThisZone.emplace_back(body);
    AddBodyToGlobalGravityZoneList(body);

    const Engine::Vector3 up3 = Transform()->Up();
    const Engine::Vector2 up{up3.x, up3.y};
    const float angle = Transform()->EulerAngles().z;
    for (auto* orientable : body->GameObject()->GetComponents<IGravityZoneOrientable>()) {
        orientable->EnterGravityZone(angle, up);
    }
    if (auto* push = body->GetComponent<ConstantPushForce>()) push->SetDirection(up);
    // The marker stores the pull, opposite to the zone's up: a zone turned 90 degrees has up (-1,
    // 0) and stores (1, 0). A body that already has a marker keeps its stored direction.
    if (body->GetComponent<GravityZoneAffectee>() == nullptr) {
        body->GameObject()->AddComponent<GravityZoneAffectee>()->Init(-up3);
    }
}

void GravityScaleZone::OnTriggerExit2D(Engine::Collider2D& other) {
    // With the flag off the body keeps the zone's scale and both entries after leaving, so coming
    // back in changes nothing until RemoveFromZone is called for it.
    if (m_doResetGravityOnExit) RemoveFromZone(other.AttachedRigidbody());
}

void GravityScaleZone::RemoveFromZone(Engine::Rigidbody2D* body) {
    if (body == nullptr) return;
    GravityScaleZoneSend(GravityZoneExitEventArgs{body->GetComponent<Shootable>()});
    // Runs backwards so that erasing entry i does not shift the entries still to be visited.
    for (auto i = static_cast<std::ptrdiff_t>(m_bodiesInThisZone.size()) - 1; i >= 0; --i) {
        if (m_bodiesInThisZone[static_cast<size_t>(i)].Get() != body) continue;
        RemoveBodyFromGlobalGravityZoneList(body);
        // The shared entry has to go first, or the body would still be found through this very
        // zone. A body in two zones has two entries: leaving one zone leaves one entry and no
        // reset, leaving the second resets it.
        if (!DoesGlobalGravityZoneListContainBody(body)) {
            for (auto* orientable : body->GameObject()->GetComponents<IGravityZoneOrientable>()) {
                orientable->LeaveGravityZones();
            }
            if (auto* push = body->GetComponent<ConstantPushForce>()) push->ResetDirection();
            body->SetGravityScale(1.0f);
        }
        m_bodiesInThisZone.erase(m_bodiesInThisZone.begin() + i);
        if (auto* affectee = body->GetComponent<GravityZoneAffectee>()) Engine::Object::Destroy(affectee);
    }
}

}  // namespace Brask::Tezra::Run
