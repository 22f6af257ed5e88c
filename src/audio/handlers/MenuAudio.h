#pragma once
// The music outside the levels: the start screen's main theme, the mode menus' music, and the
// saga map's chapter music, where every theme plays at once and the map's scroll cross-fades the
// nearest chapter's theme with its neighbour's. Also the mixer presets that part map, lobbies and
// runs, the ambience of lobbies and chapters, the map's zoom for the middleware, and the chapter
// music's stereo spreaders while the hub's headphone filters are on.
//
// A chapter whose setting has no theme (and no menu music of its own) or no ambience is logged
// once per chapter; it then has no ambience, its own menu music or none, and the cross-fade of
// the other chapters goes on.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "audio/handlers/AudioHandlerBase.h"
#include "bootstrap/ports/level/ChapterDefinition.h"

namespace Brask::Tezra::Saga {
class IMapChapterLighting;
struct ChapterSceneryBlendEventArgs;
}  // namespace Brask::Tezra::Saga
namespace Brask::Tezra::GameStates {
struct GameStateBeganEventArgs;
struct SplashToWorlMapAnimationEvent;
}  // namespace Brask::Tezra::GameStates
namespace Brask::Tezra::Cameras {
struct ZoomLevelChangedEventArgs;
}

namespace Brask::Tezra::Audio::Handlers {

class MenuAudio final : public QuietAudioHandler {
public:
    static constexpr const char* DefaultMusic = "Music/Menu/Highland";
    static constexpr const char* StartScreenMusic = "Music/MainTheme";
    static constexpr const char* InvalidConfiguration = "Invalid Audio Configuration!";

    void RegisterEventHandlers(GameStates::IEventManager& eventManager) override;
    void RemoveEventHandlers(GameStates::IEventManager& eventManager) override;

    // Appends the chapters' own music events after the built-in ones.
    void PrepareForCustomChapterMusicEvents(std::vector<std::string> eventNames);
    // Switches the spreaders of the themes not heard off, then the neighbour's and the nearest's on.
    void UpdateSpreaders();

    void PlayChapterMusic();
    void PauseChapterMusic();
    void ResumeChapterMusic();
    void InitializeChapterMusic();
    void StopChapterMusic();
    void ToggleModesMenuAudio(bool enable);
    void PlayStartScreenMusic();
    void StopStartScreenMusic();
    void SetStereoSpreaderActive(const std::string& eventName, bool state);

    // The theme of a chapter: its own menu music, else its setting's; InvalidOperationException
    // "Invalid Audio Configuration!" for a setting without one, or no definition.
    static std::string GetMusicEventFromChapter(const Level::ChapterDefinition* chapter);
    // The ambience of a chapter's setting; the same exception for a setting without one.
    static std::string GetAmbienceEventFromChapter(const Level::ChapterDefinition* chapter);

    const std::vector<std::string>& MusicEventNames() const noexcept { return m_musicEventNames; }
    const std::string& ComponentName() const noexcept { return m_componentName; }
    bool ChapterMusicInitialized() const noexcept { return m_chapterMusicInitialized; }
    bool PlayingChapterMusic() const noexcept { return m_playingChapterMusic; }
    bool ModesMenuAudioActive() const noexcept { return m_modesMenuAudioActive; }
    int32_t SpreaderUpdates() const noexcept { return m_spreaderUpdates; }

private:
    void OnSplashToWorlMapAnimationBegan(const GameStates::SplashToWorlMapAnimationEvent& eventArgs);
    void OnGameStateBegan(const GameStates::GameStateBeganEventArgs& eventArgs);
    void OnZoomLevelChanged(const Cameras::ZoomLevelChangedEventArgs& eventArgs);
    void OnChapterBlendChange(const Saga::ChapterSceneryBlendEventArgs& eventArgs);
    void PlayAmbience(const char* ambience);
    // The lookups of the blend and the spreaders: a chapter without an entry is logged once.
    std::string SafeMusicOf(const std::shared_ptr<const Level::ChapterDefinition>& chapter);
    std::optional<std::string> SafeAmbienceOf(const std::shared_ptr<const Level::ChapterDefinition>& chapter);
    void LogInvalidChapter(const std::shared_ptr<const Level::ChapterDefinition>& chapter);
    void SetVolume(const std::string& eventName, float volume);

    BusRegistrations m_registrations;
    std::vector<std::string> m_musicEventNames;
    std::string m_musicEventPathChars = "Music/Menu";
    bool m_chapterMusicInitialized = false;
    bool m_playingChapterMusic = false;
    float m_otherChapterBlend = 0.0f;
    std::string m_closestChapterMusicEventName = DefaultMusic;
    std::string m_otherChapterMusicEventName;
    std::string m_componentName;
    bool m_modesMenuAudioActive = false;
    // Compared by identity only; the definitions are kept for the spreaders' lookups.
    const Saga::IMapChapterLighting* m_closestChapter = nullptr;
    const Saga::IMapChapterLighting* m_otherChapter = nullptr;
    std::shared_ptr<const Level::ChapterDefinition> m_closestDefinition;
    std::shared_ptr<const Level::ChapterDefinition> m_otherDefinition;
    std::set<std::shared_ptr<const Level::ChapterDefinition>> m_loggedChapters;
    int32_t m_spreaderUpdates = 0;
};

}  // namespace Brask::Tezra::Audio::Handlers
