#pragma once
// Pig: the scene component every pig of a room carries. It names the pig's kind, carries the
// metadata that room construction places it by, remembers the room it was spawned into, and owns
// three behaviours: a pig that has spent 2 seconds in all left of the slingshot dies (the time
// adds up over separate visits and is never reset), a pig can be frozen and hidden, and killing a
// pig goes through its destructible so that the death is scored. Health, armour, damage and score
// are the destructible's. Special powers live in components beside the pig.
//
// Main thread only.

#include <cstdint>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "engine/scene/Ref.h"
#include "game/level/PigSpecialCondition.h"
#include "game/objects/pigs/PigTypes.h"

namespace Engine {
class Transform;
}

namespace Brask::Tezra::Run {

class Destructible;
class IRoom;
class Slingshot;

// A pig as the run's events carry it.
class IPig {
public:
    virtual ~IPig() = default;
    virtual bool IsBossPig() const = 0;
    virtual PigType GetPigType() const = 0;
    virtual bool IsPigAlive() const = 0;
};

class Pig : public KXBehaviour, public IPig {
public:
    static constexpr float kDeathTimeLeftOfSlingshot = 2.0f;

    bool IsBossPig() const override { return GetPigType() == PigType::Boss; }
    PigType GetPigType() const override = 0;
    // While the destructible's health is above 0.
    bool IsPigAlive() const override;
    // Room construction calls it right after creating the pig, before the pig starts.
    virtual void Init(IRoom* room) { m_room = room; }
    // Kills the pig through its destructible, scored; a dying destructible ignores it.
    virtual void KillPig(float damageOnKillingBlow, bool deathFromFalling);
    // True: kinematic, still and hidden; false: dynamic, still and shown.
    void FreezeAndHide(bool state);

    IRoom* Room() const noexcept { return m_room; }
    Engine::Transform* PipCameraPoint() const noexcept { return m_pipCameraPoint.Get(); }
    int32_t TNTCountModifier() const noexcept { return m_tntCountModifier; }
    int32_t NumberOfTimesInflated() const noexcept { return m_numberOfTimesInflated; }
    void SetNumberOfTimesInflated(int32_t times) noexcept { m_numberOfTimesInflated = times; }
    float DeathTimerAfterFallingLeftOfSlingshot() const noexcept { return m_deathTimerAfterFallingLeftOfSlingshot; }
    // The configured destructible, else the one on the pig's object.
    Tezra::Run::Destructible* Destructible() const;

    Engine::Ref<Tezra::Run::Destructible> m_destructible;
    Objects::PigSize m_pigSize = Objects::PigSize::Small;
    int32_t m_maxPerRoom = 0;
    int32_t m_maxPerLevel = 0;
    Level::PigSpecialCondition m_pigSpecialCondition = Level::PigSpecialCondition::None;
    bool m_shouldSpawnUnderWater = false;
    Engine::Ref<Engine::Transform> m_pipCameraPoint;
    int32_t m_tntCountModifier = 0;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_destructible", s.m_destructible);
        v("m_pigSize", s.m_pigSize);
        v("m_maxPerRoom", s.m_maxPerRoom);
        v("m_maxPerLevel", s.m_maxPerLevel);
        v("m_pigSpecialCondition", s.m_pigSpecialCondition);
        v("m_shouldSpawnUnderWater", s.m_shouldSpawnUnderWater);
        v("m_pipCameraPoint", s.m_pipCameraPoint);
        v("m_tntCountModifier", s.m_tntCountModifier);
    }

protected:
    // Keeps the current room's slingshot.
    void Start() override;
    void Update() override;

private:
    IRoom* m_room = nullptr;
    int32_t m_numberOfTimesInflated = 0;
    Engine::Ref<Slingshot> m_slingshot;
    float m_deathTimerAfterFallingLeftOfSlingshot = kDeathTimeLeftOfSlingshot;
};

class Grubling : public Pig {
public:
    PigType GetPigType() const override { return PigType::Grubling; }
};

// Dies only from damage dealt to its destructible.
class GoldenPig : public Pig {
public:
    PigType GetPigType() const override { return PigType::Golden; }
    void KillPig(float damageOnKillingBlow, bool deathFromFalling) override;
};

// Its death kills the room's common pigs once no other boss is alive.
class BossPig : public Pig {
public:
    PigType GetPigType() const override { return PigType::Boss; }
    // The boss's death listener; `silently` is ignored.
    void KillAllGrublings(bool silently);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    Engine::Ref<Tezra::Run::Destructible> m_subscribed;
    int32_t m_diedToken = 0;
};

}  // namespace Brask::Tezra::Run
