/*
 * Turns an animation change into voice events: the character and animation names in the message
 * form a path, the path is looked up in the table, and the entry decides what is posted, when, and
 * whether repeats count. A path with no entry posts no voice line. The target object is worked out
 * separately, so that characters in popups sound from the listener. A second message type skips
 * the table and posts its event name as given. The first handler captures this, so it has to be
 * off the bus before the object goes away.
 */
#include "audio/handlers/AnimationAudio.h"

#include <initializer_list>

#include "audio/manager/MiddlewareAudioManager.h"
#include "bootstrap/ports/audio/AudioManager.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/birds/Shootable.h"
#include "game/run/Destructible.h"
#include "game/run/pigs/AnimationCallbacks.h"
#include "ui/core/GUIFullscreenPopup.h"
#include "ui/core/GUIPopup.h"

namespace Brask::Tezra::Audio::Handlers {

namespace {

// Fetched at each call, so a manager installed later is used without registering the handlers
// again.
AudioManager& AnimationAudioManager() { return *AudioManager::Instance(); }

bool IsUnderWater(Engine::GameObject* object) {
    if (object == nullptr) return false;
    // A bird decides before any destructible is looked at; an object with neither counts as dry.
    if (auto* bird = object->GetComponentInParent<Run::Shootable>()) return bird->IsUnderWater;
    if (auto* destructible = object->GetComponentInParent<Run::Destructible>()) return destructible->IsUnderWater;
    return false;
}

// Voices inside popups go to the listener, which follows the camera.
Engine::GameObject* TargetOf(Engine::GameObject* object) {
    if (object == nullptr) return nullptr;
    // The search starts at the root, so it asks whether the object's whole hierarchy holds a
    // popup, inactive ones included, not whether a popup is its direct ancestor.
    Engine::GameObject* root = object->Transform()->Root()->GameObject();
    const bool inPopup = root->GetComponentInChildren<UI::GUIPopupContainer>(true) != nullptr ||
                         root->GetComponentInChildren<UI::GUIFullscreenPopup>(true) != nullptr;
    if (!inPopup) return object;
    // The cast gives null for a manager of another type; then, or with no listener, the voice goes
    // out with a null target.
    if (auto* middleware = dynamic_cast<MiddlewareAudioManager*>(AudioManager::Instance())) {
        if (Engine::AudioListener* listener = middleware->Listener()) return listener->GameObject();
    }
    return nullptr;
}

}  // namespace

AnimationAudio::AnimationAudio() {
    const AnimationSoundSettings oneShot(false, 0.0f, "", false);
    const AnimationSoundSettings looping(true, 0.0f, "", false);
    auto add = [this](const std::string& key, const AnimationSoundSettings& settings) {
        // A later add of the same key wins. operator[] would not compile here, as the settings
        // have no default constructor.
        m_registeredEvents.insert_or_assign("Animations/" + key, settings);
    };
    add("Grubling/rateMinion1", {true, 0.0f, "", true});
    // The three sleepers share one inhale event and are staggered by 0.22 s: 0, 0.22 and 0.44 s.
    add("Grubling/sleeping_one", {true, 0.0f, "Animations/Grubling/ChapterSleepInhale", false});
    add("Grubling/sleeping_two", {true, 0.22f, "Animations/Grubling/ChapterSleepInhale", false});
    add("Grubling/sleeping_three", {true, 0.44f, "Animations/Grubling/ChapterSleepInhale", false});
    add("Grubling/sleeping_right", {true, 1.1f, "", false});
    add("Grubling/ballpassminion1", {true, 0.1f, "Animations/Grubling/BallThrow", false});
    add("Grubling/ballpassminion2", {true, 1.1f, "Animations/Grubling/BallThrow", false});
    add("QuillaBird/quillaWin", {true, 0.0f, "Animations/QuillaBird/WinJump", false});
    for (const char* key :
         {"ZoruDevu/blue2Win1", "ZoruDevu/blue2Win2", "TutorialPointer/Swipe", "TutorialPointer/HandTest",
          "PinkBird/pinkSleep", "GreenBird/greenSleep", "OrangeBird/orangeSleep", "SnortleyBird/snortleySleep"}) {
        add(key, {true, 0.25f, "", false});
    }
    for (const char* key : {"PinkBird/pinkWakeUp", "PinkBird/Sadness2", "GreenBird/greenWakeUp", "GreenBird/Sadness2",
                            "OrangeBird/orangeWakeUp", "OrangeBird/Sadness2", "SnortleyBird/snortleyWakeUp",
                            "SnortleyBird/Sadness2", "LyssaBird/Sadness2"}) {
        add(key, {false, 0.5f, "", false});
    }
    for (const char* animation : {"Sleep", "Jump", "saw", "Catch", "axe", "hammer", "Jumping"}) {
        add(std::string("Grubling/") + animation, looping);
    }
    for (const char* key :
         {"RadirEvar/blackTutorial", "ZoruDevu/blue1Tutorial", "DarEzid/redTutorial", "QuillaBird/quillaTutorial",
          "DazizOvev/whiteTutorial", "VudariZizu/yellowTutorial", "Brumble/brumbleTutorial", "ZoruDevu/blue1Win1",
          "ZoruDevu/blue1Win2", "RadirEvar/blackWin2", "VudariZizu/yellowWin2", "DazizOvev/whiteWin2", "DarEzid/redWin",
          "PinkBird/pinkWin", "GreenBird/greenWin", "OrangeBird/orangeWin", "SnortleyBird/snortleyWin",
          "LyssaBird/LyssaWin", "WelcomeCrow/welcome"}) {
        add(key, looping);
    }
    for (const char* animation : {"Fear", "Fear2", "Terror", "Laugh", "Giggle", "Snigger", "Taunt1", "Taunt2", "Anger",
                                  "Disgust", "Fart", "Burp", "Idle", "UhOh", "Hurt", "Frustration", "ShakeBottle"}) {
        add(std::string("Grubling/") + animation, oneShot);
    }
    for (const char* pig : {"Grunthar/", "Brakkel/", "Wumpett/", "VontrixPig/"}) {
        for (const char* animation : {"Fear", "Laugh", "Giggle", "Taunt", "Terror", "Idle", "Hurt", "Anger"}) {
            add(std::string(pig) + animation, oneShot);
        }
    }
    for (const char* bird : {"RadirEvar/", "ZoruDevu/", "QuillaBird/", "DarEzid/", "Brumble/", "DazizOvev/",
                             "VudariZizu/", "PinkBird/", "GreenBird/", "OrangeBird/", "SnortleyBird/", "LyssaBird/"}) {
        const std::string name = bird;
        add(name + "JoyInto", oneShot);
        add(name + "MoveStart", oneShot);
        // Lookup is case-sensitive, so a key must match the animation name exactly: LyssaBird has
        // idle2 where the others have Idle2, and DazizOvev has LevelUpWhite for LevelUp.
        add(name + (name == "LyssaBird/" ? "idle2" : "Idle2"), oneShot);
        add(name + (name == "DazizOvev/" ? "LevelUpWhite" : "LevelUp"), oneShot);
    }
    add("LyssaBird/LyssaNewCostume", oneShot);
    add("LyssaBird/HatLevel", oneShot);
    for (const char* animation :
         {"Happy_Hello", "Happy_Jump", "Happy_Yeah", "Eating1", "Eating2", "Eating3", "Eating4", "Happy_Tongue",
          "Sleep", "IdleSadReact1", "IdleSadReact2", "IdleSadReact3", "IdleHungryReact2", "IdleHungryReact3", "LevelUp",
          "HatchlingDazoz", "Hungry_No", "HatchlingLeaves_01", "Fumish"}) {
        add(std::string("HatchlingBird/") + animation, oneShot);
    }
}

const AnimationAudio::AnimationSoundSettings* AnimationAudio::Find(const std::string& path) const {
    auto found = m_registeredEvents.find(path);
    // The pointer leads into the map and stays valid as long as the entry is not erased.
    return found == m_registeredEvents.end() ? nullptr : &found->second;
}

void AnimationAudio::RegisterEventHandlers(GameStates::IEventManager& bus) {
    m_registrations.Add<Run::AnimationChangedEventArgs>(bus, [this](const Run::AnimationChangedEventArgs& e) {
        const std::string prefix = "Animations/" + e.CharacterName + "/";
        const std::string path = IsUnderWater(e.SceneObject) ? prefix + "Underwater/" : prefix;
        std::string name = path + e.AnimationName;
        // Comes before the lookup because the table has no LoseScreen entry and the handler would
        // return there. The three laughs are full paths, posted without an object.
        if (e.AnimationName == "LoseScreen") {
            for (const char* laugh :
                 {"Animations/Grunthar/Laugh", "Animations/Wumpett/Laugh", "Animations/Brakkel/Laugh"}) {
                AnimationAudioManager().PostEvent(laugh);
            }
        }
        const AnimationSoundSettings* settings = Find(name);
        if (settings == nullptr) return;
        // Swapped only after the lookup, as the table is keyed by the animation's own path:
        // sleeping_two is found under its own name but posts ChapterSleepInhale.
        if (!settings->OverrideEventName.empty()) name = settings->OverrideEventName;
        const std::string stop = prefix + "StopVoice";
        Engine::GameObject* target = TargetOf(e.SceneObject);
        // Stands before the stop event, so a repeat of a one-shot neither plays again nor cuts off
        // the line still sounding.
        if (!settings->Looping && e.HasLooped) return;
        // Stop and line share the entry's delay, so the old voice runs on until the new one is
        // due: with 0.25 s the stop is set for 0.25 and the line for 0.251. The stop's name is
        // built without the underwater part, so it is the same wet or dry.
        AnimationAudioManager().PostEvent(stop, target, PlayOffScreen(true), Delay(settings->Delay));
        AnimationAudioManager().PostEvent(name, target,
                                          PlayOffScreen(e.PlaySoundsOffscreen || settings->OverridePlayOffscreen),
                                          Delay(settings->Delay + kLineAfterStop));
    });
    m_registrations.Add<Run::CustomAnimationAudioEventArgs>(bus, [](const Run::CustomAnimationAudioEventArgs& e) {
        AnimationAudioManager().PostEvent(e.EventName, e.animatorObject, PlayOffScreen(true));
    });
}

void AnimationAudio::RemoveEventHandlers(GameStates::IEventManager& bus) { m_registrations.RemoveAll(bus); }

}  // namespace Brask::Tezra::Audio::Handlers
