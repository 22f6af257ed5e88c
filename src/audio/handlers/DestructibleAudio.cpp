/*
 * Turns messages about destructibles, launchers and pig statues into sounds along two routes.
 * Collisions, damage and deaths with no case of their own go to the destruction sound manager as
 * typed entries with position, material and surroundings. Pig deaths, balloons, taps, flowers and
 * statues post named events straight to the audio manager. The collision, damage, death and tap
 * handlers first test the sender, its object and the sound manager together, so a message whose
 * sender or object is null is dropped.
 */
#include "audio/handlers/DestructibleAudio.h"

#include "bootstrap/ports/audio/AudioManager.h"
#include "commons/system/ServiceLocator.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/birds/Shootable.h"
#include "game/level/objects/Launcher.h"
#include "game/level/objects/LauncherEvents.h"
#include "game/level/objects/PigStatue.h"
#include "game/objects/pigs/Pig.h"
#include "game/objects/props/TapInteraction.h"
#include "game/orchestration/sounds/DestructionSounds.h"
#include "game/run/Destructible.h"
#include "game/run/DestructibleEvents.h"
#include "game/run/IRun.h"
#include "game/run/RunInfo.h"
#include "game/run/pigs/AnimationCallbacks.h"
#include "runtime/Enum.h"

namespace Brask::Tezra::Audio::Handlers {

namespace {

using Sounds = Run::DestructionSoundManager;

AudioManager& DestructibleAudioManager() { return *AudioManager::Instance(); }

// The destruction sound manager when the destructible and its object are still there, else null.
Sounds* SoundsFor(const Run::Destructible* destructible) {
    if (destructible == nullptr || destructible->GameObject() == nullptr) return nullptr;
    return Sounds::Instance();
}

}  // namespace

void DestructibleAudio::PlayPigDeathSound(Run::Destructible& destructible, bool deathFromFalling) {
    // The object must not be null here; the death handler has checked that through SoundsFor.
    Engine::GameObject* pig = destructible.GameObject();
    std::string suffix;
    // Water and lava come before falling: a pig that falls into lava gets /UnderwaterDeath, and
    // the pop is posted only when neither applies.
    if (destructible.IsUnderWater || destructible.IsInLava) {
        suffix = "/UnderwaterDeath";
    } else if (deathFromFalling) {
        suffix = "/DeathFalling";
    } else {
        DestructibleAudioManager().PostEvent("Enemies/PigPop", pig, PlayOffScreen(true));
        suffix = "/Death";
    }
    // The character name completes the path, as in Enemies/Grunthar/DeathFalling; a pig without
    // callbacks gets no voice, though the pop may already have been posted.
    if (auto* callbacks = pig->GetComponentInChildren<Run::AnimationCallbacks>()) {
        DestructibleAudioManager().PostEvent("Enemies/" + callbacks->CharacterName() + suffix, pig,
                                             PlayOffScreen(true));
    }
    if (auto* kind = pig->GetComponent<Run::Pig>(); kind != nullptr && kind->GetPigType() == Run::PigType::Golden) {
        DestructibleAudioManager().PostEvent("Destructibles/GoldenPig/Explosion", nullptr, PlayOffScreen(true));
    }
}

void DestructibleAudio::RegisterEventHandlers(GameStates::IEventManager& bus) {
    using namespace Run;
    m_registrations.Add<DestructibleCollidedEventArgs>(bus, [](const DestructibleCollidedEventArgs& e) {
        Sounds* sounds = SoundsFor(e.Sender);
        if (sounds == nullptr) return;
        // Only this entry carries the message's velocity; the damage and destruction entries pass
        // 0.
        sounds->RegisterEvent(e.Sender->Transform()->Position(), Sounds::DestructionType::Impact,
                              e.Sender->DestructibleMaterial(), e.Sender->IsUnderWater, e.Sender->IsInLava, e.Velocity);
    });
    m_registrations.Add<DestructibleChangedDamagedStateEventArgs>(
        bus, [](const DestructibleChangedDamagedStateEventArgs& e) {
            Sounds* sounds = SoundsFor(e.Sender);
            // Pigs are left out, so a damaged pig registers nothing here, though its collisions
            // still do.
            if (sounds == nullptr || e.Sender->DestructibleType() == DestructibleType::Pig) return;
            sounds->RegisterEvent(e.Sender->Transform()->Position(), Sounds::DestructionType::Damage,
                                  e.Sender->DestructibleMaterial(), e.Sender->IsUnderWater, e.Sender->IsInLava, 0.0f);
        });
    m_registrations.Add<DestructibleDiedEventArgs>(bus, [](const DestructibleDiedEventArgs& e) {
        Sounds* sounds = SoundsFor(e.Sender);
        if (sounds == nullptr) return;
        auto runInfo = ::ServiceLocator<RunInfo>::Service();
        IRun* run = runInfo ? runInfo->CurrentRun() : nullptr;
        // Without a current run no death makes a sound here, pigs and balloons included.
        if (run == nullptr) return;
        const bool lastRoom = run->IsAtLastRoom();
        switch (e.Sender->DestructibleType()) {
            case DestructibleType::Pig:
                // Called from a lambda that captures no this, so PlayPigDeathSound has to stay
                // static.
                PlayPigDeathSound(*e.Sender, e.DeathFromFalling);
                // Music stops only for a boss pig in the last room; e.Pig is tested for null
                // before IsBossPig is called on it.
                if (e.Pig != nullptr && lastRoom && e.Pig->IsBossPig()) DestructibleAudioManager().StopMusic();
                return;
            // Listed to keep these types out of the default branch, so their death registers no
            // destruction entry.
            case DestructibleType::Bird:
            case DestructibleType::TNTBox:
            case DestructibleType::GeyserPlug:
                return;
            case DestructibleType::Balloon:
                // With false, a balloon that pops off screen stays unheard, unlike the pig sounds.
                DestructibleAudioManager().PostEvent("Pigs/BalloonPop", e.Sender->GameObject(), PlayOffScreen(false));
                return;
            default:
                sounds->RegisterEvent(e.Sender->Transform()->Position(), Sounds::DestructionType::Destruction,
                                      e.Sender->DestructibleMaterial(), e.Sender->IsUnderWater, e.Sender->IsInLava,
                                      0.0f);
                return;
        }
    });
    m_registrations.Add<DestructibleTappedEventArgs>(bus, [](const DestructibleTappedEventArgs& e) {
        if (SoundsFor(e.Sender) == nullptr || e.Sender->DestructibleType() == DestructibleType::Pig) return;
        // The material's enum name becomes part of the event path, so renaming a material changes
        // the event posted. Geyser plugs ignore their material and give Destructibles/Meat/Impact.
        const std::string word = e.Sender->DestructibleType() == DestructibleType::GeyserPlug
                                     ? std::string("Meat")
                                     : Runtime::EnumToString(e.Sender->DestructibleMaterial());
        const std::string impact = "Destructibles/" + word + "/Impact";
        DestructibleAudioManager().PostEvent(impact, e.Sender->GameObject());
        // Addressed by the same path and object as the event just posted, with a fixed force of
        // 0.5.
        DestructibleAudioManager().SetParameter(impact, "force", 0.5f, e.Sender->GameObject());
    });
    m_registrations.Add<LevelThousandBossAudioEventArgs>(
        bus, [](const LevelThousandBossAudioEventArgs& e) { DestructibleAudioManager().PostEvent(e.EventName, e.go); });
}

void DestructibleAudio::RemoveEventHandlers(GameStates::IEventManager& bus) { m_registrations.RemoveAll(bus); }

void FlowerAudio::RegisterEventHandlers(GameStates::IEventManager& bus) {
    using namespace Run;
    auto post = [](const char* underWater, const char* normal, const GameStates::GameBaseEventArgs& e,
                   Engine::GameObject* launchable, Launcher* launcher) {
        // A null launcher counts as dry and a null launchable as no bird; only a launchable with a
        // Shootable plays off screen.
        const bool wet = launcher != nullptr && launcher->IsUnderWater();
        const bool bird = launchable != nullptr && launchable->GetComponent<Shootable>() != nullptr;
        DestructibleAudioManager().PostEvent(wet ? underWater : normal, e.SceneObject(), PlayOffScreen(bird));
    };
    // post is captured by value because the handlers outlive this function, and a reference to it
    // would dangle.
    m_registrations.Add<LauncherAttachEventArgs>(bus, [post](const LauncherAttachEventArgs& e) {
        post("Water/Underwater/FlowerEat", "Flower/Eat", e, e.Launchable, e.Launcher);
    });
    m_registrations.Add<LauncherFireEventArgs>(bus, [post](const LauncherFireEventArgs& e) {
        post("Water/Underwater/FlowerSpit", "Flower/Spit", e, e.Launchable, e.Launcher);
    });
    m_registrations.Add<PigStatueEventArgs>(bus, [](const PigStatueEventArgs& e) {
        Engine::GameObject* statue = e.SceneObject();
        // The flags are tested one by one, not as alternatives, so one message can set off several
        // sounds.
        if (e.Charge) DestructibleAudioManager().PostEvent("Misc/PigStatue/Charge", statue, PlayOffScreen(true));
        if (e.Awake)
            DestructibleAudioManager().PostEvent("Misc/PigStatue/Awake", statue, PlayOffScreen(true), Delay(0.8f));
        if (e.Fire) DestructibleAudioManager().PostEvent("Misc/PigStatue/Fire", statue, PlayOffScreen(true));
        if (e.TriggerEnter) {
            DestructibleAudioManager().PostEvent("Misc/PigStatue/TriggerEnter", statue, PlayOffScreen(true));
            DestructibleAudioManager().PostEvent("Misc/PigStatue/ParticleLoop", statue, PlayOffScreen(true));
        }
        if (e.TriggerExit) {
            // Ends the loop begun on entry by naming the same event and statue with a Stop action,
            // so both must match the entry's post.
            DestructibleAudioManager().PostEvent("Misc/PigStatue/ParticleLoop", AudioEventAction::Stop, {}, statue,
                                                 PlayOffScreen(true), Delay(0.0f));
            DestructibleAudioManager().PostEvent("Misc/PigStatue/TriggerExit", statue, PlayOffScreen(true));
        }
    });
}

void FlowerAudio::RemoveEventHandlers(GameStates::IEventManager& bus) { m_registrations.RemoveAll(bus); }

}  // namespace Brask::Tezra::Audio::Handlers
