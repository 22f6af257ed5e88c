/*
 * Builds a column of pigs once and then steers it in every physics step. Start fills
 * m_pigsToBalance from the bottom up, with this pig's own body first, so neighbours in the list
 * are neighbours in the column. The order in Start matters: the gains, masses and drag are applied
 * only to pigs already in the list. FixedUpdate then drops lost bodies and balances each pig
 * against the entry before it, and OnDestroy uses the same list for the final kick.
 */
#include "game/objects/pigs/TowerPig.h"

#include <algorithm>

#include "commons/system/ServiceLocator.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/level/objects/GravityScaleZone.h"
#include "game/level/objects/ZoneContracts.h"
#include "game/objects/pigs/Pig.h"
#include "game/run/IRoom.h"
#include "game/run/RunInfo.h"

namespace Brask::Tezra::Run {

namespace {

// The circle collider's radius times the object's world x scale; 0 without one.
float PigRadius(const Engine::GameObject* object) {
    if (object == nullptr) return 0.0f;
    const auto* circle = object->GetComponent<Engine::CircleCollider2D>();
    return circle != nullptr ? circle->Radius() * object->Transform()->LossyScale().x : 0.0f;
}

bool IsGravityZone(const Engine::Collider2D* collider) {
    return collider != nullptr && collider->GetComponent<GravityScaleZone>() != nullptr;
}

}  // namespace

void TowerPig::Start() {
    Engine::Transform* own = Transform();
    const Engine::Vector2 probe = Engine::Vector2(own->Position()) + Engine::Vector2(own->Up()) * kGravityProbeHeight;
    bool inGravityZone = false;
    for (Engine::Collider2D* collider : Engine::Physics2D::OverlapCircleAll(probe, kGravityProbeRadius)) {
        // Solid colliders are passed over; the first trigger found decides alone, whether or not
        // it is a gravity zone.
        if (!collider->IsTrigger()) continue;
        inGravityZone = IsGravityZone(collider);
        break;
    }
    // A copy, because SpawnTower uses up the list it is given.
    std::vector<Engine::Ref<Engine::GameObject>> remaining = m_pigTowerTemplates;
    // Records this pig before anything else, so the front() calls below have an entry to read.
    SpawnTower(remaining, GameObject(), inGravityZone);

    if (Engine::Rigidbody2D* bottom = m_pigsToBalance.front().body.Get()) {
        // The axes are taken once, so the column keeps its direction when the bottom pig rolls
        // later.
        m_upReferenceVector = bottom->Transform()->Up();
        m_rightReferenceVector = bottom->Transform()->Right();
    }
    SetupPID();

    if (m_normalizeMass) {
        const Engine::Rigidbody2D* bottom = m_pigsToBalance.front().body.Get();
        // Mass and total are read before any mass is changed. The whole column ends up weighing
        // what the bottom pig did: masses 2, 1 and 1 become 2 * 2 / 4 = 1, 0.5 and 0.5.
        const float mass = bottom != nullptr ? bottom->Mass() : 0.0f;
        float total = 0.0f;
        for (const BalanceData& pig : m_pigsToBalance) {
            if (const Engine::Rigidbody2D* body = pig.body.Get()) total += body->Mass();
        }
        if (total > 0.0f) {
            for (BalanceData& pig : m_pigsToBalance) {
                if (Engine::Rigidbody2D* body = pig.body.Get()) body->SetMass(mass * body->Mass() / total);
            }
        }
    }

    auto runInfo = ::ServiceLocator<RunInfo>::Service();
    IRoom* room = runInfo ? runInfo->CurrentRoom() : nullptr;
    for (size_t i = 1; i < m_pigsToBalance.size(); ++i) {
        Engine::Rigidbody2D* body = m_pigsToBalance[i].body.Get();
        if (body == nullptr) continue;
        body->SetAngularDrag(m_angularDrag);
        if (room != nullptr) {
            if (auto* pig = body->GetComponent<Pig>()) room->AddPig(pig);
        }
        // The pigs were created as children of this one; as its siblings they no longer follow its
        // transform.
        body->Transform()->SetParent(own->Parent(), true);
    }
}

void TowerPig::SpawnTower(std::vector<Engine::Ref<Engine::GameObject>>& remainingPigs, Engine::GameObject* previousPig,
                          bool prevPigInGravityZone) {
    while (previousPig != nullptr) {
        const float previousRadius = PigRadius(previousPig);
        // Each pig is recorded before the next is tried, so the topmost one is in the list too.
        m_pigsToBalance.push_back({previousPig->GetComponent<Engine::Rigidbody2D>(), {}, previousRadius});
        if (remainingPigs.empty()) return;
        const Engine::GameObject* next = remainingPigs.front().Get();
        const float d = 2.0f * previousRadius;
        const float r = PigRadius(next);
        const Engine::Transform* below = previousPig->Transform();
        const Engine::Vector3 up = below->Up();
        // The probe's lower edge lies kProbeGap above the diameter d, clear of the pig below. With
        // radii 0.5 and 0.4 its centre is 1.0 + 0.4 + 0.05 = 1.45 up.
        const Engine::Collider2D* hit = Engine::Physics2D::OverlapCircle(
            Engine::Vector2(below->Position()) + Engine::Vector2(up) * (d + r + kProbeGap), r);
        // A solid hit leaves this false. The column may not cross a zone's edge: inside a zone the
        // probe must meet a gravity zone again, outside it must meet nothing or another kind of
        // trigger.
        bool grow = false;
        bool inGravityZone = prevPigInGravityZone;
        if (hit == nullptr) {
            grow = !prevPigInGravityZone;
        } else if (hit->IsTrigger()) {
            inGravityZone = IsGravityZone(hit);
            grow = inGravityZone == prevPigInGravityZone;
        }
        if (!grow || next == nullptr) {
            remainingPigs.clear();
            return;
        }
        Engine::GameObject* stacked =
            Engine::Object::Instantiate(next, below->Position() + up * d, below->Rotation(), Transform());
        stacked->SetActive(true);  // templates are kept inactive
        remainingPigs.erase(remainingPigs.begin());
        previousPig = stacked;
        prevPigInGravityZone = inGravityZone;
    }
}

void TowerPig::SetupPID() {
    for (BalanceData& pig : m_pigsToBalance) {
        pig.pid.SetP(m_p);
        pig.pid.SetI(0.0f);
        pig.pid.SetD(m_d);
    }
}

void TowerPig::FixedUpdate() {
    for (size_t i = 0; i < m_pigsToBalance.size(); ++i) {
        if (m_pigsToBalance[i].body.Get() == nullptr) {
            // Erasing shifts the indices, so the step ends here. If B is lost from A, B, C, then C
            // is balanced against A from the next step on.
            m_pigsToBalance.erase(m_pigsToBalance.begin() + static_cast<std::ptrdiff_t>(i));
            return;
        }
        // Both bodies exist here, as the lower one was checked in the previous pass.
        if (i > 0) Balance(m_pigsToBalance[i], m_pigsToBalance[i - 1]);
    }
}

void TowerPig::Balance(BalanceData& pig, const BalanceData& below) {
    Engine::Rigidbody2D* body = pig.body.Get();
    const Engine::Rigidbody2D* belowBody = below.body.Get();
    const Engine::Vector2 centre = body->WorldCenterOfMass();
    const Engine::Vector2 belowCentre = belowBody->WorldCenterOfMass();
    const Engine::Vector2 diff = belowCentre - centre;
    const float error = Engine::Vector2::Dot(diff, m_rightReferenceVector);
    // Stepped before the early returns, so the controller also follows the pig while it is off its
    // support.
    const float out = pig.pid.Step(error, 0.0f, Engine::Time::FixedDeltaTime());
    // Drag returns only if both tests below pass, so a falling pig spins freely.
    body->SetAngularDrag(0.0f);
    const float radii = pig.radius + below.radius;
    if (diff.Magnitude() - radii >= kTouchTolerance) return;
    const float torque = std::clamp(out, -m_torqueMotorClamp, m_torqueMotorClamp);
    const Engine::Vector2 ideal = belowCentre + m_upReferenceVector * radii;
    // For a touching pig the distance to the ideal point reaches the sum of the radii at 60
    // degrees from upright; from there on it is left to fall.
    if ((ideal - centre).Magnitude() >= radii) return;
    body->SetAngularDrag(m_angularDrag);
    const float spin = body->AngularVelocity();
    // The limit applies only in the torque's own direction, so a pig spinning too fast can still
    // be braked.
    if ((torque < 0.0f && spin > -m_maxAngularVelocity) || (torque > 0.0f && spin < m_maxAngularVelocity)) {
        body->AddTorque(torque);
    }
    body->AddForce(body->Velocity() * -m_linearDamping);
    body->AddForce((ideal - centre) * m_springForce);
}

void TowerPig::OnDestroy() {
    for (const BalanceData& pig : m_pigsToBalance) {
        Engine::Rigidbody2D* body = pig.body.Get();
        if (body == nullptr) continue;
        // The upward part is fixed and only the sideways part is random. As an impulse it throws
        // lighter pigs faster.
        body->AddForce({Engine::Random::Range(-m_onDeathPush, m_onDeathPush), m_onDeathPush},
                       Engine::ForceMode2D::Impulse);
        body->AddTorque(Engine::Random::Range(-m_onDeathPush, m_onDeathPush), Engine::ForceMode2D::Impulse);
    }
    FunctionalPig::OnDestroy();
}

}  // namespace Brask::Tezra::Run
