/*
 * Answers saga map events with sound posts. ChapterAudio works entirely inside its bus callbacks,
 * while BossBlimpAudio splits the work: its callback records the vehicle, its position and the
 * travel time, and Update then turns the distance covered in each frame into a pitch until that
 * time runs out. Both keep their subscriptions in m_registrations, and callbacks that capture this
 * need the handler to outlive them.
 */
#include "audio/handlers/MapAudio.h"

#include <cmath>

#include "bootstrap/ports/audio/AudioManager.h"
#include "engine/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/objects/props/AmbientProps.h"
#include "game/objects/visuals/DecorativeVisuals.h"
#include "game/ports/saga/ChapterEvents.h"
#include "saga/map/ChapterScreenEvents.h"
#include "saga/map/WorldMapBoss.h"
#include "saga/map/WorldMapEvents.h"

namespace Brask::Tezra::Audio::Handlers {

void ChapterAudio::RegisterEventHandlers(GameStates::IEventManager& bus) {
    m_registrations.Add<Saga::ChapterStartBouncingEventArgs>(bus, [](const Saga::ChapterStartBouncingEventArgs& e) {
        Manager().PostEvent("Birds/Duv/LevelSelect", e.SceneObject());
        Manager().PostEvent("Menu/LevelSelect", e.SceneObject());
    });
    m_registrations.Add<Saga::ReturnToPlayerEventArgs>(bus, [](const Saga::ReturnToPlayerEventArgs&) {
        Manager().PostEvent("Interface/Rewind");
        // Posted together with the rewind but delayed by 0.5, so the closing sound follows without
        // a timer here.
        Manager().PostEvent("Interface/RewindDone", Delay(0.5f));
    });
    m_registrations.Add<Saga::StartLevelFromChapterEventArgs>(bus, [](const Saga::StartLevelFromChapterEventArgs&) {
        // Uses the constant that BossBlimpAudio::Update posts its pitch and volume to, so a
        // renamed loop is still the one stopped here.
        Manager().PostEvent(BossBlimpAudio::BlimpLoop, AudioEventAction::StopAll, nullptr);
        Manager().PostEvent("Animations/Grubling/motorSaw", AudioEventAction::StopAll, nullptr);
    });
    m_registrations.Add<Run::FireArrowEventArgs>(
        bus, [](const Run::FireArrowEventArgs& e) { Manager().PostEvent("Chapter/Arrow", e.SceneObject()); });
    m_registrations.Add<Run::BounceMatEventArgs>(
        bus, [](const Run::BounceMatEventArgs& e) { Manager().PostEvent("Chapter/BouncingMat", e.SceneObject()); });
    m_registrations.Add<Run::SantaPigAudioEventArgs>(bus, [this](const Run::SantaPigAudioEventArgs& e) {
        m_isPlaying = e.IsPlaying;
        if (!e.IsPlaying) Manager().PostEvent("Animations/SantaPig/Fly", e.GO);
    });
}

void ChapterAudio::RemoveEventHandlers(GameStates::IEventManager& bus) { m_registrations.RemoveAll(bus); }

void BossBlimpAudio::RegisterEventHandlers(GameStates::IEventManager& bus) {
    // A second event during a move replaces the vehicle, the position and the remaining time;
    // moves are not queued.
    m_registrations.Add<Saga::BossVehicleMovingEventArgs>(bus, [this](const Saga::BossVehicleMovingEventArgs& e) {
        m_moving = true;
        m_bossBlimp = Engine::Ref<Saga::WorldMapBossVehicle>(e.BossVehicle);
        if (Saga::WorldMapBossVehicle* vehicle = m_bossBlimp.Get()) {
            // Seeds the first measurement. Without it the first frame would measure from the
            // previous move's last position, or from the origin, and bend the pitch by a huge
            // jump.
            m_lastPosition = vehicle->Transform()->Position();
        }
        m_movingTime = e.TimeUntilFinished;
    });
}

void BossBlimpAudio::RemoveEventHandlers(GameStates::IEventManager& bus) { m_registrations.RemoveAll(bus); }

void BossBlimpAudio::Update(float deltaTime) {
    (void)deltaTime;
    if (!m_moving) return;
    Saga::WorldMapBossVehicle* vehicle = m_bossBlimp.Get();
    Engine::Transform* transform = vehicle == nullptr ? nullptr : vehicle->Transform();
    // Also covers an event that came without a vehicle: m_moving was set all the same, and the
    // first Update clears it here.
    if (transform == nullptr) {
        m_moving = false;
        m_movingTime = 0.0f;
        return;
    }
    Engine::GameObject* object = vehicle->GameObject();
    // Tested before the countdown, so the frame that uses up the time still posts a moving pitch
    // and the next Update settles the loop. With 0.03 left and frames of 0.02, the time goes to
    // 0.01, then to -0.01, and the third Update ends the move.
    if (m_movingTime <= 0.0f) {
        m_moving = false;
        m_movingTime = 0.0f;
        Manager().PostEvent(BlimpLoop, AudioEventAction::SetPitch, m_basePitch, object);
        Manager().PostEvent(BlimpLoop, AudioEventAction::SetVolume, 0.48f, object);
        return;
    }
    const float frameTime = Engine::Time::DeltaTime();
    const Engine::Vector3 position = transform->Position();
    const Engine::Vector3 lastPosition = m_lastPosition;
    m_lastPosition = position;
    // A frame without time (a paused game) or with no finite time gives no speed: nothing is
    // posted or counted down. Its position is still the last one, so what the vehicle moved while
    // time stood still does not count as the next frame's speed.
    if (!(frameTime > 0.0f) || !std::isfinite(frameTime)) return;
    const float speed = Engine::Vector3::Distance(position, lastPosition) / frameTime;
    // With a base pitch of 1, a multiplier of 0.1 and 0.05 units covered in 0.02 seconds, the
    // speed is 2.5 and the pitch 1.25.
    const float pitch = m_basePitch + speed * m_speedMultiplier;
    // An infinite or NaN pitch is not posted, but the time below still runs down, so the move ends
    // as planned.
    if (std::isfinite(pitch)) {
        Manager().PostEvent(BlimpLoop, AudioEventAction::SetPitch, pitch, object);
        Manager().PostEvent(BlimpLoop, AudioEventAction::SetVolume, 1.0f, object);
    }
    m_movingTime -= frameTime;
}

}  // namespace Brask::Tezra::Audio::Handlers
