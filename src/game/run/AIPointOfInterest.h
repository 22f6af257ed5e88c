#pragma once
// Points that pigs react to (a feared bird, a boss, a collapsing tower) and the room's list of
// them. A point registers with the manager of the room it sits in while that room runs, or when
// the room is activated; the pig controllers scan the manager's list.
//
// Main thread only.

#include <cstdint>
#include <vector>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "bootstrap/ports/gamestates/EventManager.h"
#include "engine/math/Vector.h"
#include "engine/rendering/Renderer.h"
#include "engine/scene/Ref.h"
#include "runtime/Enum.h"

namespace Brask::Tezra::GameStates {
struct GameRoomEventArgs;
}

namespace Brask::Tezra::Run {

class IRoom;
class MovingBlockPOI;
class AIController;

enum class AIPointOfInterestType : int32_t {
    None = 0,
    Joy = 1,
    Trust = 2,
    Fear = 3,
    Surprise = 4,
    Sadness = 5,
    Disgust = 6,
    Anger = 7,
    Anticipation = 8,
    Ecstacy = 9,
    Terror = 10,
};
TEZRA_ENUM(AIPointOfInterestType, None, Joy, Trust, Fear, Surprise, Sadness, Disgust, Anger, Anticipation, Ecstacy,
           Terror)

// Fear and Terror.
bool IsThreat(AIPointOfInterestType type) noexcept;

enum class AIPointOfInterestSource : int32_t { None = 0, Pig = 1, Boss = 2, Bird = 3, Block = 4 };
TEZRA_ENUM(AIPointOfInterestSource, None, Pig, Boss, Bird, Block)

class AIPointOfInterest : public KXBehaviour {
public:
    AIPointOfInterestType Type() const noexcept { return m_type; }
    void SetType(AIPointOfInterestType type) noexcept { m_type = type; }
    AIPointOfInterestSource Source() const noexcept { return m_source; }
    float Power() const noexcept { return m_power; }
    void SetPower(float power) noexcept { m_power = power; }
    float Radius() const noexcept { return m_radius; }
    void SetRadius(float radius) noexcept { m_radius = radius; }
    float ResetTimer() const noexcept { return m_resetTimer; }
    void SetResetTimer(float seconds) noexcept { m_resetTimer = seconds; }
    bool WillReset() const noexcept { return m_willReset; }
    void SetWillReset(bool willReset) noexcept { m_willReset = willReset; }
    // Power and radius above 0.
    bool IsVisible() const noexcept { return m_power > 0.0f && m_radius > 0.0f; }
    Engine::Renderer* MeshRenderer() const { return m_skinnedMeshRenderer.Get(); }
    // When set, only that controller may react to the point.
    AIController* StrictlyTiedAIController() const;
    void SetStrictlyTiedAIController(AIController* controller);

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    AIPointOfInterestType m_type = AIPointOfInterestType::None;
    AIPointOfInterestSource m_source = AIPointOfInterestSource::None;
    float m_power = 1.0f;
    float m_radius = 50.0f;
    float m_resetTimer = -1.0f;
    bool m_willReset = false;
    bool m_showDebugInfo = false;
    Engine::Ref<Engine::Renderer> m_skinnedMeshRenderer;
    Engine::Ref<KXBehaviour> m_strictlyTiedAIController;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_type", s.m_type);
        v("m_source", s.m_source);
        v("m_power", s.m_power);
        v("m_radius", s.m_radius);
        v("m_resetTimer", s.m_resetTimer);
        v("m_willReset", s.m_willReset);
        v("m_showDebugInfo", s.m_showDebugInfo);
    }

private:
    void OnRoomEvent(const GameStates::GameRoomEventArgs& args);
    void Register();

    bool m_listening = false;
};

// The points of interest of a room. Owned by the room; entries destroyed since are dropped at the
// next Update while the room runs.
class AIPointOfInterestManager {
public:
    AIPointOfInterestManager() = default;
    // Takes the room and listens for its activation.
    explicit AIPointOfInterestManager(IRoom* room);
    ~AIPointOfInterestManager();
    AIPointOfInterestManager(const AIPointOfInterestManager&) = delete;
    AIPointOfInterestManager& operator=(const AIPointOfInterestManager&) = delete;

    const std::vector<Engine::Ref<AIPointOfInterest>>& POIs() const noexcept { return m_pois; }
    // Whether the room is running; pigs scan only while it is set.
    bool IsActive() const noexcept { return m_isActive; }

    void AddAIPointOfInterest(AIPointOfInterest* poi);
    void RemoveAIPointOfInterest(AIPointOfInterest* poi);
    // A scene object "POI" under the room with a point of these values, listed.
    AIPointOfInterest* SpawnPOI(Engine::Vector3 position, AIPointOfInterestType type, float radius, float power,
                                bool willReset, float resetTime);
    // The first moving-block point closer than 50 to `position`, or a new one under the room.
    MovingBlockPOI* TryToSpawnMovingBlockPOI(Engine::Vector3 position);
    // A new moving-block point "Moving Block POI" under the room, listed.
    MovingBlockPOI* SpawnMovingBlockPOI(Engine::Vector3 position);

    // Once a frame: drops destroyed points (when it was active), then follows the room's state.
    void Update();

    std::vector<Engine::Ref<AIPointOfInterest>> m_pois;
    std::vector<Engine::Ref<MovingBlockPOI>> m_movingBlockPOIs;

private:
    void OnRoomEvent(const GameStates::GameRoomEventArgs& args);
    Engine::GameObject* MakeChild(const char* name, Engine::Vector3 position) const;

    IRoom* m_room = nullptr;
    bool m_isActive = false;
    bool m_listening = false;
};

// The room among the parents of `object` (itself included), or null.
IRoom* RoomAmongParents(const Engine::GameObject* object);

}  // namespace Brask::Tezra::Run
