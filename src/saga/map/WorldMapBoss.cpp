/*
 * Shows the boss on the saga map as a flying vehicle that hovers over the first unbeaten boss
 * level and points a light beam at it. The controller walks the points from the start, skips
 * ordinary levels, and tells the vehicle which boss to show and where to stand. InitBoss must run
 * first: it clones the vehicle and stores the map. MoveBossToNextPoint repeats the walk to play
 * the flight after a win. A move returns its flight time, zero meaning that the vehicle is already
 * in place, and both the camera move and the wait depend on that number.
 */
#include "saga/map/WorldMapBoss.h"

#include <utility>

#include "bootstrap/commons/persistence/IPersistentDataProvider.h"
#include "bootstrap/ports/gamestates/EventManager.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Debug.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "game/birds/BossStates.h"
#include "game/level/LevelCatalogue.h"
#include "game/orchestration/root/Game.h"
#include "player/document/PlayerProgress.h"
#include "runtime/Enum.h"
#include "runtime/Exception.h"
#include "saga/map/ISagaMapCameraController.h"
#include "saga/map/MapPointViews.h"
#include "saga/map/WorldMapEvents.h"

namespace Brask::Tezra::Saga {

namespace {

bool IsStartPoint(const IMapLevelPoint* point) { return point->TotalLevelNumber() == 0; }

// A point without a level proxy is not a boss level, so the walks over the map pass it by.
bool IsBossLevel(const IMapLevelPoint* point) {
    auto proxy = point->LevelProxy();
    return proxy != nullptr && proxy->Metadata().RunType == Run::RunType::Boss;
}

Level::BossType BossOf(const IMapLevelPoint* point) {
    auto proxy = point->LevelProxy();
    return proxy != nullptr ? proxy->Metadata().BossType : Level::BossType::None;
}

// The start point counts as completed.
bool IsCompleted(const IMapLevelPoint* point) { return IsStartPoint(point) || point->Completed(); }

// Tells a first win from a replay: one completion gives true, while two completions or a missing
// score give false.
bool CompletedExactlyOnce(const IMapLevelPoint* point) {
    auto score = point->Score();
    return score && score->TimesCompleted == 1;
}

std::string LevelIdOf(const IMapLevelPoint* point) {
    auto proxy = point->LevelProxy();
    return proxy != nullptr ? proxy->LevelIdentifier() : std::string();
}

}  // namespace

// ---- vehicle ---------------------------------------------------------------------------------

void WorldMapBossVehicle::Awake() { EnsureCreated(); }

// Reached from Awake and from InitBoss, whichever comes first. The flag matters because a second
// run would hide a vehicle that already shows its boss.
void WorldMapBossVehicle::EnsureCreated() {
    if (m_created) return;
    m_created = true;
    m_moveTween = GetComponent<Engine::PositionTween>();
    m_scaleTween = GetComponent<Engine::ScaleTween>();
    if (!m_events) m_events = ::ServiceLocator<GameStates::IEventManager>::Service();
    HideVehicle();
}

void WorldMapBossVehicle::Update() {
    Engine::Transform* beam = m_lightBeam.Get();
    if (beam == nullptr) return;
    // With nothing to light, the beam is scaled to zero instead of deactivated, so it reappears as
    // soon as a point is set.
    if (m_lightPoint == nullptr || m_lightPoint->PointTransform() == nullptr) {
        beam->SetLocalScale(Engine::Vector3::Zero());
        return;
    }
    const Engine::Vector3 target = m_lightPoint->PointTransform()->Position();
    beam->LookAt(target, Engine::Vector3(0.0f, 0.0f, -1.0f));
    // Stretches the beam along z, the axis LookAt turned to the target. A point 300 units from the
    // vehicle gives a scale of (1, 1, 300). The distance is taken from the vehicle, not from the
    // beam's own transform.
    beam->SetLocalScale(Engine::Vector3(1.0f, 1.0f, Engine::Vector3::Distance(target, Transform()->Position())));
}

// Returns the flight time in seconds, or 0 when the vehicle is placed at once or has nowhere to
// go. The light follows the new point even then, so passing null also switches the beam off.
float WorldMapBossVehicle::MoveToNewPoint(IMapLevelPoint* nextPoint, bool instantMove) {
    m_currentPoint = nextPoint;
    m_lightPoint = nextPoint;
    if (nextPoint == nullptr) return 0.0f;
    Engine::Transform* anchor = nextPoint->BossPointPosition();
    // A point without a place of its own for the boss has the vehicle hover at the point itself.
    if (anchor == nullptr) anchor = nextPoint->PointTransform();
    if (anchor == nullptr) return 0.0f;
    const Engine::Vector3 target = anchor->Position();
    if (instantMove) {
        Transform()->SetPosition(target);
        return 0.0f;
    }
    Engine::Transform* parent = Transform()->Parent();
    // The tween works on local positions, so the world target is first converted into the parent's
    // space. Without a parent the two are the same.
    const float duration = StartFlight(parent != nullptr ? parent->InverseTransformPoint(target) : target);
    if (m_events) m_events->Send(BossVehicleMovingEventArgs{this, duration});
    return duration;
}

// Takes a position in the parent's space. Without a position tween the vehicle jumps there and
// reports 0, so callers neither wait nor move the camera.
float WorldMapBossVehicle::StartFlight(Engine::Vector3 localTarget) {
    Engine::PositionTween* move = m_moveTween.Get();
    if (move == nullptr) {
        Transform()->SetLocalPosition(localTarget);
        return 0.0f;
    }
    // Starting from the present position lets a new flight take over from an unfinished one
    // without a jump. The tween is then rewound, so that one that has already finished plays
    // again.
    move->SetFrom(Transform()->LocalPosition());
    move->SetTo(localTarget);
    move->ResetToBeginning();
    move->PlayForward();
    if (Engine::ScaleTween* scale = m_scaleTween.Get()) {
        scale->ResetToBeginning();
        scale->PlayForward();
    }
    // The time is the position tween's own duration, whatever the distance. The scale tween runs
    // alongside and does not count towards it.
    return move->Duration();
}

// Throws on null before anything is changed; SetBossStateAndVehicleSceneObject catches that and
// hides the vehicle.
void WorldMapBossVehicle::SetActiveBossSceneObject(Engine::GameObject* bossObject) {
    if (bossObject == nullptr) {
        throw Runtime::InvalidOperationException("Trying to set a non-existing boss type as vehicle!");
    }
    // Clears the boss shown before. This also deactivates the vehicle's own object, so the
    // activation has to come after it.
    HideVehicle();
    GameObject()->SetActive(true);
    bossObject->SetActive(true);
}

void WorldMapBossVehicle::HideVehicle() {
    for (const Run::BossSwitcherEntry& entry : BossList) {
        if (Engine::GameObject* boss = entry.BossObject.Get()) boss->SetActive(false);
    }
    GameObject()->SetActive(false);
}

void WorldMapBossVehicle::WarpToNewPosition(Engine::Vector3 position) { Transform()->SetPosition(position); }

// Takes a local position, unlike WarpToNewPosition, which takes a world one. Neither changes the
// lit point or sends the moving event.
float WorldMapBossVehicle::JumpToNewPosition(Engine::Vector3 localPosition) { return StartFlight(localPosition); }

// ---- controller ------------------------------------------------------------------------------

WorldMapBossController::WorldMapBossController(WorldMapBossVehicle* bossVehicleTemplate, IMapLevelPoint* bossEndPoint,
                                               Services services)
    : m_bossVehicleTemplate(bossVehicleTemplate), m_bossEndPoint(bossEndPoint), m_services(std::move(services)) {
    if (!m_services.bossState) m_services.bossState = ::ServiceLocator<Run::IBossStateController>::Service();
    if (!m_services.progress) m_services.progress = ::ServiceLocator<ProgressProvider>::Service();
    // InitBoss calls this function without testing it, so an empty one is replaced here. With no
    // running game the answer is false.
    if (!m_services.hasPlayedALevelThisSession) {
        m_services.hasPlayedALevelThisSession = [] {
            GameStates::Game* game = GameStates::Game::Instance();
            return game != nullptr && game->HasPlayedALevelThisSession();
        };
    }
}

// Puts the start point ahead of the level points, so a walk meets the bosses in map order. Empty
// until InitBoss has stored the map.
std::vector<IMapLevelPoint*> WorldMapBossController::PointsFromStart() const {
    std::vector<IMapLevelPoint*> points;
    if (m_worldmap == nullptr) return points;
    if (IMapLevelPoint* start = m_worldmap->StartPoint()) points.push_back(start);
    for (IMapLevelPoint* point : m_worldmap->LevelPoints()) points.push_back(point);
    return points;
}

// Total level numbers are compared with the count of level points: on a map of 40 points, only
// number 40 matches, and only once it is completed.
bool WorldMapBossController::IsLastLevelPoint(const IMapLevelPoint* point) const {
    return m_worldmap != nullptr &&
           point->TotalLevelNumber() == static_cast<int32_t>(m_worldmap->LevelPoints().size()) && point->Completed();
}

std::optional<std::string> WorldMapBossController::LastPlayedLevelId() const {
    auto progress = m_services.progress ? m_services.progress->Value() : nullptr;
    return progress ? progress->LastPlayedLevelID : std::nullopt;
}

void WorldMapBossController::SetBossStateAndVehicleSceneObject(Level::BossType type) {
    WorldMapBossVehicle* vehicle = m_bossVehicle.Get();
    if (vehicle == nullptr) return;
    if (!m_services.bossState) {
        Engine::Debug::LogError("The map boss has no boss state; the vehicle stays hidden.");
        vehicle->HideVehicle();
        return;
    }
    try {
        // The boss state must hold the type before it is asked which of the vehicle's objects
        // belongs to it.
        m_services.bossState->SetActiveBoss(type);
        std::vector<Run::BossGameObjectPair> pairs;
        for (const Run::BossSwitcherEntry& entry : vehicle->BossList)
            pairs.push_back({entry.Type, entry.BossObject.Get()});
        vehicle->SetActiveBossSceneObject(m_services.bossState->GetActiveBossGameObject(pairs));
    } catch (const Runtime::InvalidOperationException& error) {
        // Content that lacks this boss must not stop the map from being built.
        Engine::Debug::LogError("The map boss vehicle carries no " + Runtime::EnumToString(type) +
                                "; it is hidden: " + error.Message());
        vehicle->HideVehicle();
    }
}

// Places the vehicle without any flight. If the walk finds neither an unbeaten boss nor a
// completed last level, the vehicle stays hidden, as EnsureCreated left it.
void WorldMapBossController::InitBoss(IWorldMapPoints* worldmap, bool didWeCompleteALevel) {
    m_worldmap = worldmap;
    const WorldMapBossVehicle* original = m_bossVehicleTemplate.Get();
    if (original == nullptr || worldmap == nullptr) {
        Engine::Debug::LogError("The map boss has no vehicle template or map; no boss is shown.");
        return;
    }
    m_bossVehicle = Engine::Object::Instantiate(original, worldmap->MapTransform(), false);
    WorldMapBossVehicle* vehicle = m_bossVehicle.Get();
    vehicle->EnsureCreated();
    const std::optional<std::string> lastPlayed = LastPlayedLevelId();
    const bool playedThisSession = m_services.hasPlayedALevelThisSession();
    bool animateLater = false;
    for (IMapLevelPoint* point : PointsFromStart()) {
        if (!IsStartPoint(point) && !IsBossLevel(point)) continue;
        if (IsCompleted(point)) {
            // Each beaten boss pulls the vehicle along, so it ends over the latest one. With
            // bosses at 10, 20 and 30 and the first two beaten, it stands at 20 when the walk
            // reaches 30.
            vehicle->MoveToNewPoint(point, true);
            if ((CompletedExactlyOnce(point) || IsStartPoint(point)) && lastPlayed == LevelIdOf(point) &&
                playedThisSession && didWeCompleteALevel) {
                animateLater = true;
            }
            if (IsLastLevelPoint(point)) {
                SetBossStateAndVehicleSceneObject(Level::BossType::Brakkel);
                // With the whole map beaten, the vehicle goes to the end point, or stays over the
                // last level if there is none.
                if (m_bossEndPoint != nullptr) vehicle->MoveToNewPoint(m_bossEndPoint, true);
                return;
            }
            continue;
        }
        SetBossStateAndVehicleSceneObject(BossOf(point));
        // Right after the first win the vehicle waits over the beaten level until it flies on.
        if (!animateLater) vehicle->MoveToNewPoint(point, true);
        // While the vehicle waits over the beaten level, its beam already points at the next boss.
        vehicle->SetLightPoint(point);
        return;
    }
}

float WorldMapBossController::MoveBossToNewPoint(IMapLevelPoint* point, bool instantMove) {
    WorldMapBossVehicle* vehicle = m_bossVehicle.Get();
    if (vehicle == nullptr || point == nullptr) return 0.0f;
    const float flightTime = vehicle->MoveToNewPoint(point, instantMove);
    // The camera travels only with a real flight and takes the same time, so both arrive together.
    // It aims at the point itself, not at the boss's place beside it.
    if (flightTime > 0.0f && point->LevelNumber() > 1 && m_worldmap != nullptr && point->PointTransform() != nullptr) {
        if (auto camera = m_worldmap->CameraController())
            camera->MoveToPoint(point->PointTransform()->Position(), flightTime);
    }
    return flightTime;
}

// Holds the controller weakly, so a waiting routine does not keep it alive. The strong pointer
// lives only in the inner block and is released before the wait; the camera is kept for the
// closing call.
Engine::Routine WorldMapBossController::MoveBossToNextPoint(std::weak_ptr<WorldMapBossController> weak) {
    std::shared_ptr<ISagaMapCameraController> camera;
    float delay = 0.0f;
    {
        auto self = weak.lock();
        if (self == nullptr || self->m_bossVehicle.Get() == nullptr || self->m_worldmap == nullptr) co_return;
        WorldMapBossVehicle* vehicle = self->m_bossVehicle.Get();
        const std::optional<std::string> lastPlayed = self->LastPlayedLevelId();
        camera = self->m_worldmap->CameraController();
        if (camera) camera->StartBossMove();
        IMapLevelPoint* lastBoss = nullptr;
        for (IMapLevelPoint* point : self->PointsFromStart()) {
            if (!IsStartPoint(point) && !IsBossLevel(point)) continue;
            if (IsCompleted(point)) {
                lastBoss = point;
                // Snapping to each beaten boss sets where the flight begins. If 20 was just
                // beaten, the vehicle snaps to 10, then 20, and flies from there to 30.
                vehicle->MoveToNewPoint(point, true);
                if (self->IsLastLevelPoint(point)) {
                    self->SetBossStateAndVehicleSceneObject(Level::BossType::Brakkel);
                    // Flies to the end point while the last level has been completed exactly once;
                    // after a replay it is placed there directly.
                    delay = self->MoveBossToNewPoint(self->m_bossEndPoint, !CompletedExactlyOnce(point));
                    break;
                }
                continue;
            }
            // A flight needs the last played level to be the boss just passed, on its first
            // completion. The start point needs no completion count. Otherwise the vehicle is set
            // over the next boss at once.
            const bool justBeaten = lastBoss != nullptr && (CompletedExactlyOnce(lastBoss) || IsStartPoint(lastBoss)) &&
                                    lastPlayed == LevelIdOf(lastBoss);
            self->SetBossStateAndVehicleSceneObject(BossOf(point));
            delay = self->MoveBossToNewPoint(point, !justBeaten);
            break;
        }
    }
    // With no flight there is no wait, and the camera's boss move ends in the same step in which
    // it began.
    if (delay > 0.0f) co_yield Engine::WaitForSeconds{delay};
    if (weak.expired()) co_return;
    if (camera) camera->EndBossMove();
}

}  // namespace Brask::Tezra::Saga
