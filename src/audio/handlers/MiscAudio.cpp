/*
 * Turns events on the game's bus into posts to the audio manager. RegisterEventHandlers subscribes
 * in four groups, all recorded in m_registrations, so that RemoveEventHandlers can undo them in
 * one call. Lambdas without state post directly; those that capture this also keep flags for the
 * running loops, which StopLevelLoops reads to decide what to silence when a room or run ends.
 * Fans have their own path: StartFan and StopFan maintain the list of running fans and the one fan
 * that carries the loop, and PanFans places that loop from the camera's view. Water and lava share
 * OnEntered and PostWithBody, which add the body's mass and speed to the sound.
 */
#include "audio/handlers/MiscAudio.h"

#include <algorithm>
#include <string>

#include "audio/components/ThemeAudioTrigger.h"
#include "bootstrap/ports/audio/AudioManager.h"
#include "engine/Random.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Camera.h"
#include "events/currency/wheels/RewardWheel.h"
#include "flock/deck/DeckCardPresentation.h"
#include "game/birds/Shootable.h"
#include "game/birds/abilities/SnotShooter.h"
#include "game/birds/effects/VisualEffect.h"
#include "game/level/objects/Bumper.h"
#include "game/level/objects/Explosion.h"
#include "game/level/objects/ForceZones.h"
#include "game/level/objects/GravityScaleZone.h"
#include "game/level/objects/Lava.h"
#include "game/level/objects/Portal.h"
#include "game/objects/cameras/CameraEvents.h"
#include "game/objects/hazards/Vortex.h"
#include "game/objects/hazards/Water.h"
#include "game/objects/pigs/BeamShooter.h"
#include "game/objects/pigs/FunctionalPig.h"
#include "game/objects/pigs/Pig.h"
#include "game/objects/pigs/SwimmingPigs.h"
#include "game/objects/pigs/TeleporterPig.h"
#include "game/objects/props/AmbientProps.h"
#include "game/objects/props/CharacterProps.h"
#include "game/orchestration/effects/FireRing.h"
#include "game/orchestration/events/GameEvents.h"
#include "game/orchestration/room/Pickup.h"
#include "game/orchestration/room/RoomEvent.h"
#include "game/run/Destructible.h"
#include "game/run/RunPackEvents.h"
#include "game/run/pigs/AnimationCallbacks.h"
#include "game/screens/hud/GUIBossHealthBar.h"
#include "game/screens/run_end/RunCompleted.h"
#include "season_pass/ui/SeasonPassPointsHandoutVisualization.h"

namespace Brask::Tezra::Audio::Handlers {

namespace {

AudioManager& MiscAudioManager() { return *AudioManager::Instance(); }

// Lets handlers pass an event's component straight on: a null component becomes a null object
// instead of being dereferenced.
Engine::GameObject* ObjectOf(const Engine::Component* component) {
    return component != nullptr ? component->GameObject() : nullptr;
}

// Shared by the theme trigger that starts this sound and the lose and score screens that stop it,
// so all three must keep using the same event name.
constexpr const char* kRollerCoaster = "Animations/Circus/RollerCoaster";

}  // namespace

void MiscAudio::RegisterEventHandlers(GameStates::IEventManager& bus) {
    RegisterLevelObjectHandlers(bus);
    RegisterRunHandlers(bus);
    RegisterHazardHandlers(bus);
    RegisterMetaHandlers(bus);
}

// The sounds of the level objects: pickups, fans, portals, effects, props, explosions, lanterns, room sounds, bumpers
// and the theme.
void MiscAudio::RegisterLevelObjectHandlers(GameStates::IEventManager& bus) {
    using namespace Run;
    m_registrations.Add<GiftPackCollectedEventArgs>(bus, [](const GiftPackCollectedEventArgs& e) {
        MiscAudioManager().PostEvent("Misc/ScoreBox", ObjectOf(e.Pickup));
    });
    m_registrations.Add<FanPushEventArgs>(bus, [](const FanPushEventArgs& e) {
        if (e.Rigidbody2D == nullptr) return;
        // Only bodies with a Shootable on them make the push sound; anything else the fan moves
        // stays silent.
        if (Shootable* bird = e.Rigidbody2D->GetComponent<Shootable>())
            MiscAudioManager().PostEvent("Misc/FanPush", bird->GameObject());
    });
    m_registrations.Add<StartFanEventArgs>(bus, [this](const StartFanEventArgs& e) { StartFan(e.SceneObject()); });
    m_registrations.Add<StopFanEventArgs>(bus, [this](const StopFanEventArgs& e) { StopFan(e.SceneObject()); });
    m_registrations.Add<PortalTeleportEventArgs>(bus, [](const PortalTeleportEventArgs& e) {
        MiscAudioManager().PostEvent("Misc/PortalEnter", ObjectOf(e.OriginPortal));
        // The exit sound follows the entry by a tenth of a second, each on its own portal, so one
        // teleport is heard as two steps.
        MiscAudioManager().PostEvent("Misc/PortalExit", ObjectOf(e.DestinationPortal), Delay(0.1f));
    });
    m_registrations.Add<Gameplay::VFX::VisualEffectPlayEventArgs>(
        bus, [](const Gameplay::VFX::VisualEffectPlayEventArgs& e) {
            if (e.SoundEventName.empty() || e.VisualEffect == nullptr) return;
            Engine::GameObject* effect = e.VisualEffect->GameObject();
            // PlaySoundIfOffscreen matters only when the on-screen test fails: a visible effect
            // sounds whatever the flag says, an effect out of view sounds only with it.
            if (MiscAudioManager().IsOnScreen(effect->Transform()->Position(), 0.1f) || e.PlaySoundIfOffscreen) {
                MiscAudioManager().PostEvent(e.SoundEventName, effect);
            }
        });
    m_registrations.Add<CharacterPropEventArgs>(bus, [](const CharacterPropEventArgs& e) {
        if (e.Type != CharacterPropEventType::HitByShootable || e.Shootable == nullptr) return;
        // The comparison is inclusive, so a bird at exactly 10 is still too slow. The check comes
        // before the prop types, so umbrella and helmet share the same threshold.
        if (e.Shootable->CachedVelocity().Magnitude() <= 10.0f) return;
        if (e.PropType == CharacterPropType::Umbrella)
            MiscAudioManager().PostEvent("Pigs/BirdHit/Umbrella", ObjectOf(e.CharacterProp));
        if (e.PropType == CharacterPropType::Helmet)
            MiscAudioManager().PostEvent("Pigs/BirdHit/Helmet", ObjectOf(e.CharacterProp));
    });
    m_registrations.Add<ExplosionEventArgs>(bus, [](const ExplosionEventArgs& e) {
        Engine::GameObject* object = e.SceneObject();
        if (object == nullptr) return;
        // Three cases, tested in this order: an explosion under a pig gets the chili sound, one
        // under a snot bomb gets nothing here, and every other one posts the near and the distant
        // sound together. Those two carry opposite PlayOffScreen options, so they must stay a
        // pair.
        if (object->GetComponentInParent<Pig>() != nullptr) {
            MiscAudioManager().PostEvent("Spells/Chili/PigExplosion", object, PlayOffScreen(true));
        } else if (object->GetComponentInParent<SnotBomb>() == nullptr) {
            MiscAudioManager().PostEvent("Destructibles/Explosion", object, PlayOffScreen(false));
            MiscAudioManager().PostEvent("Destructibles/DistantExplosion", object, PlayOffScreen(true));
        }
    });
    m_registrations.Add<LanternToggleEventArgs>(bus, [](const LanternToggleEventArgs& e) {
        MiscAudioManager().PostEvent(e.Lit ? "Chapter/LanternOn" : "Chapter/LanternOff", e.SceneObject);
    });
    m_registrations.Add<GameStates::RoomEventSoundEventArgs>(bus, [](const GameStates::RoomEventSoundEventArgs& e) {
        MiscAudioManager().PostEvent(e.EventName, e.SoundSource);
    });
    m_registrations.Add<BumperHitCollisionEventArgs>(bus, [](const BumperHitCollisionEventArgs& e) {
        // The kind of bumper sound is chosen from the name of the object in the event: a name
        // containing "Ball" gives the ball sound. Renaming such objects changes the sound, and a
        // null object falls to the trampoline.
        const bool ball = e.GO != nullptr && e.GO->Name().find("Ball") != std::string::npos;
        MiscAudioManager().PostEvent(ball ? "Misc/Bumper/Ball" : "Misc/Bumper/Trampoline", e.GO);
    });
    m_registrations.Add<ThemeAudioTriggeredEventArgs>(bus, [](const ThemeAudioTriggeredEventArgs& e) {
        // Of the settings, only CityFest starts this sound. It is posted without an object, a
        // second late, and the end screens stop it with a null object in the same way.
        if (e.Setting == ThemeAudioTrigger::Setting::CityFest)
            MiscAudioManager().PostEvent(kRollerCoaster, Delay(1.0f));
    });
}

// The sounds of the run's screens and rooms: the lose and score screens, teleporting pigs, the shuffle potion, geysers,
// rooms and the run's end.
void MiscAudio::RegisterRunHandlers(GameStates::IEventManager& bus) {
    using namespace Run;
    m_registrations.Add<LoseScreenDisplayedEventArgs>(bus, [](const LoseScreenDisplayedEventArgs&) {
        MiscAudioManager().PostEvent("Music/Stinger/LoseScreen");
        MiscAudioManager().PostEvent(kRollerCoaster, AudioEventAction::Stop, nullptr);
    });
    m_registrations.Add<RunScreens::DisplayScoreScreenEventArgs>(
        bus, [](const RunScreens::DisplayScoreScreenEventArgs& e) {
            // A result outside one to three stars plays no stinger, but the ambience, the star
            // meter and the stop of the roller coaster below still happen.
            if (e.Stars == 3) MiscAudioManager().PostEvent("Music/Stinger/WinScreen/3stars");
            if (e.Stars == 2) MiscAudioManager().PostEvent("Music/Stinger/WinScreen/2stars");
            if (e.Stars == 1) MiscAudioManager().PostEvent("Music/Stinger/WinScreen/1star");
            MiscAudioManager().PlayAmbience("Ambiences/WinScreen/Star");
            MiscAudioManager().PostEvent("Interface/WinScreen/StarMeter");
            MiscAudioManager().PostEvent(kRollerCoaster, AudioEventAction::Stop, nullptr);
        });
    m_registrations.Add<PigStartedTeleportingEventArgs>(bus, [](const PigStartedTeleportingEventArgs& e) {
        MiscAudioManager().PostEvent("Pigs/Teleport/Enter", e.SceneObject());
        MiscAudioManager().PostEvent("Animations/Grubling/UhOh", e.SceneObject());
    });
    m_registrations.Add<PigFinishedTeleportingEventArgs>(bus, [](const PigFinishedTeleportingEventArgs& e) {
        MiscAudioManager().PostEvent("Pigs/Teleport/Exit", e.SceneObject());
        MiscAudioManager().PostEvent("Animations/Grubling/Snigger", e.SceneObject());
    });
    m_registrations.Add<ShufflePotionBreakEventArgs>(bus, [](const ShufflePotionBreakEventArgs& e) {
        MiscAudioManager().PostEvent("Pigs/ShufflePotionBreak", e.SceneObject());
    });
    m_registrations.Add<GeyserEruptionEventArgs>(bus, [](const GeyserEruptionEventArgs& e) {
        MiscAudioManager().PostEvent("Misc/GeyserErupt", e.SceneObject());
    });
    m_registrations.Add<GeyserLoopingEventArgs>(bus, [this](const GeyserLoopingEventArgs& e) {
        MiscAudioManager().PostEvent("Misc/GeyserLoop", e.SceneObject());
        // One flag stands for all geysers: it only tells StopLevelLoops that at least one loop was
        // started since the last stop.
        m_geyserPlaying = true;
    });
    m_registrations.Add<GameStates::GameRoomEventArgs>(bus, [this](const GameStates::GameRoomEventArgs& e) {
        // The camera's zoom event may not have come yet when a room becomes active, so the pan is
        // set here with the intro's rule, which leaves out fans at or beyond the left edge.
        if (e.EventType == GameStates::GameRoomEventType::RoomActivated) PanFans(ClassicCameraState::RoomIntro);
        if (e.EventType == GameStates::GameRoomEventType::RoomCompleted ||
            e.EventType == GameStates::GameRoomEventType::RoomReloadRequested) {
            StopLevelLoops();
        }
    });
    // A run can finish after its last room was already completed. The second call then finds the
    // flags cleared and posts nothing.
    m_registrations.Add<GameStates::RunFinishedEventArgs>(
        bus, [this](const GameStates::RunFinishedEventArgs&) { StopLevelLoops(); });
}

// The sounds of the hazards: water, gravity, fire, beams, lava and the vortex.
void MiscAudio::RegisterHazardHandlers(GameStates::IEventManager& bus) {
    using namespace Run;
    m_registrations.Add<WaterEnteredEventArgs>(bus, [this](const WaterEnteredEventArgs& e) {
        OnEntered(e.Collider, e.Shootable, e.Destructible, e.SceneObject, false);
    });
    m_registrations.Add<WaterExitEventArgs>(
        bus, [](const WaterExitEventArgs& e) { PostWithBody("Water/Exit", e.Collider); });
    m_registrations.Add<ScubaPigWaterEventArgs>(bus, [](const ScubaPigWaterEventArgs& e) {
        MiscAudioManager().PostEvent("Water/Underwater/ScubaPigBreath",
                                     e.Enter ? AudioEventAction::Play : AudioEventAction::Stop, e.SceneObject);
    });
    // Checks the bird for null first, so the two gravity handlers may dereference e.Shootable once
    // this returns true. It is captured by value because the handlers outlive this function.
    auto fastBird = [](Shootable* bird) {
        if (bird == nullptr) return false;
        Engine::Rigidbody2D* body = bird->Rigidbody2D();
        return body != nullptr && body->Velocity().Magnitude() > 10.0f;
    };
    m_registrations.Add<GravityZoneEnteredEventArgs>(bus, [fastBird](const GravityZoneEnteredEventArgs& e) {
        if (fastBird(e.Shootable)) MiscAudioManager().PostEvent("Misc/Gravity/Enter", e.Shootable->GameObject());
    });
    m_registrations.Add<GravityZoneExitEventArgs>(bus, [fastBird](const GravityZoneExitEventArgs& e) {
        if (fastBird(e.Shootable)) MiscAudioManager().PostEvent("Misc/Gravity/Exit", e.Shootable->GameObject());
    });
    m_registrations.Add<GravityLoopEventArgs>(bus, [this](const GravityLoopEventArgs& e) {
        // Each machine draws its own delay of up to 0.4 seconds and a pitch within a tenth of
        // normal, so machines started together do not run in step. The fields hold only the latest
        // machine's draw. The pitch is posted after the loop, on the same object.
        m_gravityLoopDelay = Engine::Random::Range(0.0f, 0.4f);
        m_gravityLoopPitch = Engine::Random::Range(0.9f, 1.1f);
        constexpr const char* kLoop = "Misc/GravityMachineLoop";
        MiscAudioManager().PostEvent(kLoop, e.SceneObject(), Delay(m_gravityLoopDelay));
        MiscAudioManager().PostEvent(kLoop, AudioEventAction::SetPitch, m_gravityLoopPitch, e.SceneObject());
        m_gravityPlaying = true;
    });
    m_registrations.Add<GravityPigZoneEventArgs>(bus, [this](const GravityPigZoneEventArgs& e) {
        Engine::GameObject* zone = ObjectOf(e.GravityPigZone);
        if (e.IsStarting) {
            MiscAudioManager().PostEvent("Misc/Gravity/Enter", zone);
            MiscAudioManager().PostEvent("Misc/Gravity/RbLoop", zone);
            // The preset lasts as long as the pig's zone is active. m_gravityPigActive records
            // that it is on, so that StopLevelLoops can take it off if the room ends before the
            // zone does.
            MiscAudioManager().AddPreset("GravityVolDown", 0.0f);
            m_gravityPigActive = true;
        } else {
            MiscAudioManager().PostEvent("Misc/Gravity/RbEnd", zone);
            MiscAudioManager().RemovePreset("GravityVolDown");
            m_gravityPigActive = false;
        }
    });
    m_registrations.Add<FireRingAudioEventArgs>(bus, [](const FireRingAudioEventArgs& e) {
        Engine::GameObject* ring = ObjectOf(e.fr);
        // An unused ring hums; the other event means a bird has lit it, so the ignition plays and
        // every loop on that ring ends.
        if (e.IsUnused) {
            MiscAudioManager().PostEvent("Misc/FireRing/Loop", ring);
        } else {
            MiscAudioManager().PostEvent("Misc/FireRing/IgniteBird", ring);
            MiscAudioManager().PostEvent("Misc/FireRing/Loop", AudioEventAction::StopAll, ring);
        }
    });
    m_registrations.Add<FireBirdAudioEventArgs>(bus, [](const FireBirdAudioEventArgs& e) {
        if (e.Shootable == nullptr) return;
        MiscAudioManager().PostEvent("Misc/FireRing/BirdFireLoop",
                                     e.IsOnFire ? AudioEventAction::Play : AudioEventAction::StopAll,
                                     e.Shootable->GameObject());
    });
    m_registrations.Add<BeamShooterTriggerAudioEventArgs>(bus, [this](const BeamShooterTriggerAudioEventArgs& e) {
        if (e.IsStarting) {
            MiscAudioManager().PostEvent("Pigs/Beamer/Start", e.sceneObject);
            m_beamerIsShooting = true;
            MiscAudioManager().PostEvent("Pigs/Beamer/Loop", e.sceneObject);
            MiscAudioManager().PostEvent("Pigs/Beamer/Loop", AudioEventAction::SetPitch, m_beamPitch, e.sceneObject);
        } else {
            MiscAudioManager().PostEvent("Pigs/Beamer/End", e.sceneObject);
            m_beamerIsShooting = false;
        }
    });
    m_registrations.Add<BeamShooterLoopAudioEventArgs>(bus, [this](const BeamShooterLoopAudioEventArgs& e) {
        // While a beam runs, the stored pitch grows by 0.01 for each unit of bird speed: a speed
        // of 30 gives 1.3. A loop event outside a beam puts it back to 1.
        m_beamPitch = m_beamerIsShooting ? 1.0f + 0.01f * e.BirdVelocity : 1.0f;
    });
    m_registrations.Add<LavaEnteredEventArgs>(bus, [this](const LavaEnteredEventArgs& e) {
        OnEntered(e.Collider, e.Shootable, e.Destructible, e.SceneObject, true);
    });
    // Unlike the water exit, this sound is sent without mass and velocity parameters.
    m_registrations.Add<LavaExitEventArgs>(
        bus, [](const LavaExitEventArgs& e) { MiscAudioManager().PostEvent("Misc/Lava/Exit", ObjectOf(e.Collider)); });
    m_registrations.Add<VortexAudioEvent>(bus, [](const VortexAudioEvent& e) {
        // Bodies with a mass of 4 or less make no vortex sound.
        if (e.rb == nullptr || e.rb->Mass() <= 4.0f) return;
        // A body being removed is given speed 0, which lies below the lower bound of the next
        // line, so its removal is silent. Otherwise speeds from 20 to 150 sound, both ends
        // included.
        const float speed = e.RemoveBody ? 0.0f : e.rb->Velocity().Magnitude();
        if (speed >= 20.0f && speed <= 150.0f) MiscAudioManager().PostEvent("Misc/Vortex", e.go);
    });
}

// The sounds of the reward wheel, card flips, the camera zoom and the season pass points.
void MiscAudio::RegisterMetaHandlers(GameStates::IEventManager& bus) {
    using namespace Run;
    m_registrations.Add<Events::Currency::Wheels::RewardWheelAudioEventArgs>(
        bus, [this](const Events::Currency::Wheels::RewardWheelAudioEventArgs& e) {
            constexpr const char* kWheel = "Event/WheelOfFortune/Loop";
            // The start and stop thresholds lie apart so that the loop does not flicker while the
            // wheel slows down. A wheel slowing from 2 to 0.5 keeps its loop until it reaches
            // 0.01, while one that only gets to 0.5 from rest never starts it.
            if (!m_isWheelSpinning && e.SpinVelocity > 0.8f) {
                MiscAudioManager().PostEvent(kWheel, e.WheelObject);
                m_isWheelSpinning = true;
            }
            // Sent on every event, so the loop's sound follows the wheel down to the last value
            // before the stop below.
            MiscAudioManager().SetParameter(kWheel, "WheelVelocity", e.SpinVelocity, e.WheelObject);
            if (e.SpinVelocity <= 0.01f) {
                MiscAudioManager().PostEvent(kWheel, AudioEventAction::StopAll, e.WheelObject);
                m_isWheelSpinning = false;
            }
        });
    m_registrations.Add<Flock::FlockCardFlipAudioEventArgs>(
        bus, [](const Flock::FlockCardFlipAudioEventArgs&) { MiscAudioManager().PostEvent("Interface/CardToFlock"); });
    // Every zoom change is passed on with its camera state; PanFans itself ignores the states it
    // has no rule for.
    m_registrations.Add<Cameras::ZoomLevelChangedEventArgs>(
        bus, [this](const Cameras::ZoomLevelChangedEventArgs& e) { PanFans(e.CameraState); });
    m_registrations.Add<SeasonPass::SeasonPassPointsTierAudioEventArgs>(
        bus, [](const SeasonPass::SeasonPassPointsTierAudioEventArgs&) {
            MiscAudioManager().PostEvent("Interface/SeasonPass/SeasonPointNextLevel");
        });
    m_registrations.Add<SeasonPass::SeasonPassPointsProgressBarAudioEventArgs>(
        bus, [](const SeasonPass::SeasonPassPointsProgressBarAudioEventArgs& e) {
            // The bar's sound is ended by an event of its own, not by a stop action on the first
            // one.
            MiscAudioManager().PostEvent(e.IsProgressBarRunning() ? "Interface/SeasonPass/SeasonPointProgressBar"
                                                                  : "Interface/SeasonPass/SeasonPointProgressBar_Stop");
        });
}

void MiscAudio::RemoveEventHandlers(GameStates::IEventManager& bus) { m_registrations.RemoveAll(bus); }

// Posts the sound first and then sets its parameters on the same object. Speed is the length of
// the velocity, so (3, 4) is sent as 5. A null collider, or one without an attached body, sends 0
// for both values.
void MiscAudio::PostWithBody(const char* sound, Engine::Collider2D* collider) {
    Engine::GameObject* object = ObjectOf(collider);
    MiscAudioManager().PostEvent(sound, object);
    Engine::Rigidbody2D* body = collider != nullptr ? collider->AttachedRigidbody() : nullptr;
    const float mass = body != nullptr ? body->Mass() : 0.0f;
    const float velocity = body != nullptr ? body->Velocity().Magnitude() : 0.0f;
    MiscAudioManager().SetParameter(sound, "mass", mass, object);
    MiscAudioManager().SetParameter(sound, "velocity", velocity, object);
}

void MiscAudio::OnEntered(Engine::Collider2D* collider, Run::Shootable* shootable, Run::Destructible* destructible,
                          Engine::GameObject* sceneObject, bool lava) {
    // When a bird or a destructible goes in, the character found under the scene object is told to
    // stop talking, through an event built from its name. Other bodies leave the voice alone.
    if ((destructible != nullptr || shootable != nullptr) && sceneObject != nullptr) {
        if (auto* callbacks = sceneObject->GetComponentInChildren<Run::AnimationCallbacks>()) {
            MiscAudioManager().PostEvent("Animations/" + callbacks->CharacterName() + "/StopVoice",
                                         callbacks->GameObject());
        }
    }
    // A bird that has hit nothing before gets the direct impact sound alone. After an earlier
    // collision it is treated like any other body and gets the enter sound with its mass and
    // speed.
    if (shootable != nullptr && !shootable->HasCollided) {
        MiscAudioManager().PostEvent(lava ? "Pigs/FireHitBird" : "Water/Impact/Bird", ObjectOf(collider));
        return;
    }
    PostWithBody(lava ? "Misc/Lava/Enter" : "Water/Enter", collider);
}

void MiscAudio::StartFan(Engine::GameObject* fan) {
    if (fan == nullptr) return;
    // The fan is listed before the check for a running loop, because StopFan picks the next
    // carrier from this list. A fan started twice is listed twice, and StopFan removes both
    // entries.
    m_activeFans.emplace_back(fan);
    if (m_isFanSoundPlaying) return;
    m_fanObjectToPan = Engine::Ref<Engine::GameObject>(fan);
    MiscAudioManager().PostEvent(kFanLoop, fan);
    m_isFanSoundPlaying = true;
}

// Afterwards each handle left in the list points to a live object, which the hand-over in StopFan
// and the loop in PanFans rely on when they dereference it.
void MiscAudio::PruneFans() {
    std::erase_if(m_activeFans, [](const Engine::Ref<Engine::GameObject>& fan) { return fan.Get() == nullptr; });
}

// Takes the fan off the list before looking for a successor, so the loop is not handed back to it.
// With fans A, B and C running and A carrying the loop, stopping B only shortens the list, while
// stopping A moves the loop to C, the last one started.
void MiscAudio::StopFan(Engine::GameObject* fan) {
    std::erase_if(m_activeFans, [fan](const Engine::Ref<Engine::GameObject>& kept) { return kept.Get() == fan; });
    PruneFans();
    Engine::GameObject* carrier = m_fanObjectToPan.Get();
    // A carrier destroyed since it started counts as stopped with it.
    const bool carried = carrier == fan || carrier == nullptr;
    if (!m_isFanSoundPlaying || !carried) return;
    // If the carrier has been destroyed, the stop is posted on the fan that is stopping now.
    MiscAudioManager().PostEvent(kFanLoop, AudioEventAction::Stop, carrier != nullptr ? carrier : fan);
    if (!m_activeFans.empty()) {
        m_fanObjectToPan = m_activeFans.back();
        // m_isFanSoundPlaying stays true during the delay, so a fan started in that gap joins the
        // list without starting a second loop.
        MiscAudioManager().PostEvent(kFanLoop, m_fanObjectToPan.Get(), Delay(kFanHandOverDelay));
    } else {
        m_fanObjectToPan.Reset();
        m_isFanSoundPlaying = false;
    }
}

void MiscAudio::PanFans(Run::ClassicCameraState cameraState) {
    PruneFans();
    if (m_activeFans.empty()) return;
    Engine::Camera* camera = Engine::Camera::Main();
    if (camera == nullptr) return;
    // Only two camera states move the pan: player control averages all running fans, the room
    // intro leaves some out. In other states the loop keeps the pan it had.
    const bool all = cameraState == Run::ClassicCameraState::PlayerControl;
    const bool visibleOnly = cameraState == Run::ClassicCameraState::RoomIntro;
    if (!all && !visibleOnly) return;
    float sum = 0.0f;
    int32_t count = 0;
    for (const Engine::Ref<Engine::GameObject>& fan : m_activeFans) {
        // Viewport x runs from 0 at the left edge to 1 at the right edge, and goes beyond these
        // for fans out of view.
        const float x = camera->WorldToViewportPoint(fan->Transform()->Position()).x;
        if (visibleOnly && x <= 0.0f) continue;
        sum += x;
        ++count;
    }
    // With every fan left out there is no average to take; returning avoids the division by zero
    // and keeps the last pan.
    if (count == 0) return;
    // Maps the average from the viewport's 0 to 1 onto a pan of -1 to 1. Fans at 0.2 and 0.6
    // average 0.4, which gives -0.2; an average of 1.3 is clamped and pans fully right.
    const float pan = std::clamp(sum / static_cast<float>(count), 0.0f, 1.0f) * 2.0f - 1.0f;
    MiscAudioManager().PostEvent(kFanLoop, AudioEventAction::SetPan, pan, m_fanObjectToPan.Get());
}

// Each loop is stopped only if its flag is set, and the flag is then cleared, so repeated calls
// post nothing more. Any new level loop needs its own flag here, or it would play on after the
// room.
void MiscAudio::StopLevelLoops() {
    if (m_geyserPlaying) {
        MiscAudioManager().PostEvent("Misc/GeyserLoop", AudioEventAction::StopAll, nullptr);
        m_geyserPlaying = false;
    }
    if (m_gravityPlaying) {
        MiscAudioManager().PostEvent("Misc/GravityMachineLoop", AudioEventAction::StopAll, nullptr);
        m_gravityPlaying = false;
    }
    if (m_gravityPigActive) {
        MiscAudioManager().PostEvent("Misc/Gravity/RbLoop", AudioEventAction::StopAll, nullptr);
        MiscAudioManager().RemovePreset("GravityVolDown");
        m_gravityPigActive = false;
    }
    // The list of running fans is left as it is; entries go when their fan stops or is destroyed.
    // With the flag cleared, a later StopFan posts no second stop, and the next StartFan begins
    // the loop anew.
    if (m_isFanSoundPlaying) {
        MiscAudioManager().PostEvent(kFanLoop, AudioEventAction::Stop, m_fanObjectToPan.Get());
        m_isFanSoundPlaying = false;
    }
}

}  // namespace Brask::Tezra::Audio::Handlers
