/*
 * Drives QuestTabView on a small scene and checks which rows, headers and section it shows. Each
 * test makes its own rig, which starts an engine loop, builds the objects and wires them into the
 * view's fields; the test then feeds quest elements in and reads the result from the same objects.
 * Tweens and timers move on only when Steps advances the loop, so a check before Steps sees the
 * immediate effect and one after it sees what the frames did.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "bootstrap/testing/FakeServerTime.h"
#include "engine/EngineLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/canvas/EventSystem.h"
#include "engine/ui/canvas/Graphic.h"
#include "engine/ui/canvas/Layout.h"
#include "engine/ui/canvas/RectTransform.h"
#include "engine/ui/canvas/ScrollRect.h"
#include "runtime/Exception.h"
#include "season_pass/screens/QuestTabView.h"
#include "season_pass/tests/SeasonPassFakes.h"
#include "ui/components/TimeLabels.h"
#include "ui/tests/UIHelperFakes.h"

namespace Brask::Tezra::SeasonPass {
namespace {

using Blueprints::SeasonPassQuestKind;
using Quests::QuestState;
using Screens::QuestElement;
using Screens::QuestTabView;
using Screens::QuestTierHeader;

// A null parent leaves the object at the scene root, which suits content that Scroll attaches to
// its viewport later.
Engine::UI::RectTransform* Rect(const std::string& name, Engine::GameObject* parent, Engine::Vector2 size) {
    Engine::GameObject* object = Engine::GameObject::Create(name);
    if (parent) object->Transform()->SetParent(parent->Transform(), false);
    auto* rect = object->AddComponent<Engine::UI::RectTransform>();
    rect->SetSizeDelta(size);
    return rect;
}

// The ScrollRect sits on the viewport object, so GetComponent on the result yields the 800 by 1000
// viewport rect, not the content's. Content is reparented here, so callers make it without a
// parent.
Engine::UI::ScrollRect* Scroll(const std::string& name, Engine::GameObject* parent,
                               Engine::UI::RectTransform* content) {
    Engine::UI::RectTransform* viewport = Rect(name, parent, {800, 1000});
    content->Transform()->SetParent(viewport->Transform(), false);
    auto* scroll = viewport->GameObject()->AddComponent<Engine::UI::ScrollRect>();
    scroll->SetContent(content);
    scroll->SetHorizontal(false);
    scroll->SetMovementType(Engine::UI::MovementType::Unrestricted);
    return scroll;
}

// A tab with both scroll views, a row template of height 100 (spacing 10), the three headers (the
// scrollable epic one inside the quest list), a blocker and an event system.
struct QuestTabViewTestsViewRig {
    // Declared first because members are initialised in order: the engine is up before root's
    // initialiser creates an object, and goes down after the members below.
    Engine::EngineLoop loop;
    std::shared_ptr<UI::Tests::TableLocalization> texts = std::make_shared<UI::Tests::TableLocalization>();
    Engine::GameObject* root = Engine::GameObject::Create("QuestTab");
    QuestTabView* view = nullptr;
    Engine::UI::RectTransform* container = nullptr;
    Engine::UI::ScrollRect* kinds = nullptr;
    Engine::UI::ScrollRect* quests = nullptr;
    Engine::UI::EventSystem* events = nullptr;

    QuestTierHeader* Header(const std::string& name, Engine::GameObject* parent) {
        Engine::UI::RectTransform* rect = Rect(name, parent, {800, 50});
        auto* header = rect->GameObject()->AddComponent<QuestTierHeader>();
        header->m_title = Rect("Title", rect->GameObject(), {100, 20})->GameObject()->AddComponent<Engine::UI::Text>();
        header->m_background = rect->GameObject()->AddComponent<Engine::UI::Image>();
        Engine::UI::RectTransform* description = Rect("Description", rect->GameObject(), {100, 20});
        header->m_descriptionObject = description->GameObject();
        header->m_description = description->GameObject()->AddComponent<Engine::UI::Text>();
        return header;
    }

    QuestTabViewTestsViewRig() {
        root->AddComponent<Engine::UI::RectTransform>()->SetRootSize({800, 1200});
        // The event system lives on an object outside root, so it is still there when a test
        // destroys root.
        events = Engine::GameObject::Create("Events")->AddComponent<Engine::UI::EventSystem>();
        view = root->AddComponent<QuestTabView>();
        view->m_epicQuestColor = Engine::Color(1, 0, 0, 1);
        view->m_dailyQuestColor = Engine::Color(0, 0, 1, 1);
        view->m_eventSystem = events;

        kinds = Scroll("Kinds", root, Rect("KindContent", nullptr, {800, 2000}));
        view->m_questKindScrollRect = kinds;

        container = Rect("Container", nullptr, {800, 2000});
        // With the pivot at the top edge, a larger anchored y means a list scrolled further down,
        // which is how the tests read their snap offsets.
        container->SetPivot({0.5f, 1.0f});
        auto* layout = container->GameObject()->AddComponent<Engine::UI::VerticalLayoutGroup>();
        layout->SetSpacing(10);
        view->m_questVerticalLayoutGroup = layout;
        quests = Scroll("Quests", root, container);
        // The four values differ so that a test can tell which one changed: HideDailyQuestUI
        // clears the 80 and leaves 5, 6 and 7.
        quests->GameObject()->AddComponent<Engine::UI::RectMask2D>()->SetPadding({5, 6, 7, 80});
        view->m_questsScrollRect = quests;
        view->m_questContainer = container;

        Engine::UI::RectTransform* row = Rect("Row", root, {800, 100});
        auto* widget = row->GameObject()->AddComponent<Screens::QuestElementWidget>();
        widget->m_rectangle = row;
        // The template is inactive and sits under root, not in the container, so it neither shows
        // as a row nor shifts the sibling indices that the tests read.
        row->GameObject()->SetActive(false);
        view->m_questElementWidgetTemplate = widget;

        view->m_questTierDailyHeader = Header("DailyHeader", root);
        view->m_questTierHeaderEpicMasked = Header("EpicHeader", root);
        view->m_questTierHeaderEpicScrollable = Header("EpicScrollable", container->GameObject());
        view->m_interactionBlocker = Rect("Blocker", root, {800, 1200})->GameObject();
        texts->texts["SeasonPass-Quest-Screen-Quest-Daily-Tab"] = "Daily";
        texts->texts["SeasonPass-Quest-Screen-Quest-Epic-Tab"] = "Epic";
        texts->texts["SeasonPass-Quest-Screen-All-EpicQuest-Cleared-Title"] = "All epic done";
        texts->texts["SeasonPass-Quest-Screen-Epic-Quest-Cleared-Message"] = "Nothing left";
    }

    static QuestElement Element(SeasonPassQuestKind kind, QuestState state = QuestState::New) {
        QuestElement element;
        element.Kind = kind;
        element.State = state;
        element.MaxProgress = 1;
        return element;
    }

    std::vector<QuestElement> BothKinds() const {
        return {Element(SeasonPassQuestKind::Daily, QuestState::Claimable), Element(SeasonPassQuestKind::Daily),
                Element(SeasonPassQuestKind::Epic), Element(SeasonPassQuestKind::Epic)};
    }

    // Passes no time label factory, so a test that needs the daily countdown calls the view's
    // Initialize itself. The same elements go to both calls, and completed marks the season as
    // over.
    void Initialize(std::vector<QuestElement> elements, bool completed = false) {
        view->Initialize(nullptr, texts, nullptr, elements, completed, nullptr);
        view->Refresh(elements, {}, 0, 0, completed);
    }

    std::vector<QuestElement> shown;

    // A frame lasts 0.05 seconds, so 20 frames make 1 second and 50 make 2.5.
    void Steps(int frames) {
        for (int i = 0; i < frames; ++i) loop.Step(0.05);
    }
    std::string Title(QuestTierHeader* header) const { return header->m_title->GetText(); }
};

TEST(QuestTabView, PopulatingFillsTheListInOrderPlacesTheEpicHeaderAndShowsClaimAllOnlyWithAClaimable) {
    QuestTabViewTestsViewRig rig;
    Engine::UI::Button* claimAll =
        Rect("ClaimAll", rig.root, {10, 10})->GameObject()->AddComponent<Engine::UI::Button>();
    rig.view->m_claimAllButton = claimAll;
    rig.shown = rig.BothKinds();
    rig.Initialize(rig.shown);
    ASSERT_EQ(rig.view->Widgets().size(), 4u);
    EXPECT_TRUE(claimAll->GameObject()->ActiveSelf());
    // Two daily rows, then the scrollable epic header, then the epic rows.
    EXPECT_EQ(rig.view->m_questTierHeaderEpicScrollable->Transform()->GetSiblingIndex(), 2);
    EXPECT_TRUE(rig.view->m_questTierHeaderEpicScrollable->GameObject()->ActiveSelf());
    // The header takes a place among the container's children but not in Widgets, so the first
    // epic row is index 2 here although it comes after the header as a sibling.
    EXPECT_EQ(rig.view->Widgets()[2]->Kind(), SeasonPassQuestKind::Epic);
    EXPECT_EQ(rig.Title(rig.view->m_questTierHeaderEpicMasked.Get()), "Epic");

    // The lone quest is epic and in state New, so this second fill has to drop three rows and hide
    // both the button and the daily header again.
    rig.shown = {QuestTabViewTestsViewRig::Element(SeasonPassQuestKind::Epic)};
    rig.view->Refresh(rig.shown, {}, 0, 0, false);
    EXPECT_EQ(rig.view->Widgets().size(), 1u);
    EXPECT_FALSE(claimAll->GameObject()->ActiveSelf());
    EXPECT_FALSE(rig.view->m_questTierDailyHeader->GameObject()->ActiveSelf()) << "no daily quests: hidden";
}

TEST(QuestTabView, AnEmptyDailyListChangesNoHeaderAndAnUnknownKindIsRejected) {
    QuestTabViewTestsViewRig rig;
    rig.shown = {QuestTabViewTestsViewRig::Element(SeasonPassQuestKind::Epic)};
    rig.Initialize(rig.shown);
    // The marker texts show whether SetTierHeader writes at all. With no daily quest listed, even
    // the call for the epic kind leaves its title alone.
    rig.view->m_questTierDailyHeader->m_title->SetText("before");
    rig.view->m_questTierHeaderEpicMasked->m_title->SetText("before");
    rig.view->SetTierHeader(SeasonPassQuestKind::Daily);
    rig.view->SetTierHeader(SeasonPassQuestKind::Epic);
    EXPECT_EQ(rig.Title(rig.view->m_questTierDailyHeader.Get()), "before");
    EXPECT_EQ(rig.Title(rig.view->m_questTierHeaderEpicMasked.Get()), "before");

    rig.shown = rig.BothKinds();
    rig.view->Refresh(rig.shown, {}, 0, 0, false);
    rig.view->SetTierHeader(SeasonPassQuestKind::Daily);
    EXPECT_EQ(rig.Title(rig.view->m_questTierDailyHeader.Get()), "Daily");
    EXPECT_EQ(rig.view->m_questTierDailyHeader->m_background->Color(), rig.view->m_dailyQuestColor);
    try {
        // DailyReplacement is a quest kind without a header. The message is looked for as a part
        // of what(), so the exception may carry more text around it.
        rig.view->SetTierHeader(SeasonPassQuestKind::DailyReplacement);
        ADD_FAILURE() << "no throw";
    } catch (const Runtime::ArgumentOutOfRangeException& error) {
        EXPECT_NE(std::string(error.what()).find("No set header implementation exists for this quest kind."),
                  std::string::npos);
    }
}

TEST(QuestTabView, CrossingTheMiddleOfTheKindScrollSwitchesTheSection) {
    QuestTabViewTestsViewRig rig;
    rig.shown = rig.BothKinds();
    rig.Initialize(rig.shown);
    rig.view->DisplayQuests(SeasonPassQuestKind::Daily, true);
    EXPECT_FLOAT_EQ(rig.kinds->VerticalNormalizedPosition(), 1.0f);
    rig.Steps(2);

    rig.kinds->SetVerticalNormalizedPosition(0.6f);
    rig.Steps(1);
    EXPECT_EQ(rig.view->SelectedKind(), SeasonPassQuestKind::Daily);
    rig.kinds->SetVerticalNormalizedPosition(0.4f);
    rig.Steps(1);
    EXPECT_EQ(rig.view->SelectedKind(), SeasonPassQuestKind::Epic);
    // Twenty frames are one second, enough for the tween started by the switch to end; before that
    // it would still be moving the position that the next step sets.
    rig.Steps(20);
    EXPECT_NEAR(rig.kinds->VerticalNormalizedPosition(), 0.0f, 1e-3) << "the kind tween ran to the epic end";
    rig.kinds->SetVerticalNormalizedPosition(0.7f);
    rig.Steps(1);
    EXPECT_EQ(rig.view->SelectedKind(), SeasonPassQuestKind::Daily);
}

TEST(QuestTabView, TheListFollowsScrollingButTheMoveRightAfterAKindTweenIsIgnoredOnce) {
    QuestTabViewTestsViewRig rig;
    rig.shown = rig.BothKinds();
    rig.Initialize(rig.shown);
    rig.view->DisplayQuests(SeasonPassQuestKind::Epic, true);
    // Read with no frame in between, so DisplayQuests has to place the container at once. Both
    // snap positions are reference points for the scrolling below.
    const float epicSnap = rig.container->AnchoredPosition().y;
    rig.view->DisplayQuests(SeasonPassQuestKind::Daily, true);
    const float dailySnap = rig.container->AnchoredPosition().y;
    ASSERT_LT(dailySnap, epicSnap);
    EXPECT_EQ(rig.Title(rig.view->m_questTierDailyHeader.Get()), "Daily");
    rig.Steps(2);

    rig.container->SetAnchoredPosition({0, epicSnap + 51});
    rig.Steps(1);
    EXPECT_EQ(rig.view->SelectedKind(), SeasonPassQuestKind::Epic);
    rig.Steps(20);  // the kind tween ends

    // The first move after the tween is swallowed although it lies in the daily part. The second
    // is just 9 units further, from 51 to 60 past the daily snap, so the different result comes
    // from the one-time skip and not from the position.
    rig.container->SetAnchoredPosition({0, dailySnap + 51});
    rig.Steps(1);
    EXPECT_EQ(rig.view->SelectedKind(), SeasonPassQuestKind::Epic) << "ignored once";
    rig.container->SetAnchoredPosition({0, dailySnap + 60});
    rig.Steps(1);
    EXPECT_EQ(rig.view->SelectedKind(), SeasonPassQuestKind::Daily);
}

TEST(QuestTabView, AfterTheSeasonEndTheKindShowsItsClearedHeaderWithoutSnapping) {
    QuestTabViewTestsViewRig rig;
    rig.shown = {QuestTabViewTestsViewRig::Element(SeasonPassQuestKind::Daily, QuestState::Claimable)};
    rig.Initialize(rig.shown, true);
    // The offset of 33 is a mark: a snap by either DisplayQuests call would move the list away
    // from it, and the value is compared after both kinds were displayed.
    rig.container->SetAnchoredPosition({0, 33});
    rig.view->DisplayQuests(SeasonPassQuestKind::Epic, true);
    QuestTierHeader* epic = rig.view->m_questTierHeaderEpicMasked.Get();
    EXPECT_EQ(rig.Title(epic), "All epic done");
    EXPECT_TRUE(epic->m_descriptionObject->ActiveSelf()) << "no epic quest listed: the cleared message";
    EXPECT_EQ(epic->m_description->GetText(), "Nothing left");
    EXPECT_EQ(rig.view->SelectedKind(), SeasonPassQuestKind::Epic);
    rig.view->DisplayQuests(SeasonPassQuestKind::Daily, true);
    EXPECT_FLOAT_EQ(rig.container->AnchoredPosition().y, 33.0f) << "no snap after the season end";
    EXPECT_FALSE(rig.view->m_questTierDailyHeader->m_descriptionObject->ActiveSelf());
}

TEST(QuestTabView, APassedDailyEndReportsEachSecondUntilTheListHoldsNoDailyQuest) {
    QuestTabViewTestsViewRig rig;
    QuestTierHeader* daily = rig.view->m_questTierDailyHeader.Get();
    auto* timer =
        Rect("Timer", daily->GameObject(), {100, 20})->GameObject()->AddComponent<UI::Components::TimeTextLabelView>();
    timer->SetTextComponent(timer->GameObject()->AddComponent<Engine::UI::Text>());
    daily->m_timer = timer;
    auto clock = std::make_shared<Commons::ServerTime::Testing::FakeServerTime>(
        Runtime::DateTime(2026, 3, 10, 12, 0, 0, Runtime::DateTimeKind::Utc));
    auto factory = std::make_shared<UI::Components::TimeLabelPresenterFactory>(clock, rig.texts);
    int expiries = 0;
    rig.view->OnDailyQuestsExpired = [&expiries] { ++expiries; };

    QuestElement passed = QuestTabViewTestsViewRig::Element(SeasonPassQuestKind::Daily);
    passed.EndTime = TestFakes::At(9);
    rig.shown = {passed, QuestTabViewTestsViewRig::Element(SeasonPassQuestKind::Epic)};
    // The view is initialised directly, since the rig's helper passes no factory and there would
    // be no countdown to run out.
    rig.view->Initialize(factory, rig.texts, nullptr, rig.shown, false, nullptr);
    rig.view->Refresh(rig.shown, {}, 0, 0, false);
    rig.view->SetTierHeader(SeasonPassQuestKind::Daily);
    rig.Steps(50);
    // Fifty frames cover 2.5 seconds, so one report a second gives at least two; the lower bound
    // leaves room for when the first one comes.
    EXPECT_GE(expiries, 2) << "the passed end is reported again while the list still holds it";

    rig.shown = {QuestTabViewTestsViewRig::Element(SeasonPassQuestKind::Epic)};
    rig.view->Refresh(rig.shown, {}, 0, 0, false);
    // The count is taken after Refresh, so a report made during Refresh does not fail the check
    // that follows.
    const int atRefresh = expiries;
    rig.Steps(50);
    EXPECT_EQ(expiries, atRefresh) << "no daily quest is left: the countdown has stopped";
}

TEST(QuestTabView, TheOldLayoutHidesTheDailyPartForGood) {
    QuestTabViewTestsViewRig rig;
    Engine::GameObject* dailyTab = Rect("DailyTab", rig.root, {10, 10})->GameObject();
    auto* disabler = rig.root->AddComponent<Badges::SceneObjectsDisabler>();
    disabler->objectsToDisable = {dailyTab};
    rig.view->sceneObjectsDisabler = disabler;
    rig.shown = {QuestTabViewTestsViewRig::Element(SeasonPassQuestKind::Epic)};
    rig.Initialize(rig.shown);
    // The quest scroll view starts at 800 by 1000. Hiding the daily part cuts its height to 710
    // and sets its vertical position to -105, while the width stays.
    rig.view->HideDailyQuestUI();
    auto* rect = rig.quests->GetComponent<Engine::UI::RectTransform>();
    EXPECT_FLOAT_EQ(rect->SizeDelta().y, 710.0f);
    EXPECT_FLOAT_EQ(rect->SizeDelta().x, 800.0f);
    EXPECT_FLOAT_EQ(rect->AnchoredPosition().y, -105.0f);
    EXPECT_EQ(rig.quests->GetComponent<Engine::UI::RectMask2D>()->Padding(), Engine::Vector4(5, 6, 7, 0));
    EXPECT_FALSE(dailyTab->ActiveSelf());
    // Daily quests coming back must not undo the hiding: the header stays off although epic rows
    // again follow daily ones, and the height is still 710.
    rig.shown = rig.BothKinds();
    rig.view->Refresh(rig.shown, {}, 0, 0, false);
    EXPECT_FALSE(rig.view->m_questTierHeaderEpicScrollable->GameObject()->ActiveSelf());
    EXPECT_FLOAT_EQ(rect->SizeDelta().y, 710.0f);
}

TEST(QuestTabView, TheAdapterBlocksInputDuringClaimsAndReportsTheViewsEnd) {
    QuestTabViewTestsViewRig rig;
    auto adapter = Screens::QuestTabViewAdapter::Create(rig.view);
    int destroyed = 0;
    Runtime::Connection connection = adapter->ViewDestroyed().Subscribe([&] { ++destroyed; });
    rig.shown = rig.BothKinds();
    adapter->Initialize(nullptr, rig.texts, nullptr, rig.shown, false, nullptr);
    EXPECT_FALSE(rig.view->m_interactionBlocker->ActiveSelf());
    adapter->SetInteraction(false);
    EXPECT_TRUE(rig.view->m_interactionBlocker->ActiveSelf());

    adapter->SetIsClaimFlowActive(true);
    // Plays the part of other code turning input back on: while the claim flow is active, the next
    // frame turns the event system off again.
    rig.events->SetEnabled(true);
    rig.Steps(1);
    EXPECT_FALSE(rig.events->Enabled()) << "kept off while a claim runs";
    adapter->SetIsClaimFlowActive(false);
    adapter->SetEventSystemInput(true);
    rig.Steps(1);
    EXPECT_TRUE(rig.events->Enabled());

    // Root takes the view with it, and a frame runs before the count is read. From here on
    // rig.view and the other pointers below root are stale, so just the adapter is used.
    Engine::Object::Destroy(rig.root);
    rig.Steps(1);
    EXPECT_EQ(destroyed, 1);
    EXPECT_FALSE(adapter->IsClaimFlowActive());
    adapter->DisplayQuests(SeasonPassQuestKind::Epic, true);  // a gone view ignores calls
}

}  // namespace
}  // namespace Brask::Tezra::SeasonPass
