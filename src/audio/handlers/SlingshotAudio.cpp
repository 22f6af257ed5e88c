/*
 * Voices the slingshot's pull and release, and the contacts of birds and objects with slime and
 * snow slides. The slingshot half is a small state machine: the first pull event starts the
 * stretch sounds, later ones only feed parameters, and firing or deactivating ends them through
 * one shared method. The slide half keeps a list of running slime slides for a common loop, one
 * bird tracked as sliding, and a list of colliders already heard. Slide contacts start and refresh
 * the tracked bird, and Update decides when its slide is over.
 */
#include "audio/handlers/SlingshotAudio.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "audio/handlers/ShootableAudio.h"
#include "bootstrap/ports/audio/AudioManager.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/LayerMask.h"
#include "game/birds/Shootable.h"
#include "game/level/SlingshotEvents.h"
#include "game/run/slides/Slides.h"
#include "ui/popups/GUILoadingScreen.h"

namespace Brask::Tezra::Audio::Handlers {

namespace {

AudioManager& SlingshotAudioManager() { return *AudioManager::Instance(); }

// The start, the parameters and the stop must all use this same name to reach the same sound.
constexpr const char* kStretch = "Slingshot/Stretch";
constexpr const char* kSlingshotPreset = "Slingshot";

// The bird's speed now: its body's, else the one it cached in its last physics step.
float SpeedOf(const Run::Shootable& bird) {
    if (const Engine::Rigidbody2D* body = bird.Rigidbody2D()) return body->Velocity().Magnitude();
    return bird.CachedVelocity().Magnitude();
}

}  // namespace

void SlingshotAudio::RegisterEventHandlers(GameStates::IEventManager& bus) {
    using namespace Run;
    // Stops the stretch before the release is heard, which also clears the pulling flag, so a
    // deactivation following the shot posts no "Ungrab". Both limits belong to the stronger sound:
    // a pull of 0.59 is soft, 0.6 medium and 0.8 hard.
    m_registrations.Add<FireSlingshotEventArgs>(bus, [this](const FireSlingshotEventArgs& e) {
        StopStretch(e.Sender, e.Shootable);
        const char* release = e.PullFactor < 0.6f   ? "Slingshot/Release/Soft"
                              : e.PullFactor < 0.8f ? "Slingshot/Release/Medium"
                                                    : "Slingshot/Release/Hard";
        SlingshotAudioManager().PostEvent(release, e.Sender);
    });
    m_registrations.Add<PullingSlingshotEventArgs>(bus, [this](const PullingSlingshotEventArgs& e) {
        // Pull events repeat throughout a pull, so the flag lets the stretch sounds start just
        // once, until StopStretch clears it.
        if (!m_pulling) {
            SlingshotAudioManager().PostEvent(kStretch, e.Sender);
            if (e.Shootable != nullptr) {
                SlingshotAudioManager().PostEvent(e.Shootable->m_soundEventPath + "Stretch", e.Shootable->GameObject());
            }
            m_pulling = true;
        }
        SlingshotAudioManager().AddPreset(kSlingshotPreset, 0.0f);
        // Set on every frame of a pull: the names are made once.
        static const std::string kVolume = "slingshotVolume";
        static const std::string kStretchParameter = "slingshotStretch";
        // The volume follows how much the pull changed since the previous event, in either
        // direction. Going from 0.50 to 0.53, or back, gives 0.03, and a slingshot held still
        // gives 0.
        SlingshotAudioManager().SetParameter(kStretch, kVolume, std::fabs(e.PullFactor - e.PreviousPullFactor),
                                             e.Sender);
        SlingshotAudioManager().SetParameter(kStretch, kStretchParameter, e.PullFactor, e.Sender);
        SlingshotAudioManager().SetParameter("Slingshot/Release", kStretchParameter, e.PullFactor, e.Sender);
    });
    // Without a pull under way there is nothing to let go of, so neither the stop nor the "Ungrab"
    // is posted.
    m_registrations.Add<DeactivateSlingshotEventArgs>(bus, [this](const DeactivateSlingshotEventArgs& e) {
        if (!m_pulling) return;
        StopStretch(e.Sender, e.Shootable);
        SlingshotAudioManager().PostEvent("Slingshot/Ungrab", e.Sender);
    });
}

void SlingshotAudio::RemoveEventHandlers(GameStates::IEventManager& bus) { m_registrations.RemoveAll(bus); }

// Undoes what the pull handler set up: the preset, both stretch sounds and the flag. The bird may
// be null, in which case only the slingshot's own sound is stopped.
void SlingshotAudio::StopStretch(Engine::GameObject* slingshot, Run::Shootable* shootable) {
    SlingshotAudioManager().RemovePreset(kSlingshotPreset);
    SlingshotAudioManager().PostEvent(kStretch, AudioEventAction::Stop, slingshot);
    if (shootable != nullptr) {
        SlingshotAudioManager().PostEvent(shootable->m_soundEventPath + "Stretch", AudioEventAction::Stop,
                                          shootable->GameObject());
    }
    m_pulling = false;
}

void SlideAudio::RegisterEventHandlers(GameStates::IEventManager& bus) {
    using namespace Run;
    // Slides may still be listed when a loading screen comes in, so the list is emptied and the
    // loop stopped here without waiting for their stop events.
    m_registrations.Add<UI::GUILoadingScreenEventArgs>(bus, [this](const UI::GUILoadingScreenEventArgs& e) {
        if (!e.EnterAnimation || m_activeSlimeSlides.empty()) return;
        m_activeSlimeSlides.clear();
        m_impactedColliders.clear();
        SlingshotAudioManager().PostEvent(kSlimeLoop, AudioEventAction::Stop, nullptr);
    });
    m_registrations.Add<StartSlimeSlideEventArgs>(bus, [this](const StartSlimeSlideEventArgs& e) {
        // Forgetting the colliders lets things that already splashed be heard again on the new
        // slide. The snow handlers clear the same list, since both kinds of slide share it.
        m_impactedColliders.clear();
        m_activeSlimeSlides.emplace_back(e.SceneObject());
        // One loop serves all slides. It starts with the first entry and stops when the list
        // empties, so a second slide adds no second loop. A slide started twice is listed twice,
        // but one stop event removes both entries.
        if (m_activeSlimeSlides.size() == 1) SlingshotAudioManager().PostEvent(kSlimeLoop);
    });
    m_registrations.Add<StopSlimeSlideEventArgs>(bus, [this](const StopSlimeSlideEventArgs& e) {
        m_impactedColliders.clear();
        // Slides destroyed since they started are gone as well.
        std::erase_if(m_activeSlimeSlides, [&e](const Engine::Ref<Engine::GameObject>& slide) {
            return slide.Get() == nullptr || slide.Get() == e.SceneObject;
        });
        if (m_activeSlimeSlides.empty()) SlingshotAudioManager().PostEvent(kSlimeLoop, AudioEventAction::Stop, nullptr);
    });
    // Birds and other objects part ways here: a bird can become the tracked slider, while anything
    // else gets a single splash. Without contact points the normal is the zero vector.
    m_registrations.Add<SlimeSlideEventArgs>(bus, [this](const SlimeSlideEventArgs& e) {
        const Engine::Vector2 normal = e.ContactPoints != nullptr && !e.ContactPoints->empty()
                                           ? e.ContactPoints->front().normal
                                           : Engine::Vector2();
        if (Shootable* bird = e.Shootable) {
            // Further contact from the tracked bird only renews its timer and normal, so the slide
            // sound is not posted again on every contact.
            if (bird == m_shootableInSlimeSlide.Get()) {
                Refresh(normal);
                if (m_slimeSlideActive) return;
            }
            const bool inFlight = bird == m_shootableAudio.CurrentFiredShootable();
            // The bird fired last may take over from another one that is sliding; any other bird
            // must wait until no slide is active. Either way it has to be faster than the minimum
            // speed.
            if ((inFlight || !m_slimeSlideActive) && SpeedOf(*bird) > kMinSpeed) {
                m_slimeSlideActive = true;
                m_shootableInSlimeSlide = Engine::Ref<Shootable>(bird);
                m_activeSlimeSlideCollider =
                    e.Collision != nullptr ? e.Collision->otherCollider : Engine::Ref<Engine::Collider2D>();
                Refresh(normal);
                SlingshotAudioManager().PostEvent("Misc/SlimeSlide", bird->GameObject());
            }
            return;
        }
        if (e.Collision != nullptr) SoundOnce(*e.Collision, "Chapter/PoolSplash");
    });
    m_registrations.Add<StartSnowSlideEventArgs>(
        bus, [this](const StartSnowSlideEventArgs&) { m_impactedColliders.clear(); });
    m_registrations.Add<StopSnowSlideEventArgs>(bus,
                                                [this](const StopSnowSlideEventArgs&) { m_impactedColliders.clear(); });
    m_registrations.Add<SnowSlideEventArgs>(bus, [this](const SnowSlideEventArgs& e) {
        if (e.Collision != nullptr) SoundOnce(*e.Collision, "Misc/SnowSlide/Impact");
    });
}

void SlideAudio::RemoveEventHandlers(GameStates::IEventManager& bus) { m_registrations.RemoveAll(bus); }

// Rearms the countdown that Update runs down and keeps the latest normal as the direction of its
// ray.
void SlideAudio::Refresh(Engine::Vector2 normal) {
    m_slimeSlideCounter = kSlimeSlideResetTime;
    m_slimeCollisionNormal = normal;
}

// The speed test comes first, so a slow touch is not remembered and the same collider can still
// sound on a faster hit.
void SlideAudio::SoundOnce(const Engine::Collision2D& collision, const char* sound) {
    if (collision.relativeVelocity.Magnitude() <= kMinSpeed) return;
    // Keeps the list from growing without end. It is emptied before the lookup, so after that even
    // a collider heard earlier may sound once more.
    if (m_impactedColliders.size() > kImpactedCollidersLimit) m_impactedColliders.clear();
    Engine::Collider2D* collider = collision.collider.Get();
    if (collider == nullptr) return;
    const bool known =
        std::any_of(m_impactedColliders.begin(), m_impactedColliders.end(),
                    [collider](const Engine::Ref<Engine::Collider2D>& kept) { return kept == collider; });
    if (known) return;
    m_impactedColliders.emplace_back(collider);
    SlingshotAudioManager().PostEvent(sound, collision.gameObject.Get());
}

// Contact events may pause while a bird is still on the slide, so a lapsed timer alone does not
// end it. From then on each Update casts a ray from the bird along the last contact normal, and
// the slide lasts as long as the ray meets the same collider.
void SlideAudio::Update(float deltaTime) {
    if (!m_slimeSlideActive) return;
    Run::Shootable* bird = m_shootableInSlimeSlide.Get();
    if (bird == nullptr) {
        m_slimeSlideActive = false;
        return;
    }
    m_slimeSlideCounter -= deltaTime;
    if (m_slimeSlideCounter > 0.0f) return;
    const Engine::Vector3 position = bird->Transform()->Position();
    // The trigger setting is global to 2D physics. It is turned off so that a trigger can't be the
    // first thing hit, then put back so that other queries keep their behaviour.
    const bool hitTriggers = Engine::Physics2D::QueriesHitTriggers();
    Engine::Physics2D::SetQueriesHitTriggers(false);
    const Engine::RaycastHit2D hit =
        Engine::Physics2D::Raycast(Engine::Vector2(position.x, position.y), m_slimeCollisionNormal,
                                   kSlimeSlideRayDistance, Engine::LayerMask::GetMask({"LevelCollision"}));
    Engine::Physics2D::SetQueriesHitTriggers(hitTriggers);
    Engine::Collider2D* slide = m_activeSlimeSlideCollider.Get();
    // The null test matters when the slide has been destroyed or was never known: a ray that
    // misses would otherwise compare null with null and keep the slide alive. Forgetting the bird
    // lets its next fast contact start the sound afresh.
    if (hit.collider.Get() == nullptr || hit.collider.Get() != slide) {
        m_slimeSlideActive = false;
        m_shootableInSlimeSlide.Reset();
    }
}

}  // namespace Brask::Tezra::Audio::Handlers
