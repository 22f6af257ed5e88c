// The evolution multiplier event's sources and its popup content.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "bootstrap/commons/system/GameStateChangeEventArgs.h"
#include "commons/system/ServiceLocator.h"
#include "costumes/mannequins/RewardMannequins.h"
#include "engine/math/Vector.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tests/EngineTestSupport.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/ScrollView.h"
#include "events/content/evolution_costume/GUIEvolutionCostumeMultiplierPopup.h"
#include "events/content/popups/GUIEventPopupContexts.h"
#include "events/content/tests/ContentTestSupport.h"
#include "game/orchestration/events/EventManager.h"
#include "player/ports/costumes/CostumeSlingshotServices.h"
#include "runtime/Exception.h"
#include "server/model/events/EventConfigurations.h"
#include "ui/toolkit/GUIPageIndicator.h"
#include "bootstrap/commons/persistence/IPersistentDataProvider.h"
#include "runtime/tasks/Task.h"
#include "runtime/tasks/TaskCompletionSource.h"
#include "testing/ExpectLoggedErrors.h"
#include "ui/core/Button.h"
#include "ui/core/UICoordinator.h"
#include "ui/core/UIOperation.h"
#include "ui/tests/UIHelperFakes.h"

namespace Brask::Tezra::Events::EvolutionCostume::Testing {
namespace {

using GameServer::Common::Models::Events::EventType;

// The popup around the content: closing finishes when the test says so.
class EvolutionPopupTestsContainer final : public Content::IEventContentContainerView {
public:
    const std::function<void()>& OnClose() const override { return m_onClose; }
    void SetOnClose(std::function<void()> onClose) override { m_onClose = std::move(onClose); }
    // Has to return a reference to a stored function; the tests don't tell the two callbacks
    // apart, so one member serves both.
    const std::function<void()>& OnSwitchStates() const override { return m_onClose; }
    void SetOnSwitchStates(std::function<void()>) override {}
    void DisableBackButton() override {}
    std::shared_ptr<UI::UIOperation> BackAfterTween() override { return std::make_shared<UI::FinishedOperation>(); }
    // Counts the request and hands out a task that stays open until the test completes `closed`.
    // That gap lets a test look at the state between the click and the end of closing.
    Runtime::Task<void> BackAfterTweenAsync() override {
        ++closings;
        return closed.Task();
    }
    void RegisterCountdownLabel(Engine::Widgets::Label*) override {}
    std::shared_ptr<UI::UIInteractionLayer> GetInteractionLayer() const override { return layer; }
    int32_t GetStartingRenderQueue() const override { return 0; }
    std::shared_ptr<UI::UIOperation> CloseWithAnalytics() override { return std::make_shared<UI::FinishedOperation>(); }

    int closings = 0;
    Runtime::TaskCompletionSource<void> closed;
    std::shared_ptr<UI::UIInteractionLayer> layer = std::make_shared<UI::UIInteractionLayer>("EvolutionPopup");

private:
    std::function<void()> m_onClose;
};

// A manifest that knows each bird but lists none for a set, so pages can be built without costume
// data.
class EvolutionPopupTestsManifest final : public Costumes::ICostumeManifestController {
public:
    bool ContainsBirdIdInManifest(const Costumes::CostumePartId&) override { return true; }
    std::vector<std::string> GetBirdIdsInManifest(const std::string&) override { return {}; }
    std::shared_ptr<Costumes::ICostumeSetController> CreateCostumeController(const Player::TEZRAUser&) override {
        return nullptr;
    }
    std::shared_ptr<Costumes::ICostumeSlingshotUpgradeController> CreateSlingshotUpgradeController(
        std::shared_ptr<Commons::Persistence::IPersistentDataProvider<Costumes::PersistentCostumeData>>) override {
        return nullptr;
    }
};

// Holds a widget's surroundings: a fake popup container, a real event bus whose state requests are
// recorded, and a controller over test events. The member initialisers have run by the time the
// constructor body uses them.
class EvolutionCostumeMultiplierPopupTest : public EngineTests::EngineTest {
protected:
    EvolutionCostumeMultiplierPopupTest() {
        ::ServiceLocator<UI::UICoordinator>::SetService(coordinator);
        // The go-to button is given this same layer, so it is pushed before a test clicks.
        coordinator->PushLayer(container.layer);
        localization->texts = {{"EvolutionCostumeMultiplierEvent-CostumeEvolutionSource-SeasonPass", "Season pass!"},
                               {"EvolutionCostumeMultiplierEvent-CostumeEvolutionSource-SeasonalGacha", "Chest!"}};
        // Besides the requested state, notes how far the popup's closing had got at that very
        // moment. Looking only after the fact couldn't prove the order.
        bus->RegisterHandler<GameStateChangeEventArgs>([this](const GameStateChangeEventArgs& change) {
            requested.push_back(change.RequestedState());
            closingsAtRequest = container.closings;
            closedAtRequest = container.closed.Task().IsCompleted();
        });
    }

    // The locator is global, so the coordinator is taken out before the fixture's members go.
    ~EvolutionCostumeMultiplierPopupTest() override { ::ServiceLocator<UI::UICoordinator>::SetService(nullptr); }

    // Makes a new widget with its own bubble, label and button. The fixture's pointers then refer
    // to the latest widget only.
    EvolutionMultiplierSourceWidget* MakeWidget() {
        auto* widget = MakeWith<EvolutionMultiplierSourceWidget>("Widget");
        bubble = Engine::GameObject::Create("Bubble");
        bubbleLabel = Engine::GameObject::Create("BubbleLabel")->AddComponent<Engine::Widgets::Label>();
        goTo = Engine::GameObject::Create("GoTo")->AddComponent<UI::GUI::Button>();
        // Picks the field by its type: the widget has one field of each of these three types, so
        // the names aren't needed.
        struct Wire {
            EvolutionCostumeMultiplierPopupTest& t;
            void operator()(const char* name, Engine::Ref<Engine::GameObject>& field) {
                field = t.bubble;
                (void)name;
            }
            void operator()(const char*, Engine::Ref<Engine::Widgets::Label>& field) { field = t.bubbleLabel; }
            void operator()(const char*, Engine::Ref<UI::GUI::Button>& field) { field = t.goTo; }
        } wire{*this};
        EvolutionMultiplierSourceWidget::SceneFields(wire, *widget);
        // The services follow the order of the struct: controller, bus, popup launcher,
        // localisation. With the launcher null, Show asks the locator for one; no test here clicks
        // through to a chest.
        widget->SetServices({events.controller, bus, nullptr, localization});
        return widget;
    }

    GameServer::Common::Models::Events::EvolutionCostumeMultiplierEventConfiguration Config(std::string source) {
        GameServer::Common::Models::Events::EvolutionCostumeMultiplierEventConfiguration config;
        config.CostumeEvolutionSource = std::move(source);
        return config;
    }

    std::shared_ptr<UI::UICoordinator> coordinator = std::make_shared<UI::UICoordinator>();
    Events::Testing::ContentEvents events;
    std::shared_ptr<GameStates::EventManager> bus = std::make_shared<GameStates::EventManager>();
    std::shared_ptr<UI::Tests::TableLocalization> localization = std::make_shared<UI::Tests::TableLocalization>();
    EvolutionPopupTestsContainer container;
    Engine::GameObject* bubble = nullptr;
    Engine::Widgets::Label* bubbleLabel = nullptr;
    UI::GUI::Button* goTo = nullptr;
    std::vector<::Code::System::GameState> requested;
    // -1 tells a request that never came from one that came before the popup was asked to close.
    int closingsAtRequest = -1;
    bool closedAtRequest = false;
};

TEST_F(EvolutionCostumeMultiplierPopupTest, TheSeasonPassGoToClosesThePopupBeforeAskingForTheSeasonPass) {
    EvolutionMultiplierSourceWidget* widget = MakeWidget();
    widget->Show(Config("SeasonPass"), container);
    EXPECT_TRUE(bubble->ActiveSelf());
    EXPECT_EQ(bubbleLabel->Text(), "Season pass!");
    EXPECT_TRUE(goTo->GameObject()->ActiveSelf());

    goTo->PerformClick();
    // The click has asked the popup to close, but its task is still open, so the handler has not
    // run.
    EXPECT_EQ(container.closings, 1);
    EXPECT_TRUE(requested.empty()) << "the season pass is asked for only once the popup has closed";
    // Completing the task resumes the waiting coroutine within this call, so the request is there
    // on the next line without running a frame.
    container.closed.SetResult();
    ASSERT_EQ(requested, (std::vector<::Code::System::GameState>{::Code::System::GameState::SeasonPass}));
    EXPECT_EQ(closingsAtRequest, 1);
    EXPECT_TRUE(closedAtRequest);
}

TEST_F(EvolutionCostumeMultiplierPopupTest, AChestSourceShowsOnlyWhileAChestRunsAndAnUnknownSourceCountsAsEmpty) {
    struct Case {
        std::string source;
        bool chestRunning;
        bool shown;
    };
    // The chest is hidden without an event and shown with one. An empty source is hidden without
    // any error, and the unknown one stays hidden even though a chest runs.
    for (const Case& c : {Case{"CostumeChestEvent", false, false}, Case{"CostumeChestEvent", true, true},
                          Case{"", false, false}, Case{"Typo", true, false}}) {
        // Drops the chest of the case before; the Update below then brings the controller in line
        // with the new list.
        events.source->active.clear();
        if (c.chestRunning) events.Add(EventType::CostumeChestEvent);
        events.Update();
        // Set only for the unknown source, so the other cases expect no error line. It must be in
        // place before Show, where the handler is built and logs, and it lasts to the end of the
        // pass.
        std::optional<TestSupport::ExpectLoggedErrors> expected;
        if (c.source == "Typo") expected.emplace("Invalid source Typo");
        EvolutionMultiplierSourceWidget* widget = MakeWidget();
        widget->Show(Config(c.source), container);
        EXPECT_EQ(bubble->ActiveSelf(), c.shown) << c.source;
        EXPECT_EQ(goTo->GameObject()->ActiveSelf(), c.shown) << c.source;
        if (c.source == "Typo") {
            // The unknown id is replaced, not kept: later questions to the handler see the empty
            // source.
            EXPECT_EQ(widget->SourceHandler()->SourceData().Id, EvolutionMultiplierSources::Empty());
        }
    }
    // The check alone, without a handler: the empty source is valid, the unknown one isn't.
    EXPECT_TRUE(EvolutionMultiplierSourceHandler::ValidateSourceId(EvolutionMultiplierSources::Empty()));
    EXPECT_FALSE(EvolutionMultiplierSourceHandler::ValidateSourceId({"Typo"}));
}

// Fills the popup's parent, scroll view and page template; leaves the indicator and widget out.
struct EvolutionPopupTestsWire {
    Engine::Transform* parent;
    Engine::Widgets::ScrollView* scroll;
    Costumes::EvolutionCostumeMultiplierPage* page;
    void operator()(const char*, Engine::Ref<Engine::Transform>& field) { field = parent; }
    void operator()(const char*, Engine::Ref<Engine::Widgets::ScrollView>& field) { field = scroll; }
    void operator()(const char*, Engine::Ref<Costumes::EvolutionCostumeMultiplierPage>& field) { field = page; }
    // The indicator and source widget land here. Init skips either when it is unset, so the page
    // tests need neither.
    template <class U>
    void operator()(const char*, U&) {}
};

// Adds a popup with a page template to the fixture, and contexts made from an event's JSON data.
class EvolutionPopupTestsContent : public EvolutionCostumeMultiplierPopupTest {
protected:
    // Each call replaces parent, scroll and page, so after a second call they belong to the second
    // popup.
    GUIEvolutionCostumeMultiplierPopup* MakePopup() {
        auto* popup = MakeWith<GUIEvolutionCostumeMultiplierPopup>("Popup");
        parent = Engine::GameObject::Create("Pages")->Transform();
        scroll = Engine::GameObject::Create("Scroll")->AddComponent<Engine::Widgets::ScrollView>();
        page = Engine::GameObject::Create("PageTemplate")->AddComponent<Costumes::EvolutionCostumeMultiplierPage>();
        // One label for each multiplier, in the order basic, upgraded, final. They are children of
        // the template, so they are cloned along with it.
        for (int i = 0; i < 3; ++i) {
            Engine::GameObject* power = Engine::GameObject::Create("Power");
            power->Transform()->SetParent(page->Transform());
            page->m_flockPowerLabels.emplace_back(power->AddComponent<Engine::Widgets::Label>());
        }
        EvolutionPopupTestsWire wire{parent, scroll, page};
        GUIEvolutionCostumeMultiplierPopup::SceneFields(wire, *popup);
        // The costume controller is left null, so CreatePage asks the locator and, finding none,
        // falls back to the set id as title.
        popup->SetServices({nullptr, std::make_shared<EvolutionPopupTestsManifest>()});
        return popup;
    }

    GUIEventPopupInitContext ContextOf(EventType type, std::string data) {
        GUIEventPopupInitContext context;
        // The event goes straight into the context, so no controller update is needed before Init.
        context.Event = events.Add(type, std::move(data));
        return context;
    }

    Engine::Transform* parent = nullptr;
    Engine::Widgets::ScrollView* scroll = nullptr;
    Costumes::EvolutionCostumeMultiplierPage* page = nullptr;
};

TEST_F(EvolutionPopupTestsContent, OnePagePerSetWithTheMultipliersAsWholeNumbers) {
    GUIEvolutionCostumeMultiplierPopup* popup = MakePopup();
    GUIEventPopupInitContext context =
        ContextOf(EventType::EvolutionCostumeMultiplierEvent,
                  R"({"HatSetIds":["A","B","C"],"BasicTemporaryMultiplier":1.5,"UpgradedTemporaryMultiplier":2,)"
                  R"("FinalTemporaryMultiplier":3.25})");
    // The pages sit under a moved parent with the template's own local placement.
    parent->SetPosition(Engine::Vector3(5.0f, 0.0f, 0.0f));
    // The template stands outside the parent, which is at x = 5. Keeping its world position would
    // give the clones a local x of -5, so an unchanged (0, 2, 0) shows that the local placement is
    // kept.
    page->Transform()->SetLocalPosition(Engine::Vector3(0.0f, 2.0f, 0.0f));
    popup->Init(context, container.layer, container);

    // Only clones are counted, one for each of A, B and C, since the template isn't under this
    // parent.
    ASSERT_EQ(parent->ChildCount(), 3);
    for (int32_t i = 0; i < 3; ++i) {
        auto* created = parent->GetChild(i)->GameObject()->GetComponent<Costumes::EvolutionCostumeMultiplierPage>();
        ASSERT_NE(created, nullptr);
        EXPECT_EQ(created->Transform()->LocalPosition(), Engine::Vector3(0.0f, 2.0f, 0.0f)) << "page " << i;
        // 1.5 rounds up to 2, the 2 stays as it is and 3.25 rounds down to 3.
        EXPECT_EQ(created->m_flockPowerLabels[0]->Text(), "2");
        EXPECT_EQ(created->m_flockPowerLabels[1]->Text(), "2");
        EXPECT_EQ(created->m_flockPowerLabels[2]->Text(), "3");
    }
    EXPECT_EQ(popup->TotalPages(), 3);
    EXPECT_TRUE(scroll->Enabled()) << "several pages page";
    // Called directly, as no indicator is wired. Index 2 becomes page 3, which equals the total
    // and so counts as the last.
    popup->OnPageChanged(2);
    EXPECT_EQ(popup->PageTracker().HighestPage(), 3);
    EXPECT_TRUE(popup->PageTracker().ReachedLastPage());

    GUIEvolutionCostumeMultiplierPopup* single = MakePopup();
    // One set id is all this case needs; the multipliers are left out.
    GUIEventPopupInitContext one = ContextOf(EventType::EvolutionCostumeMultiplierEvent, R"({"HatSetIds":["A"]})");
    single->Init(one, container.layer, container);
    // `scroll` is the second popup's view here, not the one checked above.
    EXPECT_FALSE(scroll->Enabled()) << "one page does not scroll";
}

// The event is present but of another kind, so Init finds no configuration and throws before it
// makes a page.
TEST_F(EvolutionPopupTestsContent, AnotherKindOfEventRaisesTheArgumentErrorNamingConfig) {
    GUIEvolutionCostumeMultiplierPopup* popup = MakePopup();
    GUIEventPopupInitContext context = ContextOf(EventType::FeatherFrenzyEvent, "{}");
    // Caught by hand because the parameter name is checked as well as the type. An exception of
    // another type passes this handler and fails the test.
    try {
        popup->Init(context, container.layer, container);
        // Reached only when Init returns normally.
        ADD_FAILURE() << "initialised without a configuration";
    } catch (const Runtime::ArgumentNullException& error) {
        EXPECT_EQ(error.ParamName(), "config");
    }
}

}  // namespace
}  // namespace Brask::Tezra::Events::EvolutionCostume::Testing
