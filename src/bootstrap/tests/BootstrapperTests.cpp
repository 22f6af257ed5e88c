/*
 * Runs the game's start-up inside a real dependency container whose neighbouring services are
 * fakes. Adding a TestLifetimeScope to a game object builds the container and runs the
 * initializers, and the tests then read what those left behind: counters, the service locator, the
 * loading priority and the state machine. Further tests cover the creation of the root scope from
 * resource files and the environment selection that can precede start-up. Much of this state is
 * static, so the fixture's destructor resets it between tests.
 */
#include "bootstrap/Bootstrapper.h"
#include "bootstrap/BootstrappingConfiguration.h"
#include "bootstrap/GameLifetimeScopeBase.h"
#include "bootstrap/InitializerMetadata.h"
#include "bootstrap/environments/EnvironmentSelector.h"
#include "bootstrap/environments/IEnvironmentDataStorage.h"
#include "bootstrap/environments/Stages.h"
#include "bootstrap/gamestates/GameStateMachineInitializer.h"
#include "bootstrap/localization/ILocalizationAdapter.h"
#include "bootstrap/scheduling/InitializableScheduler.h"
#include "bootstrap/ports/analytics/IAnalyticsLogger.h"
#include "game/orchestration/events/EventManager.h"
#include "game/orchestration/states/PlainStates.h"
#include "bootstrap/scheduling/IGameInitializable.h"
#include "bootstrap/tests/AsyncTestSupport.h"
#include "bootstrap/tests/StartupTestSupport.h"
#include "bootstrap/wirework/WireworkInitializer.h"
#include "commons/system/ServiceLocator.h"
#include "commons/system/WireworkStaticResolver.h"
#include "engine/Application.h"
#include "engine/Resources.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "runtime/File.h"
#include "runtime/Guid.h"
#include "runtime/di/IContainerBuilder.h"
#include "runtime/di/LifetimeScope.h"
#include "testing/ExpectLoggedErrors.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Brask::Tezra::Bootstrap {
namespace {

using Brask::Tezra::Commons::Configuration::Testing::FakeConfigurationDataProvider;
using Brask::Tezra::Commons::Logging::Testing::FakeDebugLogger;
using Runtime::DI::Lifetime;
using StartupTests::FakeErrorPopup;
using StartupTests::FakeUICore;
using StartupTests::ManualLocalTime;
using GameState = Code::System::GameState;

// One object stands behind all three analytics interfaces. LogEvent is the only call that leaves a
// trace, and that is a count.
class SilentAnalytics final : public Analytics::IAnalyticsLogger,
                              public Analytics::ISessionAnalytics,
                              public Analytics::IPlayerStateAnalytics {
public:
    using Interfaces = std::tuple<IAnalyticsLogger, ISessionAnalytics, IPlayerStateAnalytics>;
    void LogPostInstall(const std::string&) override {}
    void LogEvent(const std::string&, const Analytics::AnalyticsFields&) override { ++events; }
    int SessionCount() const override { return 0; }
    void SetSessionData(Analytics::AnalyticsFields&) override {}
    void SetPlayerState(Analytics::AnalyticsFields&) override {}
    int events = 0;
};

// The count lets a test tell one start-up run from two: the scope's own run brings it to 1, a
// second bootstrapper to 2.
class FakeGame final : public IGameInitializable {
public:
    void Initialize() override { ++initializeCalls; }
    int initializeCalls = 0;
};

// Reads the service locator during start-up, as code the container does not
// build does.
class LocatorReader final : public IAsyncInitializable {
public:
    // The group tells the scheduler when to run this initializer. One without such an annotation
    // is refused, as Unannotated shows.
    static void DescribeType(Runtime::TypeDescription<LocatorReader>& type) {
        type.Annotate(InitializeInGroup(InitializationGroup::EarlyInitialization));
    }
    // Takes its readings while start-up is under way. The priority has to be captured here, since
    // it is back to Normal by the time the test body can look.
    Runtime::Task<void> InitializeAsync() override {
        game = ServiceLocator<IGameInitializable>::Service();
        priorityDuringStartUp = Engine::Application::BackgroundLoadingPriority();
        return Runtime::CompletedTask();
    }
    // Static because the container creates the instance and the test has no handle on it. The
    // pointer shares ownership of the game service, so the fixture clears it after each test.
    static inline std::shared_ptr<IGameInitializable> game;
    static inline Engine::ThreadPriority priorityDuringStartUp = Engine::ThreadPriority::Normal;
};

// Deliberately has no DescribeType, so the scheduler finds neither a group nor a predecessor for
// it and rejects the configuration.
class Unannotated final : public IAsyncInitializable {
public:
    Runtime::Task<void> InitializeAsync() override { return Runtime::CompletedTask(); }
};

// The game's scope for these tests: fakes of the neighbouring services, the
// common registrations, the first-state initializer and the null state.
class TestLifetimeScope final : public GameLifetimeScopeBase {
public:
    // A hook for registrations of a single test. It is static because AddComponent creates the
    // scope without arguments, so it must be set before BuildScope is called; the fixture clears
    // it again.
    static inline std::function<void(Runtime::DI::IContainerBuilder&)> extra;

protected:
    void Configure(Runtime::DI::IContainerBuilder& builder) override {
        builder.RegisterInstance(std::make_shared<FakeUICore>()).As<UI::IUICoreInitializer>();
        builder.RegisterInstance(std::make_shared<FakeErrorPopup>()).As<UI::IErrorPopup>();
        builder.Register<FakeDebugLogger>(Lifetime::Singleton).AsImplementedInterfaces();
        builder.Register<ManualLocalTime>(Lifetime::Singleton).As<Commons::LocalTime::ILocalTime>();
        builder.Register<FakeConfigurationDataProvider<BootstrappingConfiguration>>(Lifetime::Singleton)
            .As<Commons::Configuration::IConfigurationDataProvider<BootstrappingConfiguration>>();
        builder.Register<FakeConfigurationDataProvider<InitializationConfiguration>>(Lifetime::Singleton)
            .As<Commons::Configuration::IConfigurationDataProvider<InitializationConfiguration>>();
        builder.Register<SilentAnalytics>(Lifetime::Singleton).AsImplementedInterfaces();
        builder.Register<FakeGame>(Lifetime::Singleton).As<IGameInitializable>();
        builder.Register<StartupTests::InMemoryAssetLoader>(Lifetime::Singleton)
            .As<Brask::Frameworks::Assets::IAssetLoader>();
        // The common registrations join the fakes above in the same builder. What they need from
        // neighbouring services, such as the logger, the configuration and the asset loader, is
        // supplied by those fakes.
        GameLifetimeScopeBase::Configure(builder);
        // Registered under the interface that start-up collects, which is how this reader gets run
        // without any test calling it.
        builder.Register<LocatorReader>(Lifetime::Transient).As<IAsyncInitializable>();
        builder.Register<GameStates::GameStateMachineInitializer>(Lifetime::Transient).AsImplementedInterfaces();
        builder.Register<GameStates::GameStateMachine>(Lifetime::Singleton).AsSelf().AsImplementedInterfaces();
        builder.Register<GameStates::NullState>(Lifetime::Singleton).As<GameStates::State<GameState>>();
        builder.Register<GameStates::EventManager>(Lifetime::Singleton).As<GameStates::IEventManager>();
        // An empty std::function converts to false, so tests that set no hook skip this; calling
        // it empty would throw std::bad_function_call.
        if (extra) extra(builder);
    }
};

// Frame(), which steps the engine, and the captured `log` come from the FrameTest base.
class BootstrapperTests : public ClientCommonsTests::FrameTest {
protected:
    // Undoes what a scope leaves in static state. The locators and LocatorReader hold shared
    // pointers to services of this test's container, and without the reset these would live on and
    // answer in the next test.
    ~BootstrapperTests() override {
        TestLifetimeScope::extra = nullptr;
        LocatorReader::game.reset();
        ServiceLocator<IGameInitializable>::SetService(nullptr);
        ServiceLocator<Brask::Frameworks::Assets::IAssetLoader>::SetService(nullptr);
        ServiceLocator<Frameworks::Localization::ILocalizationAdapter>::SetService(nullptr);
        // Start-up raises this priority while it runs, so it is put back here in case a test ends
        // before start-up restores it.
        Engine::Application::SetBackgroundLoadingPriority(Engine::ThreadPriority::Normal);
    }

    // The container exists and start-up has already run when AddComponent returns: callers check
    // the results straight away, without stepping a frame.
    TestLifetimeScope* BuildScope() {
        return Engine::GameObject::Create("GameLifetimeScope")->AddComponent<TestLifetimeScope>();
    }
};

TEST_F(BootstrapperTests, BuiltScopeRunsStartUpWithTheLocatorReadyAndLeavesTheMachineInNull) {
    TestLifetimeScope* scope = BuildScope();
    // Keeps its own shared pointer, so that the container can still be asked whether it was
    // disposed after the scope is gone.
    auto container = scope->Container();
    ASSERT_TRUE(container);
    EXPECT_EQ(Commons::ServiceLocator::WireworkStaticResolver::RootScope(), container);

    auto machine = container->Resolve<GameStates::GameStateMachine>();
    ASSERT_TRUE(machine->HasCurrentState());
    EXPECT_EQ(machine->CurrentState(), GameState::Null);

    // The static cast holds only because Configure registers FakeGame for this interface; another
    // registration would make it undefined behaviour.
    auto game = std::static_pointer_cast<FakeGame>(container->Resolve<IGameInitializable>());
    EXPECT_EQ(game->initializeCalls, 1);
    EXPECT_EQ(LocatorReader::game, game) << "the locator answers from the root scope during start-up";
    // High was read by LocatorReader during the run, and Normal is what remains afterwards, so
    // together the two checks show that the raise is temporary.
    EXPECT_EQ(LocatorReader::priorityDuringStartUp, Engine::ThreadPriority::High);
    EXPECT_EQ(Engine::Application::BackgroundLoadingPriority(), Engine::ThreadPriority::Normal);
    auto logger = std::static_pointer_cast<FakeDebugLogger>(container->Resolve<Commons::Logging::IDebugLogger>());
    // GoogleTest evaluates the streamed part only when the check fails, so front() is not called
    // on an empty list.
    EXPECT_TRUE(logger->Errors().empty()) << logger->Errors().front();

    // Destroying the object takes the container and the static root with it, which is what allows
    // a later scope to become the root.
    Engine::Object::DestroyImmediate(scope->GameObject());
    EXPECT_TRUE(container->IsDisposed());
    EXPECT_EQ(Commons::ServiceLocator::WireworkStaticResolver::RootScope(), nullptr);
}

TEST_F(BootstrapperTests, ADebugStartWithoutTheEnvironmentSelectionRunsStartUpAtOnce) {
    TestLifetimeScope* scope = BuildScope();
    auto container = scope->Container();
    ASSERT_TRUE(container);
    auto game = std::static_pointer_cast<FakeGame>(container->Resolve<IGameInitializable>());
    ASSERT_EQ(game->initializeCalls, 1);

    // A second bootstrapper is made by hand over the container that the scope has already started.
    // The count of 1 asserted above is the baseline for the 2 expected below.
    Bootstrapper debugStart(container->Resolve<InitializableScheduler>(), *container);
    ASSERT_NO_THROW(debugStart.InitializeDebug()) << "no selection screen is registered";
    // Gives any step that continues on a later frame ten frames to finish before the count is
    // read.
    for (int frame = 0; frame < 10; ++frame) Frame();
    EXPECT_EQ(game->initializeCalls, 2) << "start-up ran without waiting for a choice";
    Engine::Object::DestroyImmediate(scope->GameObject());
}

TEST_F(BootstrapperTests, ConfigurationErrorReachesTheEngineLogAndNothingRuns) {
    // The refused configuration is logged.
    TestSupport::ExpectLoggedErrors expected("does not have an InitializeInGroupAttribute");
    // Must be in place before BuildScope, because Configure calls the hook while the scope is
    // being created.
    TestLifetimeScope::extra = [](Runtime::DI::IContainerBuilder& builder) {
        builder.Register<Unannotated>(Lifetime::Transient).As<IAsyncInitializable>();
    };
    TestLifetimeScope* scope = BuildScope();
    // The container itself is still usable after the refusal; it is the state machine that was
    // never given a state.
    auto machine = scope->Container()->Resolve<GameStates::GameStateMachine>();
    EXPECT_FALSE(machine->HasCurrentState());
    EXPECT_TRUE(log.Contains(Engine::LogType::Exception,
                             "Initializer Unannotated does not have an InitializeInGroupAttribute or "
                             "InitializeAfterAttribute"));
    // A refused start-up must not leave the raised loading priority behind.
    EXPECT_EQ(Engine::Application::BackgroundLoadingPriority(), Engine::ThreadPriority::Normal);
}

// Resources of one test, removed afterwards.
class ResourceFolder {
public:
    // The GUID in the name keeps runs that share the temporary directory apart. Resources are
    // looked up below this folder until the destructor resets the root.
    ResourceFolder()
        : m_root(std::filesystem::temp_directory_path() / ("tezra-wirework-" + Runtime::Guid::NewGuid().ToString())) {
        std::filesystem::create_directories(m_root);
        Engine::Resources::SetRoot(m_root.string());
    }
    // The root is reset before the folder goes, so resources no longer point at it while it is
    // deleted. The error_code overload reports a failed removal without throwing, since an
    // exception leaving a destructor would end the process.
    ~ResourceFolder() {
        Engine::Resources::SetRoot("");
        std::error_code ignored;
        std::filesystem::remove_all(m_root, ignored);
    }
    // The path is relative to the resource root and may name folders that do not exist yet; they
    // are created first.
    void Write(const std::string& path, const std::string& text) {
        auto file = m_root / path;
        std::filesystem::create_directories(file.parent_path());
        Runtime::File::WriteAllText(file.string(), text);
    }

private:
    std::filesystem::path m_root;
};

TEST_F(BootstrapperTests, WireworkInitializerCreatesTheRootScopeOnceFromTheSettingsOrTheScopeTemplate) {
    // The JSON templates name their component by string, and this registration is what ties that
    // string to the class.
    Engine::ComponentRegistry::Register<TestLifetimeScope>("TestLifetimeScope");
    ResourceFolder resources;
    const std::string scopeTemplate = R"({"name": "GameLifetimeScope", "components": [{"type": "TestLifetimeScope"}]})";

    Wirework::WireworkInitializer::Load();
    EXPECT_EQ(Engine::Object::FindObjectOfType<TestLifetimeScope>(), nullptr) << "no settings, no scope: nothing";
    Wirework::WireworkSettings settings;
    // With no settings file present the call reports false; that is an ordinary outcome, not an
    // error.
    EXPECT_FALSE(Wirework::WireworkInitializer::TryCreateWireworkSettings(settings));

    // A template at this fixed path is enough: without any settings file, Load creates the scope
    // from it.
    resources.Write("Wirework/GameLifetimeScope.json", scopeTemplate);
    Wirework::WireworkInitializer::Load();
    auto scopes = Engine::Object::FindObjectsOfType<TestLifetimeScope>();
    ASSERT_EQ(scopes.size(), 1u);
    ASSERT_TRUE(scopes[0]->Container());
    // Load may be called repeatedly. While a root scope lives, the count stays at 1 and no second
    // container is built.
    Wirework::WireworkInitializer::Load();
    EXPECT_EQ(Engine::Object::FindObjectsOfType<TestLifetimeScope>().size(), 1u) << "the living root is kept";

    // The living root has to go first, or the next Load would keep it and not look at the new
    // settings at all.
    Engine::Object::DestroyImmediate(scopes[0]->GameObject());
    resources.Write("Scopes/Other.json", scopeTemplate);
    // The settings name the template relative to the resource root and without its extension:
    // "Scopes/Other" stands for the file Scopes/Other.json written above.
    resources.Write("Wirework/WireworkSettings.json", R"({"RootLifetimeScope": "Scopes/Other"})");
    Wirework::WireworkInitializer::Load();
    ASSERT_EQ(Engine::Object::FindObjectsOfType<TestLifetimeScope>().size(), 1u);
}

// Remembers the choice in memory, so that a second presenter sharing the object finds what the
// first one stored.
class StoredEnvironment final : public Environments::IEnvironmentDataStorage {
public:
    void SetEnvironment(std::string environment) override { stored = std::move(environment); }
    std::string GetEnvironment() override { return stored; }
    std::string stored;
};

// Both a scene component and the view interface, since the presenter holds the view through an
// engine reference. The test plays the user by raising `selected`.
class FakeSelectorView final : public Engine::Behaviour, public Environments::IEnvironmentSelectorView {
public:
    Runtime::EventSource<std::string>& EnvironmentSelected() override { return selected; }
    // The count shows whether the screen was opened: it goes to 1 for the first presenter and must
    // stay there for the second.
    void Initialize() override { ++initializeCalls; }
    Runtime::Event<std::string> selected;
    int initializeCalls = 0;
};

TEST_F(BootstrapperTests, EnvironmentSelectionStoresTheChoiceOrIsSkippedWhenOneIsStored) {
    EXPECT_EQ(Environments::EnvironmentDataStorage().GetEnvironment(), "prod");
    Environments::EnvironmentDataStorage production;
    // This storage accepts a new environment without changing its answer, which stays "prod"
    // before and after.
    production.SetEnvironment("qa");
    EXPECT_EQ(production.GetEnvironment(), "prod");

    auto* stageZero = Engine::GameObject::Create("StageZero");
    auto* stageOne = Engine::GameObject::Create("StageOne");
    auto* stages = Engine::GameObject::Create("Stages")->AddComponent<Environments::Stages>();
    stages->StageZero = Engine::Ref<Engine::GameObject>(stageZero);
    stages->StageOne = Engine::Ref<Engine::GameObject>(stageOne);
    auto* view = Engine::GameObject::Create("Selector")->AddComponent<FakeSelectorView>();
    auto storage = std::make_shared<StoredEnvironment>();
    // Restores the starting position of stage zero on and stage one off. It is needed again before
    // the second presenter, because the first has switched both stages by then.
    auto reset = [&] {
        stageZero->SetActive(true);
        stageOne->SetActive(false);
    };

    reset();
    Environments::EnvironmentSelectorPresenter presenter(Engine::Ref<Environments::IEnvironmentSelectorView>(view),
                                                         Engine::Ref<Environments::Stages>(stages), storage);
    int announced = 0;
    auto connection = presenter.EnvironmentSelected().Subscribe([&] { ++announced; });
    // Nothing is stored yet, so the screen opens and both stages stay as they are until a choice
    // is raised.
    presenter.Initialize();
    EXPECT_EQ(view->initializeCalls, 1);
    EXPECT_FALSE(stageOne->ActiveSelf());
    // The exception travels out through Raise to the caller, and it comes before any effect: no
    // stage is switched and nobody is told.
    EXPECT_THROW(view->selected.Raise(""), Runtime::ArgumentNullException);
    EXPECT_FALSE(stageOne->ActiveSelf()) << "an empty choice does not move on";
    EXPECT_EQ(announced, 0);
    // A valid choice has three effects, checked in turn: it is stored, the stages swap, and
    // subscribers are told once.
    view->selected.Raise("stage");
    EXPECT_EQ(storage->stored, "stage");
    EXPECT_TRUE(stageOne->ActiveSelf());
    EXPECT_FALSE(stageZero->ActiveSelf());
    EXPECT_EQ(announced, 1);

    reset();
    Environments::EnvironmentSelectorPresenter second(Engine::Ref<Environments::IEnvironmentSelectorView>(view),
                                                      Engine::Ref<Environments::Stages>(stages), storage);
    // The storage still holds "stage" from the first presenter, so stage one comes on inside
    // Initialize without any choice being raised.
    second.Initialize();
    EXPECT_EQ(view->initializeCalls, 1) << "a stored environment skips the screen";
    EXPECT_TRUE(stageOne->ActiveSelf());
}

}  // namespace
}  // namespace Brask::Tezra::Bootstrap
