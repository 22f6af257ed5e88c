/*
 * Exercises drag zones, material damage zones, geysers, gravity changers and killer zones. Most
 * zone tests call the trigger callbacks directly with a target's collider, so no real overlap has
 * to be simulated and the moment of entry and exit is exact. Effects that need time are then
 * advanced by frames or by one loop step of known length. Room events sent over the bus start or
 * end the objects tied to a room, and recorded events show deaths and eruptions.
 */
#include <memory>
#include <vector>

#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/level/objects/ForceZones.h"
#include "game/objects/pigs/Pig.h"
#include "game/ports/audio/AudioServices.h"
#include "game/ports/audio/SoundBatchPorts.h"
#include "game/objects/hazards/WindTunnel.h"
#include "game/orchestration/events/GameEvents.h"
#include "game/run/blocks/RoomBlocks.h"
#include "game/run/tests/DestructibleTestSupport.h"

namespace Brask::Tezra::Run::Testing {
namespace {

class ForceAndHazardZonesTest : public DestructibleTest {
protected:
    // The event carries the fixture's own room, and handlers run through the same bus the objects
    // listen on.
    void RoomEvent(GameStates::GameRoomEventType type) {
        bus->Send(GameStates::GameRoomEventArgs(type, &room, nullptr));
    }
    // Dereferences the lookup directly, so the destructible passed in must already have a
    // collider.
    static Engine::Collider2D& ColliderOf(Destructible* destructible) {
        return *destructible->GetComponent<Engine::Collider2D>();
    }
};

TEST_F(ForceAndHazardZonesTest, ADragZoneDragsByMaterialOnlyBodiesWithoutDrag) {
    auto* zone = Engine::GameObject::Create("Zone")->AddComponent<DragZone>();
    Destructible* rock = MakeDestructible(10.0f, 1.0f, {}, "Rock");
    rock->SetDestructibleMaterial(DestructibleMaterial::Rock);
    Destructible* slowed = MakeDestructible(10.0f, 1.0f, {}, "Slowed");
    auto* slowedBody = slowed->GetComponent<Engine::Rigidbody2D>();
    // Drag that is already non-zero marks a body the zone must leave alone, on entry and on exit
    // alike.
    slowedBody->SetDrag(0.5f);
    auto* rockBody = rock->GetComponent<Engine::Rigidbody2D>();

    zone->OnTriggerEnter2D(ColliderOf(rock));
    // The test pins a range for rock, 2 to 3, and not one exact value.
    EXPECT_GE(rockBody->Drag(), 2.0f);
    EXPECT_LE(rockBody->Drag(), 3.0f);
    zone->OnTriggerEnter2D(ColliderOf(slowed));
    EXPECT_FLOAT_EQ(slowedBody->Drag(), 0.5f);
    // Leaving puts the drag back to the 0 the body had before it entered.
    zone->OnTriggerExit2D(ColliderOf(rock));
    EXPECT_FLOAT_EQ(rockBody->Drag(), 0.0f);
    zone->OnTriggerExit2D(ColliderOf(slowed));  // never listed: left alone
    EXPECT_FLOAT_EQ(slowedBody->Drag(), 0.5f);
}

TEST_F(ForceAndHazardZonesTest, AnIceDamageZoneIgnoresArmourAndSparesOtherMaterials) {
    auto* zone = Engine::GameObject::Create("Zone")->AddComponent<DestructibleMaterialDamageZone>();
    zone->m_materials = {DestructibleMaterial::Ice};
    zone->m_damagePerSecond = 10.0f;
    Destructible* ice = MakeDestructible(100.0f, 1.0f, {}, "Ice");
    ice->SetDestructibleMaterial(DestructibleMaterial::Ice);
    // Armour of 50 is far above the damage of a single step, so any health lost at all shows that
    // armour was not counted.
    ice->SetArmor(50.0f);
    Destructible* wood = MakeDestructible(100.0f, 1.0f, {}, "Wood");
    Frames(1);
    zone->OnTriggerEnter2D(ColliderOf(ice));
    zone->OnTriggerEnter2D(ColliderOf(wood));
    // One step of known length makes the per-second rate checkable: 10 / 60 is about 0.167, so the
    // ice drops from 100 to about 99.833.
    loop.Step(1.0 / 60.0);
    EXPECT_NEAR(ice->Health(), 100.0f - 10.0f / 60.0f, 1e-3f);
    EXPECT_FLOAT_EQ(wood->Health(), 100.0f);
    zone->OnTriggerExit2D(ColliderOf(ice));
    // After the exit another step of the same length must change nothing, so the expected health
    // is the same as before.
    loop.Step(1.0 / 60.0);
    EXPECT_NEAR(ice->Health(), 100.0f - 10.0f / 60.0f, 1e-3f);
}

TEST_F(ForceAndHazardZonesTest, BreakingAGeysersPlugEruptsOnceThenLoops) {
    Engine::GameObject* plugTemplate = Engine::GameObject::Create("Plug");
    // The template stays inactive so that it does not act as a live plug itself; both geysers in
    // this test share it.
    plugTemplate->SetActive(false);
    plugTemplate->AddComponent<Engine::BoxCollider2D>();
    plugTemplate->AddComponent<Destructible>()->m_maxHealth = 5.0f;
    Engine::GameObject* wrapper = Engine::GameObject::Create("Tunnel");
    Engine::GameObject* object = Engine::GameObject::Create("Geyser");
    // The geyser is kept inactive until its plug and wrapper are assigned. Activation already
    // creates the plug, as the second half of this test shows by reading it before any frame has
    // run, so assigning the fields later would be too late.
    object->SetActive(false);
    auto* geyser = object->AddComponent<Geyser>();
    geyser->m_plugPrefab = plugTemplate;
    geyser->m_windTunnelWrapper = wrapper;
    auto eruptions = Record<GeyserEruptionEventArgs>();
    auto loops = Record<GeyserLoopingEventArgs>();
    // The two recorders count events per type but cannot tell which type came first; this shared
    // list keeps the order across both.
    std::vector<std::string> order;
    bus->RegisterHandler<GeyserEruptionEventArgs>(
        std::function<void(const GeyserEruptionEventArgs&)>([&](const auto&) { order.push_back("eruption"); }));
    bus->RegisterHandler<GeyserLoopingEventArgs>(
        std::function<void(const GeyserLoopingEventArgs&)>([&](const auto&) { order.push_back("looping"); }));
    object->SetActive(true);
    Frames(1);
    ASSERT_NE(geyser->Plug(), nullptr);
    // With the plug whole, the wind tunnel must be switched off and no event sent.
    EXPECT_FALSE(wrapper->ActiveSelf());
    EXPECT_TRUE(order.empty());

    // Damage of 10 exceeds the plug's maximum health of 5, so one hit breaks it.
    geyser->Plug()->DealDamage(10.0f, false);
    Frames(3);
    EXPECT_TRUE(wrapper->ActiveSelf());
    EXPECT_EQ(order, (std::vector<std::string>{"eruption", "looping"}));
    // Three frames have passed since the break, so a count of 1 also shows that neither event
    // repeats from frame to frame.
    EXPECT_EQ(eruptions->size(), 1u);
    EXPECT_EQ(loops->size(), 1u);

    // A plug broken before the geyser's first frame: the eruption keeps going.
    Engine::GameObject* early = Engine::GameObject::Create("EarlyGeyser");
    early->SetActive(false);
    auto* earlyGeyser = early->AddComponent<Geyser>();
    earlyGeyser->m_plugPrefab = plugTemplate;
    Engine::GameObject* earlyWrapper = Engine::GameObject::Create("EarlyTunnel");
    earlyGeyser->m_windTunnelWrapper = earlyWrapper;
    early->SetActive(true);
    ASSERT_NE(earlyGeyser->Plug(), nullptr);
    // Kills the plug between activation and the first frame. In the ordinary case above the
    // wrapper is off after the first frame; here that same frame must not switch it off again.
    earlyGeyser->Plug()->Die(0.0f, false, false, true);
    Frames(2);
    EXPECT_TRUE(earlyGeyser->WasGeyserActivated());
    EXPECT_TRUE(earlyWrapper->ActiveSelf());
}

TEST_F(ForceAndHazardZonesTest, AGravityChangerGivesBackTheGravityItFoundWhenItsRoomEnds) {
    for (auto end :
         {GameStates::GameRoomEventType::RoomCompleted, GameStates::GameRoomEventType::RoomReloadRequested}) {
        // Set afresh in each pass, because gravity is global and this is the value the changer has
        // to find and later give back.
        Engine::Physics2D::SetGravity({0.0f, -9.81f});
        Engine::GameObject* object = Engine::GameObject::Create("Changer");
        auto* changer = object->AddComponent<GravityChanger>();
        changer->m_gravity = {0.0f, 10.0f};
        // Adding the component must not start the change; five frames go by with gravity untouched
        // until the room reports its fundamentals loaded.
        Frames(5);
        EXPECT_FLOAT_EQ(Engine::Physics2D::Gravity().y, -9.81f) << "waits for the room";
        RoomEvent(GameStates::GameRoomEventType::RoomFundamentalsLoaded);
        Frames(5);
        // The target is +10, so any rise above -9.81 proves that the change has begun without
        // fixing its speed.
        EXPECT_GT(Engine::Physics2D::Gravity().y, -9.81f);  // still lerping
        // The end comes in the middle of the change. The changer must restore the gravity it
        // found, not the halfway value.
        RoomEvent(end);
        Frames(1);
        EXPECT_FLOAT_EQ(Engine::Physics2D::Gravity().y, -9.81f);
        // The changer is gone (its object stays).
        EXPECT_EQ(object->GetComponent<GravityChanger>(), nullptr);
    }
}

TEST_F(ForceAndHazardZonesTest, AKillerZoneWithDefaultsKillsPigsOnlyAndGoesWithItsRoom) {
    Engine::GameObject* zoneObject = Engine::GameObject::Create("Zone");
    auto* zone = zoneObject->AddComponent<KillerZone>();
    Destructible* block = MakeDestructible(10.0f, 1.0f, {}, "Block");
    // The Block component is what lets the zone tell this destructible from any other kind.
    block->GameObject()->AddComponent<Block>();
    auto deaths = Record<DestructibleDiedEventArgs>();
    zone->OnTriggerEnter2D(ColliderOf(block));
    EXPECT_TRUE(deaths->empty());
    // The same collider enters again with no exit between, and this time the flag lets the zone
    // kill it.
    zone->m_killBlocks = true;
    zone->OnTriggerEnter2D(ColliderOf(block));
    ASSERT_EQ(deaths->size(), 1u);
    EXPECT_TRUE(deaths->at(0).DeathFromFalling);

    // A pig dies as if from falling unless the audio is on and its manager sees the pig.
    struct AudioHandler final : Audio::IAudioEventHandler {
        void Update(float) override {}
        void ShutDown() override {}
    };
    // Stands in for the sound manager; its one meaningful answer is whether the pig is on screen.
    struct AudioManager final : Audio::ISoundBatchAudio {
        explicit AudioManager(bool seen) : seen(seen) {}
        void PostEvent(const std::string&, Audio::SoundEventAction, float, Engine::GameObject*) override {}
        void SetParameter(const std::string&, const std::string&, float, Engine::GameObject*) override {}
        // Answers yes for a margin of exactly 0, so a zone that asked with any other margin would
        // fail the last case.
        bool IsOnScreen(Engine::Vector3, float margin) const override { return seen && margin == 0.0f; }
        float PositionToPan(Engine::Vector3) const override { return 0.0f; }
        bool seen;
    };
    struct Case {
        bool handler;
        bool manager;
        bool seen;
        bool fromFalling;
    };
    // The death counts as a non-falling one in the last case alone, where handler, manager and
    // visibility are all present. The third case has a manager that sees the pig but no handler,
    // and still expects a fall.
    for (const Case c : {Case{false, false, false, true}, Case{true, false, false, true}, Case{false, true, true, true},
                         Case{true, true, false, true}, Case{true, true, true, false}}) {
        ::ServiceLocator<Audio::IAudioEventHandler>::SetService(c.handler ? std::make_shared<AudioHandler>() : nullptr);
        ::ServiceLocator<Audio::ISoundBatchAudio>::SetService(c.manager ? std::make_shared<AudioManager>(c.seen)
                                                                        : nullptr);
        Engine::GameObject* pigObject = Engine::GameObject::Create("Pig");
        // Built inactive so that the maximum health is in place before the destructible wakes.
        pigObject->SetActive(false);
        pigObject->AddComponent<Engine::Rigidbody2D>();
        pigObject->AddComponent<Engine::CircleCollider2D>();
        pigObject->AddComponent<Grubling>();
        pigObject->AddComponent<Destructible>()->m_maxHealth = 10.0f;
        pigObject->SetActive(true);
        // Drops the deaths of the block and of earlier pigs, so that index 0 below is this pig.
        deaths->clear();
        zone->OnTriggerEnter2D(*pigObject->GetComponent<Engine::Collider2D>());
        ASSERT_EQ(deaths->size(), 1u);
        EXPECT_EQ(deaths->at(0).DeathFromFalling, c.fromFalling) << c.handler << c.manager << c.seen;
    }
    ::ServiceLocator<Audio::IAudioEventHandler>::SetService(nullptr);
    ::ServiceLocator<Audio::ISoundBatchAudio>::SetService(nullptr);

    // A Ref reads as null once its object is destroyed, whereas the raw pointer could not be
    // tested afterwards.
    Engine::Ref<Engine::GameObject> handle(zoneObject);
    RoomEvent(GameStates::GameRoomEventType::RoomCompleted);
    Frames(1);
    EXPECT_EQ(handle.Get(), nullptr);
}

}  // namespace
}  // namespace Brask::Tezra::Run::Testing
