/*
 * Drives the weather and ambience objects of a level scene. The storm runs on named invokes: a
 * loop requests a flash and schedules itself again, and each flash starts one timer that hides the
 * bolt and another that permits the next flash. Room particles instead follow room events, handing
 * over from one copy of the object to the next. Both subscribe to the event manager with handlers
 * that capture the component, so these must be removed when it is destroyed. Rain and weather
 * objects are attached to a camera, and flyers are spawned by a countdown.
 */
#include "game/orchestration/weather/Weather.h"

#include "commons/system/ServiceLocator.h"
#include "engine/Debug.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/rendering/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Camera.h"
#include "game/objects/cameras/AbstractGameCamera.h"
#include "game/orchestration/events/GameEvents.h"
#include "game/ports/audio/BossMusicEvents.h"
#include "game/run/IRoom.h"
#include "game/run/IRun.h"
#include "game/run/RunInfo.h"
#include "game/run/rendering/ThemeMaterialSettings.h"
#include "game/screens/BossEvents.h"

namespace Brask::Tezra::Run {

// Invoke finds these methods by name, so each string here must match the one used in the Invoke
// calls below.
ThunderStormEffect::ThunderStormEffect() {
    RegisterInvokable("ThunderLoop", &ThunderStormEffect::ThunderLoop);
    RegisterInvokable("LightningFlash", &ThunderStormEffect::LightningFlash);
    RegisterInvokable("DisableLightningFlash", &ThunderStormEffect::DisableLightningFlash);
    RegisterInvokable("AllowFlashAgain", &ThunderStormEffect::AllowFlashAgain);
}

float ThunderStormEffect::NextThunderDelay() const {
    // The flash duration is added to the lower bound so that the next loop flash does not start
    // before the current bolt goes dark. With the defaults the delay lies between 0.8 and 3
    // seconds.
    return Engine::Random::Range(m_lightningFrequencyMinTime + m_lightningDuration, m_lightningFrequencyMaxTime);
}

void ThunderStormEffect::Start() {
    for (const auto& bolt : m_lightingBolts) {
        if (bolt) bolt->SetActive(false);
    }
    if (m_lightingFlare) m_lightingFlare->SetActive(false);
    // Scheduled before the event manager is looked up, so the storm also runs without one; it then
    // just misses the boss events.
    Invoke("ThunderLoop", NextThunderDelay());
    m_eventManager = ::ServiceLocator<GameStates::IEventManager>::Service();
    if (!m_eventManager) return;
    // The kick-in of the boss music adds a flash 1.5 seconds later, outside the random loop. It
    // passes the same checks as other flashes and is dropped if one is still playing.
    m_musicKey = m_eventManager->RegisterHandler<Audio::BossMusicKickInEventArgs>(
        [this](const Audio::BossMusicKickInEventArgs&) { Invoke("LightningFlash", 1.5f); });
    // Nothing here sets the flag back to true. The loop keeps scheduling itself afterwards, but
    // each flash returns at its first check.
    m_fallKey = m_eventManager->RegisterHandler<BossFallEventArgs>(
        [this](const BossFallEventArgs&) { m_allowThunder = false; });
}

void ThunderStormEffect::OnDestroy() {
    if (!m_eventManager) return;
    m_eventManager->RemoveHandler<Audio::BossMusicKickInEventArgs>(m_musicKey);
    m_eventManager->RemoveHandler<BossFallEventArgs>(m_fallKey);
    m_eventManager.reset();
}

void ThunderStormEffect::ThunderLoop() {
    LightningFlash();
    // Scheduled again even when the flash was skipped; otherwise one skipped flash would end the
    // storm.
    Invoke("ThunderLoop", NextThunderDelay());
}

void ThunderStormEffect::LightningFlash() {
    if (m_flashIsPlaying || !m_allowThunder) return;
    m_flashIsPlaying = true;
    if (!m_lightingBolts.empty()) {
        // The result indexes the list directly. With three bolts the call is Range(0, 3), and the
        // index has to be 0, 1 or 2. It is kept in a member so that DisableLightningFlash hides
        // the same bolt.
        m_randomLightingBoltIndex = Engine::Random::Range(0, static_cast<int32_t>(m_lightingBolts.size()));
        if (Engine::GameObject* bolt = m_lightingBolts[static_cast<size_t>(m_randomLightingBoltIndex)].Get()) {
            bolt->SetActive(true);
        }
    }
    // Two separate timers: with the default duration the bolt and flare go dark after 0.3 seconds,
    // but a new flash is accepted only after 0.75, which leaves a dark gap of at least 0.45
    // seconds.
    Invoke("DisableLightningFlash", m_lightningDuration);
    Invoke("AllowFlashAgain", 0.75f);
    if (m_lightingFlare) m_lightingFlare->SetActive(true);
    if (ThemeMaterialSettings* theme = m_lighningStrikeTheme.Get()) {
        theme->StartAnimation([](ThemeMaterialSettings* active, ThemeMaterialSettings*) {
            if (active != nullptr) active->Apply();
        });
    }
    if (auto bus = ::ServiceLocator<GameStates::IEventManager>::Service())
        bus->Send(LightningFlashEventArgs(GameObject()));
}

void ThunderStormEffect::DisableLightningFlash() {
    // The index starts at 0 and stays there when there are no bolts, so it has to be checked
    // against the list size before use.
    if (m_randomLightingBoltIndex >= 0 && m_randomLightingBoltIndex < static_cast<int32_t>(m_lightingBolts.size())) {
        if (Engine::GameObject* bolt = m_lightingBolts[static_cast<size_t>(m_randomLightingBoltIndex)].Get()) {
            bolt->SetActive(false);
        }
    }
    if (m_lightingFlare) m_lightingFlare->SetActive(false);
}

void ThunderStormEffect::AllowFlashAgain() { m_flashIsPlaying = false; }

void RainSpawner::Start() {
    Engine::Camera* camera = Engine::Camera::Main();
    Engine::GameObject* rainTemplate = m_rainTemplate.Get();
    if (camera == nullptr || rainTemplate == nullptr) {
        Engine::Debug::LogWarning("Rain spawner: no main camera or no rain template; there is no rain.");
        return;
    }
    // As a child of the camera the rain follows it, and the offset set below is relative to the
    // camera, by default 5 units along its local z axis.
    Engine::GameObject* rain = Engine::Object::Instantiate(rainTemplate, camera->GameObject()->Transform());
    rain->SetActive(true);
    rain->Transform()->SetLocalPosition(m_cameraOffset);
    rain->Transform()->SetLocalScale(Engine::Vector3(m_scale, m_scale, m_scale));
}

void BackgroundFlyerSpawner::Update() {
    // A timer at zero or below means no spawning at all, so a scene that sets it to 0 switches the
    // flyers off. With the defaults the first flyer comes after 1 second and later ones 15 to 30
    // seconds apart.
    if (m_spawnTimer <= 0.0f) return;
    m_spawnTimer -= Engine::Time::DeltaTime();
    if (m_spawnTimer > 0.0f) return;
    SpawnFlyer();
    m_spawnTimer = m_spawnInterval + Engine::Random::Range(0.0f, 15.0f);
}

Engine::GameObject* BackgroundFlyerSpawner::SpawnFlyer() {
    if (m_backgroundFlyerTemplates.empty()) return nullptr;
    const int32_t index = Engine::Random::Range(0, static_cast<int32_t>(m_backgroundFlyerTemplates.size()));
    BackgroundFlyer* flyerTemplate = m_backgroundFlyerTemplates[static_cast<size_t>(index)].Get();
    Engine::Camera* camera = Engine::Camera::Main();
    if (flyerTemplate == nullptr || camera == nullptr) return nullptr;
    Engine::Transform* source = flyerTemplate->GameObject()->Transform();
    const Engine::Vector3 templatePosition = source->Position();
    // With a perspective camera the right edge lies further out the deeper the flyer is, so the
    // edge is taken at the template's own depth. A template at z 50 and a camera at z -10 give
    // depth 60.
    const float depth = templatePosition.z - camera->GameObject()->Transform()->Position().z;
    const float rightEdge = camera->ViewportToWorldPoint({1.0f, 0.5f, depth}).x;
    // Only x is replaced, by a point 10 units past the edge; height, depth and rotation stay those
    // of the template.
    Engine::GameObject* flyer = Engine::Object::Instantiate(
        flyerTemplate->GameObject(), Engine::Vector3(rightEdge + 10.0f, templatePosition.y, templatePosition.z),
        source->Rotation());
    flyer->SetActive(true);
    flyer->Transform()->SetParent(Transform(), true);
    if (auto* particles = flyer->GetComponentInChildren<Engine::ParticleSystem>()) {
        if (auto* renderer = particles->GameObject()->GetComponent<Engine::Renderer>()) {
            // Added to the order the template brings along, so a renderer at 3 with an offset of 2
            // ends at 5.
            renderer->SetSortingOrder(renderer->SortingOrder() + m_sortingOrderOffset);
        }
    }
    return flyer;
}

void AmbienceRoomParticles::Awake() {
    m_particleSystems.clear();
    for (Engine::ParticleSystem* particles : GameObject()->GetComponentsInChildren<Engine::ParticleSystem>(true)) {
        m_particleSystems.emplace_back(particles);
    }
    m_eventManager = ::ServiceLocator<GameStates::IEventManager>::Service();
    if (m_eventManager) {
        m_roomKey = m_eventManager->RegisterHandler<GameStates::GameRoomEventArgs>(
            [this](const GameStates::GameRoomEventArgs& args) { OnRoomEvent(args); });
    }
}

void AmbienceRoomParticles::OnDestroy() {
    if (m_eventManager) m_eventManager->RemoveHandler<GameStates::GameRoomEventArgs>(m_roomKey);
    m_eventManager.reset();
}

// Moves the object to the camera's x, and to its y only in the mode that inherits both; z is kept.
// The camera position is recorded because the next room's move is measured from it.
void AmbienceRoomParticles::PlaceAt(Engine::Vector3 camera) {
    Engine::Vector3 position = Transform()->Position();
    position.x = camera.x;
    if (m_cameraOffsetType == AmbienceRoomParticlesCameraOffsetType::InheritCameraXAndY) position.y = camera.y;
    Transform()->SetPosition(position);
    m_currentRoomOverviewCameraPosition = camera;
}

void AmbienceRoomParticles::OnRoomEvent(const GameStates::GameRoomEventArgs& args) {
    if (args.EventType != GameStates::GameRoomEventType::RoomFundamentalsLoaded) return;
    // Checked before anything else: this object has already made its copy for a later room, so it
    // must go without making another.
    if (m_shouldDieOnNextRoomLoaded) {
        Destroy(GameObject());
        return;
    }
    if (args.Room == nullptr || args.Room->OverviewCamera() == nullptr) return;
    const Engine::Vector3 camera = args.Room->OverviewCamera()->Position();
    // The first room needs no copy; the object itself is placed. Each system is simulated for one
    // start lifetime before playing, so the air is already filled when the room appears.
    if (args.Room->RoomIndex() == 0) {
        PlaceAt(camera);
        for (const auto& ref : m_particleSystems) {
            if (Engine::ParticleSystem* particles = ref.Get()) {
                particles->Simulate(particles->StartLifetime());
                particles->Play();
            }
        }
        return;
    }
    // Depth does not change between rooms. From a recorded camera at (10, 5) to a new one at (40,
    // 8) the move is (30, 3, 0). An object at y 2 that inherits only x lands at y 5, while one
    // that inherits both is then set to y 8.
    Engine::Vector3 move = camera - m_currentRoomOverviewCameraPosition;
    move.z = 0.0f;
    Engine::GameObject* copy = Engine::Object::Instantiate(GameObject(), Transform()->Position() + move,
                                                           Transform()->Rotation(), Transform()->Parent());
    if (auto* moved = copy->GetComponent<AmbienceRoomParticles>()) moved->PlaceAt(camera);
    // Set only after the copy is made, so the copy cannot take over a true flag and vanish one
    // room too early.
    m_shouldDieOnNextRoomLoaded = true;
}

void LightingEffectTrigger::Start() {
    Engine::GameObject* root = Engine::GameObject::Create("Lighting Effects");
    m_rootObject = root;
    for (const auto& effect : m_effectObjects) {
        // The effects are gathered under the new root with their world positions kept, so the
        // root's own position does not shift them.
        if (effect) effect->Transform()->SetParent(root->Transform(), true);
    }
    StartEffect();
}

void LightingEffectTrigger::StartEffect() {
    if (Engine::GameObject* weather = m_weatherEffectObject.Get()) {
        auto runInfo = ::ServiceLocator<RunInfo>::Service();
        IRun* run = runInfo ? runInfo->CurrentRun() : nullptr;
        AbstractGameCamera* camera = run != nullptr ? run->GameCamera() : nullptr;
        if (camera != nullptr) {
            // The world position is read before the parent changes, because its x and y are then
            // reused as offsets from the camera. Weather at (3, 4, 0) ends at local (3, 4, 800)
            // with the default depth. Without a current run or its camera the object stays where
            // it is.
            const Engine::Vector3 world = weather->Transform()->Position();
            weather->Transform()->SetParent(camera->GameObject()->Transform(), true);
            weather->Transform()->SetLocalPosition({world.x, world.y, m_weatherZPosition});
        }
    }
    // Root and effects are both switched on, since an object shows only when it and its parents
    // are active.
    if (Engine::GameObject* root = m_rootObject.Get()) root->SetActive(true);
    for (const auto& effect : m_effectObjects) {
        if (effect) effect->SetActive(true);
    }
}

}  // namespace Brask::Tezra::Run
