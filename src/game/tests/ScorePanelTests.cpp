// The run HUD's score panels and score particles.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <optional>

#include "engine/EngineLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Camera.h"
#include "game/orchestration/events/EventManager.h"
#include "game/orchestration/modifiers/RunModifiers.h"
#include "game/run/Destructible.h"
#include "game/run/DestructibleEvents.h"
#include "game/run/hud/DestructionParticles.h"
#include "game/run/hud/ScorePanels.h"
#include "game/run/hud/ScoreWidgets.h"
#include "game/screens/hud/GUIGetBirdBackMeter.h"
#include "game/tests/HudTestRun.h"
#include "player/config/TweakDataConfiguration.h"
#include "ui/components/LayoutSwitcher.h"
#include "ui/widgets/AnimatedAnchor.h"
#include "ui/widgets/ParticleHelpers.h"

namespace Brask::Tezra::Run {
namespace {

// Sets a destructible's score and fill bonus through its declared scene fields.
struct DestructibleValues {
    int32_t score = 0;
    float fillBonus = 0.0f;
    // SceneFields calls this with the name and a reference for the fields it declares. A field
    // whose name or type does not match is left alone, so the strings must equal the declared
    // names exactly.
    template <class T>
    void operator()(const char* name, T& field) const {
        // The type test is done at compile time because the operator is instantiated for each
        // field type passed in; a plain if would need the assignment to compile for all of them.
        if constexpr (std::is_same_v<T, int32_t>) {
            if (std::strcmp(name, "m_score") == 0) field = score;
        } else if constexpr (std::is_same_v<T, float>) {
            if (std::strcmp(name, "m_destructoMeterFillBonus") == 0) field = fillBonus;
        }
    }
};

// Sends destructible deaths to a real presenter and counts the score particles that become active.
// A test calls Present first, since the presenter has to be listening before Die sends anything.
class ScoreParticleTests : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::GameObject* mainCamera = Engine::GameObject::Create("Main");
        mainCamera->SetTag("MainCamera");
        mainCamera->AddComponent<Engine::Camera>();
        view = Engine::GameObject::Create("particles")->AddComponent<DestructionParticleView>();
        view->m_uiCamera = Engine::GameObject::Create("UI")->AddComponent<Engine::Camera>();
        view->m_scoreParticle = MakeTemplate("score");
        view->m_goldenPigScoreParticleTemplate = MakeTemplate("golden");
        view->m_scoreIconTarget = Engine::GameObject::Create("icon")->Transform();
        parent = Engine::GameObject::Create("parent")->Transform();
        run.Type = RunType::Normal;
        // Level 3 is measured against the threshold given to Present: 0 lets particles through,
        // while 5 keeps them off in a normal run.
        run.Info->TotalLevelNumber = 3;
    }
    Engine::GameObject* MakeTemplate(const char* name) {
        Engine::GameObject* original = Engine::GameObject::Create(name);
        original->AddComponent<UI::DestructionMeterScoreParticle>();  // deactivates its object on waking
        original->SetActive(true);  // as a loaded template is: its copies wake and wait inactive
        return original;
    }
    // The config callback ignores the run and returns the given threshold, so these tests do not
    // depend on the tuning lookup. The current view is handed over here, so a test that replaces
    // it must do so before this call. The caller has to keep the returned pointer for as long as
    // it wants deaths handled.
    std::unique_ptr<DestructionParticlePresenter> Present(int32_t enableFromLevel) {
        auto presenter =
            std::make_unique<DestructionParticlePresenter>(view, bus, &run, [enableFromLevel](const IRun&) {
                Configuration::GetBirdBackConfig config;
                config.EnableDestructometerFromSagaLevel = enableFromLevel;
                return config;
            });
        presenter->Initialize(parent);
        return presenter;
    }
    void Die(int32_t score, float fillBonus) {
        auto* destructible = Engine::GameObject::Create("block")->AddComponent<Destructible>();
        DestructibleValues values{score, fillBonus};
        // The values go in before the event is sent, because the event carries just the sender and
        // the presenter has to get score and bonus from it.
        Destructible::SceneFields(values, *destructible);
        DestructibleDiedEventArgs died;
        died.Sender = destructible;
        bus->Send(died);
    }
    int Active() const {
        int active = 0;
        // Adds 1 for a filled slot whose object is active. The slot is tested first because a view
        // with disabled particles has empty slots. The golden particle is checked separately
        // through its own accessor.
        for (const auto& particle : view->ScoreParticles()) active += particle && particle->GameObject()->ActiveSelf();
        return active;
    }

    Engine::EngineLoop loop;
    std::shared_ptr<GameStates::EventManager> bus = std::make_shared<GameStates::EventManager>();
    Testing::HudTestRun run;
    DestructionParticleView* view = nullptr;
    Engine::Transform* parent = nullptr;
};

TEST_F(ScoreParticleTests, ScoringDeathsTakeFreeParticlesUntilThePoolIsExhausted) {
    auto presenter = Present(0);
    // The last of the 20 slots is filled before any death, so the pool is built in Initialize and
    // not on demand.
    ASSERT_TRUE(view->ScoreParticles()[19]);
    EXPECT_EQ(view->ScoreParticles()[0]->Transform()->Parent(), parent);
    Die(0, 0.0f);  // no score, no bonus: nothing
    EXPECT_EQ(Active(), 0);
    // More deaths than slots: the surplus ones get no particle and the pool does not grow. No
    // frame is stepped in between, so no particle can finish and free its slot.
    for (int i = 0; i < 25; ++i) Die(100, 0.0f);
    EXPECT_EQ(Active(), DestructionParticleView::NUMBER_OF_SCORE_PARTICLES);
    EXPECT_FALSE(view->GoldenPigScoreParticle()->GameObject()->ActiveSelf());
}

TEST_F(ScoreParticleTests, AGoldenPigGivesTheGoldenParticleAndTenStars) {
    auto presenter = Present(0);
    // Score and fill bonus are both above zero here. In the test above, deaths with a bonus of 0
    // leave the golden particle inactive.
    Die(500, 0.5f);
    EXPECT_TRUE(view->GoldenPigScoreParticle()->GameObject()->ActiveSelf());
    EXPECT_EQ(Active(), DestructionParticleView::NUMBER_OF_SCORE_PARTICLES_GOLDEN_PIG);
}

TEST_F(ScoreParticleTests, EarlySagaLevelsPoolNoParticlesAndADisabledMeterStopsThem) {
    {
        auto presenter = Present(5);  // level 3 is below 5
        EXPECT_TRUE(view->ScoreParticlesDisabled());
        EXPECT_FALSE(view->ScoreParticles()[0]);
        Die(100, 0.0f);
        EXPECT_EQ(Active(), 0);
    }
    // A fresh view, as the first one is marked disabled and has empty slots. The golden template
    // and the icon target stay unset; the deaths sent below carry no bonus.
    view = Engine::GameObject::Create("particles")->AddComponent<DestructionParticleView>();
    view->m_uiCamera = Engine::GameObject::Create("UI")->AddComponent<Engine::Camera>();
    view->m_scoreParticle = MakeTemplate("score");
    run.Type = RunType::Event;  // not a saga run: the level does not matter
    auto presenter = Present(5);
    EXPECT_FALSE(view->ScoreParticlesDisabled());
    Die(100, 0.0f);
    EXPECT_EQ(Active(), 1);
    // Stops new particles but leaves the running one alone, so the count stays at 1 instead of
    // dropping to 0 or rising to 2.
    bus->Send(GameStates::DisableDestructoMeterEvent{});
    Die(100, 0.0f);
    EXPECT_EQ(Active(), 1);
    presenter->Dispose();
    EXPECT_EQ(bus->GetDebugInfoCount(), 0u);
}

TEST(GetBirdBackConfigSelection, TheRunTypeDecidesBetweenTheEventAndTheRunTypeOverrides) {
    // Each record is told apart by its first saga level.
    auto record = [](int32_t level) {
        Configuration::GetBirdBackConfig config;
        config.EnableDestructometerFromSagaLevel = level;
        return config;
    };
    Configuration::TweakDataConfiguration tuning;
    tuning.DefaultBirdBackConfig = record(1);
    tuning.DefaultEventRunBirdBackConfig = record(2);
    tuning.RunTypeBirdBackConfigOverride["Boss"] = record(3);
    // No case expects 5: this record is here to show that an event run does not look itself up
    // among the run type overrides.
    tuning.RunTypeBirdBackConfigOverride["Event"] = record(5);
    tuning.EventRunBirdBackConfigOverride["Battle"] = record(4);
    struct Case {
        RunType type;
        std::optional<GameStates::EventRunType> eventType;  // none: a plain start information
        int32_t expected;
    };
    // The run type decides first, then the matching override, then the default. Event with Battle
    // finds its override and gives 4; ScoreEvent has none and falls back to 2, as does an event
    // run with plain start information. Boss with Battle information still gives 3, because the
    // information does not turn it into an event run.
    const Case cases[] = {
        {RunType::Normal, std::nullopt, 1},
        {RunType::Boss, std::nullopt, 3},
        {RunType::Event, GameStates::EventRunType::Battle, 4},
        {RunType::Event, GameStates::EventRunType::ScoreEvent, 2},
        {RunType::Event, std::nullopt, 2},
        {RunType::Boss, GameStates::EventRunType::Battle, 3},
    };
    for (const Case& c : cases) {
        // A new run for each case, so event information set for one case cannot carry over into
        // the next.
        Testing::HudTestRun run;
        run.Type = c.type;
        if (c.eventType) run.Info = Testing::EventRunInfo(*c.eventType);
        EXPECT_EQ(SelectGetBirdBackConfig(run, tuning).EnableDestructometerFromSagaLevel, c.expected)
            << ToString(c.type) << " " << (c.eventType ? ToString(*c.eventType) : "plain");
    }
}

class ScorePanelTests : public ::testing::Test {
protected:
    // Builds the panel on an inactive object, so services and shared parts are bound before it
    // wakes. The caller binds what its own panel type needs, such as a score counter or a layout,
    // and then activates the object.
    template <class Panel>
    Panel* MakePanel() {
        Engine::GameObject* object = Engine::GameObject::Create("panel");
        object->SetActive(false);
        Panel* panel = object->template AddComponent<Panel>();
        ScorePanelServices services;
        services.EventManager = bus;
        services.CurrentRun = &run;
        panel->SetServices(services);
        panel->m_getBirdBackMeter = Engine::GameObject::Create("meter")->AddComponent<GUIGetBirdBackMeter>();
        panel->m_getBirdBackMeterLocked = Engine::GameObject::Create("locked");
        // Starts hidden, so finding it active later can only be the panel's doing.
        panel->m_getBirdBackMeterLocked->SetActive(false);
        panel->m_destructionParticleView =
            Engine::GameObject::Create("particles")->AddComponent<DestructionParticleView>();
        return panel;
    }

    Engine::EngineLoop loop;
    std::shared_ptr<GameStates::EventManager> bus = std::make_shared<GameStates::EventManager>();
    Testing::HudTestRun run;
};

TEST_F(ScorePanelTests, TheGeneralPanelShowsTheMeterOrTheScoreBackground) {
    // Both passes share one bus, so each has to leave it empty for the next pass's handler count
    // to mean anything.
    for (bool disabled : {false, true}) {
        auto* panel = MakePanel<ScorePanel>();
        panel->m_scoreCounter = Engine::GameObject::Create("score")->AddComponent<DelayedScoreView>();
        panel->m_scoreCounter->m_scoreBackground = Engine::GameObject::Create("background");
        panel->GameObject()->SetActive(true);
        auto* card = Engine::GameObject::Create("card")->AddComponent<GUIGetBirdBackCard>();
        // The last argument swaps the two displays: false sets up and shows the meter and hides
        // the score background, true does the reverse.
        panel->Initialize(card, nullptr, disabled);
        EXPECT_EQ(panel->m_getBirdBackMeter->IsInitialized(), !disabled);
        EXPECT_EQ(panel->m_getBirdBackMeter->GameObject()->ActiveSelf(), !disabled);
        EXPECT_EQ(panel->m_scoreCounter->m_scoreBackground->ActiveSelf(), disabled);
        // The card reaches the meter as part of its setup, which the disabled pass leaves out.
        if (!disabled) {
            EXPECT_EQ(panel->m_getBirdBackMeter->Card(), card);
        }
        // Progress is passed on in both passes, so the meter reads 0.4 even where it was not
        // initialized.
        panel->UpdateGetBirdBackProgress(0.4f, true);
        EXPECT_FLOAT_EQ(panel->m_getBirdBackMeter->Fraction(), 0.4f);
        panel->Dispose();
        EXPECT_FALSE(panel->m_getBirdBackMeter->IsInitialized());
        EXPECT_EQ(bus->GetDebugInfoCount(), 0u);
    }
}

TEST_F(ScorePanelTests, TheSagaPanelSwitchesItsLayoutAndDisablingShowsTheLockedMeter) {
    for (bool disabled : {false, true}) {
        auto* panel = MakePanel<NewSagaScorePanel>();
        panel->m_layout = Engine::GameObject::Create("layout")->AddComponent<UI::Components::LayoutSwitcher>();
        panel->GameObject()->SetActive(true);
        // This panel accepts a null card in both modes.
        panel->Initialize(nullptr, nullptr, disabled);
        EXPECT_EQ(panel->m_layout->ActiveLayout(), disabled ? "ScoreOnly" : "DefaultLayout");
        EXPECT_EQ(panel->m_getBirdBackMeter->IsInitialized(), !disabled);
        // Runs in both passes, so the locked meter must appear whether the panel began with a
        // working meter or without one.
        panel->DisableDestructometer();
        EXPECT_FALSE(panel->m_getBirdBackMeter->GameObject()->ActiveSelf());
        EXPECT_TRUE(panel->m_getBirdBackMeterLocked->ActiveSelf());
        panel->Dispose();
    }
}

TEST_F(ScorePanelTests, TheArenaPanelOnlyGivesItsAnchor) {
    // Made without MakePanel: it gets no services, meter or particle view, and the calls below
    // must run without them.
    auto* panel = Engine::GameObject::Create("arena")->AddComponent<ArenaScorePanel>();
    panel->m_animatedAnchor = Engine::GameObject::Create("anchor")->AddComponent<UI::AnimatedAnchor>();
    IScorePanel& scorePanel = *panel;
    scorePanel.Initialize(nullptr, nullptr, false);
    scorePanel.UpdateGetBirdBackProgress(1.0f, false);
    scorePanel.ShowHighScore(10);
    scorePanel.DisableDestructometer();
    scorePanel.Dispose();
    // The interface returns a plain pointer, so the bound reference is unwrapped for the
    // comparison.
    EXPECT_EQ(scorePanel.AnimatedAnchor(), panel->m_animatedAnchor.Get());
    EXPECT_EQ(bus->GetDebugInfoCount(), 0u);
}

}  // namespace
}  // namespace Brask::Tezra::Run
