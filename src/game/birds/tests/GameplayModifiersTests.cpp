// The gameplay modifiers: the repository, the scheduler and its commands, the run-start popup's
// presenter and view, and the analytics.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "bootstrap/commons/engine/IConfigurationDataProvider.h"
#include "commons/system/ServiceLocator.h"
#include "engine/EngineLoop.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/widgets/Label.h"
#include "game/birds/GameplayBirdsInstallers.h"
#include "game/birds/Shootable.h"
#include "game/birds/modifiers/GameplayModifiers.h"
#include "game/birds/modifiers/GameplayModifiersPopup.h"
#include "game/birds/rulebreaking/RuleBreakingConfiguration.h"
#include "game/orchestration/events/EventManager.h"
#include "game/tests/HudFakes.h"
#include "runtime/di/ContainerBuilder.h"
#include "runtime/di/LifetimeScope.h"
#include "testing/ExpectLoggedErrors.h"
#include "ui/core/GUIPopup.h"

namespace Brask::Tezra::GameplayModifiers {
namespace {

using Commands::CommandsScheduler;
using Commands::ICommand;
using Repositories::GameplayModifiersRepository;
using ModifierList = std::vector<GameplayModifierType>;

// Returns a fresh shared list on each call, so a test that keeps the pointer can tell whether the
// repository holds that very object or a copy.
std::shared_ptr<ModifierList> List(ModifierList modifiers) {
    return std::make_shared<ModifierList>(std::move(modifiers));
}

// A command that does nothing but write its calls to a log shared by several commands, so one
// vector shows their relative order. The log is held by address, so a command must be disposed
// while the vector is still alive.
class Recorded final : public ICommand {
public:
    Recorded(GameplayModifierType type, std::string name, std::vector<std::string>& log)
        : m_type(type), m_name(std::move(name)), m_log(&log) {}
    GameplayModifierType Type() const override { return m_type; }
    Runtime::Task<void> Execute() override {
        m_log->push_back("execute " + m_name);
        // Finishes at once, so the task the scheduler hands back can be checked without stepping
        // an engine loop.
        return Runtime::CompletedTask();
    }
    void Dispose() override { m_log->push_back("dispose " + m_name); }

private:
    GameplayModifierType m_type;
    std::string m_name;
    std::vector<std::string>* m_log;
};

// Setting null is ignored rather than treated as an empty list, and clearing drops the
// repository's list without emptying the object the caller passed in.
TEST(GameplayModifiersTest, TheRepositoryKeepsItsListUntilGivenANewOneOrCleared) {
    GameplayModifiersRepository repository;
    EXPECT_TRUE(repository.GetEnabledModifiers()->empty());
    auto list = List({GameplayModifierType::LowGravity});
    repository.SetEnabledModifiers(list);
    repository.SetEnabledModifiers(nullptr);
    // Compares the two shared pointers, not their contents: the repository must hand out the same
    // object it was given.
    EXPECT_EQ(repository.GetEnabledModifiers(), list);
    repository.ClearModifiers();
    EXPECT_TRUE(repository.GetEnabledModifiers()->empty());
    EXPECT_EQ(list->size(), 1u);  // the caller's list is left alone
}

// TryExecute checks the command's type against the repository's list at the time of the call.
// Dispose then goes through the commands that were run, first to last, and finally clears the
// repository.
TEST(GameplayModifiersTest, TheSchedulerRunsOnlyEnabledCommandsAndDisposesThemInOrderThenClears) {
    auto repository = std::make_shared<GameplayModifiersRepository>();
    repository->SetEnabledModifiers(List({GameplayModifierType::BiggerBirds}));
    CommandsScheduler scheduler(repository);
    std::vector<std::string> log;
    // The gravity command is not enabled, so it is skipped and never reaches the log, neither on
    // execution nor on disposal. The caller still gets a completed task and can await it without
    // checking first.
    EXPECT_TRUE(scheduler.TryExecute(std::make_shared<Recorded>(GameplayModifierType::LowGravity, "gravity", log))
                    .IsCompleted());
    // Two commands of the same enabled type follow one another, and both must run: the scheduler
    // does not treat the second as a duplicate.
    EXPECT_TRUE(scheduler.TryExecute(std::make_shared<Recorded>(GameplayModifierType::BiggerBirds, "VudariZizu", log))
                    .IsCompleted());
    (void)scheduler.TryExecute(std::make_shared<Recorded>(GameplayModifierType::BiggerBirds, "blue", log));
    scheduler.Dispose();
    // Disposal keeps the order of execution instead of reversing it, so VudariZizu goes before
    // blue both times.
    EXPECT_EQ(log,
              (std::vector<std::string>{"execute VudariZizu", "execute blue", "dispose VudariZizu", "dispose blue"}));
    EXPECT_TRUE(repository->GetEnabledModifiers()->empty());
    scheduler.Dispose();  // nothing left to dispose
    EXPECT_EQ(log.size(), 4u);
}

// The command multiplies the current gravity by the configured scale and remembers the vector it
// replaced, so that Dispose can put that vector back.
TEST(GameplayModifiersTest, LowGravityScalesTheWorldsGravityAndDisposeBringsBackTheVeryVector) {
    Engine::EngineLoop loop;
    // Gravity is global to the engine and outlives this test, so the old value is kept here and
    // put back at the end.
    const Engine::Vector2 before = Engine::Physics2D::Gravity();
    Engine::Physics2D::SetGravity({0.0f, -9.81f});
    auto repository = std::make_shared<GameplayModifiersRepository>();
    repository->SetEnabledModifiers(List({GameplayModifierType::LowGravity}));
    CommandsScheduler scheduler(repository);
    (void)scheduler.TryExecute(std::make_shared<Commands::LowGravity::LowGravityCommand>(
        Configs::GameplayModifiersConfiguration().LowGravity));
    EXPECT_FLOAT_EQ(Engine::Physics2D::Gravity().x, 0.0f);
    // The configuration's scale works out at 0.4: -9.81 * 0.4 = -3.924.
    EXPECT_FLOAT_EQ(Engine::Physics2D::Gravity().y, -3.924f);
    scheduler.Dispose();
    // Exact comparison on purpose: undoing the scale by dividing could leave a rounding error,
    // while restoring the saved vector gives -9.81 to the last bit.
    EXPECT_EQ(Engine::Physics2D::Gravity().x, 0.0f);
    EXPECT_EQ(Engine::Physics2D::Gravity().y, -9.81f);
    Engine::Physics2D::SetGravity(before);
}

// The free functions find the repository and scheduler through the service locator, so both are
// registered first and removed at the end to keep them out of later tests. The test plays two runs
// on the same pair of services.
TEST(GameplayModifiersTest, AnEventRunEnablesItsModifiersTheLoadTriesLowGravityAndTheEndRestoresAndClears) {
    Engine::EngineLoop loop;
    const Engine::Vector2 before = Engine::Physics2D::Gravity();
    Engine::Physics2D::SetGravity({0.0f, -10.0f});
    auto repository = std::make_shared<GameplayModifiersRepository>();
    auto scheduler = std::make_shared<CommandsScheduler>(repository);
    ::ServiceLocator<Repositories::IGameplayModifiersRepository>::SetService(repository);
    ::ServiceLocator<Commands::ICommandsScheduler>::SetService(scheduler);
    StartRunModifiers({GameplayModifierType::BiggerBirds});  // no low gravity in this run
    // The load may try low gravity in any run. Without the modifier in the list the call has no
    // effect, and gravity stays at -10.
    TryApplyLowGravity();
    EXPECT_EQ(Engine::Physics2D::Gravity().y, -10.0f);
    // Ending a run disposes the scheduler's commands and clears the list, and the same scheduler
    // must still work for the run that follows.
    EndRunModifiers();
    StartRunModifiers({GameplayModifierType::LowGravity});
    // Compares contents here, since the list is built inside StartRunModifiers and the test holds
    // no pointer to it.
    EXPECT_EQ(*repository->GetEnabledModifiers(), ModifierList{GameplayModifierType::LowGravity});
    EXPECT_EQ(Engine::Physics2D::Gravity().y, -10.0f) << "enabling alone changes nothing";
    TryApplyLowGravity();
    // Scaled from the value set above: -10 * 0.4 = -4.
    EXPECT_FLOAT_EQ(Engine::Physics2D::Gravity().y, -4.0f);
    EndRunModifiers();
    EXPECT_EQ(Engine::Physics2D::Gravity().y, -10.0f);
    EXPECT_TRUE(repository->GetEnabledModifiers()->empty());
    ::ServiceLocator<Repositories::IGameplayModifiersRepository>::SetService(nullptr);
    ::ServiceLocator<Commands::ICommandsScheduler>::SetService(nullptr);
    Engine::Physics2D::SetGravity(before);
}

// One multiplier per bird is applied to its scale, mass, damage and velocity factors. A bird
// missing from the configuration falls back to 1, which leaves the values unchanged but logs
// errors.
TEST(GameplayModifiersTest, BiggerBirdsGrowByTheirOwnMultiplierAndAnUnknownBirdStaysAsItIs) {
    struct Case {
        const char* bird;
        float multiplier;
    };
    // For DarEzid, a local scale of (2, 1, 3) becomes (3.5, 1.75, 3) and a mass of 2 becomes 3.5.
    // For BrumbleBird the same start gives (2.4, 1.2, 3) and 2.4.
    const Case cases[] = {{"DarEzid", 1.75f}, {"LyssaBird", 1.75f}, {"BrumbleBird", 1.2f}, {"Stranger", 1.0f}};
    Engine::EngineLoop loop;
    for (const Case& c : cases) {
        // Made anew for every bird, so the count checked at the end of the pass belongs to that
        // bird alone.
        TestSupport::ExpectLoggedErrors expected("Cannot find bird");
        Engine::GameObject* bird = Engine::GameObject::Create(c.bird);
        // Three different values show that x and y are multiplied in place instead of being
        // overwritten, and that z is left as it is.
        bird->Transform()->SetLocalScale({2.0f, 1.0f, 3.0f});
        auto* body = bird->AddComponent<Engine::Rigidbody2D>();
        body->SetMass(2.0f);
        // All factors start at 1, so after the command each one equals the multiplier itself. A
        // factor the command forgot would still read 1 and fail for the known birds.
        Run::DamageFactors damage{1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f};
        Run::VelocityFactors velocity{1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f};
        Commands::BiggerBirds::BiggerBirdsCommand command(bird->Transform(), c.bird, body, &damage, &velocity,
                                                          Configs::GameplayModifiersConfiguration());
        EXPECT_TRUE(command.Execute().IsCompleted());
        const float m = c.multiplier;
        EXPECT_FLOAT_EQ(bird->Transform()->LocalScale().x, 2.0f * m) << c.bird;
        EXPECT_FLOAT_EQ(bird->Transform()->LocalScale().y, 1.0f * m) << c.bird;
        EXPECT_FLOAT_EQ(bird->Transform()->LocalScale().z, 3.0f) << c.bird;
        EXPECT_FLOAT_EQ(body->Mass(), 2.0f * m) << c.bird;
        for (float factor :
             {damage.m_woodMultiplier, damage.m_rockMultiplier, damage.m_iceMultiplier, damage.m_meatMultiplier,
              damage.m_bossMultiplier, damage.m_staticBlockMultiplier, damage.m_metalMultiplier,
              velocity.m_woodMultiplier, velocity.m_rockMultiplier, velocity.m_iceMultiplier, velocity.m_meatMultiplier,
              velocity.m_staticBlockMultiplier, velocity.m_metalMultiplier}) {
            EXPECT_FLOAT_EQ(factor, m) << c.bird;
        }
        // An unknown bird logs four errors for one Execute, while a known bird logs none.
        EXPECT_EQ(expected.Count(), m == 1.0f ? 4 : 0) << c.bird;
    }
    // The inner configuration structs are neutral when made on their own: no birds and a gravity
    // scale of 0. The tuned values used above come from the enclosing
    // GameplayModifiersConfiguration, so a bare LowGravityConfig would switch gravity off.
    EXPECT_TRUE(Configs::BiggerBirdsConfig{}.BirdScales.empty());
    EXPECT_EQ(Configs::LowGravityConfig{}.GravityScale, 0.0f);
}

// The container and the service locator must serve the same instances, because some code resolves
// from one and some from the other. The inner block ends the scope's life before the last checks.
TEST(GameplayModifiersTest, TheInstallersServeOneRepositoryAndSchedulerAndTheRuleBreakingProvider) {
    Runtime::DI::ContainerBuilder builder;
    Gameplay::Wirework::GameplayModifiersInstaller().Install(builder);
    Gameplay::Wirework::RuleBreakingInstaller().Install(builder);
    {
        auto scope = builder.Build();
        auto repository = scope->Resolve<Repositories::IGameplayModifiersRepository>();
        ASSERT_TRUE(repository);
        // The concrete class and its interface resolve to one object. Two separate repositories
        // would let a run enable modifiers that the scheduler never sees.
        EXPECT_EQ(scope->Resolve<GameplayModifiersRepository>(), repository);
        auto scheduler = scope->Resolve<Commands::ICommandsScheduler>();
        ASSERT_TRUE(scheduler);
        EXPECT_EQ(::ServiceLocator<Repositories::IGameplayModifiersRepository>::Service(), repository);
        EXPECT_EQ(::ServiceLocator<Commands::ICommandsScheduler>::Service(), scheduler);
        // The run states and the shootable factory read the container's configuration.
        using ConfigurationProvider =
            Commons::Configuration::IConfigurationDataProvider<Configs::GameplayModifiersConfiguration>;
        auto configuration = scope->Resolve<ConfigurationProvider>();
        ASSERT_TRUE(configuration);
        EXPECT_EQ(::ServiceLocator<ConfigurationProvider>::Service(), configuration);
        // For this pair of names the provider answers with a prefab name of its own instead of the
        // plain bird name.
        EXPECT_EQ(scope->Resolve<Gameplay::RuleBreaking::RuleBreakingConfigurationProvider>()->GetShootablePrefab(
                      "AquilorsBootcamp", "PinkBird"),
                  "PinkBird_RuleBreaking");
    }
    EXPECT_FALSE(::ServiceLocator<Commands::ICommandsScheduler>::Service());  // gone with the container
    EXPECT_FALSE(
        (::ServiceLocator<
            Commons::Configuration::IConfigurationDataProvider<Configs::GameplayModifiersConfiguration>>::Service()));
}

// Records what the presenter asks of its view.
class RecordingView final : public UI::IGameplayModifiersView {
public:
    // The strings and the layout keep the last value given, while shown counts the calls, so a
    // popup shown twice would be noticed.
    std::string title;
    std::string bottom;
    int32_t shown = 0;
    int32_t layout = 0;
    // Entries have the form index:text in the order of the calls, for example
    // 1:GameplayModifiers-LowGravity-Desc.
    std::vector<std::string> descriptions;
    std::vector<std::string> images;
    // Keeps no reference to the presenter, so nothing closes the popup by itself and the test has
    // to call PopupClosed.
    void SetPresenter(std::shared_ptr<UI::GameplayModifiersPresenter>) override {}
    void SetTitle(const std::string& text) override { title = text; }
    void SetBottomMessage(const std::string& text) override { bottom = text; }
    void Show() override { ++shown; }
    void SetModifiersVisibility(int32_t count) override { layout = count; }
    void SetModifierDescription(int32_t, int32_t index, const std::string& text) override {
        descriptions.push_back(std::to_string(index) + ":" + text);
    }
    void SetModifierImage(int32_t, int32_t index, const std::string& path) override {
        images.push_back(std::to_string(index) + ":" + path);
    }
};

// Shares one event bus and one repository between the test and every presenter it makes. Popup
// events are flattened into strings, so order, content and number can be compared in one go.
class GameplayModifiersPopupTest : public ::testing::Test {
protected:
    // The members declared further down are already built when this body runs, so the bus is
    // ready. The handlers capture the fixture and write into its analytics list.
    GameplayModifiersPopupTest() {
        bus->RegisterHandler<Tezra::UI::PopupShownEvent>([this](const Tezra::UI::PopupShownEvent& e) {
            analytics.push_back("shown " + e.AnalyticsPopupId + " " + e.AnalyticsPopupState + " '" +
                                e.AnalyticsEntryPoint + "'");
        });
        bus->RegisterHandler<Tezra::UI::PopupClosedEvent>([this](const Tezra::UI::PopupClosedEvent& e) {
            analytics.push_back("closed " + e.AnalyticsPopupId + " " + e.AnalyticsPopupState + " '" +
                                e.AnalyticsLastEventId + "'");
        });
    }
    // The view is passed as a plain pointer and stays owned by the caller. The presenter and its
    // analytics read the same repository, so the modifiers must be set before TryShowPopup is
    // called.
    std::shared_ptr<UI::GameplayModifiersPresenter> Presenter(UI::IGameplayModifiersView* view) {
        return std::make_shared<UI::GameplayModifiersPresenter>(
            std::make_shared<Run::Testing::KeyLocalization>(), view,
            std::make_shared<Analytics::GameplayModifiersAnalytics>(bus, repository), repository);
    }

    // Declared first and therefore destroyed last, after the bus, the repository and the recorded
    // strings.
    Engine::EngineLoop loop;
    std::shared_ptr<GameStates::EventManager> bus = std::make_shared<GameStates::EventManager>();
    std::shared_ptr<GameplayModifiersRepository> repository = std::make_shared<GameplayModifiersRepository>();
    std::vector<std::string> analytics;
};

// TryShowPopup answers with a task that stays open while the popup is up. The run start can wait
// on it, so an unopened popup must give a finished task and a closed one must finish it.
TEST_F(GameplayModifiersPopupTest, ThePresenterFillsTheViewForTheEnabledModifiersAndEndsWhenItCloses) {
    RecordingView view;
    auto presenter = Presenter(&view);
    // With no modifier enabled the popup is skipped altogether: the task is complete at once, the
    // view is not shown and no analytics are sent.
    auto none = presenter->TryShowPopup();
    EXPECT_TRUE(none.IsCompleted());
    EXPECT_EQ(view.shown, 0);
    EXPECT_TRUE(analytics.empty());

    repository->SetEnabledModifiers(List({GameplayModifierType::LowGravity}));
    (void)Presenter(&view)->TryShowPopup();
    // A single modifier lends its own name to the title; two together use a shared title instead.
    // The localization fake answers with keys, which is why keys appear as texts.
    EXPECT_EQ(view.title, "GameplayModifiers-LowGravity-Title");

    // Assigning a new value empties the recorder but keeps its address, so the pointer handed to
    // presenters stays valid.
    view = RecordingView{};
    analytics.clear();
    repository->SetEnabledModifiers(List({GameplayModifierType::BiggerBirds, GameplayModifierType::LowGravity}));
    presenter = Presenter(&view);
    auto closed = presenter->TryShowPopup();
    EXPECT_EQ(view.title, "GameplayModifiers-Double-Trouble");
    EXPECT_EQ(view.bottom, "GameplayModifiers-Bottom-Message");
    // The number of enabled modifiers chooses the layout, and the slots are filled in the order of
    // the repository's list.
    EXPECT_EQ(view.layout, 2);
    EXPECT_EQ(view.descriptions, (std::vector<std::string>{"0:GameplayModifiers-BiggerBirds-Desc",
                                                           "1:GameplayModifiers-LowGravity-Desc"}));
    EXPECT_EQ(view.images,
              (std::vector<std::string>{"0:Run/GameplayModifiers/BiggerBirds", "1:Run/GameplayModifiers/LowGravity"}));
    EXPECT_EQ(view.shown, 1);
    EXPECT_FALSE(closed.IsCompleted());
    presenter->PopupClosed();
    // A second close must neither complete the task again nor send another closed event; the
    // analytics below hold exactly one.
    presenter->PopupClosed();  // once only
    ASSERT_TRUE(closed.IsCompleted());
    EXPECT_TRUE(closed.Result());
    // The state names the modifiers in list order, joined by a comma without a space.
    EXPECT_EQ(analytics, (std::vector<std::string>{"shown gameplay_modifier BiggerBirds,LowGravity ''",
                                                   "closed gameplay_modifier BiggerBirds,LowGravity ''"}));

    std::unordered_map<std::string, std::string> playerState;
    Analytics::GameplayModifiersAnalytics(bus, repository).AddToPlayerState(playerState);
    EXPECT_EQ(playerState.at("level_modifiers"), "BiggerBirds,LowGravity");
    repository->ClearModifiers();
    playerState.clear();
    Analytics::GameplayModifiersAnalytics(bus, repository).AddToPlayerState(playerState);
    // Without modifiers the key is left out entirely instead of being added with an empty value.
    EXPECT_TRUE(playerState.empty());
}

// A view with `layouts` layouts, layout n having n slots.
UI::Views::GameplayModifiersView* MakeView(int32_t layouts) {
    Engine::GameObject* object = Engine::GameObject::Create("GameplayModifiersView");
    auto* view = object->AddComponent<UI::Views::GameplayModifiersView>();
    view->m_title = Engine::Ref<Engine::Widgets::Label>(
        Engine::GameObject::Create("Title")->AddComponent<Engine::Widgets::Label>());
    // Counting starts at 1, so the layout at index n - 1 has n slots: with two layouts, index 0
    // has one text and index 1 has two.
    for (int32_t n = 1; n <= layouts; ++n) {
        Engine::GameObject* layoutObject = Engine::GameObject::Create("Layout" + std::to_string(n));
        layoutObject->Transform()->SetParent(object->Transform(), false);
        auto* layout = layoutObject->AddComponent<UI::Views::ModifiersView>();
        for (int32_t slot = 0; slot < n; ++slot) {
            layout->m_texts.emplace_back(Engine::GameObject::Create("Text")->AddComponent<Engine::Widgets::Label>());
        }
        view->m_modifiersView.emplace_back(layout);
    }
    return view;
}

// The view is driven directly here. Three modifiers ask for a third layout that does not exist, so
// the view falls back to the last one, index 1, which has two slots.
TEST_F(GameplayModifiersPopupTest, MoreModifiersThanLayoutsShowTheLastLayoutWithOneError) {
    auto* view = MakeView(2);
    repository->SetEnabledModifiers(
        List({GameplayModifierType::BiggerBirds, GameplayModifierType::LowGravity, GameplayModifierType::BiggerBirds}));
    TestSupport::ExpectLoggedErrors expected;
    view->SetModifiersVisibility(3);
    // Texts 0 and 1 find a slot in the fallback layout; text 2 has none and is dropped.
    for (int32_t i = 0; i < 3; ++i) view->SetModifierDescription(3, i, "text" + std::to_string(i));
    // One error covers the whole popup: it is not repeated for each description or for the text
    // without a slot.
    EXPECT_EQ(expected.Count(), 1);
    EXPECT_FALSE(view->m_modifiersView[0]->GameObject()->ActiveSelf());
    EXPECT_TRUE(view->m_modifiersView[1]->GameObject()->ActiveSelf());
    EXPECT_EQ(view->m_modifiersView[1]->m_texts[0]->Text(), "text0");
    EXPECT_EQ(view->m_modifiersView[1]->m_texts[1]->Text(), "text1");

    // Choosing another layout must also switch off the one shown before, or both would be visible
    // together.
    view->SetModifiersVisibility(1);
    EXPECT_TRUE(view->m_modifiersView[0]->GameObject()->ActiveSelf());
    EXPECT_FALSE(view->m_modifiersView[1]->GameObject()->ActiveSelf());
}

// If the view goes away without a click, the presenter still has to finish its task, because
// whoever awaits it would otherwise hang.
TEST_F(GameplayModifiersPopupTest, ADestroyedViewEndsThePopupTaskSoTheRunStartNeverWaitsForGood) {
    repository->SetEnabledModifiers(List({GameplayModifierType::LowGravity}));
    // Covers both ways out: TearDown followed by destruction, and destruction alone. The first
    // path passes through two closing points yet may report only one close, which the count of two
    // at the end checks.
    for (const bool tornDown : {true, false}) {
        auto* view = MakeView(1);
        auto presenter = Presenter(view);
        // The real view needs its presenter to pass the close on; without this link the
        // destruction would go unnoticed and the task would stay open.
        view->SetPresenter(presenter);
        auto closed = presenter->TryShowPopup();
        EXPECT_EQ(view->m_title->Text(), "GameplayModifiers-LowGravity-Title");
        if (tornDown) view->TearDown();
        Engine::Object::Destroy(view->GameObject());
        // Destruction is deferred, so a step of the loop is needed before the task can be expected
        // to be complete.
        loop.Step(0.02);
        ASSERT_TRUE(closed.IsCompleted()) << tornDown;
        EXPECT_TRUE(closed.Result());
    }
    // Each popup reported its close once.
    EXPECT_EQ(
        std::count_if(analytics.begin(), analytics.end(), [](const std::string& a) { return a.starts_with("closed"); }),
        2);
}

}  // namespace
}  // namespace Brask::Tezra::GameplayModifiers
