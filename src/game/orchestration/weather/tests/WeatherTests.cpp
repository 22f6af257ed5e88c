/*
 * Tests the storm, the background flyers, the ambience particles and the camera-bound weather
 * objects in a small scene, driven by bus events, direct calls and stepped frames. A frame lasts
 * 0.02 s (500 frames are 10 s), so the frame counts are chosen to land just before or just after a
 * delay. The tests fill the components' fields directly; the storm and the themes are built on
 * inactive objects and switched on once filled. Results are read back from the scene objects and,
 * for lightning, from the recorded flash events.
 */
#include "game/run/rendering/tests/RenderingTestSupport.h"

#include <set>

#include "engine/particles/ParticleSystem.h"
#include "game/orchestration/events/GameEvents.h"
#include "game/orchestration/weather/Weather.h"
#include "game/run/rendering/ThemeMaterialSettings.h"
#include "game/ports/audio/BossMusicEvents.h"
#include "game/screens/BossEvents.h"

namespace Brask::Tezra::Run::Testing {
namespace {

// A room whose overview camera stands at a chosen point, so that the ambience test can predict
// where the particles go.
class OverviewRoom final : public FakeRoom {
public:
    OverviewRoom(int32_t index, Engine::Vector3 camera) : FakeRoom(index) {
        overview = Engine::GameObject::Create("Overview")->Transform();
        overview->SetPosition(camera);
    }
    Engine::Transform* OverviewCamera() const override { return overview; }
    Engine::Transform* overview = nullptr;
};

class WeatherTest : public BirdTest {
protected:
    // Builds the storm on an inactive object so that activation finds the bolts, flare and times
    // already set. The frame at the end lets it start, after which the bolts and the flare are
    // expected to be off. Callers pass 100 to 200 s so that the storm's own loop stays out of the
    // frames they count.
    ThunderStormEffect* MakeStorm(int32_t bolts, float minTime, float maxTime) {
        Engine::GameObject* object = Engine::GameObject::Create("Storm");
        object->SetActive(false);
        auto* storm = object->AddComponent<ThunderStormEffect>();
        for (int32_t i = 0; i < bolts; ++i) storm->m_lightingBolts.emplace_back(Engine::GameObject::Create("Bolt"));
        storm->m_lightingFlare = Engine::GameObject::Create("Flare");
        storm->m_lightningFrequencyMinTime = minTime;
        storm->m_lightningFrequencyMaxTime = maxTime;
        object->SetActive(true);
        Frames(1);
        return storm;
    }
};

TEST_F(WeatherTest, TwoLightningRequestsWithinAFlashGiveOneFlashOfTheOnlyBolt) {
    auto flashes = Record<LightningFlashEventArgs>();
    ThunderStormEffect* storm = MakeStorm(1, 100.0f, 200.0f);
    Engine::GameObject* bolt = storm->m_lightingBolts[0].Get();
    EXPECT_FALSE(bolt->ActiveSelf());
    EXPECT_FALSE(storm->m_lightingFlare->ActiveSelf());

    // The flash plays the strike theme from the active look and back; its end applies the active look again.
    auto sky = NamedMaterial("Sky");
    // Makes a look that sets the sky's ambient to one grey value. With `active` it applies itself
    // when its object is switched on, so the flag must be set before that. The curve falls from 1
    // to 0 within 0.2 s.
    auto theme = [&](const std::string& name, float ambient, bool active) {
        Engine::GameObject* object = Engine::GameObject::Create(name);
        object->SetActive(false);
        auto* settings = object->AddComponent<ThemeMaterialSettings>();
        settings->m_applyOnAwake = active;
        MaterialOverrideCollection collection;
        collection.m_ambient = Engine::Color(ambient, ambient, ambient, 1.0f);
        MaterialOverride o;
        o.m_material = sky;
        collection.m_materialOverrides.push_back(o);
        settings->m_materialOverrideCollections.push_back(collection);
        settings->m_animationCurve = Engine::AnimationCurve::Linear(0.0f, 1.0f, 0.2f, 0.0f);
        object->SetActive(true);
        return settings;
    };
    theme("Day", 0.2f, true);
    storm->m_lighningStrikeTheme = theme("Strike", 1.0f, false);

    storm->LightningFlash();
    // No frame passes between the two requests, so the second meets a flash that has just begun.
    // The event is sent within the call itself, as the count is checked before any frame runs.
    storm->LightningFlash();
    ASSERT_EQ(flashes->size(), 1u);
    Frames(1);
    // After one frame the curve is still at 0.9 or above, so a blend from 0.2 towards 1.0 gives at
    // least 0.2 + 0.8 * 0.9 = 0.92.
    EXPECT_GT(sky->GetColor("_Ambient").r, 0.9f);
    EXPECT_EQ(flashes->front().SceneObject(), storm->GameObject());
    EXPECT_TRUE(bolt->ActiveSelf());
    EXPECT_TRUE(storm->m_lightingFlare->ActiveSelf());
    Frames(15);  // past the 0.3 s flash
    EXPECT_FALSE(bolt->ActiveSelf());
    EXPECT_FLOAT_EQ(sky->GetColor("_Ambient").r, 0.2f);
    ThemeMaterialSettings::SetActive(nullptr);
    // Only 16 frames (0.32 s) have passed since the first flash: the bolt is dark again, yet a new
    // request is still refused.
    storm->LightningFlash();
    EXPECT_EQ(flashes->size(), 1u);
    // Counted from the first flash this makes 1 + 15 + 22 = 38 frames, or 0.76 s. The refused
    // request at 0.32 s has therefore not restarted the wait.
    Frames(22);  // past 0.75 s
    storm->LightningFlash();
    EXPECT_EQ(flashes->size(), 2u);
    EXPECT_TRUE(bolt->ActiveSelf());
}

TEST_F(WeatherTest, TheBossMusicCuesAFlashAndTheBossFallSilencesTheStorm) {
    auto flashes = Record<LightningFlashEventArgs>();
    ThunderStormEffect* storm = MakeStorm(3, 100.0f, 200.0f);
    bus->Send(Audio::BossMusicKickInEventArgs{});
    // 70 frames are 1.4 s, just short of the delay; the 10 after them reach 1.6 s, so the flash
    // must fall between the two checks.
    Frames(70);
    EXPECT_EQ(flashes->size(), 0u);
    Frames(10);  // 1.5 s after the cue
    EXPECT_EQ(flashes->size(), 1u);

    // The loop flashes every 0.8 to 3 s until the boss falls.
    storm->m_lightningFrequencyMinTime = 0.5f;
    storm->m_lightningFrequencyMaxTime = 3.0f;
    // The pending call was scheduled with the old times of 100 s and more, and new bounds do not
    // move it. It is cancelled and the loop started afresh.
    storm->CancelInvoke("ThunderLoop");
    storm->Invoke("ThunderLoop", 0.1f);
    Frames(500);  // 10 s
    // With gaps of at most 3 s the loop flashes at 3.1, 6.1 and 9.1 s at the latest; the cue's own
    // flash makes four.
    EXPECT_GE(flashes->size(), 4u);
    bus->Send(BossFallEventArgs{});
    const size_t before = flashes->size();
    Frames(500);
    // A new cue after the fall must stay dark too; the 100 frames (2 s) outlast its 1.5 s delay.
    bus->Send(Audio::BossMusicKickInEventArgs{});
    Frames(100);
    EXPECT_EQ(flashes->size(), before);
    EXPECT_TRUE(storm->IsInvoking("ThunderLoop"));  // the loop goes on, flashing no more
}

TEST_F(WeatherTest, FlyersSpawnBeyondTheRightEdgeFromEveryTemplateAndNotWithoutTemplates) {
    auto* empty = Engine::GameObject::Create("NoFlyers")->AddComponent<BackgroundFlyerSpawner>();
    Frames(100);
    EXPECT_EQ(empty->Transform()->ChildCount(), 0);
    EXPECT_GT(empty->m_spawnTimer, 0.0f);  // the timer was reset after the empty spawn

    // No frame runs after this spawner is created, so its flyers come from the direct SpawnFlyer
    // calls alone and its timer plays no part.
    auto* spawner = Engine::GameObject::Create("Flyers")->AddComponent<BackgroundFlyerSpawner>();
    spawner->m_sortingOrderOffset = 5;
    std::vector<std::string> names{"Crow", "Gull", "Duck"};
    for (const std::string& name : names) {
        Engine::GameObject* flyer = Engine::GameObject::Create(name);
        flyer->SetActive(false);
        flyer->Transform()->SetPosition({0.0f, 7.0f, 20.0f});
        Engine::GameObject* trail = Engine::GameObject::Create("Trail");
        trail->Transform()->SetParent(flyer->Transform(), false);
        trail->AddComponent<Engine::ParticleSystem>();
        // The renderer sits on a child, so the offset has to reach below the flyer's root: 1 + 5
        // gives the 6 expected further down.
        trail->AddComponent<Engine::MeshRenderer>()->SetSortingOrder(1);
        spawner->m_backgroundFlyerTemplates.emplace_back(flyer->AddComponent<BackgroundFlyer>());
    }
    Engine::GameObject* first = spawner->SpawnFlyer();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Transform()->Parent(), spawner->Transform());
    // The third component is the distance from the camera; in a perspective view the edge's x
    // depends on it. A flyer starts 10 units beyond that edge and keeps its template's height.
    const float rightEdge = mainCamera->ViewportToWorldPoint({1.0f, 0.5f, 30.0f}).x;
    EXPECT_NEAR(first->Transform()->Position().x, rightEdge + 10.0f, 1e-3f);
    EXPECT_FLOAT_EQ(first->Transform()->Position().y, 7.0f);
    EXPECT_EQ(first->GetComponentInChildren<Engine::MeshRenderer>()->SortingOrder(), 6);
    std::set<std::string> seen;
    // If the templates are drawn evenly, 60 draws miss one of the three with a chance below one in
    // ten billion, so the random choice does not make this test flicker.
    for (int32_t i = 0; i < 60; ++i) seen.insert(spawner->SpawnFlyer()->Name());
    EXPECT_EQ(seen.size(), 3u);
}

TEST_F(WeatherTest, AmbienceParticlesMoveOnWithTheRoomsByCopyingThemselves) {
    Engine::GameObject* ambience = Engine::GameObject::Create("Ambience");
    ambience->Transform()->SetPosition({0.0f, 0.0f, 50.0f});
    auto* particles = ambience->AddComponent<Engine::ParticleSystem>();
    particles->SetStartLifetime(2.0f);
    ambience->AddComponent<AmbienceRoomParticles>();
    // Announces a loaded room, then runs one frame so that work put off to the frame's end, such
    // as destroying objects, is done before the checks.
    auto load = [&](IRoom* which) {
        bus->Send(GameStates::GameRoomEventArgs(GameStates::GameRoomEventType::RoomFundamentalsLoaded, which, nullptr));
        Frames(1);
    };
    auto all = [] { return Engine::Object::FindObjectsOfType<AmbienceRoomParticles>(); };

    OverviewRoom first(0, {10.0f, 3.0f, -20.0f});
    load(&first);
    // x and y come from the room's overview camera, while z stays at the particles' own 50.
    EXPECT_EQ(ambience->Transform()->Position(), Engine::Vector3(10.0f, 3.0f, 50.0f));
    EXPECT_TRUE(particles->IsPlaying());
    ASSERT_EQ(all().size(), 1u);

    OverviewRoom second(1, {60.0f, 5.0f, -20.0f});
    load(&second);
    auto afterSecond = all();
    ASSERT_EQ(afterSecond.size(), 2u);
    // The order of the found objects is not relied on: the copy is whichever one is not the
    // original.
    Engine::GameObject* copy =
        afterSecond[0]->GameObject() == ambience ? afterSecond[1]->GameObject() : afterSecond[0]->GameObject();
    EXPECT_EQ(copy->Transform()->Position(), Engine::Vector3(60.0f, 5.0f, 50.0f));
    EXPECT_EQ(copy->Transform()->Rotation(), ambience->Transform()->Rotation());

    OverviewRoom third(2, {110.0f, 5.0f, -20.0f});
    // The reference turns false once its object is destroyed, which the raw pointer cannot show;
    // `ambience` is only compared from here on, not followed.
    Engine::Ref<Engine::GameObject> original = ambience;
    load(&third);
    // Just two frames have run since the second room was announced, far less than the 2 s particle
    // lifetime, so it is the third room that removes the original.
    EXPECT_FALSE(original);
    auto afterThird = all();
    ASSERT_EQ(afterThird.size(), 2u);  // the copy and its own copy
    for (AmbienceRoomParticles* each : afterThird) EXPECT_NE(each->GameObject(), ambience);
}

TEST_F(WeatherTest, RainAndWeatherObjectsFollowTheCameras) {
    Engine::GameObject* rainTemplate = Engine::GameObject::Create("Rain");
    rainTemplate->SetActive(false);
    Engine::GameObject* spawnerObject = Engine::GameObject::Create("RainSpawner");
    spawnerObject->AddComponent<RainSpawner>()->m_rainTemplate = rainTemplate;
    Engine::GameObject* effect = Engine::GameObject::Create("Clouds");
    effect->SetActive(false);
    Engine::GameObject* weather = Engine::GameObject::Create("Fog");
    weather->Transform()->SetPosition({4.0f, 6.0f, 0.0f});
    auto* trigger = Engine::GameObject::Create("Trigger")->AddComponent<LightingEffectTrigger>();
    trigger->m_effectObjects.emplace_back(effect);
    trigger->m_weatherEffectObject = weather;
    // The fields above were filled after the components were added to active objects, so both
    // components must read them during this frame and not while being added.
    Frames(1);

    Engine::Transform* cameraTransform = mainCamera->GameObject()->Transform();
    // Exactly one child also shows that the fog, expected under the game camera, hangs from a
    // different camera object than the rain.
    ASSERT_EQ(cameraTransform->ChildCount(), 1);
    Engine::Transform* rain = cameraTransform->GetChild(0);
    EXPECT_EQ(rain->LocalPosition(), Engine::Vector3(0.0f, 0.0f, 5.0f));
    EXPECT_EQ(rain->LocalScale(), Engine::Vector3(5.0f, 5.0f, 5.0f));

    EXPECT_TRUE(effect->ActiveInHierarchy());
    EXPECT_EQ(effect->Transform()->Parent(), trigger->m_rootObject->Transform());
    EXPECT_EQ(weather->Transform()->Parent(), gameCamera->GameObject()->Transform());
    // The fog's x and y carry over as local offsets, and its depth of 0 is replaced by 800.
    EXPECT_EQ(weather->Transform()->LocalPosition(), Engine::Vector3(4.0f, 6.0f, 800.0f));
}

}  // namespace
}  // namespace Brask::Tezra::Run::Testing
