/*
 * Keeps each room's list of points in step with the scene. A point finds its room through its
 * parents and lists itself either at Start, when the current room already runs, or when a room is
 * activated. Both paths can happen for one point, which works because the manager refuses
 * duplicates. The manager's Update sweeps out destroyed entries and refreshes the active flag.
 * Points and managers both bind `this` to the event bus, so each removes its handler before it
 * goes away.
 */
#include "game/run/AIPointOfInterest.h"

#include "commons/system/ServiceLocator.h"
#include "engine/Time.h"
#include "engine/math/Vector.h"
#include "engine/rendering/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/orchestration/events/GameEvents.h"
#include "game/run/AIControllerPig.h"
#include "game/run/IRoom.h"
#include "game/run/RunInfo.h"
#include "game/run/pigs/AnimationCallbacks.h"
#include "game/run/pigs/MovingBlockPOI.h"

namespace Brask::Tezra::Run {

namespace {

// Compared with a strict less-than: a block 49.9 away shares the point, one exactly 50 away does
// not.
constexpr float kMovingBlockShareDistance = 50.0f;

}  // namespace

// Every other type, Anger and Disgust included, is no threat.
bool IsThreat(AIPointOfInterestType type) noexcept {
    return type == AIPointOfInterestType::Fear || type == AIPointOfInterestType::Terror;
}

// Walks upwards from the object itself, so with nested rooms the innermost wins. The cast from
// Component to IRoom finds a room whatever component class implements it.
IRoom* RoomAmongParents(const Engine::GameObject* object) {
    for (Engine::Transform* at = object != nullptr ? object->Transform() : nullptr; at != nullptr; at = at->Parent()) {
        for (Engine::Component* component : at->GameObject()->GetComponents<Engine::Component>()) {
            if (auto* room = dynamic_cast<IRoom*>(component)) return room;
        }
    }
    return nullptr;
}

// --- AIPointOfInterest ---

AIController* AIPointOfInterest::StrictlyTiedAIController() const {
    // The Ref is typed KXBehaviour because the point's header only forward-declares AIController;
    // the cast back needs the full type, which is included here. An empty Ref gives null.
    return dynamic_cast<AIController*>(m_strictlyTiedAIController.Get());
}

void AIPointOfInterest::SetStrictlyTiedAIController(AIController* controller) {
    m_strictlyTiedAIController = controller;
}

void AIPointOfInterest::Start() {
    if (!m_skinnedMeshRenderer) m_skinnedMeshRenderer = GetComponentInChildren<Engine::Renderer>(true);
    auto runInfo = ::ServiceLocator<RunInfo>::Service();
    IRoom* current = runInfo ? runInfo->CurrentRoom() : nullptr;
    // Covers a point that starts after its room's activation event has passed. The test is on the
    // run's current room, while Register looks up the room above this point.
    if (current != nullptr && current->RoomState() == RoomState::Running) Register();
    if (auto bus = ::ServiceLocator<GameStates::IEventManager>::Service()) {
        bus->RegisterHandler(GameStates::MakeHandler<&AIPointOfInterest::OnRoomEvent>(this));
        // Set only after a successful registration, so OnDestroy removes just what was added.
        m_listening = true;
    }
}

void AIPointOfInterest::Update() {
    if (!m_willReset) return;
    m_resetTimer -= Engine::Time::DeltaTime();
    // With 1.0 on the timer and frames of 0.4 it goes 0.6, 0.2, -0.2, so the third frame resets
    // the point. The default of -1 resets on the first Update once m_willReset is set.
    if (m_resetTimer < 0.0f) {
        // The object stays alive and listed; zero power makes IsVisible false. The radius is kept,
        // so setting type and power again revives the point.
        m_type = AIPointOfInterestType::None;
        m_power = 0.0f;
        m_willReset = false;
    }
}

void AIPointOfInterest::OnDestroy() {
    if (!m_listening) return;
    if (auto bus = ::ServiceLocator<GameStates::IEventManager>::Service()) {
        bus->RemoveHandler(GameStates::MakeHandler<&AIPointOfInterest::OnRoomEvent>(this));
    }
    m_listening = false;
}

void AIPointOfInterest::OnRoomEvent(const GameStates::GameRoomEventArgs& args) {
    // Reacts to the activation of any room, without comparing args.Room; repeated calls add
    // nothing new.
    if (args.EventType == GameStates::GameRoomEventType::RoomActivated) Register();
}

void AIPointOfInterest::Register() {
    IRoom* room = RoomAmongParents(GameObject());
    AIPointOfInterestManager* manager = room != nullptr ? room->AIPointOfInterestManager() : nullptr;
    if (manager != nullptr) manager->AddAIPointOfInterest(this);
}

// --- AIPointOfInterestManager ---

AIPointOfInterestManager::AIPointOfInterestManager(IRoom* room) : m_room(room) {
    if (auto bus = ::ServiceLocator<GameStates::IEventManager>::Service()) {
        bus->RegisterHandler(GameStates::MakeHandler<&AIPointOfInterestManager::OnRoomEvent>(this));
        m_listening = true;
    }
}

AIPointOfInterestManager::~AIPointOfInterestManager() {
    if (m_listening) {
        if (auto bus = ::ServiceLocator<GameStates::IEventManager>::Service()) {
            bus->RemoveHandler(GameStates::MakeHandler<&AIPointOfInterestManager::OnRoomEvent>(this));
        }
    }
    m_room = nullptr;
}

void AIPointOfInterestManager::AddAIPointOfInterest(AIPointOfInterest* poi) {
    if (poi == nullptr) return;
    // Start and later activations may offer the same point again; a second entry would have it
    // evaluated twice.
    for (const Engine::Ref<AIPointOfInterest>& listed : m_pois) {
        if (listed == poi) return;
    }
    m_pois.emplace_back(poi);
}

void AIPointOfInterestManager::RemoveAIPointOfInterest(AIPointOfInterest* poi) {
    for (auto it = m_pois.begin(); it != m_pois.end(); ++it) {
        if (*it == poi) {
            m_pois.erase(it);
            return;
        }
    }
}

Engine::GameObject* AIPointOfInterestManager::MakeChild(const char* name, Engine::Vector3 position) const {
    Engine::GameObject* object = Engine::GameObject::Create(name);
    // The parent comes first because attaching after SetPosition could move the object away from
    // the requested place.
    if (m_room != nullptr && m_room->Transform() != nullptr) object->Transform()->SetParent(m_room->Transform(), false);
    object->Transform()->SetPosition(position);
    return object;
}

AIPointOfInterest* AIPointOfInterestManager::SpawnPOI(Engine::Vector3 position, AIPointOfInterestType type,
                                                      float radius, float power, bool willReset, float resetTime) {
    auto* poi = MakeChild("POI", position)->AddComponent<AIPointOfInterest>();
    poi->m_type = type;
    poi->m_radius = radius;
    poi->m_power = power;
    poi->m_willReset = willReset;
    poi->m_resetTimer = resetTime;
    // Listed at once instead of waiting for the component's Start, whose own registration is then
    // ignored as a duplicate. The source stays None.
    AddAIPointOfInterest(poi);
    return poi;
}

MovingBlockPOI* AIPointOfInterestManager::TryToSpawnMovingBlockPOI(Engine::Vector3 position) {
    // Takes the first match, not the nearest: with points at x = 0 and x = 60, a request at 45
    // returns the one at 0. The null test matters because destroyed entries stay until the next
    // sweep.
    for (const Engine::Ref<MovingBlockPOI>& listed : m_movingBlockPOIs) {
        MovingBlockPOI* poi = listed.Get();
        if (poi != nullptr &&
            Engine::Vector3::Distance(poi->Transform()->Position(), position) < kMovingBlockShareDistance) {
            return poi;
        }
    }
    return SpawnMovingBlockPOI(position);
}

MovingBlockPOI* AIPointOfInterestManager::SpawnMovingBlockPOI(Engine::Vector3 position) {
    auto* poi = MakeChild("Moving Block POI", position)->AddComponent<MovingBlockPOI>();
    // Goes into the moving-block list; this call adds nothing to m_pois.
    m_movingBlockPOIs.emplace_back(poi);
    return poi;
}

void AIPointOfInterestManager::Update() {
    if (m_isActive) {
        // Runs backwards so that erasing shifts only entries already checked: of three, erasing
        // index 1 moves old index 2 down, and index 0 comes next.
        for (size_t i = m_pois.size(); i-- > 0;) {
            if (!m_pois[i]) m_pois.erase(m_pois.begin() + static_cast<std::ptrdiff_t>(i));
        }
        for (size_t i = m_movingBlockPOIs.size(); i-- > 0;) {
            if (!m_movingBlockPOIs[i]) {
                m_movingBlockPOIs.erase(m_movingBlockPOIs.begin() + static_cast<std::ptrdiff_t>(i));
            }
        }
    }
    // Refreshed after the sweep, so the frame in which the room starts does not sweep yet, and the
    // frame after it stops sweeps once more.
    m_isActive = m_room != nullptr && m_room->RoomState() == RoomState::Running;
}

void AIPointOfInterestManager::OnRoomEvent(const GameStates::GameRoomEventArgs& args) {
    // Unlike the points, the manager answers only for its own room.
    if (args.EventType != GameStates::GameRoomEventType::RoomActivated || m_room == nullptr || args.Room != m_room) {
        return;
    }
    Engine::GameObject* roomObject = m_room->SceneObject();
    if (roomObject == nullptr) return;
    // Runs at activation only, so callbacks added below the room later are not given the manager
    // here.
    for (AnimationCallbacks* callbacks : roomObject->GetComponentsInChildren<AnimationCallbacks>()) {
        callbacks->POIManager = this;
    }
}

}  // namespace Brask::Tezra::Run
