/*
 * Runs the music and ambience of the menus and the saga map, switching them on each game state
 * event. The chapter themes are all started together at volume 0 and stay in step; moving over the
 * map only changes their volumes, through OnChapterBlendChange. Two flags steer this: one tells
 * whether the loops have been started, the other whether they are playing and not paused. Blend
 * events are ignored unless the loops are playing. UpdateSpreaders works from the chapters that
 * the last accepted blend event stored.
 */
#include "audio/handlers/MenuAudio.h"

#include <string>
#include <utility>

#include "audio/components/StereoSpreader.h"
#include "bootstrap/ports/audio/AudioManager.h"
#include "engine/Debug.h"
#include "engine/audio/AudioComponent.h"
#include "engine/audio/AudioSystem.h"
#include "engine/scene/GameObject.h"
#include "game/objects/cameras/CameraEvents.h"
#include "game/orchestration/states/GameStateBase.h"
#include "game/ports/saga/MapChapterLighting.h"
#include "runtime/Exception.h"

namespace Brask::Tezra::Audio::Handlers {

namespace {

using Code::System::GameState;
using Level::Setting;

// Has to contain every music name used in SoundsOf: InitializeChapterMusic starts only the names
// in m_musicEventNames, so a theme absent from the list would get volumes but would not be
// started.
constexpr const char* kBuiltInMusic[] = {"Music/Menu/Highland", "Music/Menu/Pig", "Music/Menu/Bamboo",
                                         "Music/Menu/Winter"};

// Plain pointers are enough because the entries point to string literals, which live as long as
// the program.
struct SettingSounds {
    const char* music;
    const char* ambience;
};

// The settings with map themes; the others have none.
const SettingSounds* SoundsOf(Setting setting) {
    // Static, so the pointers returned below stay valid after the call. Several settings share a
    // theme: Beach and Canyon both use Music/Menu/Pig and differ only in ambience.
    static constexpr SettingSounds kHighland{"Music/Menu/Highland", "Ambiences/Chapter/Highland"};
    static constexpr SettingSounds kTownship{"Music/Menu/Pig", "Ambiences/Chapter/Township"};
    static constexpr SettingSounds kBamboo{"Music/Menu/Bamboo", "Ambiences/Chapter/Bamboo"};
    static constexpr SettingSounds kCityFest{"Music/Menu/Pig", "Ambiences/Chapter/CityFest"};
    static constexpr SettingSounds kWinter{"Music/Menu/Winter", "Ambiences/Chapter/Winter"};
    static constexpr SettingSounds kWater{"Music/Menu/Highland", "Ambiences/Chapter/Water"};
    switch (setting) {
        case Setting::Meadow:
            return &kHighland;
        case Setting::Beach:
            return &kTownship;
        case Setting::Jungle:
        case Setting::Swamp:
        case Setting::Sky:
            return &kBamboo;
        case Setting::Canyon:
            return &kCityFest;
        case Setting::Glacier:
            return &kWinter;
        case Setting::Reef:
            return &kWater;
        default:
            return nullptr;
    }
}

}  // namespace

void MenuAudio::RegisterEventHandlers(GameStates::IEventManager& bus) {
    m_registrations.Add<GameStates::SplashToWorlMapAnimationEvent>(
        bus, [this](const GameStates::SplashToWorlMapAnimationEvent& e) { OnSplashToWorlMapAnimationBegan(e); });
    m_registrations.Add<GameStates::GameStateBeganEventArgs>(
        bus, [this](const GameStates::GameStateBeganEventArgs& e) { OnGameStateBegan(e); });
    m_registrations.Add<Saga::ChapterSceneryBlendEventArgs>(
        bus, [this](const Saga::ChapterSceneryBlendEventArgs& e) { OnChapterBlendChange(e); });
    m_registrations.Add<Cameras::ZoomLevelChangedEventArgs>(
        bus, [this](const Cameras::ZoomLevelChangedEventArgs& e) { OnZoomLevelChanged(e); });
    // Appends to the list, which may already hold custom names. Registering twice without a
    // removal in between would list these names twice and post each loop twice.
    for (const char* name : kBuiltInMusic) m_musicEventNames.emplace_back(name);
}

void MenuAudio::RemoveEventHandlers(GameStates::IEventManager& bus) {
    m_registrations.RemoveAll(bus);
    // Drops the custom names along with the built-in ones, so they have to be supplied again after
    // a new registration. StopChapterMusic walks this list and can stop the loops only before it
    // is cleared.
    m_musicEventNames.clear();
}

void MenuAudio::OnSplashToWorlMapAnimationBegan(const GameStates::SplashToWorlMapAnimationEvent& e) {
    if (e.Type != GameStates::SplashToWorlMapAnimationEventType::Started) return;
    Manager().RemovePreset("GameStart");
    Manager().PostEvent("Menu/CloudZoom", Delay(0.5f));
}

void MenuAudio::OnZoomLevelChanged(const Cameras::ZoomLevelChangedEventArgs& e) {
    Engine::AudioSystem::SetGlobalParameter("ZoomMap", e.ZoomLevel);
}

// Call this before the chapter music first starts. Only InitializeChapterMusic posts the names, so
// one added later is not started until StopChapterMusic has run and PlayChapterMusic begins
// afresh. The vector is taken by value so that its strings can be moved.
void MenuAudio::PrepareForCustomChapterMusicEvents(std::vector<std::string> eventNames) {
    for (std::string& name : eventNames) m_musicEventNames.push_back(std::move(name));
}

void MenuAudio::OnGameStateBegan(const GameStates::GameStateBeganEventArgs& e) {
    // Forgets the chapters on every state change, including those the switch ignores. The next
    // blend event with a chapter then counts as a change and plays its ambience again, even for
    // the same chapter, which is needed after a state has put on another ambience.
    m_closestChapter = nullptr;
    m_otherChapter = nullptr;
    m_closestDefinition.reset();
    m_otherDefinition.reset();
    AudioManager& manager = Manager();
    switch (e.GameState) {
        case GameState::Menu:
            manager.RemovePreset("Game");
            manager.RemovePreset("ArenaResult");
            PlayChapterMusic();
            return;
        // All the playing states share one treatment. The chapter loops are paused and not
        // stopped, so a return to Menu resumes them where they were.
        case GameState::Run:
        case GameState::Arena:
        case GameState::DailyRun:
        case GameState::FirstTimeFTUE:
        case GameState::EventRun:
        case GameState::CustomRun:
            manager.RemovePreset("ArenaResult");
            manager.AddPreset("Game", 0.0f);
            ToggleModesMenuAudio(false);
            PauseChapterMusic();
            return;
        case GameState::ArenaLobby:
            manager.RemovePreset("Game");
            manager.RemovePreset("ArenaResult");
            ToggleModesMenuAudio(true);
            return;
        case GameState::StartScreen:
            manager.RemovePreset("ArenaResult");
            manager.RemovePreset("Game");
            PlayAmbience("Ambiences/Chapter/Highland");
            ToggleModesMenuAudio(false);
            PauseChapterMusic();
            PlayStartScreenMusic();
            return;
        case GameState::ClanLobby:
            manager.RemovePreset("ArenaResult");
            manager.RemovePreset("Game");
            PlayAmbience("Ambiences/ClanLobby");
            return;
        case GameState::DailyScoreChallengeLobby:
            manager.RemovePreset("ArenaResult");
            manager.RemovePreset("Game");
            PlayAmbience("Ambience/DailyScoreChallenge");
            ToggleModesMenuAudio(true);
            return;
        // Adds only the mode music; the presets and the ambience of the previous state stay.
        case GameState::SeasonPass:
            ToggleModesMenuAudio(true);
            return;
        default:
            return;
    }
}

void MenuAudio::PlayAmbience(const char* ambience) { Manager().PlayAmbience(ambience); }

// The guard makes repeated calls harmless, which the callers rely on: StartScreen switches this
// off directly and again through PlayStartScreenMusic. The two branches mirror each other: the
// preset is added before the music starts and removed after it stops.
void MenuAudio::ToggleModesMenuAudio(bool enable) {
    if (enable == m_modesMenuAudioActive) return;
    if (enable) {
        Manager().AddPreset("ModeMenu", 0.0f);
        Manager().PostEvent("Music/Mode/Menu");
        m_modesMenuAudioActive = true;
    } else {
        Manager().PostEvent("Music/Mode/Menu", AudioEventAction::Stop, nullptr);
        Manager().RemovePreset("ModeMenu");
        m_modesMenuAudioActive = false;
    }
}

void MenuAudio::PlayStartScreenMusic() {
    ToggleModesMenuAudio(false);
    Manager().PlayMusic(StartScreenMusic, 2.7f);
}

void MenuAudio::StopStartScreenMusic() { Manager().PostEvent(StartScreenMusic, AudioEventAction::Stop, nullptr); }

// SafeMusicOf also returns an empty name for a chapter without a theme, so such a chapter is
// skipped here as well.
void MenuAudio::SetVolume(const std::string& eventName, float volume) {
    if (eventName.empty()) return;  // no neighbour chapter
    Manager().PostEvent(eventName, AudioEventAction::SetVolume, volume, nullptr);
}

// Handles three cases: loops not yet started are started, paused ones are resumed, and ones
// already playing are left alone. The other music is stopped first so that it does not sound over
// the themes.
void MenuAudio::PlayChapterMusic() {
    Manager().StopMusic();
    ToggleModesMenuAudio(false);
    if (!m_chapterMusicInitialized) {
        InitializeChapterMusic();
    } else if (!m_playingChapterMusic) {
        ResumeChapterMusic();
    }
}

void MenuAudio::InitializeChapterMusic() {
    Manager().RemovePreset("ChapterMusicPause");
    for (const std::string& name : m_musicEventNames) {
        // Every loop gets the same delay so that they start together, and volume 0 so that none is
        // heard until a blend event names the chapters.
        Manager().PostEvent(name, Delay(2.8f));
        SetVolume(name, 0.0f);
    }
    m_chapterMusicInitialized = true;
    m_playingChapterMusic = true;
}

void MenuAudio::PauseChapterMusic() {
    // Makes a second pause, or one before the music has started, do nothing, so the preset is
    // added once per pause.
    if (!m_playingChapterMusic) return;
    Manager().AddPreset("ChapterMusicPause", 0.0f);
    for (const std::string& name : m_musicEventNames) Manager().PostEvent(name, AudioEventAction::Pause, nullptr);
    m_playingChapterMusic = false;
}

void MenuAudio::ResumeChapterMusic() {
    for (const std::string& name : m_musicEventNames) {
        Manager().PostEvent(name, AudioEventAction::Resume, nullptr);
        // The volumes from before the pause belong to an old camera position, so every loop
        // restarts silent and waits for the next blend event. The pause preset is removed only
        // after all of them are muted.
        SetVolume(name, 0.0f);
    }
    Manager().RemovePreset("ChapterMusicPause");
    m_playingChapterMusic = true;
}

void MenuAudio::StopChapterMusic() {
    // Tests the started flag and not the playing one, so paused loops are stopped too. Clearing it
    // makes the next PlayChapterMusic post them from the beginning.
    if (!m_chapterMusicInitialized) return;
    m_chapterMusicInitialized = false;
    m_playingChapterMusic = false;
    for (const std::string& name : m_musicEventNames) {
        Manager().PostEvent(name, AudioEventAction::Stop, nullptr);
        SetVolume(name, 0.0f);
    }
}

// A chapter's own event name wins over the theme of its setting. Throws for a null chapter and for
// a setting without a theme, unless that chapter names its own music; SafeMusicOf makes the same
// choice without throwing.
std::string MenuAudio::GetMusicEventFromChapter(const Level::ChapterDefinition* chapter) {
    if (chapter != nullptr && !chapter->MenuMusicEventName.empty()) return chapter->MenuMusicEventName;
    const SettingSounds* sounds = chapter == nullptr ? nullptr : SoundsOf(chapter->Setting);
    if (sounds == nullptr) throw Runtime::InvalidOperationException(InvalidConfiguration);
    return sounds->music;
}

// Ambience has no override per chapter, so a chapter with its own music but an unthemed setting
// passes GetMusicEventFromChapter and throws here.
std::string MenuAudio::GetAmbienceEventFromChapter(const Level::ChapterDefinition* chapter) {
    const SettingSounds* sounds = chapter == nullptr ? nullptr : SoundsOf(chapter->Setting);
    if (sounds == nullptr) throw Runtime::InvalidOperationException(InvalidConfiguration);
    return sounds->ambience;
}

void MenuAudio::LogInvalidChapter(const std::shared_ptr<const Level::ChapterDefinition>& chapter) {
    // insert reports false for a definition already in the set, so each one is logged once however
    // often the blend events repeat. A null definition is logged once as well, with an empty name
    // and setting -1.
    if (!m_loggedChapters.insert(chapter).second) return;
    const std::string name = chapter ? chapter->ChapterName : std::string();
    Engine::Debug::LogError(std::string(InvalidConfiguration) + " Chapter '" + name + "' (setting " +
                            std::to_string(chapter ? static_cast<int32_t>(chapter->Setting) : -1) +
                            ") has no map music or ambience.");
}

std::string MenuAudio::SafeMusicOf(const std::shared_ptr<const Level::ChapterDefinition>& chapter) {
    if (chapter && !chapter->MenuMusicEventName.empty()) return chapter->MenuMusicEventName;
    const SettingSounds* sounds = chapter ? SoundsOf(chapter->Setting) : nullptr;
    if (sounds != nullptr) return sounds->music;
    LogInvalidChapter(chapter);
    return "";
}

// Returns no value instead of an empty string, so the caller can leave the current ambience
// playing.
std::optional<std::string> MenuAudio::SafeAmbienceOf(const std::shared_ptr<const Level::ChapterDefinition>& chapter) {
    const SettingSounds* sounds = chapter ? SoundsOf(chapter->Setting) : nullptr;
    if (sounds != nullptr) return std::string(sounds->ambience);
    LogInvalidChapter(chapter);
    return std::nullopt;
}

void MenuAudio::OnChapterBlendChange(const Saga::ChapterSceneryBlendEventArgs& e) {
    if (!m_playingChapterMusic) return;
    // Takes the place of the definition when a chapter is absent, so the Safe methods need to test
    // only one pointer.
    static const std::shared_ptr<const Level::ChapterDefinition> kNone;
    const auto& closest = e.ClosestChapter != nullptr ? e.ClosestChapter->GetChapterDefinition() : kNone;
    const auto& other = e.OtherChapter != nullptr ? e.OtherChapter->GetChapterDefinition() : kNone;
    // The ambience changes only when another chapter becomes the closest, not on each blend step.
    // The loops are silenced at the same moment, and the lines below set the volumes of the new
    // pair.
    if (e.ClosestChapter != m_closestChapter) {
        if (std::optional<std::string> ambience = SafeAmbienceOf(closest)) Manager().PlayAmbience(*ambience);
        for (const std::string& name : m_musicEventNames) SetVolume(name, 0.0f);
    }
    m_closestChapter = e.ClosestChapter;
    m_otherChapter = e.OtherChapter;
    // The definitions are kept as shared pointers, so UpdateSpreaders can read them even if the
    // chapter objects have gone; the chapter pointers themselves are only compared.
    m_closestDefinition = closest;
    m_otherDefinition = other;
    m_closestChapterMusicEventName = e.ClosestChapter != nullptr ? SafeMusicOf(closest) : std::string();
    m_otherChapterMusicEventName = e.OtherChapter != nullptr ? SafeMusicOf(other) : std::string();
    m_otherChapterBlend = e.OtherBlend;
    for (const std::string& name : m_musicEventNames) {
        if (name != m_closestChapterMusicEventName && name != m_otherChapterMusicEventName) SetVolume(name, 0.0f);
    }
    // For Meadow as the closest chapter, Glacier as the other and a blend of 0.25, Highland plays
    // at 0.75 and Winter at 0.25.
    SetVolume(m_closestChapterMusicEventName, 1.0f - m_otherChapterBlend);
    SetVolume(m_otherChapterMusicEventName, m_otherChapterBlend);
}

void MenuAudio::UpdateSpreaders() {
    ++m_spreaderUpdates;
    // Derived again from the stored definitions and not from the cached names, which
    // OnGameStateBegan does not clear. After a state change both chapters are null, both names are
    // empty, and the loop below switches off the spreader of every theme.
    const std::string closest = m_closestChapter != nullptr ? SafeMusicOf(m_closestDefinition) : std::string();
    const std::string other = m_otherChapter != nullptr ? SafeMusicOf(m_otherDefinition) : std::string();
    for (const std::string& name : m_musicEventNames) {
        if (name != closest && name != other) SetStereoSpreaderActive(name, false);
    }
    SetStereoSpreaderActive(other, true);
    SetStereoSpreaderActive(closest, true);
}

void MenuAudio::SetStereoSpreaderActive(const std::string& eventName, bool state) {
    // find_first_not_of treats its argument as a set of characters, not as a prefix: it skips
    // leading characters for as long as they are in the set. If the set holds the characters of
    // Music/Menu/, then Music/Menu/Pig leaves Pig, and the lookup below asks for
    // Music_Chapter_PigChapter. A theme whose first letter is in the set would lose that letter
    // too.
    const size_t start = eventName.find_first_not_of(m_musicEventPathChars);
    m_componentName = (start == std::string::npos ? std::string() : eventName.substr(start)) + "Chapter";
    Engine::AudioComponent* component = Manager().GetMiddlewareComponent("Music_Chapter_" + m_componentName);
    // Having no component under that name is an ordinary result, for example for the empty name of
    // an absent chapter, which looks up Music_Chapter_Chapter.
    if (component == nullptr) return;
    if (auto* spreader = component->GameObject()->GetComponentInChildren<StereoSpreader>(true)) {
        spreader->SetEnabled(state);
    }
}

}  // namespace Brask::Tezra::Audio::Handlers
