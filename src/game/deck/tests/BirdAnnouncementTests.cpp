/*
 * Tests the one-time announcement of a new bird, from its configuration and saved record to the
 * popup and the start-up action that joins them. The first two tests check the data types alone.
 * AnnouncementServices then supplies fakes that share one record, so that what one action writes
 * is seen by the next. BirdAnnouncementPopupTest adds a real popup stack over templates written to
 * a temporary directory, and its tests advance the frames by hand to observe the states before,
 * during and after a tween.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bootstrap/testing/FakeConfigurationDataProvider.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tests/EngineTestSupport.h"
#include "game/deck/DeckSceneComponents.h"
#include "game/deck/announcement/BirdAnnouncement.h"
#include "game/deck/announcement/BirdAnnouncementStartupAction.h"
#include "player/controller/PlayerController.h"
#include "player/controller/PlayerDataController.h"
#include "player/sections/game/deck/DeckPersistentSections.h"
#include "player/sections/game/deck/config/BirdAnnouncementConfiguration.h"
#include "runtime/Exception.h"
#include "runtime/json/JsonRecord.h"
#include "testing/ExpectLoggedErrors.h"
#include "ui/UISceneComponents.h"
#include "ui/core/FullScreenPopupStack.h"
#include "ui/core/IUICore.h"
#include "ui/core/SerializableType.h"
#include "ui/core/UI.h"
#include "ui/core/UICoordinator.h"
#include "ui/testing/FakeUICore.h"

namespace Brask::Tezra::Cards {
namespace {

TEST(BirdAnnouncementTest, TheAnnouncementIsOffUntilTheConfigurationNamesABird) {
    const BirdAnnouncementConfiguration defaults;
    EXPECT_FALSE(defaults.IsEnabled);
    EXPECT_FALSE(defaults.BirdId.has_value());
    // The id is optional in the type, so the reader has to tell a given name from a null. An
    // enabled configuration with a null id still reads without error; it is the start-up action
    // that refuses it later.
    const auto read =
        Runtime::Json::Deserialize<BirdAnnouncementConfiguration>(R"({"IsEnabled": true, "BirdId": "DarEzid"})");
    EXPECT_TRUE(read.IsEnabled);
    EXPECT_EQ(read.BirdId, "DarEzid");
    EXPECT_FALSE(Runtime::Json::Deserialize<BirdAnnouncementConfiguration>(R"({"IsEnabled": true, "BirdId": null})")
                     .BirdId.has_value());
}

// Covers the two ways a record grows, by adding a bird and by merging with another copy. Each JSON
// text carries one member the type does not know, to show that such members outlive the merge and
// the next save.
TEST(BirdAnnouncementTest, AShownAnnouncementIsRecordedOnceAndSurvivesAMergeWithTheKeptMembersOfBothCopies) {
    auto mine =
        std::make_shared<BirdAnnouncementPersistentData>(Runtime::Json::Deserialize<BirdAnnouncementPersistentData>(
            R"({"ShownAnnouncements": ["PinkBird"], "LocalOnly": 1})"));
    // The bird is in the list already, so adding it again must leave one entry.
    mine->AddShownAnnouncement("PinkBird");
    EXPECT_EQ(mine->ShownAnnouncements, (std::vector<std::string>{"PinkBird"}));
    EXPECT_FALSE(mine->HasShownAnnouncement("DarEzid"));

    auto other =
        std::make_shared<BirdAnnouncementPersistentData>(Runtime::Json::Deserialize<BirdAnnouncementPersistentData>(
            R"({"ShownAnnouncements": ["DarEzid", "PinkBird", "ZoruDevu"], "RemoteOnly": "x"})"));
    auto merged = std::dynamic_pointer_cast<BirdAnnouncementPersistentData>(mine->Resolve(other));
    // Resolve merges into the object it is called on and returns that same object, so holders of
    // the pointer see the merged list.
    ASSERT_EQ(merged, mine);
    // The local entries keep their place and the other copy's new ones follow in their own order:
    // PinkBird, then DarEzid and ZoruDevu, with the second PinkBird dropped.
    EXPECT_EQ(merged->ShownAnnouncements, (std::vector<std::string>{"PinkBird", "DarEzid", "ZoruDevu"}));
    EXPECT_TRUE(merged->HasShownAnnouncement("DarEzid"));

    const std::string saved = Runtime::Json::Serialize(*merged);
    // The unknown members are checked in the written text, since the type has no field through
    // which to read them.
    EXPECT_NE(saved.find(R"("ShownAnnouncements":["PinkBird","DarEzid","ZoruDevu"])"), std::string::npos) << saved;
    EXPECT_NE(saved.find("\"LocalOnly\":1"), std::string::npos) << saved;
    EXPECT_NE(saved.find("\"RemoteOnly\":\"x\""), std::string::npos) << saved;
}

// The services of the announcement's start-up action: a configuration, the section, the owned birds
// and a storage that remembers what the section held when it was saved.
struct AnnouncementServices {
    // Value hands out the shared record itself, so an announcement added through it stays visible
    // to the test and to later actions.
    struct Section final : Commons::Persistence::IPersistentDataProvider<BirdAnnouncementPersistentData> {
        std::shared_ptr<BirdAnnouncementPersistentData> value = std::make_shared<BirdAnnouncementPersistentData>();
        std::shared_ptr<BirdAnnouncementPersistentData> Value() const override { return value; }
    };
    struct Owned final : Player::IGameCardAvailabilityEvaluator {
        std::vector<std::string> birds;
        bool HasCard(const std::string& id) override {
            return std::find(birds.begin(), birds.end(), id) != birds.end();
        }
    };
    struct Storage final : Player::IPlayerDataStorageController {
        std::shared_ptr<Section> section;
        std::vector<std::vector<std::string>> saved;
        // Stores a copy of the list as it is at the moment of saving. A save made before the bird
        // was recorded would therefore show up as a list without it.
        void SaveToLocalStorage() override { saved.push_back(section->value->ShownAnnouncements); }
    };

    // Always switches the announcement on, whatever the id, so a test can also set up an enabled
    // configuration with no bird.
    void Enable(std::optional<std::string> birdId) {
        configuration->value.IsEnabled = true;
        configuration->value.BirdId = std::move(birdId);
    }
    // Each call makes a new action over the same four service objects. Calling it again stands for
    // a restart of the game with the record kept.
    std::shared_ptr<BirdsAnnouncements::StartupActions::BirdAnnouncementStartupAction> Action() const {
        return std::make_shared<BirdsAnnouncements::StartupActions::BirdAnnouncementStartupAction>(
            BirdsAnnouncements::StartupActions::BirdAnnouncementStartupAction::Services{configuration, section, owned,
                                                                                        storage});
    }

    std::shared_ptr<Commons::Configuration::Testing::FakeConfigurationDataProvider<BirdAnnouncementConfiguration>>
        configuration = std::make_shared<
            Commons::Configuration::Testing::FakeConfigurationDataProvider<BirdAnnouncementConfiguration>>();
    std::shared_ptr<Section> section = std::make_shared<Section>();
    std::shared_ptr<Owned> owned = std::make_shared<Owned>();
    // Relies on the member order: section is declared above and so already exists when this
    // initializer runs. Moving storage before it would hand over an uninitialized pointer.
    std::shared_ptr<Storage> storage = [this] {
        auto made = std::make_shared<Storage>();
        made->section = section;
        return made;
    }();
};

// Changes one condition at a time, so each expectation fails for a single reason: disabled, then
// enabled but not owned, then owned, then already shown.
TEST(BirdAnnouncementStartupActionTest, TheAnnouncementAppliesOnlyWhenEnabledOwnedAndNotShownYet) {
    AnnouncementServices services;
    services.owned->birds = {"DarEzid"};
    EXPECT_FALSE(services.Action()->ConditionPassed()) << "off by default";
    EXPECT_THROW(BirdsAnnouncements::StartupActions::BirdAnnouncementStartupAction(),
                 Runtime::InvalidOperationException)
        << "the service locator holds no player data controller here";

    services.Enable("PinkBird");
    EXPECT_FALSE(services.Action()->ConditionPassed()) << "not owned yet";
    services.owned->birds.push_back("PinkBird");
    EXPECT_TRUE(services.Action()->ConditionPassed());
    services.section->value->AddShownAnnouncement("PinkBird");
    EXPECT_FALSE(services.Action()->ConditionPassed()) << "shown once already";

    // The record is kept per bird, so having shown PinkBird does not hold back DarEzid, which has
    // been owned since the start.
    services.Enable("DarEzid");
    EXPECT_TRUE(services.Action()->ConditionPassed()) << "another bird is announced once as well";

    // Being enabled without a bird is a configuration error and not a quiet "no": the condition
    // throws instead of returning false. Reaching ADD_FAILURE means nothing was thrown, and the
    // message is compared in full.
    for (std::optional<std::string> missing : {std::optional<std::string>(), std::optional<std::string>("")}) {
        services.Enable(missing);
        try {
            services.Action()->ConditionPassed();
            ADD_FAILURE() << "an enabled configuration without a bird was accepted";
        } catch (const Runtime::InvalidOperationException& error) {
            EXPECT_EQ(error.Message(), "BirdId is not provided in BirdAnnouncementConfiguration");
        }
    }
}

// The announcement popup on a real popup stack, built from templates written for the test.
class BirdAnnouncementPopupTest : public EngineTests::EngineTest {
protected:
    // The members below are initialized before this body runs, so the root object, the stack and
    // the fake core exist by now. The body writes the files first, then points the resources at
    // them, and only then initializes the UI.
    BirdAnnouncementPopupTest() {
        // The templates name their components by string, so the component types are registered
        // before any template is built.
        UI::RegisterUISceneComponents();
        Gameplay::RegisterDeckSceneComponents();
        std::filesystem::create_directories(m_root / "UI");
        std::filesystem::create_directories(m_root / "Art");
        UI::PopupConfigurations configurations;
        // Links the view's type to its template name. That name is the one written below, without
        // the .json ending that Write adds.
        configurations.SerializedTemplateMap.entries.emplace_back(
            UI::SerializableType(UI::TypeRef::Of<BirdsAnnouncements::BirdAnnouncementView>()),
            "UI/BirdAnnouncementView");
        Write("UIConfigurations", configurations.ToJson());
        // The popup frame shared by the tests. Its ScaleTween lasts 0.1 s, which is the time
        // Settle has to cover; a longer duration here needs more frames there.
        Write("UI/Container", R"({"name": "Container", "layer": 8,
            "components": [{"type": "GUIPopupContainer", "fields": {"m_popupParent": "Popup", "m_openTween": "."}},
                           {"type": "Widgets.Panel"}, {"type": "PlayTween", "fields": {"resetOnPlay": true}},
                           {"type": "ScaleTween", "fields": {"duration": 0.1}, "enabled": false}],
            "children": [{"name": "Popup", "layer": 8}]})");
        // The items hold the good and the bad cases together: PinkBird and DarEzid have one
        // artwork each, RadirEvar has an entry with a blank template, and ZoruDevu has two
        // entries. LyssaBird is left out on purpose by the tests that need a bird with no entry.
        Write("UI/BirdAnnouncementView", R"({"name": "BirdAnnouncementView", "layer": 8,
            "components": [{"type": "BirdAnnouncementView", "fields": {
                "m_popupContainerTemplate": "UI/Container", "m_allowRandomRotation": false,
                "m_buttonClose": "Close", "m_container": "Art",
                "m_items": [{"m_birdId": "PinkBird", "m_announcementTemplate": "Art/PinkBird"},
                            {"m_birdId": "DarEzid", "m_announcementTemplate": "Art/DarEzid"},
                            {"m_birdId": "RadirEvar", "m_announcementTemplate": ""},
                            {"m_birdId": "ZoruDevu", "m_announcementTemplate": "Art/PinkBird"},
                            {"m_birdId": "ZoruDevu", "m_announcementTemplate": "Art/DarEzid"}]}}],
            "children": [{"name": "Close", "layer": 8, "components": [{"type": "Button"}]},
                         {"name": "Art", "layer": 8}]})");
        Write("Art/PinkBird", R"({"name": "PinkBirdArt"})");
        Write("Art/DarEzid", R"({"name": "DarEzidArt"})");
        Engine::Resources::SetRoot(m_root.string());
        UI::UI::Initialize();
        ::ServiceLocator<UI::IUICore>::SetService(core);
    }
    ~BirdAnnouncementPopupTest() override {
        ::ServiceLocator<UI::IUICore>::SetService(nullptr);
        // The locator, the resource root and the UI state are global, so they are put back here;
        // otherwise the next test would work with a directory that is about to be removed.
        Engine::Resources::SetRoot("");
        UI::UI::Initialize();
        std::filesystem::remove_all(m_root);
    }

    // Turns "Art/PinkBird" into Art/PinkBird.json below the test's directory. The stream does not
    // create folders, which is why the constructor makes UI and Art first.
    void Write(const std::string& path, const std::string& text) const {
        std::ofstream(m_root / (path + ".json")) << text;
    }
    // Frames enough for the 0.1 s open or close tween.
    void Settle() {
        for (int frame = 0; frame < 10; ++frame) loop.Step(kFrame);
    }
    // Finds the view only while it is on the popup stack, unlike AnyView.
    BirdsAnnouncements::BirdAnnouncementView* View() const {
        return stack->Find<BirdsAnnouncements::BirdAnnouncementView>();
    }
    // Searches the object tree with inactive objects included, so it also finds a view that was
    // created but not shown. A null result means that the view is gone, not merely hidden.
    BirdsAnnouncements::BirdAnnouncementView* AnyView() const {
        return uiRoot->GetComponentInChildren<BirdsAnnouncements::BirdAnnouncementView>(true);
    }

    // The test's name is part of the path, so different tests do not share a directory. It can be
    // read here because the fixture is constructed while its test is the current one.
    std::filesystem::path m_root =
        std::filesystem::temp_directory_path() /
        ("announcement-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
         ::testing::UnitTest::GetInstance()->current_test_info()->name());
    Engine::GameObject* uiRoot = Make("UIRoot");
    std::shared_ptr<UI::UICoordinator> coordinator = std::make_shared<UI::UICoordinator>();
    // The callback holds a reference and not a bare pointer, so the stack gets null once the root
    // object has been destroyed.
    std::shared_ptr<UI::FullScreenPopupStack> stack = std::make_shared<UI::FullScreenPopupStack>(
        [root = Engine::Ref<Engine::GameObject>(uiRoot)] { return root.Get() ? root->Transform() : nullptr; },
        coordinator);
    // Uses coordinator and stack, so it has to stay declared after both. The fake takes the stack
    // as a raw pointer; the fixture's own shared pointer keeps it alive.
    std::shared_ptr<UI::Testing::FakeUICore> core = [this] {
        auto made = std::make_shared<UI::Testing::FakeUICore>();
        made->coordinator = coordinator;
        made->popupStack = stack.get();
        return made;
    }();
    BirdsAnnouncements::BirdAnnouncementPresenterFactory factory;
};

// Walks one popup through its whole life: created hidden, given its artwork, shown, and closed by
// its button.
TEST_F(BirdAnnouncementPopupTest, TheBirdsArtworkOpensHiddenShowsWithItsTweenAndTheCloseButtonClosesIt) {
    auto presenter = factory.Create();
    BirdsAnnouncements::BirdAnnouncementView* view = AnyView();
    ASSERT_NE(view, nullptr);
    EXPECT_FALSE(view->IsOpen());
    EXPECT_TRUE(stack->IsEmpty()) << "made hidden, off the stack";

    presenter->SetBirdId("DarEzid");
    // The artwork is built by SetBirdId, before the popup is shown, and goes under the container
    // named in the template.
    ASSERT_EQ(view->Container()->ChildCount(), 1);
    EXPECT_EQ(view->Container()->GetChild(0)->GameObject()->Name(), "DarEzidArt");

    // The view is on the stack as soon as the call returns, while the task completes only when the
    // open tween has ended.
    Runtime::Task<void> shown = presenter->ShowAsync();
    EXPECT_EQ(View(), view);
    EXPECT_FALSE(shown.IsCompleted()) << "it waits for the open tween";
    Settle();
    EXPECT_TRUE(shown.IsCompleted());
    EXPECT_FALSE(presenter->IsClosed());

    view->ButtonClose()->PerformClick();
    // A single frame is enough to start closing but not to finish the tween, so IsClosed must
    // still be false here.
    loop.Step(kFrame);
    EXPECT_FALSE(presenter->IsClosed()) << "closed only once the close tween ended";
    Settle();
    EXPECT_TRUE(presenter->IsClosed());
    // The closed view is destroyed and not hidden for another use.
    EXPECT_EQ(AnyView(), nullptr);
    EXPECT_TRUE(stack->IsEmpty());
}

// The stack can remove a popup without its close button. The presenter has to notice this, or
// whoever waits for IsClosed would wait forever.
TEST_F(BirdAnnouncementPopupTest, APopupClearedFromTheStackCountsAsClosedSoNoWaitIsLeftOpen) {
    auto presenter = factory.Create();
    presenter->SetBirdId("PinkBird");
    Runtime::Task<void> shown = presenter->ShowAsync();
    Settle();
    stack->ClearEverything();
    // One frame suffices here, where closing by the button needed the whole tween.
    loop.Step(kFrame);
    EXPECT_TRUE(presenter->IsClosed());
    // A closed presenter cannot be shown again. The exception comes from the call itself, as the
    // returned task is never awaited here.
    EXPECT_THROW(presenter->ShowAsync(), Runtime::InvalidOperationException);
}

TEST_F(BirdAnnouncementPopupTest, ABirdWithoutExactlyOneConfiguredArtworkIsRefusedByName) {
    auto presenter = factory.Create();
    // In turn: no entry, an entry with a blank template, and two entries. The error must contain
    // the bird's id, so that the faulty configuration entry can be found from the message.
    for (const char* birdId : {"LyssaBird", "RadirEvar", "ZoruDevu"}) {
        try {
            presenter->SetBirdId(birdId);
            ADD_FAILURE() << birdId << " was accepted";
        } catch (const Runtime::InvalidOperationException& error) {
            EXPECT_NE(error.Message().find(birdId), std::string::npos) << error.Message();
        }
    }
    // All three attempts used the same view, so one artwork built before a refusal would be
    // counted here.
    EXPECT_EQ(AnyView()->Container()->ChildCount(), 0) << "nothing is built for a refused bird";
}

TEST_F(BirdAnnouncementPopupTest, WithoutAPopupStackThereIsNoAnnouncementToMake) {
    ::ServiceLocator<UI::IUICore>::SetService(nullptr);
    // The constructor has registered the fake core, so it is taken away first. Create then throws
    // and does not return a null presenter.
    EXPECT_THROW(factory.Create(), Runtime::InvalidOperationException);
}

// Steps the action's routine by hand while the loop drives the tweens, which shows what has
// happened at each point of the wait.
TEST_F(BirdAnnouncementPopupTest, TheActionRecordsAndSavesTheAnnouncementWhenItOpensAndEndsOnceItIsClosed) {
    AnnouncementServices services;
    services.Enable("DarEzid");
    services.owned->birds = {"DarEzid"};
    auto action = services.Action();
    ASSERT_TRUE(action->ConditionPassed());

    Engine::Routine routine = action->Execute(std::make_shared<StartScreen::StartupActionContext>());
    // The first step does all the opening work: it shows the popup, records the bird and saves,
    // then yields.
    ASSERT_TRUE(routine.MoveNext());
    BirdsAnnouncements::BirdAnnouncementView* view = View();
    ASSERT_NE(view, nullptr) << "the popup opens at once";
    EXPECT_EQ(view->Container()->GetChild(0)->GameObject()->Name(), "DarEzidArt");
    // One save that already contains the bird shows both that the record came before the save and
    // that neither waits for the player.
    EXPECT_EQ(services.storage->saved, (std::vector<std::vector<std::string>>{{"DarEzid"}}))
        << "recorded and saved before the player closed it";
    EXPECT_FALSE(services.Action()->ConditionPassed()) << "a restart now would not show it again";

    Settle();
    // The open tween has ended, but the routine goes on yielding because it waits for the popup to
    // be closed.
    EXPECT_TRUE(routine.MoveNext()) << "open: the action waits";
    view->ButtonClose()->PerformClick();
    Settle();
    EXPECT_FALSE(routine.MoveNext()) << "closed: the action ends";
    // Still the one save from the opening; closing the popup adds no second.
    EXPECT_EQ(services.storage->saved.size(), 1u);
}

// LyssaBird is enabled and owned but has no artwork entry, so the failure comes from the popup and
// not from the condition.
TEST_F(BirdAnnouncementPopupTest, ABirdWithoutArtworkStopsTheActionWithItsErrorAndRecordsNothing) {
    AnnouncementServices services;
    services.Enable("LyssaBird");
    services.owned->birds = {"LyssaBird"};
    auto action = services.Action();  // the queue holds its action while the action runs
    Engine::Routine routine = action->Execute(std::make_shared<StartScreen::StartupActionContext>());
    // Execute only creates the routine; the error appears at its first step.
    EXPECT_THROW(routine.MoveNext(), Runtime::InvalidOperationException);
    // The refusal comes before the recording, so the bird is not marked as shown and can still be
    // announced once its artwork is configured.
    EXPECT_TRUE(services.section->value->ShownAnnouncements.empty());
    EXPECT_TRUE(services.storage->saved.empty());
}

}  // namespace
}  // namespace Brask::Tezra::Cards
