/*
 * Chooses the music and ambience of a run and plays the sounds of its building, pig spawns, score
 * and level panel. A theme event reaches OnTheme, which either chooses at once or starts LoadMusic
 * to bring in the matching music asset first. ChooseMusic only queues its event name; the music
 * starts when the loading screen plays its exit animation, while ChooseAmbience plays directly.
 * Update ends what the handlers begin: the delayed music pause after running out of birds and the
 * score loop.
 */
#include "audio/handlers/RunAudio.h"

#include <algorithm>
#include <map>

#include "bootstrap/commons/async/RoutineHelper.h"
#include "bootstrap/commons/system/GameStateChangeEventArgs.h"
#include "bootstrap/ports/audio/AudioManager.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Debug.h"
#include "engine/Time.h"
#include "engine/audio/AudioSystem.h"
#include "engine/scene/GameObject.h"
#include "game/level/construction/ConstructionEvents.h"
#include "game/objects/cameras/CameraEvents.h"
#include "game/objects/pigs/Pig.h"
#include "game/orchestration/directors/Director.h"
#include "game/orchestration/events/GameEvents.h"
#include "game/orchestration/events/PauseEventArgs.h"
#include "game/orchestration/pause/PauseEvents.h"
#include "game/orchestration/runs/RunStateEvents.h"
#include "game/orchestration/runs/StartEventRunInfo.h"
#include "game/ports/events/ShutdownServices.h"
#include "game/ports/saga/ChapterEvents.h"
#include "game/run/IRun.h"
#include "game/run/RunInfo.h"
#include "game/run/hud/ScoreWidgets.h"
#include "game/screens/hud/GUIScoreLevelPanel.h"
#include "ui/popups/GUILoadingScreen.h"

namespace Brask::Tezra::Audio::Handlers {

namespace {

using Table = std::map<std::string, std::string, std::less<>>;

// A name without an entry is logged and gives an empty string, not an exception, so callers carry
// on with an empty part in the name they build.
std::string Lookup(const Table& table, const std::string& name, const std::string& warning) {
    auto found = table.find(name);
    if (found != table.end()) return found->second;
    Engine::Debug::LogWarning(warning + name);
    return {};
}

AudioManager& RunAudioManager() { return *AudioManager::Instance(); }

}  // namespace

RunAudio::RunAudio() = default;

// LoadMusic holds only a weak reference to this flag. Clearing the value as well stops a waiting
// routine even if something else still holds the shared pointer.
RunAudio::~RunAudio() { *m_alive = false; }

// Several settings share one set of music events, for example CityFest uses Township's.
// ChooseMusic compares the result, not the setting, when it looks for the special cases, so
// WaterHighland counts as Tropical there.
std::string RunAudio::GetMusicEventSettingName(const std::string& settingName) {
    static const Table kTable = {
        {"Highland", "Highland"}, {"Township", "Township"},      {"Bamboo", "Bamboo"},
        {"CityFest", "Township"}, {"Halloween", "Halloween"},    {"HalloweenHighland", "Halloween"},
        {"Winter", "Winter"},     {"Volcano", "Volcano"},        {"NASA", "NASA"},
        {"Tropical", "Tropical"}, {"WaterHighland", "Tropical"}, {"JetpackRun", "JetpackRun"},
    };
    return Lookup(kTable, settingName, "Unknown music event setting ");
}

// Kept apart from the music table because the pairs differ: CityFest has an ambience of its own,
// and Halloween takes Bamboo's.
std::string RunAudio::GetAmbienceSettingName(const std::string& settingName) {
    static const Table kTable = {
        {"Highland", "Highland"}, {"Township", "Township"},     {"Bamboo", "Bamboo"},
        {"CityFest", "CityFest"}, {"Halloween", "Bamboo"},      {"HalloweenHighland", "Highland"},
        {"Winter", "Winter"},     {"Volcano", "Volcano"},       {"NASA", "NASA"},
        {"Tropical", "Tropical"}, {"SpookyCity", "SpookyCity"}, {"WaterHighland", "WaterHighland"},
    };
    return Lookup(kTable, settingName, "No sound ambience name mapped to setting ");
}

// Names the resource that LoadMusic loads. It should group settings as the music event table does:
// WaterHighland loads Tropical because its music events are Tropical's too.
std::string RunAudio::GetMusicTemplateName(const std::string& settingName) {
    static const Table kTable = {
        {"Highland", "Highland"}, {"Township", "Township"},      {"Bamboo", "Bamboo"},
        {"CityFest", "Township"}, {"Halloween", "Halloween"},    {"HalloweenHighland", "Halloween"},
        {"Winter", "Winter"},     {"Volcano", "Volcano"},        {"NASA", "NASA"},
        {"Tropical", "Tropical"}, {"WaterHighland", "Tropical"},
    };
    return Lookup(kTable, settingName, "No music template mapped to setting ");
}

void RunAudio::RegisterEventHandlers(GameStates::IEventManager& bus) {
    using namespace GameStates;
    m_registrations.Add<::GameStateChangeEventArgs>(bus, [this](const ::GameStateChangeEventArgs& e) {
        m_isFirstTimeFTUE = e.RequestedState() == ::Code::System::GameState::FirstTimeFTUE;
        // Requesting any state but Arena ends the arena's claim to the boss music; requesting
        // Arena leaves the flag as it is.
        if (e.RequestedState() != ::Code::System::GameState::Arena) m_arenaRun = false;
    });
    m_registrations.Add<OutOfBirdsScreenActiveEventArgs>(bus, [this](const OutOfBirdsScreenActiveEventArgs& e) {
        // The music is not paused here. The flag makes Update count the delay first.
        if (e.Enabled) m_shouldPause = true;
    });
    m_registrations.Add<OutOfBirdsGotMoreCardsEventArgs>(bus, [](const OutOfBirdsGotMoreCardsEventArgs&) {
        RunAudioManager().PostEvent("Game/BuyMoreCards");
        RunAudioManager().ResumeMusic();
    });
    m_registrations.Add<ReplayLevelEventArgs>(bus, [](const ReplayLevelEventArgs&) { RunAudioManager().StopMusic(); });
    m_registrations.Add<ThemeAudioTriggeredEventArgs>(bus,
                                                      [this](const ThemeAudioTriggeredEventArgs& e) { OnTheme(e); });
    m_registrations.Add<Level::ConstructionCompletedEventArgs>(bus, [](const Level::ConstructionCompletedEventArgs&) {
        RunAudioManager().PostEvent("Pigstruction/BuildDone");
    });
    m_registrations.Add<Level::TowerConstructionEvent>(bus, [](const Level::TowerConstructionEvent& e) {
        Engine::GameObject* block = e.SceneObject();
        const std::string name = block != nullptr ? block->Name() : std::string();
        // The material is read from part of the block's object name, and the first match wins. A
        // null block has an empty name and so makes no sound.
        if (name.find("Block_Ice") != std::string::npos) {
            RunAudioManager().PostEvent("Pigstruction/Materials/Ice");
        } else if (name.find("Block_Wood") != std::string::npos) {
            RunAudioManager().PostEvent("Pigstruction/Materials/Wood");
        } else if (name.find("Block_Rock") != std::string::npos) {
            RunAudioManager().PostEvent("Pigstruction/Materials/Stone");
        }
    });
    m_registrations.Add<Level::TowerPropConstructionEvent>(bus, [](const Level::TowerPropConstructionEvent& e) {
        if (e.PrefabName.find("roof03") != std::string::npos)
            RunAudioManager().PostEvent("Pigstruction/Materials/RoofFalling");
        // Tested apart from the roof above, so a name containing both parts would play both
        // sounds.
        if (e.PrefabName.find("Block_Static") != std::string::npos) {
            RunAudioManager().PostEvent("Pigstruction/Materials/Balloon");
        }
    });
    m_registrations.Add<Saga::StartLevelFromChapterEventArgs>(
        bus, [](const Saga::StartLevelFromChapterEventArgs&) { RunAudioManager().PostEvent("Menu/LevelStart"); });
    m_registrations.Add<Level::PigSpawnedEventArgs>(bus, [](const Level::PigSpawnedEventArgs& e) {
        if (e.Pig == nullptr) return;
        const Run::PigType type = e.Pig->GetPigType();
        if (type != Run::PigType::Grubling && type != Run::PigType::Golden) return;
        Engine::GameObject* pig = e.Pig->GameObject();
        constexpr const char* kPop = "Enemies/Grubling/SpawnPop";
        RunAudioManager().PostEvent(kPop, pig);
        // Each further pig pops higher: the pitch is 0.75 for a count of 1, 0.9 for 2 and 1.2 for
        // 4.
        RunAudioManager().PostEvent(kPop, AudioEventAction::SetPitch, 0.6f + 0.15f * static_cast<float>(e.Count), pig);
        if (type == Run::PigType::Golden) RunAudioManager().PostEvent("Destructibles/GoldenPig/Appears", pig);
        // Only odd counts add the grublings' voice, so in a row of pigs every second one speaks.
        if (type == Run::PigType::Grubling && e.Count % 2 == 1)
            RunAudioManager().PostEvent("Enemies/Grubling/Spawn", pig);
    });
    m_registrations.Add<Run::AnimateDestructionScoreEventArgs>(bus,
                                                               [this](const Run::AnimateDestructionScoreEventArgs& e) {
                                                                   // A new score event replaces the remaining time even
                                                                   // while the loop plays: with 0.3 seconds left, a
                                                                   // duration of 1 sets it to 1, not 1.3. The check
                                                                   // below then keeps a second loop from starting.
                                                                   m_animateDestructionScoreTimeRemaining = e.Duration;
                                                                   if (m_animatingDestructionScore) return;
                                                                   RunAudioManager().PostEvent(kScoreLoop);
                                                                   m_animatingDestructionScore = true;
                                                               });
    m_registrations.Add<PauseEventArgs>(bus, [](const PauseEventArgs& e) {
        RunAudioManager().PostEvent(kScoreLoop, e.IsPaused ? AudioEventAction::Pause : AudioEventAction::Resume,
                                    nullptr);
    });
    m_registrations.Add<UI::GUILoadingScreenEventArgs>(bus, [this](const UI::GUILoadingScreenEventArgs& e) {
        if (!e.ExitAnimation || m_queuedMusic.empty()) return;
        // The queue is emptied after this, so a later loading screen does not start the same music
        // again unless a new theme was chosen.
        RunAudioManager().PlayMusic(m_queuedMusic, 0.01f);
        m_queuedMusic.clear();
    });
    m_registrations.Add<RunScreens::ScoreLevelPanelAudioEventArgs>(
        bus, [this](const RunScreens::ScoreLevelPanelAudioEventArgs& e) {
            // Sounds only when the count passes the highest one heard in this run. A jump from 1
            // to 3 bulbs plays the third sound alone, and a repeated count plays none. The end of
            // the run resets it.
            if (e.LightBulbCount <= m_scoreLevelBulbCount) return;
            RunAudioManager().PostEvent("Interface/ScoreLevel/LightBulb/" + std::to_string(e.LightBulbCount));
            m_scoreLevelBulbCount = e.LightBulbCount;
        });
    m_registrations.Add<RunFinishedEventArgs>(bus, [this](const RunFinishedEventArgs&) { m_scoreLevelBulbCount = 0; });
    m_registrations.Add<Cameras::ZoomLevelChangedEventArgs>(bus, [](const Cameras::ZoomLevelChangedEventArgs& e) {
        Engine::AudioSystem::SetGlobalParameter("ZoomRun", std::clamp(e.ZoomLevel, 0.0f, 1.0f));
    });
}

void RunAudio::RemoveEventHandlers(GameStates::IEventManager& bus) { m_registrations.RemoveAll(bus); }

void RunAudio::Update(float deltaTime) {
    if (m_shouldPause) {
        // Counted in unscaled time, so the delay also passes while the game's time is slowed or
        // stopped. The score loop below uses the deltaTime passed in.
        m_pauseTimer += Engine::Time::UnscaledDeltaTime();
        if (m_pauseTimer >= kOutOfBirdsPauseDelay) {
            m_shouldPause = false;
            m_pauseTimer = 0.0f;
            RunAudioManager().PauseMusic();
        }
    }
    if (m_animatingDestructionScore) {
        m_animateDestructionScoreTimeRemaining -= deltaTime;
        if (m_animateDestructionScoreTimeRemaining <= 0.0f) {
            m_animateDestructionScoreTimeRemaining = 0.0f;
            RunAudioManager().PostEvent(kScoreLoop, AudioEventAction::Stop, nullptr);
            m_animatingDestructionScore = false;
        }
    }
}

// In the first-time state the choice is made at once and no asset is loaded. Otherwise LoadMusic
// makes the same two choices after its load.
void RunAudio::OnTheme(const ThemeAudioTriggeredEventArgs& eventArgs) {
    if (m_isFirstTimeFTUE) {
        ChooseAmbience(eventArgs);
        ChooseMusic(eventArgs);
        return;
    }
    RoutineHelper::RunRoutine(LoadMusic(eventArgs, m_alive), false);
}

// Both parameters are taken by value because the routine goes on after OnTheme has returned; a
// reference to the event would dangle by then.
Engine::Routine RunAudio::LoadMusic(ThemeAudioTriggeredEventArgs eventArgs, std::weak_ptr<bool> alive) {
    co_yield nullptr;
    // The handler may have been destroyed during the yield, so no member may be touched before
    // this check.
    std::shared_ptr<bool> stillAlive = alive.lock();
    if (!stillAlive || !*stillAlive) co_return;
    std::string templateName;
    // The order of these cases must match ChooseMusic, so that the loaded asset belongs to the
    // event it queues: anniversary first, then arena, boss and custom runs, then the setting.
    if (IsAnniversaryEventRun()) {
        templateName = "Classic";
    } else if (m_arenaRun || eventArgs.Theme == Theme::Boss || eventArgs.Theme == Theme::CustomRun) {
        templateName = "Boss";
    } else {
        templateName = GetMusicTemplateName(NameOf(eventArgs.Setting));
    }
    const std::string path = std::string(kAssetLoadPath) + "_" + templateName;
    // One template is kept at a time. Going from Township to CityFest loads nothing, as both use
    // Township; a change of template unloads the old one first.
    if (path != m_lastLoadedAssetPath) {
        if (!m_lastLoadedAssetPath.empty()) RunAudioManager().UnloadAsset(m_lastLoadedAssetPath);
        RunAudioManager().LoadAndAddAssetFromResources("Audio/" + templateName, kAssetLoadPath);
        m_lastLoadedAssetPath = path;
    }
    ChooseMusic(eventArgs);
    ChooseAmbience(eventArgs);
}

// The two early returns leave the remembered theme and setting untouched, so a boss run between
// two equal runs does not stop the second from counting as a repeat.
void RunAudio::ChooseMusic(const ThemeAudioTriggeredEventArgs& eventArgs) {
    if (IsAnniversaryEventRun()) {
        m_queuedMusic = "Music/Classic";
        return;
    }
    if (m_arenaRun || eventArgs.Theme == Theme::Boss || eventArgs.Theme == Theme::CustomRun) {
        m_queuedMusic = "Music/Boss";
        return;
    }
    const std::string setting = GetMusicEventSettingName(NameOf(eventArgs.Setting));
    if (setting == "Volcano" || setting == "NASA" || setting == "Tropical") {
        m_queuedMusic = "Music/" + setting;
    } else if (setting == "JetpackRun") {
        m_queuedMusic = "Music/Mode/Jetpack";
    } else {
        auto director = ::ServiceLocator<GameStates::Director>::Service();
        // Compares the event's own setting, not the mapped name, so CityFest after Township is no
        // repeat. A real repeat takes the setting's Random event, but only once level zero is
        // completed; before that the theme's own event plays again.
        const bool again = eventArgs.Theme == m_lastTheme && eventArgs.Setting == m_lastSetting;
        if (again && director && director->HasCompletedLevelZero()) {
            m_queuedMusic = "Music/" + setting + "/Random";
        } else {
            m_queuedMusic = "Music/" + setting + "/" + NameOf(eventArgs.Theme);
        }
    }
    m_lastTheme = eventArgs.Theme;
    m_lastSetting = eventArgs.Setting;
}

void RunAudio::ChooseAmbience(const ThemeAudioTriggeredEventArgs& eventArgs) {
    std::string ambience;
    // The theme decides first. Only without a theme, or with one not listed here, does the setting
    // name the ambience, and in the last case the theme's name is appended to it.
    switch (eventArgs.Theme) {
        case Theme::Boss:
            ambience = "Ambiences/Boss";
            break;
        case Theme::Volcano:
            ambience = "Ambiences/Volcano";
            break;
        case Theme::NASA:
            ambience = "Ambiences/NASA";
            break;
        case Theme::CustomRun:
        case Theme::JetpackRun:
            ambience = "Ambiences/Bamboo/Day";
            break;
        case Theme::SpookyCity:
            ambience = "Ambiences/SpookyCity";
            break;
        case Theme::None:
            ambience = "Ambiences/" + GetAmbienceSettingName(NameOf(eventArgs.Setting));
            break;
        default:
            ambience = "Ambiences/" + GetAmbienceSettingName(NameOf(eventArgs.Setting)) + "/" + NameOf(eventArgs.Theme);
            break;
    }
    RunAudioManager().PlayAmbience(ambience);
}

// True only if a run exists, the anniversary is active and the run was started as a gameplay event
// run. The cast gives null for start information of another type, so ordinary runs during the
// anniversary keep their usual music.
bool RunAudio::IsAnniversaryEventRun() {
    auto runInfo = ::ServiceLocator<Run::RunInfo>::Service();
    Run::IRun* run = runInfo ? runInfo->CurrentRun() : nullptr;
    if (run == nullptr) return false;
    auto anniversary = ::ServiceLocator<Events::IAnniversaryEventHelper>::Service();
    if (!anniversary || !anniversary->IsEventActive()) return false;
    const auto* eventRun = dynamic_cast<const GameStates::StartEventRunInfo*>(run->StartRunInfo().get());
    return eventRun != nullptr && eventRun->EventType == GameStates::EventRunType::Gameplay;
}

}  // namespace Brask::Tezra::Audio::Handlers
