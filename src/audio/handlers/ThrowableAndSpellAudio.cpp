/*
 * Turns bus events about thrown objects and spells into named audio events on the installed audio
 * manager. Each handler class adds its lambdas through its BusRegistrations and drops them
 * together in RemoveEventHandlers, so registering and removing must be paired on the same bus. The
 * throwable lambdas work from the event alone, while the spell side keeps one flag,
 * m_allowDuckShower, which links three paths: a duck spell raises it, the lose screen lowers it,
 * and the end of a pause reads it before giving the shower its volume back.
 */
#include "audio/handlers/ThrowableAndSpellAudio.h"

#include "bootstrap/ports/audio/AudioManager.h"
#include "engine/physics/Collider2D.h"
#include "engine/scene/GameObject.h"
#include "game/birds/ShootableEvents.h"
#include "game/birds/spells/Aquilor.h"
#include "game/birds/spells/Fireworks.h"
#include "game/birds/spells/MagicDuck.h"
#include "game/birds/spells/PigInflater.h"
#include "game/level/objects/SmallBehaviours.h"
#include "game/objects/props/Throwable.h"
#include "game/objects/spells/Woodifier.h"
#include "game/orchestration/events/PauseEventArgs.h"
#include "game/screens/hud/GUIBossHealthBar.h"
#include "game/screens/in_run/SpellSelectPopup.h"

namespace Brask::Tezra::Audio::Handlers {

namespace {

// Looks the manager up on each call instead of keeping it, and dereferences it unchecked, so a
// manager must be installed before an event can arrive.
AudioManager& ThrowableAndSpellAudioManager() { return *AudioManager::Instance(); }

}  // namespace

void ThrowableAudio::RegisterEventHandlers(GameStates::IEventManager& bus) {
    using Run::ThrowableType;
    m_registrations.Add<Run::ThrowableThrownEventArgs>(bus, [](const Run::ThrowableThrownEventArgs& e) {
        if (e.Throwable == nullptr) return;
        // Rock and any type without a case of its own keep this sound, so a throw is never silent.
        const char* sound = "Pigs/RockThrow";
        switch (e.Throwable->Type()) {
            case ThrowableType::Snowball:
                sound = "Pigs/IceThrow";
                break;
            case ThrowableType::PolymorphBlast:
                sound = "Pigs/Polymorph";
                break;
            case ThrowableType::Fire:
                sound = "Pigs/FireThrow";
                break;
            default:
                break;
        }
        ThrowableAndSpellAudioManager().PostEvent(sound, e.Throwable->GameObject());
    });
    m_registrations.Add<Run::ThrowableCollidesEventArgs>(bus, [](const Run::ThrowableCollidesEventArgs& e) {
        if (e.Throwable == nullptr) return;
        const bool birdHit = e.Shootable != nullptr;
        // Unlike a throw, an impact starts with no sound: a type without a case, such as
        // PolymorphBlast, or fire and rock that hit something other than a bird, post nothing.
        const char* sound = nullptr;
        switch (e.Throwable->Type()) {
            case ThrowableType::Fire:
                if (birdHit) sound = "Pigs/FireHitBird";
                break;
            case ThrowableType::Rock:
                if (birdHit) sound = "Pigs/RockHitBird";
                break;
            case ThrowableType::Snowball:
                if (birdHit) {
                    sound = "Pigs/IceHitBird";
                } else {
                    // A snowball that missed the birds sounds as a ground hit unless the object it
                    // struck carries a NoDamageCollider. An object that no longer exists cannot be
                    // asked, so it counts as ground too.
                    Engine::GameObject* hit = e.Collision.gameObject.Get();
                    if (hit == nullptr || hit->GetComponent<Run::NoDamageCollider>() == nullptr) {
                        sound = "Pigs/IceHitGround";
                    }
                }
                break;
            default:
                break;
        }
        if (sound != nullptr) ThrowableAndSpellAudioManager().PostEvent(sound, e.Throwable->GameObject());
    });
}

void ThrowableAudio::RemoveEventHandlers(GameStates::IEventManager& bus) { m_registrations.RemoveAll(bus); }

// The identifier and the sound folder can differ, so new spells need an entry here: "PigInflater"
// gives "Inflater", and the card handler then posts "Spells/Inflater/Load".
std::string SpellAudio::GetSoundPathBySpellIdentifier(const std::string& identifier) {
    if (identifier == "Blizzard") return "Blizzard";
    if (identifier == "Chili") return "Chili";
    if (identifier == "MagicDuck") return "GoldenDuck";
    if (identifier == "PigInflater") return "Inflater";
    if (identifier == "AquilorCaller") return "Aquilor";
    return {};
}

void SpellAudio::RegisterEventHandlers(GameStates::IEventManager& bus) {
    // This lambda and the lose screen and pause ones capture this, so they must be removed from
    // the bus before the object is destroyed.
    m_registrations.Add<Run::SpellTriggeredEventArgs>(bus, [this](const Run::SpellTriggeredEventArgs& e) {
        Run::ShootableSpell* spell = e.ShootableSpell;
        // The path is used as a plain prefix and must bring its own trailing slash. Without a
        // spell the break is still posted, on no object.
        ThrowableAndSpellAudioManager().PostEvent(e.SoundEventPath + "Break",
                                                  spell != nullptr ? spell->GameObject() : nullptr);
        // A dynamic_cast of a null spell gives null, so an event without a spell skips both of
        // these extras.
        if (dynamic_cast<Run::MagicDuck*>(spell) != nullptr) PlayDuckShower(e.SoundEventPath);
        if (dynamic_cast<Run::AquilorCaller*>(spell) != nullptr)
            ThrowableAndSpellAudioManager().AddPreset("Aquilor", kAquilorPresetTime);
    });
    m_registrations.Add<Run::FireworksExplodeEventArgs>(bus, [](const Run::FireworksExplodeEventArgs&) {
        ThrowableAndSpellAudioManager().PostEvent("Spells/Fireworks/Explode");
    });
    m_registrations.Add<RunScreens::SpellCardSelectedEventArgs>(
        bus, [](const RunScreens::SpellCardSelectedEventArgs& e) {
            // The event names no card object, so these play on the manager's own object.
            if (!e.Selected) {
                ThrowableAndSpellAudioManager().PostEvent("Cards/PutDown");
                return;
            }
            const std::string sound = GetSoundPathBySpellIdentifier(e.Identifier);
            // An unknown spell leaves before both posts, so its card makes no select sound either.
            if (sound.empty()) return;
            ThrowableAndSpellAudioManager().PostEvent("Spells/" + sound + "/Load");
            ThrowableAndSpellAudioManager().PostEvent("Cards/Select");
        });
    m_registrations.Add<Run::InflaterBoltFiredEventArgs>(bus, [](const Run::InflaterBoltFiredEventArgs& e) {
        ThrowableAndSpellAudioManager().PostEvent("Spells/Inflater/Shoot", e.SceneObject());
    });
    m_registrations.Add<Run::InflaterBoltDestroyedEventArgs>(bus, [](const Run::InflaterBoltDestroyedEventArgs& e) {
        ThrowableAndSpellAudioManager().PostEvent("Spells/Inflater/Ricochet", e.SceneObject());
    });
    m_registrations.Add<Run::PigInflaterVanishEventArgs>(bus, [](const Run::PigInflaterVanishEventArgs&) {
        ThrowableAndSpellAudioManager().PostEvent("Spells/Inflater/Hit");
    });
    m_registrations.Add<Run::LoseScreenDisplayedEventArgs>(bus, [this](const Run::LoseScreenDisplayedEventArgs&) {
        // Lowered so that a pause ending after the lose screen does not turn the shower up again.
        // The next duck spell raises it.
        m_allowDuckShower = false;
        for (const char* shower : {kDuckShower, kBrandedDuckShower}) {
            ThrowableAndSpellAudioManager().PostEvent(shower, AudioEventAction::SetVolume, 0.0f, nullptr);
            ThrowableAndSpellAudioManager().PostEvent(shower, AudioEventAction::Stop, nullptr);
        }
    });
    m_registrations.Add<GameStates::PauseEventArgs>(bus, [this](const GameStates::PauseEventArgs& e) {
        if (e.IsPaused) {
            // The handler does not record which of the two showers is playing, so it addresses
            // both by name. The null object means no particular object is named.
            for (const char* shower : {kDuckShower, kBrandedDuckShower}) {
                ThrowableAndSpellAudioManager().PostEvent(shower, AudioEventAction::Pause, nullptr);
                ThrowableAndSpellAudioManager().PostEvent(shower, AudioEventAction::SetVolume, 0.0f, nullptr);
            }
            return;
        }
        // Resume undoes the pause in either case, but the volume stays at the 0 set above unless
        // the shower is still allowed. After a lose screen the function therefore returns before
        // the volume is restored.
        ThrowableAndSpellAudioManager().PostEvent(kDuckShower, AudioEventAction::Resume, nullptr);
        ThrowableAndSpellAudioManager().PostEvent(kBrandedDuckShower, AudioEventAction::Resume, nullptr);
        if (!m_allowDuckShower) return;
        ThrowableAndSpellAudioManager().PostEvent(kDuckShower, AudioEventAction::SetVolume, 1.0f, nullptr);
        ThrowableAndSpellAudioManager().PostEvent(kBrandedDuckShower, AudioEventAction::SetVolume, 1.0f, nullptr);
    });
}

void SpellAudio::RemoveEventHandlers(GameStates::IEventManager& bus) { m_registrations.RemoveAll(bus); }

void SpellAudio::PlayDuckShower(const std::string& prefix) {
    m_allowDuckShower = true;
    // The prefix "Spells/GoldenDuck/" gives exactly kDuckShower. Pausing and the lose screen know
    // only the two constants, so a prefix that builds another name would escape both.
    const std::string shower = prefix + "Shower";
    ThrowableAndSpellAudioManager().PostEvent(shower);
    // A pause or a lose screen may have left this event at volume 0, so a new shower sets it back
    // to full.
    ThrowableAndSpellAudioManager().PostEvent(shower, AudioEventAction::SetVolume, 1.0f, nullptr);
    // The stop is posted at once with a delay of kDuckShowerTime, which is why this class needs no
    // timer and no Update.
    ThrowableAndSpellAudioManager().PostEvent(shower, AudioEventAction::Stop, {}, nullptr, PlayOffScreen(true),
                                              Delay(kDuckShowerTime));
}

}  // namespace Brask::Tezra::Audio::Handlers
