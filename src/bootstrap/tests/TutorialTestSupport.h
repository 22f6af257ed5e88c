/*
 * Lets a test steer the early tutorial launch and then look at what it did. TutorialFakes creates
 * the fakes and Register hands those very instances to a container builder, so a field set on a
 * fake is what the launch reads, and a field the launch writes is what the test sees. By default
 * the entry point is the tutorial, the player document carries no loading error and the level
 * resources hold a first chapter and a level zero. Calls are recorded in plain fields without
 * locking, so launch and test belong on one thread.
 */
#pragma once
// Fakes of what the early tutorial launch reads and calls: the master
// configuration, the player document, the launch flow, the run's services
// and the splash manager; and a container registration of all of them.

#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "bootstrap/commons/async/RoutineHelper.h"
#include "bootstrap/commons/engine/IConfigurationDataProvider.h"
#include "bootstrap/commons/time/MockServerTime.h"
#include "bootstrap/ports/gamestates/EventManager.h"
#include "bootstrap/ports/player/PlayerServices.h"
#include "bootstrap/ports/run/RunServices.h"
#include "bootstrap/ports/startscreen/LaunchServices.h"
#include "bootstrap/splash/ISplashManager.h"
#include "bootstrap/testing/FakeConfigurationDataProvider.h"
#include "engine/routines/Routine.h"
#include "game/birds/RunConfig.h"
#include "game/level/LevelCatalogue.h"
#include "runtime/di/IContainerBuilder.h"
#include "runtime/tasks/Task.h"
#include "runtime/tasks/TaskCompletionSource.h"

namespace TutorialTests {

namespace Player = Brask::Tezra::Player;
namespace Run = Brask::Tezra::Run;
namespace Saga = Brask::Tezra::Saga;
namespace StartScreen = Brask::Tezra::StartScreen;

// LaunchAsync throws when level zero is null, so the fake game data needs this one. The proxy
// wraps a ready-made definition; the launcher calls LoadDefinition and LevelIdentifier on it.
inline std::shared_ptr<Brask::Tezra::Level::LevelProxy> MakeLevelZero() {
    auto definition = std::make_shared<Saga::LevelDefinition>();
    definition->ID = "Level0";
    return std::make_shared<Brask::Tezra::Level::LevelProxy>(definition);
}

inline std::shared_ptr<Saga::ChapterDefinition> MakeChapter(const char* name) {
    auto chapter = std::make_shared<Saga::ChapterDefinition>();
    chapter->Name = name;
    return chapter;
}

// A test reaches the launcher's InvalidOperationException by emptying m_chapters or resetting
// m_levelZero through levels, which stays writable here although the interface hands it out as
// const.
class FakeGameData final : public Player::ILevelResourcesProvider {
public:
    FakeGameData() {
        levels = std::make_shared<Saga::LevelResources>();
        // Order matters: the launcher takes the front chapter, so "Tutorial" ends up in
        // ChapterSettings and "Chapter1" must not.
        levels->m_chapters = {MakeChapter("Tutorial"), MakeChapter("Chapter1")};
        levels->m_levelZero = MakeLevelZero();
    }
    // Shares the object instead of copying it: an edit through levels also shows in what a caller
    // already holds, while pointing levels elsewhere affects later calls only.
    std::shared_ptr<const Saga::LevelResources> LevelResources() const override { return levels; }

    std::shared_ptr<Saga::LevelResources> levels;
};

using Brask::Tezra::Commons::Configuration::Testing::FakeConfigurationDataProvider;

class FakePlayerData final : public Player::IPlayerDataProvider {
public:
    // Setting m_createdAfterLoadingError makes EvaluateEarlyTutorialLaunchAsync return false, so
    // no early run starts.
    struct Document final : Player::IPlayerDataLoadState {
        bool CreatedAfterLoadingError() const override { return m_createdAfterLoadingError; }
        bool m_createdAfterLoadingError = false;
    };
    // Hands out data as it stands, null included. With null, the check skips the loading-error
    // question and goes on to the entry point.
    std::shared_ptr<Player::IPlayerDataLoadState> GetPlayerData() override { return data; }
    std::shared_ptr<Document> data = std::make_shared<Document>();
};

class FakePlayerController final : public Player::IPlayerController {
public:
    std::string CustomerId() const override { return customerId; }
    // The launcher builds the run's deck provider on this repository.
    std::shared_ptr<Player::IGameCardRepository> CardRepository() override { return cards; }
    std::string customerId = "unknown";
    std::shared_ptr<Player::IGameCardRepository> cards = std::make_shared<Player::IGameCardRepository>();
};

// One object is both factory and provider, so entryPoint is the single switch: with a value other
// than Tutorial the early launch does not happen.
class FakeEntryPoints final : public StartScreen::ILaunchEntryPointProviderFactory,
                              public StartScreen::ILaunchEntryPointProvider {
public:
    std::shared_ptr<StartScreen::ILaunchEntryPointProvider> Create() override {
        // Aliasing constructor with an empty owner: the pointer is usable but keeps nothing alive
        // and deletes nothing. An owning pointer to this would delete the fake a second time. The
        // fake must therefore outlive the providers it hands out.
        return std::shared_ptr<StartScreen::ILaunchEntryPointProvider>(std::shared_ptr<void>(), this);
    }
    StartScreen::LaunchEntryPoint Get() override { return entryPoint; }
    StartScreen::LaunchEntryPoint entryPoint = StartScreen::LaunchEntryPoint::Tutorial;
};

class FakeLaunchAudio final : public StartScreen::ILaunchStateAudioInitializer {
public:
    // Logs the flag and returns a completed task, so the launch has no audio work to wait for. One
    // early launch leaves exactly one entry, true; an empty list means the audio step was not
    // reached.
    Runtime::Task<void> InitializeAsync(bool flag) override {
        flags.push_back(flag);
        return Runtime::CompletedTask();
    }
    std::vector<bool> flags;
};

// Fades out over two frames.
class FakeProgressBar final : public StartScreen::ILaunchProgressBarHandler {
public:
    // The routine gets the bare address of the flag, not a share in the fake, so the fake must
    // stay alive until the fade has run to its end.
    std::shared_ptr<Engine::IEnumerator> HandleFadeOut() override {
        return std::make_shared<Engine::Routine>(FadeOut(&fadedOut));
    }
    bool fadedOut = false;

private:
    // The flag is set only on the resume after the second yield. Until then the launcher is still
    // awaiting the fade, so no run has been requested either.
    static Engine::Routine FadeOut(bool* done) {
        co_yield nullptr;
        co_yield nullptr;
        *done = true;
    }
};

class FakeRunServices final : public Run::IRunEntryPoint,
                              public Run::IRunSeedContainer,
                              public Run::IRunConfigFromPlayerProgressFactory {
public:
    // Records the request and starts nothing. A null started means the launcher never got this
    // far; a second call overwrites the first. The task is stored without being awaited, so a test
    // can watch it end with true or cancelled.
    void PlayFtueRun(std::shared_ptr<const Run::StartRunInfo> startRunInfo,
                     Runtime::Task<bool> pendingInitialization) override {
        started = std::move(startRunInfo);
        pending = std::move(pendingInitialization);
    }
    // Gives the same seed whatever is asked, which keeps runs repeatable, and logs the arguments.
    // One launch adds one pair, whose index is -1.
    Run::RunSeed GetRandomSeed(const std::string& levelIdentifier, int32_t index) override {
        seedRequests.emplace_back(levelIdentifier, index);
        return Run::RunSeed(4711);
    }
    // Ignores the run info and returns the shared config, so a test can compare pointers between
    // started->RunConfig and config.
    std::shared_ptr<const Run::RunConfig> Create(const Run::StartRunInfo&) override { return config; }

    std::shared_ptr<const Run::StartRunInfo> started;
    Runtime::Task<bool> pending;
    std::vector<std::pair<std::string, int32_t>> seedRequests;
    std::shared_ptr<const Run::RunConfig> config = std::make_shared<Run::RunConfig>();
};

class FakeSplashManager final : public Brask::Tezra::Splash::ISplashManager {
public:
    Runtime::CancellationToken SplashOverlayDestructionToken() const override { return {}; }
    void DownloadSplashBundle() override {}
    void SetSplashScreenTexture(Brask::Tezra::Splash::ISplashScreen&) override {}
    void InitializeOverlay(Brask::Tezra::UI::IUIRootProvider&, Player::IPlayerController&,
                           Brask::Tezra::GameStates::IEventManager&) override {}
    // The launcher calls this last, so a count of 1 also shows that the run request before it
    // returned.
    void DestroyOverlay() override { ++destroyCalls; }
    void Dispose() override {}
    int destroyCalls = 0;
};

// The event bus, with a count of the handlers of each event type.
class CountingEventManager final : public Brask::Tezra::GameStates::IEventManager {
public:
    template <class T>
    size_t HandlerCount() const {
        // Uses find because operator[] would insert an entry and cannot be called on a const map.
        // A type that never had a handler and one whose handlers were all removed both give 0.
        auto found = m_handlers.find(&Runtime::TypeOf<T>());
        return found == m_handlers.end() ? 0 : found->second.size();
    }

protected:
    void SendEvent(const Runtime::TypeInfo& type, const void* event) override {
        auto found = m_handlers.find(&type);
        if (found == m_handlers.end()) return;
        // Iterates over a copy because a handler may remove itself while it runs, as
        // OnLaunchInitializationEnd does; erasing from the live vector would invalidate the loop.
        // The price is that a handler removed by an earlier one still gets the current event.
        auto snapshot = found->second;
        for (auto& [key, handler] : snapshot) handler(event);
    }
    Brask::Tezra::GameStates::EventHandlerKey AddHandler(const Runtime::TypeInfo& type,
                                                         ErasedHandler handler) override {
        // One counter serves all event types and is raised before use: the first handler gets key
        // 1, the next gets 2 even for another type. 0 is never handed out by this counter.
        m_handlers[&type].emplace_back(++m_lastKey, std::move(handler));
        return m_lastKey;
    }
    void RemoveHandlerOf(const Runtime::TypeInfo& type, Brask::Tezra::GameStates::EventHandlerKey key) override {
        auto& handlers = m_handlers[&type];
        // An unknown key removes nothing. The list of the type stays in the map when it becomes
        // empty.
        std::erase_if(handlers, [key](const auto& entry) { return entry.first == key; });
    }

private:
    // Keyed by the address of the type information, so lookups work only as long as TypeOf yields
    // the same object for a type each time.
    std::unordered_map<const Runtime::TypeInfo*,
                       std::vector<std::pair<Brask::Tezra::GameStates::EventHandlerKey, ErasedHandler>>>
        m_handlers;
    Brask::Tezra::GameStates::EventHandlerKey m_lastKey = 0;
};

// One of each fake, registered for the interfaces the tutorial launch takes.
struct TutorialFakes {
    std::shared_ptr<FakeGameData> gameData = std::make_shared<FakeGameData>();
    std::shared_ptr<FakeConfigurationDataProvider<Player::LaunchStateConfiguration>> launchState =
        std::make_shared<FakeConfigurationDataProvider<Player::LaunchStateConfiguration>>();
    std::shared_ptr<FakePlayerData> playerData = std::make_shared<FakePlayerData>();
    std::shared_ptr<FakePlayerController> playerController = std::make_shared<FakePlayerController>();
    std::shared_ptr<FakeEntryPoints> entryPoints = std::make_shared<FakeEntryPoints>();
    std::shared_ptr<FakeLaunchAudio> audio = std::make_shared<FakeLaunchAudio>();
    std::shared_ptr<FakeProgressBar> progressBar = std::make_shared<FakeProgressBar>();
    std::shared_ptr<FakeRunServices> run = std::make_shared<FakeRunServices>();
    std::shared_ptr<FakeSplashManager> splash = std::make_shared<FakeSplashManager>();
    std::shared_ptr<Brask::Tezra::Commons::ServerTime::MockServerTime> serverTime =
        std::make_shared<Brask::Tezra::Commons::ServerTime::MockServerTime>(0);
    std::shared_ptr<CountingEventManager> events = std::make_shared<CountingEventManager>();

    // Set up replacement fakes before this call: the builder receives the pointers held now, and
    // reassigning a member afterwards leaves the container with the old object.
    void Register(Runtime::DI::IContainerBuilder& builder) const {
        builder.RegisterInstance(gameData).As<Player::ILevelResourcesProvider>();
        builder.RegisterInstance(launchState)
            .As<Brask::Tezra::Commons::Configuration::IConfigurationDataProvider<Player::LaunchStateConfiguration>>();
        builder.RegisterInstance(playerData).As<Player::IPlayerDataProvider>();
        builder.RegisterInstance(playerController).As<Player::IPlayerController>();
        builder.RegisterInstance(entryPoints).As<StartScreen::ILaunchEntryPointProviderFactory>();
        builder.RegisterInstance(audio).As<StartScreen::ILaunchStateAudioInitializer>();
        builder.RegisterInstance(progressBar).As<StartScreen::ILaunchProgressBarHandler>();
        // One instance behind three interfaces, so the seed requests, the config and the started
        // run of a launch can be checked in one place.
        builder.RegisterInstance(run)
            .As<Run::IRunEntryPoint, Run::IRunSeedContainer, Run::IRunConfigFromPlayerProgressFactory>();
        builder.RegisterInstance(splash).As<Brask::Tezra::Splash::ISplashManager>();
        builder.RegisterInstance(serverTime).As<Brask::Tezra::Commons::ServerTime::IServerTime>();
        builder.RegisterInstance(events).As<Brask::Tezra::GameStates::IEventManager>();
    }
};

}  // namespace TutorialTests
