/*
 * Keeps scene objects in step with the camera, averages recent touch input and hides objects
 * outside a date window. Both followers register for events in Awake, do their moving in
 * LateUpdate and unregister in OnDestroy. The events only switch following on or off and capture
 * the starting values; the positions are corrected frame by frame. Without an event manager,
 * neither follower hears any events.
 */
#include "game/run/rendering/CameraFollowers.h"

#include "commons/system/ServiceLocator.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Camera.h"
#include "game/objects/cameras/AbstractGameCamera.h"
#include "game/objects/cameras/CameraEvents.h"
#include "game/orchestration/events/GameEvents.h"
#include "runtime/time/DateTime.h"

namespace Brask::Tezra::Run {

void FollowCamera::Awake() {
    m_eventManager = ::ServiceLocator<GameStates::IEventManager>::Service();
    if (m_eventManager) {
        // The handler captures this, so the key is kept for OnDestroy to remove it before the
        // object goes away.
        m_roomKey = m_eventManager->RegisterHandler<GameStates::GameRoomEventArgs>(
            [this](const GameStates::GameRoomEventArgs& args) { OnRoomEvent(args); });
    }
}

void FollowCamera::OnDestroy() {
    if (m_eventManager) m_eventManager->RemoveHandler<GameStates::GameRoomEventArgs>(m_roomKey);
    m_eventManager.reset();
}

void FollowCamera::OnRoomEvent(const GameStates::GameRoomEventArgs& args) {
    // Once a camera is held, later activations are ignored and the offsets stay fixed. If there is
    // no main camera yet, nothing is stored and the next activation tries again.
    if (args.EventType != GameStates::GameRoomEventType::RoomActivated || m_cameraTransform) return;
    Engine::Camera* camera = Engine::Camera::Main();
    if (camera == nullptr) return;
    m_cameraTransform = camera->GameObject()->Transform();
    // With the object at x = 12 and the camera at x = 10 the offset is 2, so a camera at x = 15
    // later puts the object at x = 17.
    const Engine::Vector3 offset = Transform()->Position() - m_cameraTransform->Position();
    m_offsetX = offset.x;
    m_offsetY = offset.y;
    m_offsetZ = offset.z;
}

void FollowCamera::LateUpdate() {
    Engine::Transform* camera = m_cameraTransform.Get();
    if (camera == nullptr) return;
    const Engine::Vector3 cameraPosition = camera->Position();
    // Starting from the object's own position leaves the axes that are not followed as they are.
    Engine::Vector3 position = Transform()->Position();
    if (m_followX) position.x = cameraPosition.x + m_offsetX;
    if (m_followY) position.y = cameraPosition.y + m_offsetY;
    if (m_followZ) position.z = cameraPosition.z + m_offsetZ;
    Transform()->SetPosition(position);
}

void FollowCameraDuringTransition::Awake() {
    m_eventManager = ::ServiceLocator<GameStates::IEventManager>::Service();
    if (!m_eventManager) return;
    m_transitionKey = m_eventManager->RegisterHandler<CameraRoomTransitionEventArgs>(
        [this](const CameraRoomTransitionEventArgs& args) {
            // Completion is handled without looking at the transition, which may be null; any
            // other event type needs one to supply the camera's transform.
            if (args.Type == CameraRoomTransitionEventType::Completed) {
                TransitionCompleted();
            } else if (args.CameraRoomTransition != nullptr) {
                TransitionStarted(args.CameraRoomTransition->CameraTransform());
            }
        });
}

void FollowCameraDuringTransition::OnDestroy() {
    if (m_eventManager) m_eventManager->RemoveHandler<CameraRoomTransitionEventArgs>(m_transitionKey);
    m_eventManager.reset();
}

void FollowCameraDuringTransition::TransitionStarted(Engine::Transform* cameraTransform) {
    if (cameraTransform == nullptr) return;
    // The parent has to be read before SetParent replaces it, since TransitionCompleted restores
    // it from here.
    m_originalParent = Transform()->Parent();
    Transform()->SetParent(cameraTransform, true);
    m_lastPosition = Transform()->Position();
    m_isFollowing = true;
}

void FollowCameraDuringTransition::TransitionCompleted() {
    // One that never rode along stays where it is.
    if (!m_isFollowing) return;
    Transform()->SetParent(m_originalParent.Get(), true);
    m_originalParent.Reset();
    m_isFollowing = false;
}

void FollowCameraDuringTransition::LateUpdate() {
    Engine::Vector3 position = Transform()->Position();
    if (m_isFollowing) {
        // m_lastPosition holds the corrected position, so a preserved coordinate does not drift.
        // If y starts at 4 and the camera's move lifts the object to 7, it is put back to 4 and 4
        // is stored for the next frame.
        if (m_preserveYPosition) position.y = m_lastPosition.y;
        if (m_preserveZPosition) position.z = m_lastPosition.z;
        Transform()->SetPosition(position);
    }
    m_lastPosition = position;
}

void TouchInputBuffer::AddInput(Engine::Vector2 input) {
    m_buffer.insert(m_buffer.begin(), input);
    // Inputs go in at the front, so the one past the limit is the oldest: with a size of 4, the
    // fifth input pushes out the first.
    if (static_cast<int32_t>(m_buffer.size()) > m_bufferSize) m_buffer.erase(m_buffer.begin() + m_bufferSize);
}

Engine::Vector2 TouchInputBuffer::GetAverageInput() const {
    // Avoids dividing by zero. The sum is divided by the number of inputs held, not by the
    // capacity, so (2, 0) and (4, 0) average to (3, 0) even when the buffer is half full.
    if (m_buffer.empty()) return {};
    Engine::Vector2 sum;
    for (const Engine::Vector2& input : m_buffer) sum = sum + input;
    return sum / static_cast<float>(m_buffer.size());
}

namespace {

// Marks the fields as local time, so they are on the same clock as the Now() they are compared
// with.
Runtime::DateTime LocalDate(const SerializableDateTime& d) {
    return Runtime::DateTime(d.Year, d.Month, d.Day, d.Hour, d.Minute, d.Second, Runtime::DateTimeKind::Local);
}

}  // namespace

void TimeSpanDependent::Start() {
    const Runtime::DateTime start = LocalDate(m_start);
    const Runtime::DateTime end = LocalDate(m_end);
    const Runtime::DateTime now = Runtime::DateTime::Now();
    // Both ends are exclusive and the check runs once, so an object that was shown is not hidden
    // by this component when the window closes later. With the default dates, start and end are
    // equal, no moment lies between them and the object is hidden.
    if (!(start < now && now < end)) GameObject()->SetActive(false);
}

}  // namespace Brask::Tezra::Run
