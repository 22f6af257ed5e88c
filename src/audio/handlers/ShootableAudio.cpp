/*
 * Turns bus events about birds, cards and abilities into audio posts, and adjusts the running
 * sounds once per Update. Firing sets the tracked bird, and impact, death, boost and grenade
 * handlers later stop the flight sound on that same bird, so most of the code depends on what
 * OnFired stored. Sounds are named by joining a bird's own path prefix with a fixed suffix, and
 * special cases are chosen by searching that prefix for a word. Timers, such as the impact
 * cooldown and the preset time, move only in Update.
 */
#include "audio/handlers/ShootableAudio.h"

#include <algorithm>

#include "bootstrap/ports/audio/AudioManager.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/birds/Shootable.h"
#include "game/birds/ShootableEvents.h"
#include "game/birds/abilities/Boost.h"
#include "game/birds/abilities/Grenade.h"
#include "game/birds/abilities/OrangeBirdAbility.h"
#include "game/birds/abilities/PinkBirdAbility.h"
#include "game/birds/abilities/dive/EarthquakeController.h"
#include "game/birds/abilities/lyssa/LyssaSupport.h"
#include "game/deck/hand/HandEvents.h"
#include "game/deck/piles/CardPile.h"
#include "game/orchestration/sounds/DestructionSounds.h"
#include "game/screens/hud/HUDAnimatorEvents.h"
#include "player/sections/flock/cards/Card.h"

namespace Brask::Tezra::Audio::Handlers {

namespace {

// Dereferences the instance without a check, so the audio manager must exist before an event
// arrives or Update runs.
AudioManager& ShootableAudioManager() { return *AudioManager::Instance(); }

// Matches the part anywhere in the text, so a bird counts as "Brumble" or "Yellow" wherever that
// word stands in its sound path. The search is case-sensitive.
bool Contains(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

float HeightOf(const Run::Shootable& shootable) { return shootable.Transform()->Position().y; }

}  // namespace

void ShootableAudio::RegisterEventHandlers(GameStates::IEventManager& bus) {
    using namespace Run;
    // Registers an event whose whole effect is one post. The stored handler copies the name
    // pointer and the object getter, so it does not depend on this local lambda, but the name must
    // outlive the registration, as a string literal does. The event type can't be deduced from the
    // arguments, hence the explicit operator() calls below.
    auto oneShot = [this, &bus]<class T>(const char* sound, auto objectOf) {
        m_registrations.Add<T>(
            bus, [sound, objectOf](const T& e) { ShootableAudioManager().PostEvent(sound, objectOf(e)); });
    };
    auto sceneObject = [](const GameStates::GameBaseEventArgs& e) { return e.SceneObject(); };

    m_registrations.Add<ShootableAttachedEventArgs>(bus, [](const ShootableAttachedEventArgs&) {});
    m_registrations.Add<ShootableFiredEventArgs>(bus,
                                                 [this](const ShootableFiredEventArgs& e) { OnFired(e.Shootable); });
    m_registrations.Add<ShootableImpactEventArgs>(bus, [this](const ShootableImpactEventArgs& e) {
        OnImpact(e.Shootable, e.ImpactVelocity, e.IsFirstImpactWithDamageCollider, e.WithNoDamageCollider);
    });
    m_registrations.Add<ShootableDiedEventArgs>(
        bus, [this](const ShootableDiedEventArgs& e) { OnDied(e.Shootable, e.SilentDeath); });
    // Selecting a card is silent while the panel counts as hidden. Otherwise two sounds go to the
    // bird: the shared select sound and the bird's own "Load".
    m_registrations.Add<CardSelectedEventArgs>(bus, [this](const CardSelectedEventArgs& e) {
        if (!m_cardPanelVisible || e.Shootable == nullptr) return;
        ShootableAudioManager().PostEvent("Cards/Select", e.Shootable->GameObject());
        ShootableAudioManager().PostEvent(e.Shootable->m_soundEventPath + "Load", e.Shootable->GameObject());
    });
    m_registrations.Add<ShootableFallingIntoAbyssEventArgs>(bus, [](const ShootableFallingIntoAbyssEventArgs&) {});
    oneShot.operator()<BattlecryEventArgs>("Birds/Duv/Shockwave", sceneObject);
    // The dive's flip and dive-down sounds are the hub's plain events; posting them here as well
    // would play each twice.
    oneShot.operator()<Gameplay::Abilities::Dive::Earthquake::Events::EarthQuakeForceEventArgs>(
        "Birds/Purple/Earthquake",
        [](const Gameplay::Abilities::Dive::Earthquake::Events::EarthQuakeForceEventArgs& e) { return e.go; });
    // The flag outlasts this event: OnImpact reads it later to choose the boosted smack, and the
    // next shot clears it.
    m_registrations.Add<BoostTriggeredEventArgs>(bus, [this](const BoostTriggeredEventArgs&) {
        m_boosted = true;
        StopFlight();
    });
    m_registrations.Add<DropGrenadeEventArgs>(bus, [this](const DropGrenadeEventArgs&) { StopFlight(); });
    // The panel counts as visible from the start of its way in until the end of its way out, so
    // card sounds are heard during both movements. Only a change is voiced: a panel called back in
    // while still sliding out is already visible, so "In" is not posted.
    m_registrations.Add<RunScreens::CardPanelStartedTweeningEventArgs>(
        bus, [this](const RunScreens::CardPanelStartedTweeningEventArgs& e) {
            if (e.ShouldBeVisible != m_cardPanelVisible) {
                ShootableAudioManager().PostEvent(std::string("Interface/CardPanel/") +
                                                  (e.ShouldBeVisible ? "In" : "Out"));
            }
            if (e.ShouldBeVisible) m_cardPanelVisible = true;
        });
    m_registrations.Add<RunScreens::CardPanelFinishedTweeningEventArgs>(
        bus, [this](const RunScreens::CardPanelFinishedTweeningEventArgs& e) {
            if (!e.IsVisible) m_cardPanelVisible = false;
        });
    // Takes the panel's starting state from the HUD without a sound; otherwise the first tween
    // would be compared with a stale flag.
    m_registrations.Add<RunScreens::HUDAnimatorInitEventArgs>(
        bus, [this](const RunScreens::HUDAnimatorInitEventArgs& e) { m_cardPanelVisible = !e.CardPanelHidden; });
    m_registrations.Add<Cardgame::CardDrawEventArgs>(bus, [this](const Cardgame::CardDrawEventArgs& e) {
        if (m_cardPanelVisible) ShootableAudioManager().PostEvent("Cards/Draw", e.SceneObject());
    });
    // Remembers both the egg, as the object its sounds play on, and its body, whose vertical speed
    // FollowEgg reads. An egg without a body still whistles, but Update then just drops the flag,
    // as there is no speed to follow.
    m_registrations.Add<GrenadeFallsEventArgs>(bus, [this](const GrenadeFallsEventArgs& e) {
        Engine::GameObject* egg = e.SceneObject();
        if (egg == nullptr) return;
        ShootableAudioManager().PostEvent("Destructibles/FallingMissile", egg);
        m_droppedGrenade = Engine::Ref<Engine::GameObject>(egg);
        m_droppedGrenadeRigidbody2D = Engine::Ref<Engine::Rigidbody2D>(egg->GetComponent<Engine::Rigidbody2D>());
        m_playWhistle = true;
    });
    oneShot.operator()<PinkaBubbleAudioEventArgs>("Birds/Pink/Bubble",
                                                  [](const PinkaBubbleAudioEventArgs& e) { return e.go; });
    oneShot.operator()<PellowInflateAudioEventargs>("Birds/Orange/Inflate",
                                                    [](const PellowInflateAudioEventargs& e) { return e.GameObject; });
    oneShot.operator()<Birds::Abilities::Lyssa::LyssaAbsorbAudioEventArgs>(
        "Birds/Lyssa/Absorb", [](const Birds::Abilities::Lyssa::LyssaAbsorbAudioEventArgs& e) { return e.Sender; });
    oneShot.operator()<Birds::Abilities::Lyssa::LyssaShootAudioEventArgs>(
        "Birds/Lyssa/Shoot", [](const Birds::Abilities::Lyssa::LyssaShootAudioEventArgs& e) { return e.Sender; });
}

void ShootableAudio::RemoveEventHandlers(GameStates::IEventManager& bus) { m_registrations.RemoveAll(bus); }

// The previous bird must be silenced before the reference is replaced, since StopFlight can reach
// only the bird stored there. A null shootable still clears the reference and the boost flag, then
// posts nothing more.
void ShootableAudio::OnFired(Run::Shootable* shootable) {
    if (Run::Shootable* previous = m_currentFiredShootable.Get()) {
        StopScreaming(previous);
        ShootableAudioManager().PostEvent(kFlight, AudioEventAction::Stop, previous->GameObject());
    }
    m_currentFiredShootable = Engine::Ref<Run::Shootable>(shootable);
    m_boosted = false;
    if (shootable == nullptr) return;
    Engine::GameObject* bird = shootable->GameObject();
    ShootableAudioManager().PostEvent(shootable->m_soundEventPath + "Release", bird);
    if (Contains(shootable->m_soundEventPath, "Brumble")) {
        m_brumblePresetActive = true;
        // Each such shot starts the full time again, so a second one fired 5 s after the first
        // keeps the preset for up to 8 s more.
        m_brumblePresetTimer = kBrumblePresetTime;
        ShootableAudioManager().AddPreset(kBrumblePreset, 0.0f);
    }
    ShootableAudioManager().PostEvent(kFlight, bird);
    // Kept as the zero point for FollowFlight, which measures height gain from here rather than
    // from the world's origin.
    m_shootableLaunchHeight = HeightOf(*shootable);
    if (shootable->Card && shootable->Card->Level() > 1) ShootableAudioManager().PostEvent("Birds/GlitterTrail", bird);
}

// Works in two stages. The first damaging impact ends the flight sound and posts a smack for
// whichever bird hit; the "Impact" sound after it is only for the bird fired last and passes
// through the speed limit and cooldown. A hit on a collider that takes no damage is ignored
// entirely.
void ShootableAudio::OnImpact(Run::Shootable* shootable, float impactVelocity, bool firstDamagingImpact,
                              bool noDamageCollider) {
    if (noDamageCollider || shootable == nullptr) return;
    if (Run::DestructionSoundManager* sounds = Run::DestructionSoundManager::Instance()) {
        sounds->RegisterEvent(shootable->Transform()->Position(), Run::DestructionSoundManager::DestructionType::Impact,
                              Run::DestructibleMaterial::Meat, false, false, impactVelocity);
    }
    const std::string& prefix = shootable->m_soundEventPath;
    Engine::GameObject* bird = shootable->GameObject();
    if (firstDamagingImpact) {
        StopFlight();
        if (Contains(prefix, "Brumble")) {
            ShootableAudioManager().PostEvent("Birds/Brumble/Smash", bird);
            SwitchBrumblePresetOff();
        } else {
            // The && binds before the ?:, so the boosted sound needs both the "Yellow" path and a
            // boost since the last shot; every other case gets the plain smack.
            ShootableAudioManager().PostEvent(
                Contains(prefix, "Yellow") && m_boosted ? "Birds/Yellow/BoostImpact" : "Birds/Smack", bird);
        }
    }
    if (shootable != m_currentFiredShootable.Get()) return;
    StopScreaming(shootable);
    // The limit itself is silent: a hit at exactly 5 is dropped.
    if (impactVelocity <= kMinImpactVelocityForSound) return;
    // During the cooldown only a hit harder than the last one heard gets through. After a 12, a 9
    // is dropped, while a 15 sounds, becomes the new mark and restarts the full second. Once the
    // cooldown is over the mark is not consulted, so a 6 sounds again.
    if (!m_allowImpactSound && impactVelocity <= m_lastSoundImpactForce) return;
    m_allowImpactSound = false;
    m_lastSoundImpactForce = impactVelocity;
    m_counter = kImpactSoundCooldown;
    ShootableAudioManager().PostEvent(prefix + "Impact", bird);
}

// A silent death skips only the "Death" sound: the flight sound, the scream and the mixer preset
// are still ended, as they would otherwise outlast the bird.
void ShootableAudio::OnDied(Run::Shootable* shootable, bool silentDeath) {
    if (shootable == nullptr) return;
    // Only the bird in flight has a flight sound to stop; any bird that dies is heard dying.
    if (shootable == m_currentFiredShootable.Get()) {
        StopFlight();
        StopScreaming(shootable);
    }
    if (!silentDeath) ShootableAudioManager().PostEvent(shootable->m_soundEventPath + "Death", shootable->GameObject());
    if (Contains(shootable->m_soundEventPath, "Brumble")) SwitchBrumblePresetOff();
}

// Acts on the bird fired last, so it does nothing before the first shot or once that bird is
// destroyed.
void ShootableAudio::StopFlight() {
    if (Run::Shootable* bird = m_currentFiredShootable.Get()) {
        ShootableAudioManager().PostEvent(kFlight, AudioEventAction::Stop, bird->GameObject());
    }
}

// The scream is ended by posting an event of its own, not by a Stop action. The pointer must not
// be null.
void ShootableAudio::StopScreaming(Run::Shootable* shootable) {
    ShootableAudioManager().PostEvent(shootable->m_soundEventPath + "StopScreaming", shootable->GameObject());
}

// Reached from a first damaging impact, a death and the timeout, whichever comes first. Clearing
// the flag keeps Update from removing the preset again.
void ShootableAudio::SwitchBrumblePresetOff() {
    m_brumblePresetActive = false;
    m_brumblePresetTimer = 0.0f;
    ShootableAudioManager().RemovePreset(kBrumblePreset);
}

void ShootableAudio::Update(float deltaTime) {
    if (!m_allowImpactSound) {
        m_counter -= deltaTime;
        if (m_counter <= 0.0f) {
            m_counter = 0.0f;
            m_allowImpactSound = true;
        }
    }
    if (m_brumblePresetActive) {
        // The timer is tested before it is reduced, so the preset goes on the Update after the one
        // that brought the timer to zero or below.
        if (m_brumblePresetTimer <= 0.0f) SwitchBrumblePresetOff();
        m_brumblePresetTimer -= deltaTime;
    }
    FollowFlight();
    // While the egg's body exists the whistle flags belong to FollowEgg. Once it is destroyed they
    // are cleared below, so that the next egg can play both whistles again.
    if (m_droppedGrenadeRigidbody2D.Get() != nullptr) {
        FollowEgg();
        return;
    }
    if (m_playWhistle || m_playInverseWhistle) {
        m_playWhistle = false;
        m_playInverseWhistle = false;
    }
}

void ShootableAudio::FollowFlight() {
    Run::Shootable* shootable = m_currentFiredShootable.Get();
    if (shootable == nullptr) return;
    Engine::GameObject* bird = shootable->GameObject();
    // A climb of 50 units gives the full value, and a bird below its launch height counts as 0. At
    // 25 units up h is 0.5, which makes the pitch 1.5; the pitch stays between 1 and 2.
    const float h = std::clamp((HeightOf(*shootable) - m_shootableLaunchHeight) / 50.0f, 0.0f, 1.0f);
    ShootableAudioManager().PostEvent(kFlight, AudioEventAction::SetPitch, 1.0f + h, bird);
    const float s = std::min(shootable->CachedVelocity().Magnitude() / 50.0f, 1.0f);
    // Height and speed multiply, so the sound is mute at launch height however fast the bird is.
    // With h at 0.5 and a speed of 25, s is 0.5 and the volume 0.075; the ceiling is 0.3.
    ShootableAudioManager().PostEvent(kFlight, AudioEventAction::SetVolume, s * h * 0.3f, bird);
}

// Update calls this only while the body exists, so the body is not checked again. The two tests
// are independent: an egg thrown from -5 to 2 between two Updates stops the falling whistle and
// starts the rising one in the same call.
void ShootableAudio::FollowEgg() {
    Engine::Rigidbody2D* body = m_droppedGrenadeRigidbody2D.Get();
    Engine::GameObject* egg = m_droppedGrenade.Get();
    const float vy = body->Velocity().y;
    if (vy > -1.0f && m_playWhistle) {
        ShootableAudioManager().PostEvent("Destructibles/FallingMissile", AudioEventAction::Stop, egg);
        m_playWhistle = false;
    }
    // The flag stays set until the body is gone, so an egg that bounces several times plays the
    // rising whistle once.
    if (vy > 1.0f && !m_playInverseWhistle) {
        m_playInverseWhistle = true;
        ShootableAudioManager().PostEvent("Destructibles/FallingMissileInverse", egg);
    }
}

}  // namespace Brask::Tezra::Audio::Handlers
