/*
 * Steers a balloon by forces computed in two stages. Start derives the patrol and pop limits from
 * the room once; Update turns position and time into a side force and a target altitude;
 * FixedUpdate applies both to the body. Attach and Detach swap the carried body and its weight
 * multiplier, on which the lift depends. Destroying the balloon also goes through Detach, so
 * listeners hear of a pop as well.
 */
#include "game/level/objects/HoverBalloon.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

#include "commons/system/ServiceLocator.h"
#include "engine/Debug.h"
#include "engine/Time.h"
#include "engine/physics/Joint2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/level/Slingshot.h"
#include "game/level/construction/Tower.h"
#include "game/orchestration/room/RoomPhysicsHelpers.h"
#include "game/run/IRoom.h"
#include "game/run/IRun.h"
#include "game/run/RunInfo.h"

namespace Brask::Tezra::Run {

namespace {

IRun* HoverBalloonCurrentRun() {
    auto runInfo = ::ServiceLocator<RunInfo>::Service();
    return runInfo ? runInfo->CurrentRun() : nullptr;
}

}  // namespace

float HoverBalloon::CalculateCarriedMass(Engine::Rigidbody2D* body) {
    float mass = 0.0f;
    std::unordered_set<const Engine::Rigidbody2D*> counted;
    // insert reports false for a body already counted, which ends a loop of joints. Masses 2 and 3
    // jointed to each other give 5.
    while (body != nullptr && counted.insert(body).second) {
        mass += body->Mass();
        Engine::Joint2D* joint = body->GetComponent<Engine::Joint2D>();
        body = joint != nullptr ? joint->ConnectedBody() : nullptr;
    }
    return mass;
}

void HoverBalloon::Start() {
    // Adopts a joint placed in the level, so that Detach and the lift treat its body like one
    // given to Attach.
    if (auto* joint = GetComponent<Engine::HingeJoint2D>(); joint != nullptr && joint->ConnectedBody() != nullptr) {
        m_joint = joint;
        m_attachedRigidbody = joint->ConnectedBody();
        m_carriedWeightMultiplier = CalculateCarriedMass(joint->ConnectedBody());
    }
    IRun* run = HoverBalloonCurrentRun();
    IRoom* room = run != nullptr ? run->CurrentRoom() : nullptr;
    const Tower* leftmost = nullptr;
    const Tower* rightmost = nullptr;
    if (room != nullptr) {
        for (const Tower* tower : room->Towers()) {
            if (tower == nullptr) continue;
            const float x = tower->Transform()->Position().x;
            if (leftmost == nullptr || x < leftmost->Transform()->Position().x) leftmost = tower;
            if (rightmost == nullptr || x > rightmost->Transform()->Position().x) rightmost = tower;
        }
    }
    // Both towers are set by the first one found, so this check covers rightmost too.
    if (leftmost == nullptr) {
        Engine::Debug::LogWarning(kNoTowerWarning);
        return;
    }
    // The patrol lies between the slingshot camera and the leftmost tower, with the pop limits
    // further out. With the camera at x = 0 and towers at 30 and 50 the balloon turns at 5 and 25
    // and pops below -25 or above 75.
    m_rightTurnAroundPoint = leftmost->Transform()->Position().x - 5.0f;
    m_maxXBeforePop = rightmost->Transform()->Position().x + 25.0f;
    if (Engine::Transform* camera = room->SlingshotCamera()) {
        m_leftTurnAroundPoint = camera->Position().x + 5.0f;
        m_minXBeforePop = camera->Position().x - 25.0f;
    }
    Slingshot* slingshot = room->Slingshot();
    m_maxYBeforePop = (slingshot != nullptr ? slingshot->Transform()->Position().y : 0.0f) + m_maxYOffsetBeforePop;
    if (Engine::Transform* castle = room->CastleCamera()) {
        m_hoverAltitude = castle->Position().y + m_hoverAltitudeCastleCameraOffset;
    }
    m_hasPlayArea = true;
}

void HoverBalloon::Update() {
    const Engine::Vector3 position = Transform()->Position();
    float side = m_sideForce;
    if (m_hasPlayArea) {
        if (position.x < m_leftTurnAroundPoint) {
            // abs sets the sign instead of flipping it, so repeated frames beyond the point do not
            // make the balloon dither. The new sign stays after it is back inside, which carries
            // it to the other end.
            m_sideForce = std::abs(m_sideForce);
            // The push grows with the overshoot: force 2, extra force 3 and 4 units past the point
            // give 24, before the clamp below.
            side = m_turnAroundExtraForce * m_sideForce * (m_leftTurnAroundPoint - position.x);
        } else if (position.x > m_rightTurnAroundPoint) {
            m_sideForce = -std::abs(m_sideForce);
            side = m_sideForce * (position.x - m_rightTurnAroundPoint) * m_turnAroundExtraForce;
        }
    }
    m_currentSideForce = std::clamp(side, -m_maxSideForce, m_maxSideForce);
    m_currentTargetAltitude =
        m_attachedRigidbody.Get() == nullptr
            ? kEmptyTargetAltitude
            : m_hoverAltitude + m_hoverAltitudeSpan * std::cos(Engine::Time::ScaledTime() * m_hoverAltitudeFrequency);
    if (m_hasPlayArea &&
        (position.y > m_maxYBeforePop || position.x < m_minXBeforePop || position.x > m_maxXBeforePop)) {
        Engine::Object::Destroy(GameObject());
    }
}

void HoverBalloon::FixedUpdate() {
    auto* body = GetComponent<Engine::Rigidbody2D>();
    if (body == nullptr) return;
    const float diff = m_currentTargetAltitude - Transform()->Position().y;
    // The second term damps by the change of the error since the last fixed step. With P = 10, D =
    // 50 and an error falling from 2.1 to 2 the lift is 20 - 5 = 15. The change is not divided by
    // the step time, so m_force_D is tied to the length of the fixed step.
    float lift = m_force_P * diff + m_force_D * (diff - m_previousAltitudeDiff);
    float cap = m_maxLiftForce;
    if (m_attachedRigidbody.Get() != nullptr) {
        // Lift and cap scale together; scaling the lift alone would leave a heavy load stuck at
        // the cap of an empty balloon.
        lift *= m_carriedWeightMultiplier;
        cap *= m_carriedWeightMultiplier;
    }
    // The side force is part of the same call, so above the target, where lift is not positive,
    // the balloon gets no sideways push either.
    if (lift > 0.0f) body->AddForce({m_currentSideForce, std::min(lift, cap)});
    m_previousAltitudeDiff = diff;
}

void HoverBalloon::Attach(Engine::Rigidbody2D* body) {
    Detach();
    if (body == nullptr) return;
    auto* joint = GameObject()->AddComponent<Engine::HingeJoint2D>();
    // Has to be off, or the joint would work out its own connected anchor in place of the one set
    // below.
    joint->SetAutoConfigureConnectedAnchor(false);
    joint->SetConnectedBody(body);
    joint->SetConnectedAnchor({0.0f, 2.0f});
    // The point 2 above the body's origin goes to world space and then into the balloon's own
    // space. Both anchors thus mark the same spot, and the joint starts without a jerk.
    const Engine::Vector2 world = body->GetRelativePoint({0.0f, 2.0f});
    if (auto* own = GetComponent<Engine::Rigidbody2D>()) joint->SetAnchor(own->GetPoint(world));
    joint->SetUseLimits(true);
    joint->SetLimits({-m_jointMaxAngle, m_jointMaxAngle});
    m_joint = joint;
    m_attachedRigidbody = body;
    m_carriedWeightMultiplier = CalculateCarriedMass(body);
    if (IRun* run = HoverBalloonCurrentRun()) {
        if (JointKiller* killer = run->JointKiller()) killer->AddJoint(joint);
    }
}

void HoverBalloon::Detach() {
    if (Engine::HingeJoint2D* joint = m_joint.Get()) Engine::Object::Destroy(joint);
    m_joint = nullptr;
    m_attachedRigidbody = nullptr;
    m_carriedWeightMultiplier = 1.0f;
    // Raised even when nothing was carried, so Attach also notifies listeners, before it takes the
    // new body.
    m_detached.Raise();
}

void HoverBalloon::OnDestroy() { Detach(); }

}  // namespace Brask::Tezra::Run
