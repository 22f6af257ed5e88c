#pragma once
// A room of a level run as the rest of the game sees it: its slingshot, pigs,
// towers, hazards and cameras, its state and its objectives. The current room
// is reached through RunInfo::CurrentRoom.

#include <cstdint>
#include <vector>

namespace Engine {
class GameObject;
class Transform;
}  // namespace Engine

namespace Brask::Tezra::Commons::System {
struct MinMax;
}
namespace Brask::Tezra::GameStates {
class RoomEvent;
}

namespace Brask::Tezra::Run {

class Slingshot;
class Pig;
class Tower;
class TNTBlock;
class WindTunnel;
class Portal;
class Bumper;
class Vortex;
class Lava;
class Water;
class GravityScaleZone;
class Objective;
class AIPointOfInterestManager;
class SpawnerPosition;

enum class RoomState : int32_t { NotStarted = 0, Running = 1, Completed = 2 };

class IRoom {
public:
    virtual ~IRoom() = default;

    virtual Engine::GameObject* SceneObject() const = 0;
    virtual Engine::Transform* Transform() const = 0;
    virtual int32_t RoomIndex() const = 0;
    virtual void SetRoomIndex(int32_t roomIndex) = 0;
    virtual bool IsBossRoom() const = 0;
    virtual bool HasWater() const = 0;
    virtual float DestructometerFillOnCompletingRoom() const = 0;
    virtual void SetDestructometerFillOnCompletingRoom(float fill) = 0;
    virtual bool HasCustomMagicDuckSpawnerPosition() const = 0;
    virtual SpawnerPosition* CustomMagicDuckSpawnerPosition() const = 0;
    virtual Tezra::Run::RoomState RoomState() const = 0;
    virtual void SetRoomState(Tezra::Run::RoomState state) = 0;
    virtual bool UseOverviewCameraForRoomPresentation() const = 0;
    virtual void SetUseOverviewCameraForRoomPresentation(bool use) = 0;
    virtual bool IsPrimaryObjectiveComplete() const = 0;
    virtual Objective* PrimaryObjective() const = 0;
    virtual Engine::GameObject* RootSceneObject() const = 0;
    virtual bool UseGachaGiftPacket() const = 0;
    virtual void SetUseGachaGiftPacket(bool use) = 0;
    virtual Engine::Transform* OverviewCamera() const = 0;
    virtual void SetOverviewCamera(Engine::Transform* camera) = 0;
    virtual Engine::Transform* SlingshotCamera() const = 0;
    virtual Engine::Transform* CastleCamera() const = 0;
    // The end point of the room's camera path; null when the room has none.
    virtual Engine::Transform* CameraEndTransform() const { return nullptr; }
    virtual Tezra::Run::AIPointOfInterestManager* AIPointOfInterestManager() const = 0;
    virtual Tezra::Run::Slingshot* Slingshot() const = 0;
    virtual const std::vector<Pig*>& Pigs() const = 0;
    virtual const std::vector<Tower*>& Towers() const = 0;
    virtual const std::vector<TNTBlock*>& TntBlocks() const = 0;
    virtual const std::vector<WindTunnel*>& WindTunnels() const = 0;
    virtual const std::vector<Portal*>& Portals() const = 0;
    virtual const std::vector<Bumper*>& Bumpers() const = 0;
    virtual const std::vector<Vortex*>& Vortexes() const = 0;
    virtual const std::vector<Lava*>& Lavas() const = 0;
    virtual Tezra::Run::Water* Water() const = 0;
    virtual const std::vector<GravityScaleZone*>& GravityScaleZones() const = 0;
    virtual void AddBumper(Bumper* bumper) = 0;
    virtual void AddGravityScaleZone(GravityScaleZone* zone) = 0;
    virtual void AddLava(Lava* lava) = 0;
    virtual void AddWindTunnel(WindTunnel* windTunnel) = 0;
    virtual void AddVortex(Vortex* vortex) = 0;
    virtual void AddPortal(Portal* portal) = 0;
    virtual bool IsSlingshotActivated() const = 0;
    virtual bool IsAllPigsAlive() const = 0;
    virtual int32_t GetNumberOfAlivePigs() const = 0;
    virtual void ForceCompleteRoom() = 0;
    // The room's construction adds what it places.
    virtual void AddTower(Tower* tower) = 0;
    virtual void AddPig(Pig* pig) = 0;
    virtual void AddTntBlock(TNTBlock* tntBlock) = 0;
    // What the room loader reads and sets while it builds the room.
    virtual void InitializeRoom(int32_t roomIndex, const Commons::System::MinMax& difficulty) = 0;
    virtual Engine::Transform* CameraStartPoint() const = 0;
    // Where the slingshot-side and castle-side foregrounds go; null: at the camera points.
    virtual Engine::Transform* LeftForegroundPlacement() const = 0;
    virtual Engine::Transform* RightForegroundPlacement() const = 0;
    virtual bool NoSlingshotCameraForeground() const = 0;
    virtual bool NoCastleCameraForeground() const = 0;
    virtual void SetRoomEvent(GameStates::RoomEvent* roomEvent) = 0;
};

}  // namespace Brask::Tezra::Run
