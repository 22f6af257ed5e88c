/*
 * Fills in the whole IRoom interface so a test can hand over a room without building a scene. The
 * index is the only state: the constructor, SetRoomIndex and InitializeRoom write it and RoomIndex
 * reads it. The other setters and the Add methods drop their arguments, so a value that is set or
 * added does not come back from the matching getter. Object getters return null and list getters
 * return empty lists, so code that follows those pointers needs a fuller fake.
 */
#pragma once
// A room that answers defaults: its index is settable, everything else is
// empty. For tests of code that only reads a room's index.

#include <cstdint>
#include <vector>

#include "game/run/IRoom.h"

namespace Brask::Tezra::Run::Testing {

class FakeRoom : public IRoom {
public:
    // Explicit, so a plain number is not turned into a room by accident.
    explicit FakeRoom(int32_t index = 0) : roomIndex(index) {}

    Engine::GameObject* SceneObject() const override { return nullptr; }
    Engine::Transform* Transform() const override { return nullptr; }
    int32_t RoomIndex() const override { return roomIndex; }
    void SetRoomIndex(int32_t value) override { roomIndex = value; }
    bool IsBossRoom() const override { return false; }
    bool HasWater() const override { return false; }
    float DestructometerFillOnCompletingRoom() const override { return 0; }
    void SetDestructometerFillOnCompletingRoom(float) override {}
    bool HasCustomMagicDuckSpawnerPosition() const override { return false; }
    SpawnerPosition* CustomMagicDuckSpawnerPosition() const override { return nullptr; }
    // Stays at NotStarted even after SetRoomState or ForceCompleteRoom. The type is written with
    // its namespace because the method of the same name hides it inside the class; the same holds
    // for Slingshot and Water below.
    Tezra::Run::RoomState RoomState() const override { return Tezra::Run::RoomState::NotStarted; }
    void SetRoomState(Tezra::Run::RoomState) override {}
    bool UseOverviewCameraForRoomPresentation() const override { return false; }
    void SetUseOverviewCameraForRoomPresentation(bool) override {}
    bool IsPrimaryObjectiveComplete() const override { return false; }
    Objective* PrimaryObjective() const override { return nullptr; }
    Engine::GameObject* RootSceneObject() const override { return nullptr; }
    bool UseGachaGiftPacket() const override { return false; }
    void SetUseGachaGiftPacket(bool) override {}
    Engine::Transform* OverviewCamera() const override { return nullptr; }
    void SetOverviewCamera(Engine::Transform*) override {}
    Engine::Transform* SlingshotCamera() const override { return nullptr; }
    Engine::Transform* CastleCamera() const override { return nullptr; }
    Tezra::Run::AIPointOfInterestManager* AIPointOfInterestManager() const override { return nullptr; }
    Tezra::Run::Slingshot* Slingshot() const override { return nullptr; }
    // The interface returns a reference, so the list must outlive the call. A static one does, and
    // being const it can be shared by all fake rooms without one of them filling it for the
    // others. The list getters below work the same way.
    const std::vector<Pig*>& Pigs() const override {
        static const std::vector<Pig*> empty;
        return empty;
    }
    const std::vector<Tower*>& Towers() const override {
        static const std::vector<Tower*> empty;
        return empty;
    }
    const std::vector<TNTBlock*>& TntBlocks() const override {
        static const std::vector<TNTBlock*> empty;
        return empty;
    }
    const std::vector<WindTunnel*>& WindTunnels() const override {
        static const std::vector<WindTunnel*> empty;
        return empty;
    }
    const std::vector<Portal*>& Portals() const override {
        static const std::vector<Portal*> empty;
        return empty;
    }
    const std::vector<Bumper*>& Bumpers() const override {
        static const std::vector<Bumper*> empty;
        return empty;
    }
    const std::vector<Vortex*>& Vortexes() const override {
        static const std::vector<Vortex*> empty;
        return empty;
    }
    const std::vector<Lava*>& Lavas() const override {
        static const std::vector<Lava*> empty;
        return empty;
    }
    Tezra::Run::Water* Water() const override { return nullptr; }
    const std::vector<GravityScaleZone*>& GravityScaleZones() const override {
        static const std::vector<GravityScaleZone*> empty;
        return empty;
    }
    // The object is neither kept nor owned: Bumpers() is still empty after this call, and the
    // caller remains responsible for what it passed in. The other Add methods behave alike.
    void AddBumper(Bumper*) override {}
    void AddGravityScaleZone(GravityScaleZone*) override {}
    void AddLava(Lava*) override {}
    void AddWindTunnel(WindTunnel*) override {}
    void AddVortex(Vortex*) override {}
    void AddPortal(Portal*) override {}
    bool IsSlingshotActivated() const override { return false; }
    // A fixed answer, not worked out from the pigs. With no pigs at all this is false and the
    // count below is 0, so code that waits for all pigs to be alive will not go on.
    bool IsAllPigsAlive() const override { return false; }
    int32_t GetNumberOfAlivePigs() const override { return 0; }
    void ForceCompleteRoom() override {}
    void AddTower(Tower*) override {}
    void AddPig(Pig*) override {}
    void AddTntBlock(TNTBlock*) override {}
    // Takes over the index and ignores the range, so calling it has the same effect as
    // SetRoomIndex.
    void InitializeRoom(int32_t index, const Commons::System::MinMax&) override { roomIndex = index; }
    Engine::Transform* CameraStartPoint() const override { return nullptr; }
    Engine::Transform* LeftForegroundPlacement() const override { return nullptr; }
    Engine::Transform* RightForegroundPlacement() const override { return nullptr; }
    bool NoSlingshotCameraForeground() const override { return false; }
    bool NoCastleCameraForeground() const override { return false; }
    void SetRoomEvent(GameStates::RoomEvent*) override {}

    // Public, so a test can also read or change the index without going through the interface.
    int32_t roomIndex;
};

}  // namespace Brask::Tezra::Run::Testing
