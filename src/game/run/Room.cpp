/*
 * Runs a room from loading to its report to the current run. Awake prepares the camera, slingshot
 * and point-of-interest manager; Initialize then activates the objectives and Activate sets the
 * room running and gathers its pigs. ObjectiveCompleted raises a flag that Update polls, and once
 * MayComplete agrees, ForceCompleteRoom starts the coroutine that ends in CompleteRoom. Run states
 * reach the same methods through the adapter below. Pigs and level objects are held as references
 * that read null after destruction, with raw pointer lists rebuilt from them on demand.
 */
#include "game/run/Room.h"

#include "game/orchestration/room/RoomEvent.h"

#include <algorithm>
#include <cmath>

#include "bootstrap/ports/gamestates/EventManager.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Screen.h"
#include "game/level/Slingshot.h"
#include "game/level/objects/Bumper.h"
#include "game/level/objects/GravityScaleZone.h"
#include "game/level/objects/Lava.h"
#include "game/level/objects/Portal.h"
#include "game/level/construction/Tower.h"
#include "game/objects/hazards/Vortex.h"
#include "game/objects/hazards/WindTunnel.h"
#include "game/objects/pigs/Pig.h"
#include "game/run/IRoomEventSequences.h"
#include "game/run/IRun.h"
#include "game/run/RoomEvents.h"
#include "game/run/RunInfo.h"

namespace Brask::Tezra::Run {

namespace {

IRun* RoomCurrentRun() {
    auto runInfo = ::ServiceLocator<RunInfo>::Service();
    return runInfo ? runInfo->CurrentRun() : nullptr;
}

// The room as the run states sequence it.
class RoomRunStateAdapter final : public IRunStateRoom {
public:
    // The room owns this adapter and passes itself in while still being constructed, so the
    // constructor may only store the reference and not call into the room.
    explicit RoomRunStateAdapter(Tezra::Run::Room& room) : m_room(room) {}
    IRoom* Room() override { return &m_room; }
    int32_t RoomIndex() const override { return m_room.RoomIndex(); }
    Engine::GameObject* RootObject() const override { return m_room.GameObject(); }
    float CameraEndX() const override {
        // Without a camera end marker the room's own x position stands in for it.
        Engine::Transform* end = m_room.m_cameraEndTransform.Get();
        return end != nullptr ? end->Position().x : m_room.KXBehaviour::Transform()->Position().x;
    }
    std::vector<ITowerPhysics*> Towers() override {
        return m_room.GameObject()->GetComponentsInChildren<ITowerPhysics>(true);
    }
    Engine::Routine RunPreConstructionSequence() override { return m_room.RunPreConstructionSequence(); }
    Engine::Routine RunPostConstructionSequence() override { return m_room.RunPostConstructionSequence(); }
    Engine::Routine WaitForShowBossDelay() override { return m_room.WaitForShowBossDelay(); }
    void Initialize() override { m_room.Initialize(); }
    void CleanupTowers() override { m_room.CleanupTowers(); }

private:
    Tezra::Run::Room& m_room;
};

void DisableCameraOn(Engine::GameObject* object) {
    if (object == nullptr) return;
    for (Engine::Camera* camera : object->GetComponents<Engine::Camera>()) camera->SetEnabled(false);
}

}  // namespace

Room::Room() : m_runStateRoom(std::make_unique<RoomRunStateAdapter>(*this)) {}

Room::~Room() = default;

// Screens narrower than the reference aspect get a larger angle, wider ones keep the base. At 4:3
// the ratio is 1.66 / 1.333 = 1.245, raised to 0.68 about 1.16, giving roughly 29 degrees; at 16:9
// the ratio falls below 1, is clamped, and the result stays 25.
float Room::FieldOfViewForAspect(float aspect) {
    const float widening = std::max(1.0f, kReferenceAspect / aspect);
    return kBaseFieldOfView * std::pow(widening, kFieldOfViewExponent);
}

void Room::Awake() {
    // The size must be stored before ApplyFieldOfView, which reads it; Update later compares
    // against it to notice a resize.
    m_screenSize = {Engine::Screen::Width(), Engine::Screen::Height()};
    // This overwrites any slingshot set earlier, so SetSlingshot has to come after Awake to last.
    m_slingshot = GameObject()->GetComponentInChildren<Tezra::Run::Slingshot>(true);
    ApplyFieldOfView();
    m_poiManager = std::make_unique<Tezra::Run::AIPointOfInterestManager>(this);
    m_isNewlyLoaded = true;
    if (m_autoInitialize && !m_isAddedToRun) {
        m_difficulty = Commons::System::MinMax();
        m_roomIndex = 0;
    }
    DisableReferenceCameras();
}

void Room::ApplyFieldOfView() {
    Engine::Camera* camera = Engine::Camera::Main();
    if (camera == nullptr || m_screenSize.second <= 0) return;
    camera->SetFieldOfView(
        FieldOfViewForAspect(static_cast<float>(m_screenSize.first) / static_cast<float>(m_screenSize.second)));
}

// These objects only mark positions for the main camera. Just their Camera components are switched
// off; the transforms stay readable, as CameraEndX and the camera getters need them.
void Room::DisableReferenceCameras() {
    for (const auto* placement :
         {&m_slingshotCamera, &m_castleCamera, &m_overviewCamera, &m_slingshotCamera_4_3, &m_castleCamera_4_3,
          &m_overviewCamera_4_3, &m_cameraStartTransform, &m_cameraEndTransform}) {
        if (Engine::Transform* transform = placement->Get()) DisableCameraOn(transform->GameObject());
    }
    DisableCameraOn(m_rightForeground.Get());
}

void Room::SetSlingshot(Tezra::Run::Slingshot* slingshot) { m_slingshot = slingshot; }

// Comparing counts is enough to spot a stale cache: every addition goes into both lists, and a
// destroyed pig only lowers the live count. With three pigs collected and one destroyed, 2 differs
// from 3 and the cache is rebuilt with two. The returned reference is to that cache, so a later
// call or AddPig can change it under the caller.
const std::vector<Pig*>& Room::Pigs() const {
    const auto live = static_cast<size_t>(
        std::count_if(m_pigs.begin(), m_pigs.end(), [](const Engine::Ref<Pig>& pig) { return pig.Get() != nullptr; }));
    if (live != m_pigPointers.size()) {
        m_pigPointers.clear();
        for (const auto& pig : m_pigs) {
            if (Pig* alive = pig.Get()) m_pigPointers.push_back(alive);
        }
    }
    return m_pigPointers;
}

// Looks at live pigs only, so the answer turns false once the boss pig has been destroyed.
bool Room::IsBossRoom() const {
    const auto& pigs = Pigs();
    return std::any_of(pigs.begin(), pigs.end(), [](const Pig* pig) { return pig != nullptr && pig->IsBossPig(); });
}

bool Room::IsSlingshotActivated() const {
    Tezra::Run::Slingshot* slingshot = m_slingshot.Get();
    return slingshot != nullptr && slingshot->IsActivated;
}

// Relies on m_pigs keeping the references of destroyed pigs; pruning them there would make this
// always true. A room with no pigs also answers true.
bool Room::IsAllPigsAlive() const {
    return std::all_of(m_pigs.begin(), m_pigs.end(), [](const Engine::Ref<Pig>& pig) { return pig.Get() != nullptr; });
}

int32_t Room::GetNumberOfAlivePigs() const {
    return static_cast<int32_t>(
        std::count_if(m_pigs.begin(), m_pigs.end(), [](const Engine::Ref<Pig>& pig) { return pig.Get() != nullptr; }));
}

void Room::InitRoomWithIndex(int32_t roomIndex, Commons::System::MinMax difficulty) {
    if (m_isAddedToRun) return;
    m_roomIndex = roomIndex;
    m_difficulty = difficulty;
}

void Room::Initialize() {
    // Iterates over a copy, so an objective whose activation adds another through AddObjective
    // cannot invalidate the loop. One added that way is not activated here.
    auto objectives = m_objectives;
    for (const auto& objective : objectives) {
        if (Objective* live = objective.Get()) live->Activate();
    }
    Activate();
}

void Room::Activate() {
    m_roomState = Tezra::Run::RoomState::Running;
    if (!GameObject()->ActiveSelf()) GameObject()->SetActive(true);
    CollectPigsInRoom();
}

void Room::Deactivate() { GameObject()->SetActive(false); }

void Room::AddPig(Pig* pig) {
    if (pig == nullptr) return;
    m_pigs.emplace_back(pig);
    m_pigPointers.push_back(pig);
}

void Room::SetRoomEvent(GameStates::RoomEvent* roomEvent) {
    m_roomEvent = dynamic_cast<IRoomEventSequences*>(roomEvent);
}

// Starts afresh from the scene hierarchy, so a pig given to AddPig earlier stays listed only if it
// sits under this room.
void Room::CollectPigsInRoom() {
    m_pigs.clear();
    m_pigPointers.clear();
    for (Pig* pig : GameObject()->GetComponentsInChildren<Pig>(true)) {
        // A pig inside another pig is that pig's template (the pigs a tower pig stacks): the copies
        // made from it stand on their own.
        Engine::Transform* parent = pig->Transform()->Parent();
        // The search starts at the parent because starting at the pig itself would find that same
        // pig and skip them all.
        if (parent != nullptr && parent->GetComponentInParent<Pig>(true) != nullptr) continue;
        m_pigs.emplace_back(pig);
        m_pigPointers.push_back(pig);
    }
}

// Shared body of the three event sequences. With no room event the routine finishes without
// yielding, so callers can wait on it either way.
Engine::Routine Room::RunSequence(Engine::Routine (IRoomEventSequences::*sequence)()) {
    IRoomEventSequences* roomEvent = m_roomEvent;
    if (roomEvent == nullptr) co_return;
    Engine::Routine step = (roomEvent->*sequence)();
    co_yield std::move(step);
}

Engine::Routine Room::RunPreConstructionSequence() {
    return RunSequence(&IRoomEventSequences::RunPreConstructionSequence);
}

Engine::Routine Room::RunPostConstructionSequence() {
    return RunSequence(&IRoomEventSequences::RunPostConstructionSequence);
}

Engine::Routine Room::WaitForShowBossDelay() { return RunSequence(&IRoomEventSequences::WaitForShowBossDelay); }

void Room::AddObjective(Objective* objective) {
    if (objective == nullptr) return;
    m_objectives.emplace_back(objective);
    // If several primary objectives are added, the last one is kept as PrimaryObjective().
    if (objective->IsPrimary()) m_primaryObjective = objective;
}

void Room::ObjectiveCompleted(Objective* objective) {
    if (objective == nullptr) return;
    if (objective->IsPrimary()) {
        // Set before the event goes out, so its handlers already see the primary objective as
        // complete. Secondary objectives skip this block but are still announced.
        m_isPrimaryObjectiveComplete = true;
        if (Tezra::Run::Slingshot* slingshot = m_slingshot.Get()) slingshot->Deactivate(false);
    }
    if (auto bus = ::ServiceLocator<GameStates::IEventManager>::Service()) {
        bus->Send(RoomObjectiveCompletedEventArgs{objective, this});
    }
}

void Room::CleanupTowers() {
    // Searches the scene rather than m_towers, so towers under the room that were never registered
    // are cleaned up too.
    for (Tower* tower : GameObject()->GetComponentsInChildren<Tower>(true)) tower->CleanupTowerAssets();
}

void Room::CompleteRoom() {
    if (IRun* run = RoomCurrentRun()) run->RoomCompleted(this);
}

// The arena lock outranks everything, including the timeout and fast forward. Otherwise one of the
// three conditions is enough.
bool Room::MayComplete() const {
    IRun* run = RoomCurrentRun();
    if (run == nullptr || run->IsRoomLockedFromEndingByPVPArena()) return false;
    return run->IsRoomAllowedToComplete() ||
           m_forceRoomCompleteTimer > m_forceRoomCompleteTimeAfterPrimaryObjectiveComplete ||
           run->IsFastForwardActive();
}

void Room::Update() {
    if (m_poiManager) m_poiManager->Update();
    const std::pair<int32_t, int32_t> screen{Engine::Screen::Width(), Engine::Screen::Height()};
    if (screen != m_screenSize) {
        m_screenSize = screen;
        ApplyFieldOfView();
    }
    if (m_roomState != Tezra::Run::RoomState::Running || !m_isPrimaryObjectiveComplete) return;
    // Counts only while the room is running with its primary objective met, and goes on during an
    // arena lock, so a lock lifted after the limit lets the room end on the next update. The
    // comparison is strict: with the default limit, exactly 20.0 s still waits one more update.
    m_forceRoomCompleteTimer += Engine::Time::DeltaTime();
    if (MayComplete()) ForceCompleteRoom();
}

void Room::ForceCompleteRoom() {
    // At once, so that the ending check stops.
    m_roomState = Tezra::Run::RoomState::Completed;
    StartCoroutine(RoomEndSequence());
}

// The run is looked up only at the end, in CompleteRoom; if there is none by then, nothing is
// reported.
Engine::Routine Room::RoomEndSequence() {
    if (m_roomEvent != nullptr) co_yield m_roomEvent->RunRoomCompletedSequence();
    co_yield Engine::WaitForSeconds(1.0f);
    CompleteRoom();
}

void Room::OnDestroy() {
    m_poiManager.reset();
    m_objectives.clear();
    m_primaryObjective = nullptr;
}

// Each Live() call first drops objects destroyed since the last one, so these references should be
// read at once: a later call or Add may change or reallocate the list behind them.
const std::vector<WindTunnel*>& Room::WindTunnels() const { return m_windTunnels.Live(); }
const std::vector<Portal*>& Room::Portals() const { return m_portals.Live(); }
const std::vector<Bumper*>& Room::Bumpers() const { return m_bumpers.Live(); }
const std::vector<Vortex*>& Room::Vortexes() const { return m_vortexes.Live(); }
const std::vector<Lava*>& Room::Lavas() const { return m_lavas.Live(); }
const std::vector<GravityScaleZone*>& Room::GravityScaleZones() const { return m_gravityScaleZones.Live(); }
void Room::AddBumper(Bumper* bumper) { m_bumpers.Add(bumper); }
void Room::AddGravityScaleZone(GravityScaleZone* zone) { m_gravityScaleZones.Add(zone); }
void Room::AddLava(Lava* lava) { m_lavas.Add(lava); }
void Room::AddWindTunnel(WindTunnel* windTunnel) { m_windTunnels.Add(windTunnel); }
void Room::AddVortex(Vortex* vortex) { m_vortexes.Add(vortex); }
void Room::AddPortal(Portal* portal) { m_portals.Add(portal); }

}  // namespace Brask::Tezra::Run
