/*
 * Builds a ring of spring-linked bodies from the shared vertices of a mesh, then drives it with
 * forces each physics step. Generation creates the bodies first and the joints after, because a
 * joint measures its rest length from where the bodies stand. Each spring is recorded with its
 * starting values. Update turns key presses into target scales; FixedUpdate eases the runtime
 * scales towards them, rewrites the springs from the recorded values, recomputes the centre and
 * then pushes the parts.
 */
#include "game/birds/devtools/OrangeBirdPhysicsGenerator.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <unordered_map>

#include "engine/Time.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Joint2D.h"
#include "engine/rendering/Mesh.h"
#include "engine/rendering/MeshFilter.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Input.h"

namespace Brask::Tezra::Run {
namespace {

// Degrees of the point around the centre, in [0, 360).
float AngleAround(Engine::Vector2 point, Engine::Vector2 centre) {
    // atan2 gives negative angles below the centre: a point straight below comes out as -90 and is
    // returned as 270.
    float degrees = std::atan2(point.y - centre.y, point.x - centre.x) * Engine::Mathf::Rad2Deg;
    return degrees < 0.0f ? degrees + 360.0f : degrees;
}

Engine::Rigidbody2D* MakeChild(Engine::Rigidbody2D* bodyTemplate, Engine::Transform* parent, Engine::Vector3 local,
                               float zDegrees, Engine::RigidbodyType2D type) {
    Engine::GameObject* object = Engine::Object::Instantiate(bodyTemplate->GameObject(), parent, false);
    object->Transform()->SetLocalPosition(local);
    object->Transform()->SetLocalRotation(Engine::Quaternion::Euler(0.0f, 0.0f, zDegrees));
    object->SetActive(true);
    auto* body = object->GetComponent<Engine::Rigidbody2D>();
    body->SetBodyType(type);
    return body;
}

}  // namespace

void OrangeBirdPhysicsGenerator::Start() {
    // Works on a copy, so the base mesh stays untouched. With no base mesh m_mesh stays null and
    // Generate returns without building anything.
    if (Engine::Mesh* base = m_baseMesh.get()) {
        m_mesh = std::make_shared<Engine::Mesh>(*base);
        m_mesh->MarkDynamic();
        if (Engine::MeshFilter* filter = m_meshFilter.Get()) filter->SetSharedMesh(m_mesh);
    }
    Generate();
}

void OrangeBirdPhysicsGenerator::Generate() {
    if (m_mesh == nullptr || partPrefab.Get() == nullptr || centerPrefab.Get() == nullptr) return;
    // Indices used by more than one triangle, in order of first use, with their counts.
    std::vector<int32_t> order;
    std::unordered_map<int32_t, int32_t> uses;
    for (int32_t index : m_mesh->Triangles()) {
        if (uses[index]++ == 0) order.push_back(index);
    }
    // The centre is the vertex used by the most triangles; on a tie the one used first wins. In a
    // closed fan 0-1-2, 0-2-3, 0-3-4, 0-4-1, vertex 0 has four uses and the others two, so 0 is
    // the centre and 1 to 4 form the rim. If no vertex is shared, nothing is built.
    int32_t centreIndex = -1;
    for (int32_t index : order) {
        if (uses[index] > 1 && (centreIndex < 0 || uses[index] > uses[centreIndex])) centreIndex = index;
    }
    if (centreIndex < 0) return;
    const auto& vertices = m_mesh->Vertices();
    Engine::Vector3 centreVertex = vertices[static_cast<size_t>(centreIndex)];
    Engine::Vector2 centre(centreVertex.x, centreVertex.y);
    std::vector<Engine::Vector2> rim;
    for (int32_t index : order) {
        if (index == centreIndex || uses[index] <= 1) continue;
        Engine::Vector3 v = vertices[static_cast<size_t>(index)];
        rim.emplace_back(v.x, v.y);
    }
    // Angular order makes consecutive parts neighbours on the rim, which the joint loop below
    // relies on.
    std::stable_sort(rim.begin(), rim.end(), [centre](Engine::Vector2 a, Engine::Vector2 b) {
        return AngleAround(a, centre) < AngleAround(b, centre);
    });
    // dirs and parts grow together, so dirs[i] belongs to parts[i]; FixedUpdate depends on that.
    // The direction is measured from the local origin, not from the centre vertex.
    for (Engine::Vector2 p : rim) {
        dirs.push_back(p.Normalized());
        parts.emplace_back(
            MakeChild(partPrefab.Get(), Transform(), {p.x, p.y, 0.0f}, -AngleAround(p, centre), bodyType));
    }
    m_centerBody = MakeChild(centerPrefab.Get(), Transform(), centreVertex, 0.0f, bodyType);
    UpdateCenter();
    size_t count = parts.size();
    for (size_t i = 0; i < count; ++i) {
        Engine::Rigidbody2D* from = parts[i].Get();
        // The modulo closes the ring: with 8 parts, part 7 is tied to part 0.
        Engine::Rigidbody2D* next = parts[(i + 1) % count].Get();
        Spring(from, next, nextFrequency, nextDamping);
        Spring(from, m_centerBody.Get(), centerFrequency, centerDamping);
        auto* limit = from->GameObject()->AddComponent<Engine::DistanceJoint2D>();
        limit->SetConnectedBody(next);
        limit->SetAutoConfigureDistance(false);
        // A slack limit that acts only when neighbours move beyond four times their starting gap:
        // parts 0.5 apart may separate to 2. It isn't recorded in joints, so the runtime radius
        // scale doesn't change it.
        limit->SetDistance(4.0f * Engine::Vector2::Distance(from->Position(), next->Position()));
        limit->SetMaxDistanceOnly(true);
    }
}

Engine::SpringJoint2D* OrangeBirdPhysicsGenerator::Spring(Engine::Rigidbody2D* from, Engine::Rigidbody2D* to,
                                                          float frequency, float damping) {
    auto* spring = from->GameObject()->AddComponent<Engine::SpringJoint2D>();
    spring->SetConnectedBody(to);
    spring->SetAutoConfigureDistance(false);
    float distance = Engine::Vector2::Distance(from->Position(), to->Position());
    spring->SetDistance(distance);
    spring->SetFrequency(frequency);
    spring->SetDampingRatio(damping);
    // FixedUpdate scales these starting values, so they must stay as generated.
    joints.push_back(JointTracker{spring, distance, frequency, damping});
    return spring;
}

void OrangeBirdPhysicsGenerator::UpdateCenter() {
    // Avoids dividing by zero when nothing was generated.
    if (parts.empty()) return;
    Engine::Vector2 world;
    Engine::Vector2 local;
    for (const auto& part : parts) {
        world += part.Get()->Position();
        local += Engine::Vector2(part.Get()->Transform()->LocalPosition());
    }
    center = world / static_cast<float>(parts.size());
    localCenter = local / static_cast<float>(parts.size());
}

void OrangeBirdPhysicsGenerator::Update() {
    // Key-down lasts a single frame, so it is read here and not in FixedUpdate, which may not run
    // in that frame.
    if (Engine::Input::GetKeyDown(Engine::KeyCode::Space)) {
        targetRuntimeRadiusScale = targetDistance;
        targetRuntimeFrequencyScale = targetFrequency;
    } else if (Engine::Input::GetKeyDown(Engine::KeyCode::Escape)) {
        targetRuntimeRadiusScale = 1.0f;
        targetRuntimeFrequencyScale = 1.0f;
    }
}

void OrangeBirdPhysicsGenerator::FixedUpdate() {
    // Fraction of the remaining gap closed per step. With expandSpeed 7 and a 0.02 s step it is
    // 0.14, so a scale going from 1 to 4 first reaches 1.42. The clamp keeps a large step from
    // overshooting the target.
    float k = Engine::Mathf::Clamp(expandSpeed * Engine::Time::FixedDeltaTime(), 0.0f, 1.0f);
    runtimeRadiusScale += (targetRuntimeRadiusScale - runtimeRadiusScale) * k;
    runtimeFrequencyScale += (targetRuntimeFrequencyScale - runtimeFrequencyScale) * k;
    for (JointTracker& tracker : joints) {
        if (Engine::SpringJoint2D* joint = tracker.joint.Get()) {
            // Scaled from the recorded value, not the joint's current one, so the scale doesn't
            // compound from step to step.
            joint->SetFrequency(runtimeFrequencyScale * tracker.frequency);
            joint->SetDistance(runtimeRadiusScale * tracker.distance);
        }
    }
    // The forces below point away from this centre, so it has to be refreshed first.
    UpdateCenter();
    bool dragging = Engine::Input::GetMouseButton(0);
    Engine::Vector2 towardsCursor;
    if (dragging) {
        if (Engine::Camera* camera = Engine::Camera::Main()) {
            Engine::Vector2 cursor(camera->ScreenToWorldPoint(Engine::Input::MousePosition()));
            towardsCursor = (cursor - center).Normalized();
        }
    }
    bool outward = Engine::Input::GetKey(Engine::KeyCode::Q);
    bool alongShape = Engine::Input::GetKey(Engine::KeyCode::W);
    bool towardsShape = Engine::Input::GetKey(Engine::KeyCode::E);
    for (size_t i = 0; i < parts.size(); ++i) {
        Engine::Rigidbody2D* body = parts[i].Get();
        if (body == nullptr) continue;
        Engine::Vector2 u = (body->Position() - center).Normalized();
        if (outward) body->AddForce(u * 20.0f);
        body->AddForce(u * 2.0f);
        if (alongShape) body->AddForce(dirs[i] * 20.0f);
        // Subtracting the velocity damps the push, which fades to nothing as the part nears a
        // velocity of 20 along its direction.
        if (towardsShape) body->AddForce(dirs[i] * 20.0f - body->Velocity());
        if (dragging) body->AddForce(towardsCursor * 10.0f);
    }
}

}  // namespace Brask::Tezra::Run
