/*
 * Works out free drop points above a room and then drives the duck spell through its states from
 * Update. The handler does its part first: Init, reached from InitSpawner or from a borrowed card,
 * places the handler and stores the usable child transforms. Spells share that handler through a
 * static reference and copy its points when they trigger, so Init has to have run by then for
 * ducks to appear. From there a timer and a remaining-duck counter pace the drops, and the counter
 * reaching zero ends the shootable.
 */
#include "game/birds/spells/MagicDuck.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <string>

#include "bootstrap/ports/gamestates/EventManager.h"
#include "bootstrap/ports/player/PlayerServices.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Debug.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/birds/Shootable.h"
#include "game/level/construction/Tower.h"
#include "game/run/Destructible.h"
#include "game/run/IRoom.h"
#include "game/run/IRun.h"
#include "game/run/RunInfo.h"
#include "player/controller/PlayerController.h"
#include "player/document/PlayerData.h"
#include "player/ports/game/PlayerGameEvents.h"
#include "player/sections/flock/cards/Card.h"

namespace Brask::Tezra::Run {

// ---- spawn points handler

void MagicDuckSpawnPointsHandler::Awake() {
    // Borrowing the card can make the duck available in the middle of a room, so the points are
    // prepared again then. The callback captures this and therefore must not outlive the handler;
    // OnDestroy clears it.
    m_subscriptions.Add<Player::Ports::Game::BorrowedCardEventArgs>(
        [this](const Player::Ports::Game::BorrowedCardEventArgs& e) {
            if (e.Card && e.Card->CardTemplateIdentifier() == kMagicDuck && IsMagicDuckPossibleToGet()) Init();
        });
}

void MagicDuckSpawnPointsHandler::OnDestroy() { m_subscriptions.Clear(); }

void MagicDuckSpawnPointsHandler::InitSpawner() {
    if (IsMagicDuckPossibleToGet()) Init();
}

// The checks run from cheapest condition to last resort: a test run answers true without looking
// at any player data, then the progress list is searched, then the unlocked-spell service is
// asked. A service or document that is absent counts as not unlocked rather than as an error.
bool MagicDuckSpawnPointsHandler::IsMagicDuckPossibleToGet() {
    auto runInfo = ::ServiceLocator<RunInfo>::Service();
    const IRun* run = runInfo ? runInfo->CurrentRun() : nullptr;
    if (run != nullptr && run->IsTestRun()) return true;
    const auto provider = ::ServiceLocator<Player::IPlayerDataProvider>::Service();
    const auto data = provider ? std::dynamic_pointer_cast<::PlayerData>(provider->GetPlayerData()) : nullptr;
    if (data && data->PlayerProgress) {
        const std::vector<std::string>& spells = data->PlayerProgress->UnlockedSpells;
        if (std::find(spells.begin(), spells.end(), kMagicDuck) != spells.end()) return true;
    }
    auto unlocked = ::ServiceLocator<Player::IPlayerUnlockedSpell>::Service();
    return unlocked && unlocked->UnlockedSpell(kMagicDuck);
}

// Place has to come first: the children move and stretch with the handler, so their world
// positions are right only after it. Calling Init again rebuilds the list from scratch.
void MagicDuckSpawnPointsHandler::Init() {
    Place();
    m_spawnPoints.clear();
    Engine::Vector3 sum;
    for (int32_t i = 0; i < Transform()->ChildCount(); ++i) {
        Engine::Transform* child = Transform()->GetChild(i);
        const Engine::Vector3 position = child->Position();
        bool blocked = false;
        // All hits are examined, not just the nearest, because a trigger may lie above a solid
        // collider. Triggers do not block a point; one solid collider within the ray does.
        for (const Engine::RaycastHit2D& hit : Engine::Physics2D::RaycastAll(
                 {position.x, position.y}, {0.0f, -1.0f}, m_duckSpawnPointsYOffest, Engine::Physics2D::kAllLayers)) {
            const Engine::Collider2D* collider = hit.collider.Get();
            if (collider != nullptr && !collider->IsTrigger()) blocked = true;
        }
        if (blocked) continue;
        m_spawnPoints.emplace_back(child);
        sum = sum + position;
    }
    // The effect position is the average of the kept points: x values 1, 2 and 6 give 3. With no
    // point kept the division is skipped and the former position stays.
    if (!m_spawnPoints.empty()) m_effectPosition = sum / static_cast<float>(m_spawnPoints.size());
}

// Without a current room, or with a room that has no towers and no custom marker, the handler
// keeps its present position and scale.
void MagicDuckSpawnPointsHandler::Place() {
    auto runInfo = ::ServiceLocator<RunInfo>::Service();
    const IRoom* room = runInfo ? runInfo->CurrentRoom() : nullptr;
    if (room == nullptr) return;
    if (room->HasCustomMagicDuckSpawnerPosition()) {
        const SpawnerPosition* marker = room->CustomMagicDuckSpawnerPosition();
        if (marker == nullptr) {
            Engine::Debug::LogError(kMissingMarkerError);
            return;
        }
        Transform()->SetPosition(marker->Transform()->Position());
        Transform()->SetLocalScale(marker->Transform()->LocalScale());
        return;
    }
    if (room->Towers().empty()) return;
    float leftmost = std::numeric_limits<float>::max();
    // lowest() is the most negative float, whereas min() would be a tiny positive one and would
    // win over towers that stand wholly at negative coordinates.
    float rightmost = std::numeric_limits<float>::lowest();
    float highest = std::numeric_limits<float>::lowest();
    for (const Tower* tower : room->Towers()) {
        if (tower == nullptr) continue;
        for (const Destructible* destructible : tower->GameObject()->GetComponentsInChildren<Destructible>(true)) {
            // The extent is measured between the objects' positions, not their outer edges.
            const Engine::Vector3 position = destructible->Transform()->Position();
            leftmost = std::min(leftmost, position.x);
            rightmost = std::max(rightmost, position.x);
            highest = std::max(highest, position.y);
        }
    }
    // Example: positions from x = -2 to 6, highest y = 4, offset 3 and width factor 0.5 put the
    // handler at (2, 7) with an x scale of 4. A child at the handler's own height then casts its
    // ray of length 3 down to y = 4, the height of the topmost object.
    Transform()->SetPosition({(leftmost + rightmost) / 2.0f, highest + m_duckSpawnPointsYOffest, 0.0f});
    Engine::Vector3 scale = Transform()->LocalScale();
    scale.x = (rightmost - leftmost) * m_widthFactor;
    Transform()->SetLocalScale(scale);
}

// ---- spell

Engine::Ref<MagicDuckSpawnPointsHandler> MagicDuck::sm_spawnPointsHandler;

Engine::Vector3 MagicDuck::GetPositionedWorldEffectPosition() {
    // Without a handler the effect plays where the spell is.
    const MagicDuckSpawnPointsHandler* handler = sm_spawnPointsHandler.Get();
    return handler != nullptr ? handler->EffectPosition() : Transform()->Position();
}

// The handler is searched for only while the shared reference yields null. The integer range
// excludes its upper bound, hence the + 1: a minimum of 3 and a maximum of 5 can give 3, 4 or 5
// ducks.
void MagicDuck::Start() {
    if (sm_spawnPointsHandler.Get() == nullptr) {
        sm_spawnPointsHandler = Engine::Object::FindObjectOfType<MagicDuckSpawnPointsHandler>();
    }
    m_state = MagicDuckState::None;
    m_spawnTimer = m_spawnIntervall;
    m_numDucksToSpawn = Engine::Random::Range(m_minNumberOfDucks, m_maxNumberOfDucks + 1);
}

void MagicDuck::Update() {
    const float deltaTime = Engine::Time::DeltaTime();
    switch (m_state) {
        case MagicDuckState::None:
            if (IsShootableFired()) {
                m_state = MagicDuckState::Fired;
                // The call goes by name, which works because the base constructor registered it;
                // the pigs react one second after the launch is noticed, independently of the
                // trigger countdown.
                Invoke(kMakePigsSayUhoh, kUhohDelay);
            }
            break;
        case MagicDuckState::Fired:
            m_triggerAfterSeconds -= deltaTime;
            if (m_triggerAfterSeconds <= 0.0f) Trigger();
            break;
        case MagicDuckState::Spawning:
            // The timer still holds the full interval from Start, so the first duck comes one
            // interval after the trigger. It is reset to the full interval rather than carrying
            // over the excess, which limits the output to one duck per frame.
            m_spawnTimer -= deltaTime;
            if (m_spawnTimer <= 0.0f) {
                if (!m_duckSpawnPointsList.empty()) {
                    const int32_t pick = Engine::Random::Range(0, static_cast<int32_t>(m_duckSpawnPointsList.size()));
                    SpawnDuck(m_duckSpawnPointsList[static_cast<size_t>(pick)]);
                    m_duckSpawnPointsList.erase(m_duckSpawnPointsList.begin() + pick);
                }
                m_spawnTimer = m_spawnIntervall;
                // The count drops even when no point was left. With 5 ducks and 3 points, three
                // ducks appear, two intervals pass empty, and then the shootable dies.
                --m_numDucksToSpawn;
            }
            break;
    }
    if (m_numDucksToSpawn < 1) {
        if (Tezra::Run::Shootable* shootable = m_shootable.Get()) shootable->Die(false);
    }
}

// Positions are copied by value, so erasing used ones leaves the shared handler's list intact for
// other duck spells. Hiding the spell does not stop its Update, which still has to release the
// ducks.
void MagicDuck::Trigger() {
    TriggerSpell();
    m_duckSpawnPointsList.clear();
    if (const MagicDuckSpawnPointsHandler* handler = sm_spawnPointsHandler.Get()) {
        for (const Engine::Ref<Engine::Transform>& point : handler->SpawnPoints()) {
            if (const Engine::Transform* transform = point.Get())
                m_duckSpawnPointsList.push_back(transform->Position());
        }
    }
    m_state = MagicDuckState::Spawning;
    StopBody();
    BecomeInvisible();
}

// A missing prefab makes this a no-op, while the caller still uses up the point and the count.
void MagicDuck::SpawnDuck(Engine::Vector3 position) const {
    const Engine::GameObject* prefab = m_duckPrefab.Get();
    if (prefab == nullptr) return;
    Engine::GameObject* duck = Engine::Object::Instantiate(prefab, position, Engine::Quaternion::Identity());
    duck->SetActive(true);
    if (auto* body = duck->GetComponent<Engine::Rigidbody2D>()) {
        // The ranges are symmetric around zero, so a power of 5 pushes anywhere from -5 to 5 and a
        // duck may start in either direction.
        const float horizontal = Engine::Random::Range(-m_minMaxHorizontalPower, m_minMaxHorizontalPower);
        const float vertical = Engine::Random::Range(-m_minMaxVerticalPower, m_minMaxVerticalPower);
        body->AddForce({horizontal, vertical});
        body->AddTorque(Engine::Random::Range(-m_minMaxTorquePower, m_minMaxTorquePower));
    }
    // Sent last, so listeners receive a duck that is already active and has had its push.
    if (auto bus = ::ServiceLocator<GameStates::IEventManager>::Service()) bus->Send(DuckSpawnedEventArgs(duck));
}

}  // namespace Brask::Tezra::Run
