/*
 * Checks how the menu's sound follows the game state, the chapter blend on the map, the splash
 * animation and the zoom. State events decide which presets, music and ambience are on, and blend
 * events then set the volumes of the chapter themes that the menu state started. The handler
 * remembers what is already playing, so the same event can give different lines the second time,
 * and the order of the sends in a test matters. Most results are read from the recording manager;
 * the zoom goes to the audio system and the spreaders are checked on the component itself.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "audio/components/StereoSpreader.h"
#include "audio/handlers/MenuAudio.h"
#include "audio/tests/HandlerTestSupport.h"
#include "game/objects/cameras/CameraEvents.h"
#include "game/orchestration/states/GameStateBase.h"
#include "game/ports/saga/MapChapterLighting.h"
#include "runtime/Exception.h"
#include "testing/ExpectLoggedErrors.h"

namespace Brask::Tezra::Audio::Tests {
namespace {

using Code::System::GameState;
using Level::Setting;
using Lines = std::vector<std::string>;

// A map chapter as far as its music goes.
class Chapter final : public Saga::IMapChapterLighting {
public:
    // The definition is filled in while it is still mutable and then kept as a pointer to const.
    // The chapter name takes the number of the setting, so chapters with different settings have
    // different names.
    explicit Chapter(Setting setting, std::string music = "") {
        auto definition = std::make_shared<Level::ChapterDefinition>(setting);
        definition->ChapterName = "Chapter" + std::to_string(static_cast<int32_t>(setting));
        definition->MenuMusicEventName = std::move(music);
        m_definition = definition;
    }
    Run::ThemeMaterialSettings* ThemeSettings() const override { return nullptr; }
    const std::shared_ptr<const Level::ChapterDefinition>& GetChapterDefinition() const override {
        return m_definition;
    }

private:
    // A member because the getter returns a reference to it, which stays valid as long as the
    // chapter lives.
    std::shared_ptr<const Level::ChapterDefinition> m_definition;
};

class MenuAudioTest : public HandlerTest {
protected:
    MenuAudioTest() { audio.RegisterEventHandlers(bus); }
    ~MenuAudioTest() override { audio.RemoveEventHandlers(bus); }

    // Returns only the lines of this one entry. The state is just announced on the bus, so a test
    // may jump between states in any order.
    Lines Enter(GameState state) {
        manager->lines.clear();
        bus.Send(GameStates::GameStateBeganEventArgs{state});
        return manager->lines;
    }
    // The closest chapter gets 1 - blend and the other gets blend: 0.25 means 0.75 and 0.25. The
    // other may be null, as it is when the map has no neighbour to fade to.
    Lines Blend(Chapter* closest, Chapter* other, float blend) {
        manager->lines.clear();
        bus.Send(Saga::ChapterSceneryBlendEventArgs{closest, 1.0f - blend, other, blend});
        return manager->lines;
    }
    // Volumes are given as text, in the form the recording manager writes them. The order of the
    // pairs is part of the expectation.
    static Lines Volumes(std::initializer_list<std::pair<const char*, const char*>> themes) {
        Lines lines;
        for (const auto& [name, volume] : themes) lines.push_back(std::string("SetVolume ") + name + " " + volume);
        return lines;
    }

    Handlers::MenuAudio audio;
    Chapter meadow{Setting::Meadow};
    Chapter beach{Setting::Beach};
    Chapter glacier{Setting::Glacier};
};

TEST_F(MenuAudioTest, TheChapterMusicStartsOnceAndComesBackSilentAfterARun) {
    const Lines first = Enter(GameState::Menu);
    EXPECT_EQ(first.front(), "RemovePreset Game");
    EXPECT_EQ(manager->With("Play ").size(), 4U);
    EXPECT_TRUE(manager->Has("Play Music/Menu/Winter after 2.8"));
    EXPECT_TRUE(audio.PlayingChapterMusic());

    // No "Play" line appears the second time, because the handler knows that its themes are
    // already running. The presets and the ordinary music are still cleared.
    EXPECT_EQ(Enter(GameState::Menu), (Lines{"RemovePreset Game", "RemovePreset ArenaResult", "StopMusic"}))
        << "a second entry keeps the music running";

    // The themes are paused and not stopped, which is what lets the next menu entry resume them
    // where they were.
    const Lines run = Enter(GameState::Run);
    EXPECT_EQ(run, (Lines{"RemovePreset ArenaResult", "AddPreset Game 0", "AddPreset ChapterMusicPause 0",
                          "Pause Music/Menu/Highland", "Pause Music/Menu/Pig", "Pause Music/Menu/Bamboo",
                          "Pause Music/Menu/Winter"}));
    Enter(GameState::Menu);
    EXPECT_EQ(manager->With("Resume ").size(), 4U);
    EXPECT_EQ(manager->With("SetVolume ").size(), 4U);
    // The last two characters must be a space and a zero, so "0.75" or "10" would not pass.
    // Silence is right here because the next blend sets the real volumes.
    for (const std::string& line : manager->With("SetVolume ")) EXPECT_EQ(line.substr(line.size() - 2), " 0");
    EXPECT_EQ(manager->With("Play ").size(), 0U) << "resumed, not started again";
}

TEST_F(MenuAudioTest, TheBlendCrossFadesTheNearestAndItsNeighbourAndSilencesTheRest) {
    EXPECT_EQ(Blend(&meadow, &beach, 0.25f), Lines{}) << "nothing before the chapter music plays";
    Enter(GameState::Menu);

    // Expected in this order: the ambience of the nearest chapter, a reset of all four themes to
    // 0, then the lines of an ordinary blend.
    Lines first = {"PlayAmbience Ambiences/Chapter/Highland"};
    for (const char* theme : {"Highland", "Pig", "Bamboo", "Winter"}) {
        first.push_back(std::string("SetVolume Music/Menu/") + theme + " 0");
    }
    // The themes outside the blend are silenced first, in their usual order, and the nearest and
    // its neighbour follow with 0.75 and 0.25.
    const Lines rest = Volumes({{"Music/Menu/Bamboo", "0"},
                                {"Music/Menu/Winter", "0"},
                                {"Music/Menu/Highland", "0.75"},
                                {"Music/Menu/Pig", "0.25"}});
    first.insert(first.end(), rest.begin(), rest.end());
    EXPECT_EQ(Blend(&meadow, &beach, 0.25f), first) << "the first blend after a state change resets every theme";
    // The same blend again posts neither the ambience nor the reset, only the four volumes.
    EXPECT_EQ(Blend(&meadow, &beach, 0.25f), rest);

    // Without a neighbour the nearest takes 1 - blend, every other theme 0.
    EXPECT_EQ(Blend(&meadow, nullptr, 0.0f), Volumes({{"Music/Menu/Pig", "0"},
                                                      {"Music/Menu/Bamboo", "0"},
                                                      {"Music/Menu/Winter", "0"},
                                                      {"Music/Menu/Highland", "1"}}));

    // Leaving for a run and coming back counts as a state change, so the ambience is posted again
    // with the first blend.
    Enter(GameState::Run);
    Enter(GameState::Menu);
    EXPECT_EQ(Blend(&meadow, nullptr, 0.0f).front(), "PlayAmbience Ambiences/Chapter/Highland");
}

TEST_F(MenuAudioTest, AChapterWithoutAThemeIsLoggedOnceAndTheBlendGoesOn) {
    Enter(GameState::Menu);
    // The volcano has neither a built-in theme nor music of its own; the harbour names its music
    // but has no ambience. Each of the two lookups can thus fail without the other.
    Chapter volcano{Setting::Volcano};
    Chapter harbour{Setting::Harbour, "Music/Menu/Harbour"};
    // Called directly, the lookups throw. When the same failure happens inside a blend event it is
    // logged, and the exception does not reach the sender.
    EXPECT_THROW(Handlers::MenuAudio::GetMusicEventFromChapter(volcano.GetChapterDefinition().get()),
                 Runtime::InvalidOperationException);
    EXPECT_THROW(Handlers::MenuAudio::GetAmbienceEventFromChapter(harbour.GetChapterDefinition().get()),
                 Runtime::InvalidOperationException);
    EXPECT_EQ(Handlers::MenuAudio::GetMusicEventFromChapter(harbour.GetChapterDefinition().get()),
              "Music/Menu/Harbour");

    // Must exist before the first blend that fails, since it counts the errors logged from here
    // on.
    TestSupport::ExpectLoggedErrors logged("Invalid Audio Configuration!");
    int32_t laterListener = 0;
    // Registered after the fixture's handler, so it is reached only if that handler does not break
    // off the send. It captures a local by reference, so this event must not be sent once the test
    // body has ended.
    bus.RegisterHandler<Saga::ChapterSceneryBlendEventArgs>(
        [&](const Saga::ChapterSceneryBlendEventArgs&) { ++laterListener; });
    EXPECT_NO_THROW(Blend(&volcano, &beach, 0.5f));
    EXPECT_FALSE(manager->Has("PlayAmbience Ambiences/Chapter/Highland")) << "no ambience for the chapter";
    // The neighbour still gets its share although the nearest chapter has no theme: the beach
    // takes 0.5.
    EXPECT_TRUE(manager->Has("SetVolume Music/Menu/Pig 0.5"));
    EXPECT_EQ(laterListener, 1) << "the bus's send goes on to the later listeners";
    EXPECT_NO_THROW(Blend(&volcano, &beach, 0.5f));
    EXPECT_TRUE(manager->Has("SetVolume Music/Menu/Pig 0.5"));
    EXPECT_EQ(laterListener, 2);
    EXPECT_EQ(logged.Count(), 1U) << "once per chapter";

    // Its own menu music plays, and the spreaders switch without a throw.
    Blend(&harbour, &glacier, 0.2f);
    EXPECT_TRUE(manager->Has("SetVolume Music/Menu/Winter 0.2"));
    // The harbour's music path belongs to none of the built-in themes, and switching the spreaders
    // must cope with that.
    EXPECT_NO_THROW(audio.UpdateSpreaders());
    EXPECT_EQ(logged.Count(), 2U) << "the harbour's missing ambience, once";
}

TEST_F(MenuAudioTest, SpreaderNamesStripTheCharactersOfTheMusicPathAndSwitchTheFoundSpreader) {
    // The spreader sits on a child of the object with the audio component, so finding the
    // component alone is not enough; its children have to be searched.
    Engine::GameObject* highland = Make("Highland");
    auto* component = highland->AddComponent<Engine::AudioComponent>();
    Engine::GameObject* child = Make("Spreader");
    child->Transform()->SetParent(highland->Transform());
    auto* spreader = child->AddComponent<StereoSpreader>();
    // The key is the path the handler asks for: "Music_Chapter_" followed by the name it builds,
    // "HighlandChapter".
    manager->components["Music_Chapter_HighlandChapter"] = component;

    // Switched off first, so that the call has a visible effect.
    spreader->SetEnabled(false);
    audio.SetStereoSpreaderActive("Music/Menu/Highland", true);
    EXPECT_EQ(audio.ComponentName(), "HighlandChapter");
    EXPECT_TRUE(spreader->Enabled());

    // Leading characters are dropped as long as they occur in "Music/Menu/". For "Museum" that
    // takes M, u, s, e and u as well and stops at the lower-case m, which leaves "m" plus
    // "Chapter". "Highland" survives because H is not in the set.
    audio.SetStereoSpreaderActive("Music/Menu/Museum", true);
    EXPECT_EQ(audio.ComponentName(), "mChapter") << "a set of characters, not a prefix, is stripped";
    audio.SetStereoSpreaderActive("Music/Menu/Highland", false);
    EXPECT_FALSE(spreader->Enabled());
}

TEST_F(MenuAudioTest, CustomChapterMusicFollowsTheBuiltInThemesUntilRemoved) {
    // The same name given twice stays in the list twice, after the four built-in themes.
    audio.PrepareForCustomChapterMusicEvents({"Music/Menu/Harbour", "Music/Menu/Harbour"});
    EXPECT_EQ(audio.MusicEventNames(), (Lines{"Music/Menu/Highland", "Music/Menu/Pig", "Music/Menu/Bamboo",
                                              "Music/Menu/Winter", "Music/Menu/Harbour", "Music/Menu/Harbour"}));
    // Removing the handlers empties the list, and registering again restores only the built-in
    // themes. The second registration is the one the fixture's destructor undoes.
    audio.RemoveEventHandlers(bus);
    EXPECT_TRUE(audio.MusicEventNames().empty());
    audio.RegisterEventHandlers(bus);
    EXPECT_EQ(audio.MusicEventNames().size(), 4U);
}

TEST_F(MenuAudioTest, TheStartScreenAndTheLobbiesSetAmbienceAndModeMusic) {
    const Lines start = Enter(GameState::StartScreen);
    EXPECT_EQ(start, (Lines{"RemovePreset ArenaResult", "RemovePreset Game", "PlayAmbience Ambiences/Chapter/Highland",
                            "PlayMusic Music/MainTheme 2.7"}));
    // Entering the lobby adds the ModeMenu preset and starts the mode music; both then stay on
    // until a state that does not belong with them.
    EXPECT_EQ(Enter(GameState::ArenaLobby),
              (Lines{"RemovePreset Game", "RemovePreset ArenaResult", "AddPreset ModeMenu 0", "Play Music/Mode/Menu"}));
    EXPECT_EQ(Enter(GameState::SeasonPass), Lines{}) << "already on";
    // The clan lobby changes the ambience but posts no stop for the mode music, which goes on.
    EXPECT_EQ(Enter(GameState::ClanLobby),
              (Lines{"RemovePreset ArenaResult", "RemovePreset Game", "PlayAmbience Ambiences/ClanLobby"}));
    EXPECT_EQ(Enter(GameState::BrandedRun), Lines{});
    // Only here do the mode music and its preset go, two states after the clan lobby was entered.
    EXPECT_EQ(Enter(GameState::FirstTimeFTUE),
              (Lines{"RemovePreset ArenaResult", "AddPreset Game 0", "Stop Music/Mode/Menu", "RemovePreset ModeMenu"}))
        << "the first-time run is a run: the mode music goes";
}

TEST_F(MenuAudioTest, TheSplashToTheMapZoomsInOnlyWhenItStartsAndTheMapsZoomReachesTheMiddleware) {
    using GameStates::SplashToWorlMapAnimationEvent;
    using GameStates::SplashToWorlMapAnimationEventType;
    // Completed and Skipped come first, so that the empty list proves they post nothing; Started
    // then gives both lines.
    bus.Send(SplashToWorlMapAnimationEvent(SplashToWorlMapAnimationEventType::Completed));
    bus.Send(SplashToWorlMapAnimationEvent(SplashToWorlMapAnimationEventType::Skipped));
    EXPECT_EQ(manager->lines, Lines{});
    bus.Send(SplashToWorlMapAnimationEvent(SplashToWorlMapAnimationEventType::Started));
    EXPECT_EQ(manager->lines, (Lines{"RemovePreset GameStart", "Play Menu/CloudZoom after 0.5"}));

    bus.Send(Cameras::ZoomLevelChangedEventArgs{0.4f});
    // The zoom is set as a global parameter on the audio system and not through the manager, so it
    // leaves no recorded line.
    EXPECT_EQ(Engine::AudioSystem::GlobalParameter("ZoomMap"), std::optional<float>(0.4f));
}

}  // namespace
}  // namespace Brask::Tezra::Audio::Tests
