#pragma once
// A room of a level run: the scene component at the root of the room's part of the scene. The
// level loader fills it, the run state activates it; it keeps its state, watches its objectives,
// sets the main camera's field of view for the screen's aspect, and when its primary objective
// is met it ends itself: once the run lets it (or 20 s after the objective, or at once under fast
// forward), it plays its room-completed sequence, waits 1 s and reports to the run.
//
// The run states drive it through RunStateRoom() (IRunStateRoom).
//
// Main thread only.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "bootstrap/commons/system/MinMax.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "game/level/Objective.h"
#include "game/objects/props/CharacterProps.h"
#include "game/run/AIPointOfInterest.h"
#include "game/run/IRoom.h"
#include "game/run/RunStateContracts.h"

namespace Brask::Tezra::Run {

class IRoomEventSequences;

class Room : public KXBehaviour, public IRoom {
public:
    static constexpr float kReferenceAspect = 1.66f;
    static constexpr float kBaseFieldOfView = 25.0f;
    static constexpr float kFieldOfViewExponent = 0.68f;

    Room();
    ~Room() override;

    // The vertical field of view for a screen aspect (width / height).
    static float FieldOfViewForAspect(float aspect);

    // IRoom
    Engine::GameObject* SceneObject() const override { return GameObject(); }
    Engine::Transform* Transform() const override { return KXBehaviour::Transform(); }
    int32_t RoomIndex() const override { return m_roomIndex; }
    void SetRoomIndex(int32_t roomIndex) override { m_roomIndex = roomIndex; }
    bool IsBossRoom() const override;
    bool HasWater() const override { return m_hasWater; }
    float DestructometerFillOnCompletingRoom() const override { return m_destructometerFillOnCompletingRoom; }
    void SetDestructometerFillOnCompletingRoom(float fill) override { m_destructometerFillOnCompletingRoom = fill; }
    bool HasCustomMagicDuckSpawnerPosition() const override { return m_hasCustomMagicDuckSpawner; }
    SpawnerPosition* CustomMagicDuckSpawnerPosition() const override { return m_customMagicDuckSpawnerPosition; }
    Tezra::Run::RoomState RoomState() const override { return m_roomState; }
    void SetRoomState(Tezra::Run::RoomState state) override { m_roomState = state; }
    bool UseOverviewCameraForRoomPresentation() const override { return m_useOverviewCameraForRoomPresentation; }
    void SetUseOverviewCameraForRoomPresentation(bool use) override { m_useOverviewCameraForRoomPresentation = use; }
    bool IsPrimaryObjectiveComplete() const override { return m_isPrimaryObjectiveComplete; }
    Objective* PrimaryObjective() const override { return m_primaryObjective.Get(); }
    Engine::GameObject* RootSceneObject() const override { return GameObject(); }
    bool UseGachaGiftPacket() const override { return m_useGachaGiftPacket; }
    void SetUseGachaGiftPacket(bool use) override { m_useGachaGiftPacket = use; }
    Engine::Transform* OverviewCamera() const override { return m_overviewCamera.Get(); }
    void SetOverviewCamera(Engine::Transform* camera) override { m_overviewCamera = camera; }
    Engine::Transform* SlingshotCamera() const override { return m_slingshotCamera.Get(); }
    Engine::Transform* CastleCamera() const override { return m_castleCamera.Get(); }
    Tezra::Run::AIPointOfInterestManager* AIPointOfInterestManager() const override { return m_poiManager.get(); }
    Tezra::Run::Slingshot* Slingshot() const override { return m_slingshot.Get(); }
    // The live pigs: one destroyed since it was collected is left out rather than handed on dangling.
    const std::vector<Pig*>& Pigs() const override;
    const std::vector<Tower*>& Towers() const override { return m_towers; }
    const std::vector<TNTBlock*>& TntBlocks() const override { return m_tntBlocks; }
    const std::vector<WindTunnel*>& WindTunnels() const override;
    const std::vector<Portal*>& Portals() const override;
    const std::vector<Bumper*>& Bumpers() const override;
    const std::vector<Vortex*>& Vortexes() const override;
    const std::vector<Lava*>& Lavas() const override;
    Tezra::Run::Water* Water() const override { return m_water; }
    const std::vector<GravityScaleZone*>& GravityScaleZones() const override;
    void AddBumper(Bumper* bumper) override;
    void AddGravityScaleZone(GravityScaleZone* zone) override;
    void AddLava(Lava* lava) override;
    void AddWindTunnel(WindTunnel* windTunnel) override;
    void AddVortex(Vortex* vortex) override;
    void AddPortal(Portal* portal) override;
    bool IsSlingshotActivated() const override;
    bool IsAllPigsAlive() const override;
    int32_t GetNumberOfAlivePigs() const override;
    void ForceCompleteRoom() override;
    void AddTower(Tower* tower) override { m_towers.push_back(tower); }
    void AddPig(Pig* pig) override;
    void AddTntBlock(TNTBlock* tntBlock) override { m_tntBlocks.push_back(tntBlock); }
    void InitializeRoom(int32_t roomIndex, const Commons::System::MinMax& difficulty) override {
        InitRoomWithIndex(roomIndex, difficulty);
    }
    Engine::Transform* CameraStartPoint() const override { return m_cameraStartTransform.Get(); }
    Engine::Transform* CameraEndTransform() const override { return m_cameraEndTransform.Get(); }
    Engine::Transform* LeftForegroundPlacement() const override { return m_leftForegroundPlacement.Get(); }
    Engine::Transform* RightForegroundPlacement() const override { return m_rightForegroundPlacement.Get(); }
    bool NoSlingshotCameraForeground() const override { return m_noSlingshotCameraForeground; }
    bool NoCastleCameraForeground() const override { return m_noCastleCameraForeground; }
    // A room event without sequences of its own runs none.
    void SetRoomEvent(GameStates::RoomEvent* roomEvent) override;

    // Sets index and difficulty unless the room was added to the run in the scene.
    void InitRoomWithIndex(int32_t roomIndex, Commons::System::MinMax difficulty);
    // Activates every objective in order, then the room.
    void Initialize();
    void Activate();
    void Deactivate();
    void CollectPigsInRoom();
    bool HasRoomEvent() const { return m_roomEvent != nullptr; }
    void SetRoomEvent(IRoomEventSequences* roomEvent) { m_roomEvent = roomEvent; }
    Engine::Routine RunPreConstructionSequence();
    Engine::Routine RunPostConstructionSequence();
    Engine::Routine WaitForShowBossDelay();
    void AddObjective(Objective* objective);
    void ObjectiveCompleted(Objective* objective);
    // Asks every tower to clean up its assets (the run state's towers).
    void CleanupTowers();
    // The current run's RoomCompleted(this).
    void CompleteRoom();

    // The room as the run states drive it.
    IRunStateRoom* RunStateRoom() noexcept { return m_runStateRoom.get(); }
    const Commons::System::MinMax& Difficulty() const noexcept { return m_difficulty; }
    const std::vector<Engine::Ref<Objective>>& Objectives() const noexcept { return m_objectives; }
    float ForceRoomCompleteTimer() const noexcept { return m_forceRoomCompleteTimer; }
    bool IsNewlyLoaded() const noexcept { return m_isNewlyLoaded; }
    void SetIsNewlyLoaded(bool value) noexcept { m_isNewlyLoaded = value; }
    // The level loader places the room's slingshot when the scene did not.
    void SetSlingshot(Tezra::Run::Slingshot* slingshot);
    std::vector<Tower*>& MutableTowers() noexcept { return m_towers; }
    std::vector<TNTBlock*>& MutableTntBlocks() noexcept { return m_tntBlocks; }

    // Scene settings.
    std::string m_GUID;
    std::string m_terrain;
    int32_t m_roomIndex = 0;
    bool m_useOverviewCameraForRoomPresentation = false;
    float m_destructometerFillOnCompletingRoom = 0.0f;
    bool m_useGachaGiftPacket = false;
    Engine::Ref<Engine::Transform> m_slingshotCamera;
    Engine::Ref<Engine::Transform> m_castleCamera;
    Engine::Ref<Engine::Transform> m_overviewCamera;
    Engine::Ref<Engine::Transform> m_slingshotCamera_4_3;
    Engine::Ref<Engine::Transform> m_castleCamera_4_3;
    Engine::Ref<Engine::Transform> m_overviewCamera_4_3;
    Engine::Ref<Engine::Transform> m_cameraStartTransform;
    Engine::Ref<Engine::Transform> m_cameraEndTransform;
    Engine::Ref<Engine::GameObject> m_rightForeground;
    Engine::Ref<Engine::Transform> m_leftForegroundPlacement;
    Engine::Ref<Engine::Transform> m_rightForegroundPlacement;
    bool m_autoInitialize = false;
    bool m_noCastleCameraForeground = false;
    bool m_noSlingshotCameraForeground = false;
    bool m_hasWater = false;
    bool m_hasCustomMagicDuckSpawner = false;
    bool m_isAddedToRun = false;
    float m_forceRoomCompleteTimeAfterPrimaryObjectiveComplete = 20.0f;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_GUID", s.m_GUID);
        v("m_terrain", s.m_terrain);
        v("m_roomIndex", s.m_roomIndex);
        v("m_slingshotCamera", s.m_slingshotCamera);
        v("m_castleCamera", s.m_castleCamera);
        v("m_overviewCamera", s.m_overviewCamera);
        v("m_slingshotCamera_4_3", s.m_slingshotCamera_4_3);
        v("m_castleCamera_4_3", s.m_castleCamera_4_3);
        v("m_overviewCamera_4_3", s.m_overviewCamera_4_3);
        v("m_cameraStartTransform", s.m_cameraStartTransform);
        v("m_cameraEndTransform", s.m_cameraEndTransform);
        v("m_rightForeground", s.m_rightForeground);
        v("LeftForegroundPlacement", s.m_leftForegroundPlacement);
        v("RightForegroundPlacement", s.m_rightForegroundPlacement);
        v("m_autoInitialize", s.m_autoInitialize);
        v("m_noCastleCameraForeground", s.m_noCastleCameraForeground);
        v("m_noSlingshotCameraForeground", s.m_noSlingshotCameraForeground);
        v("m_hasWater", s.m_hasWater);
        v("m_hasCustomMagicDuckSpawner", s.m_hasCustomMagicDuckSpawner);
        v("m_isAddedToRun", s.m_isAddedToRun);
        v("m_forceRoomCompleteTimeAfterPrimaryObjectiveComplete",
          s.m_forceRoomCompleteTimeAfterPrimaryObjectiveComplete);
    }

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void ApplyFieldOfView();
    void DisableReferenceCameras();
    bool MayComplete() const;
    Engine::Routine RoomEndSequence();
    Engine::Routine RunSequence(Engine::Routine (IRoomEventSequences::*sequence)());

    Tezra::Run::RoomState m_roomState = Tezra::Run::RoomState::NotStarted;
    std::unique_ptr<Tezra::Run::AIPointOfInterestManager> m_poiManager;
    Commons::System::MinMax m_difficulty;
    Engine::Ref<Tezra::Run::Slingshot> m_slingshot;
    std::vector<Tower*> m_towers;
    // The level objects that registered with the room, held by reference: one destroyed before
    // the room drops out of its list instead of being left dangling in it.
    template <class T>
    class LevelObjectList {
    public:
        void Add(T* item) {
            m_refs.emplace_back(item);
            m_live.push_back(item);
        }
        // The live ones, in the order they registered.
        const std::vector<T*>& Live() const {
            bool pruned = false;
            for (size_t i = m_refs.size(); i-- > 0;) {
                if (m_refs[i].Get() == nullptr) {
                    m_refs.erase(m_refs.begin() + static_cast<std::ptrdiff_t>(i));
                    pruned = true;
                }
            }
            if (pruned) {
                m_live.clear();
                for (const auto& ref : m_refs) m_live.push_back(ref.Get());
            }
            return m_live;
        }

    private:
        mutable std::vector<Engine::Ref<T>> m_refs;
        mutable std::vector<T*> m_live;
    };

    LevelObjectList<WindTunnel> m_windTunnels;
    LevelObjectList<Portal> m_portals;
    LevelObjectList<Bumper> m_bumpers;
    LevelObjectList<Vortex> m_vortexes;
    LevelObjectList<Lava> m_lavas;
    LevelObjectList<GravityScaleZone> m_gravityScaleZones;
    std::vector<TNTBlock*> m_tntBlocks;
    // Water and the magic-duck spawner position are components of the level objects; the room
    // answers what the level loader set.
    Tezra::Run::Water* m_water = nullptr;
    SpawnerPosition* m_customMagicDuckSpawnerPosition = nullptr;
    std::vector<Engine::Ref<Pig>> m_pigs;
    mutable std::vector<Pig*> m_pigPointers;
    std::vector<Engine::Ref<Objective>> m_objectives;
    Engine::Ref<Objective> m_primaryObjective;
    IRoomEventSequences* m_roomEvent = nullptr;
    bool m_isNewlyLoaded = true;
    bool m_isPrimaryObjectiveComplete = false;
    float m_forceRoomCompleteTimer = 0.0f;
    std::pair<int32_t, int32_t> m_screenSize{0, 0};
    std::unique_ptr<IRunStateRoom> m_runStateRoom;
};

}  // namespace Brask::Tezra::Run
