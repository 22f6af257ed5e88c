/*
 * Drives three widgets in a simulated scene: a wrap root that moves a handful of rows round as its
 * view scrolls, a populator that reuses a pool of rows for a long data list, and an option picker
 * built over that populator. The fixtures build on one another, from a clipped view to wrap rows
 * or a populated list, and from that list to the picker, sharing the pointers that the helpers
 * fill. Most scrolling moves the view directly; the picker's drag goes through scripted input.
 * Frames have to run after a list's Init before its rows can be inspected.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tests/UiTestSupport.h"
#include "engine/ui/widgets/Grid.h"
#include "engine/ui/widgets/Panel.h"
#include "engine/ui/widgets/ScrollView.h"
#include "engine/ui/widgets/Widget.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/DragScrollView.h"
#include "runtime/Exception.h"
#include "ui/core/Button.h"
#include "ui/core/UICoordinator.h"
#include "ui/popups/GenericOptionSelection.h"
#include "ui/widgets/IGridCenterAfterMomentum.h"
#include "ui/widgets/InfiniteListPopulator.h"
#include "ui/widgets/UITEZRAWrapContent.h"
#include "testing/ExpectLoggedErrors.h"

namespace Brask::Tezra::UI::Tests {
namespace {

using Engine::Vector3;
using Engine::Widgets::Movement;
using Widgets::InfiniteListPopulator;
using Widgets::UITEZRAWrapContent;

// Gives the derived fixtures a clipped scroll view of a chosen size; the scene, frame loop, log
// and scripted input are inherited.
class ListTests : public UiTests::UiTest {
protected:
    // A toolkit view clipping `clip` at the root's origin.
    Engine::Widgets::ScrollView* MakeView(Movement movement, Engine::Vector2 clip) {
        // The panel and its clip region are complete before the scroll view joins the same object.
        // A further call makes another view and points `panel` at the newer one.
        Engine::GameObject* object = MakeChild("View");
        panel = object->AddComponent<Engine::Widgets::Panel>();
        panel->SetClipping(Engine::Widgets::Clipping::SoftClip);
        panel->SetBaseClipRegion({0.0f, 0.0f, clip.x, clip.y});
        auto* view = object->AddComponent<Engine::Widgets::ScrollView>();
        view->SetMovement(movement);
        return view;
    }
    Engine::Widgets::Panel* panel = nullptr;
};

// Row positions are local to the wrap root, so a scroll by itself leaves them as they are: a
// changed number means that the row was moved round.
class WrapContentTests : public ListTests {
protected:
    // Five rows 100 apart under a wrap root in a horizontal view 300 wide.
    UITEZRAWrapContent* MakeWrap(Engine::Transform* parent, int32_t minIndex, int32_t maxIndex) {
        Engine::GameObject* root = MakeChild("Wrap", parent);
        // The root stays inactive until the range and the callback are set, so that the first fill
        // already uses both; activating it any earlier could lose entries from `filled`.
        root->SetActive(false);
        for (int i = 0; i < 5; ++i) MakeChild("Row" + std::to_string(i), root->Transform(), {i * 100.0f, 0, 0});
        auto* wrap = root->AddComponent<UITEZRAWrapContent>();
        wrap->SetRange(minIndex, maxIndex);
        // The name is read during the call, before a moved row is renamed: the last row is logged
        // as "Row4@-1" although its object ends up named "-1".
        wrap->onInitializeItem = [this](Engine::GameObject* item, int32_t, int32_t realIndex) {
            filled.push_back(item->Name() + "@" + std::to_string(realIndex));
        };
        root->SetActive(true);
        loop.Step(kFrame);
        return wrap;
    }
    // Follows the wrap's own child order, which stays the same while rows move, so an entry stands
    // for the same row before and after a scroll.
    std::vector<float> Positions(const UITEZRAWrapContent& wrap) const {
        std::vector<float> positions;
        for (Engine::Transform* child : wrap.Children()) positions.push_back(child->LocalPosition().x);
        return positions;
    }
    std::vector<std::string> filled;
};

// Bounds of 0 and 0 mean no bounds rather than the single index 0, so rows may take negative
// indexes as well as ones above 4.
TEST_F(WrapContentTests, EqualIndexBoundsWrapForeverBothWays) {
    Engine::Widgets::ScrollView* view = MakeView(Movement::Horizontal, {300.0f, 100.0f});
    // Set to the opposite of what is expected, so that the later check can pass only if the wrap
    // changed it.
    view->SetRestrictWithinPanel(true);
    UITEZRAWrapContent* wrap = MakeWrap(view->Transform(), 0, 0);
    // The row at 400 lies beyond the half extent of 250 and comes round to -100.
    // The rows at 300 and 400 lie beyond the half extent of 250 and come round.
    EXPECT_EQ(Positions(*wrap), (std::vector<float>{0, 100, 200, -200, -100}));
    EXPECT_EQ(wrap->Children()[4]->GameObject()->Name(), "-1");
    EXPECT_FALSE(view->RestrictWithinPanel());
    // Every row was filled once, the moved ones with their new index.
    EXPECT_EQ(filled, (std::vector<std::string>{"Row0@0", "Row1@1", "Row2@2", "Row3@-2", "Row4@-1"}));

    // Each pass moves a row by one span at most.
    view->MoveRelative({-600.0f, 0.0f, 0.0f});
    // Moving the view by -600 puts its centre at 600 among the rows. The row at 0 is 600 behind
    // and goes on by the span of 5 × 100 to 500. The row at -200 lands on 300, still 300 from the
    // centre and so outside 250, and waits there for another pass. No frame runs in between: the
    // move itself triggers the pass.
    EXPECT_EQ(Positions(*wrap), (std::vector<float>{500, 600, 700, 300, 400}));
    view->MoveRelative({600.0f, 0.0f, 0.0f});
    view->MoveRelative({600.0f, 0.0f, 0.0f});
    // The first move back restores 0, 100, 200, -200 and -100. The second puts the centre at -600,
    // so the rows go back by 500 apiece: 0 becomes -500 and -200 becomes -700.
    EXPECT_EQ(Positions(*wrap), (std::vector<float>{-500, -400, -300, -700, -600}));
    // The real index follows from the position: -500 ÷ 100 is -5.
    EXPECT_EQ(wrap->GetRealIndex(wrap->Children()[0]), -5);
}

// The rows at 300 and 400 lie outside the half extent, but coming round would give them the
// indexes -2 and -1, below the range of 0 to 6. Refusing them turns the view's restriction on; a
// pass that refuses no row turns it off.
TEST_F(WrapContentTests, AtARangeEndRowsStayAndTheViewIsRestricted) {
    Engine::Widgets::ScrollView* view = MakeView(Movement::Horizontal, {300.0f, 100.0f});
    view->SetRestrictWithinPanel(false);
    UITEZRAWrapContent* wrap = MakeWrap(view->Transform(), 0, 6);
    EXPECT_EQ(Positions(*wrap), (std::vector<float>{0, 100, 200, 300, 400}));
    EXPECT_TRUE(view->RestrictWithinPanel());
    // The centre is now at 300. The row at 0 is 300 away and has to move, while the others are at
    // most 200 away and stay.
    view->MoveRelative({-300.0f, 0.0f, 0.0f});
    // Real index 5 is in range: the first row wraps to the end.
    EXPECT_EQ(Positions(*wrap), (std::vector<float>{500, 100, 200, 300, 400}));
    EXPECT_FALSE(view->RestrictWithinPanel());
    // The panel sits at -300: list place (100 × i + 300) ÷ 100.
    EXPECT_EQ(wrap->GetRealElement(0), wrap->Children()[3]);
    EXPECT_EQ(wrap->GetRealElement(-4), nullptr);
    EXPECT_EQ(wrap->GetRealElement(2), nullptr);
}

// Runs once with no scroll view above the rows and once with one whose movement is neither
// horizontal nor vertical, so there is no axis to sort along.
TEST_F(WrapContentTests, WithoutAUsableScrollViewSortingDoesNothing) {
    for (bool withView : {false, true}) {
        Engine::Transform* parent = nullptr;
        if (withView) parent = MakeView(Movement::Unrestricted, {300.0f, 100.0f})->Transform();
        filled.clear();
        UITEZRAWrapContent* wrap = MakeWrap(parent, 0, 0);
        // Far outside the half extent: a working pass would bring this row back by 500 to 400, so
        // finding it still at 900 shows that none took place.
        wrap->Transform()->GetChild(0)->SetLocalPosition({900.0f, 0.0f, 0.0f});
        wrap->SortBasedOnScrollMovement();
        wrap->WrapContent();
        EXPECT_TRUE(wrap->Children().empty());
        EXPECT_EQ(wrap->Transform()->GetChild(0)->LocalPosition().x, 900.0f);
        EXPECT_TRUE(filled.empty());
    }
}

// MakeWrap never sets a size, so the 100 checked here is the default, which its row spacing
// matches. The refused call has to leave that value in place.
TEST_F(WrapContentTests, AnItemSizeOfZeroIsRefused) {
    UITEZRAWrapContent* wrap = MakeWrap(MakeView(Movement::Horizontal, {300.0f, 100.0f})->Transform(), 0, 0);
    EXPECT_THROW(wrap->SetItemSize(0), Runtime::ArgumentOutOfRangeException);
    EXPECT_EQ(wrap->ItemSize(), 100);
}

// A row that remembers what it shows.
class TestRow : public Widgets::InfiniteItemBehavior {
public:
    // Keeps the shared pointer it was given, so tests can tell by identity which item a row shows,
    // even though the items carry no text.
    void Refresh(const std::shared_ptr<Widgets::BaseInfiniteElementData>& data) override {
        ++refreshes;
        shown = data;
    }
    int32_t refreshes = 0;
    std::shared_ptr<Widgets::BaseInfiniteElementData> shown;
};

class InfiniteListTests : public ListTests {
protected:
    // Also the height of the template's widget, whatever `cell` is passed to MakeList, so a test
    // can give the grid a cell of zero and keep a normal row.
    static constexpr float kCell = 30.0f;

    // A vertical view 200 × 300 (10 rows of 30 visible), rows from a template.
    InfiniteListPopulator* MakeList(bool withTemplate = true, float cell = kCell) {
        // Overwrites `view` and `grid`: after a second call Scroll moves the newer list, while the
        // older objects stay in the scene.
        view = MakeView(Movement::Vertical, {200.0f, 300.0f});
        view->SetDragEffect(Engine::Widgets::DragEffect::None);
        // 150 is half the view's height, which puts the grid's origin at the top edge; rows then
        // run downwards, with row 1 at -30 and row 9 at -270.
        grid = MakeChild("Grid", view->Transform(), {0.0f, 150.0f, 0.0f})->AddComponent<Engine::Widgets::Grid>();
        grid->SetArrangement(Engine::Widgets::Arrangement::Vertical);
        grid->SetCellHeight(cell);
        Engine::GameObject* rowTemplate = Make("RowTemplate");
        rowTemplate->SetActive(false);
        auto* widget = rowTemplate->AddComponent<Engine::Widgets::Widget>();
        widget->SetDimensions(200, static_cast<int32_t>(kCell));
        rowTemplate->AddComponent<TestRow>()->SetElementWidget(widget);
        auto* list = MakeChild("List")->AddComponent<InfiniteListPopulator>();
        list->Grid = Engine::Ref<Engine::Widgets::Grid>(grid);
        list->DraggablePanel = Engine::Ref<Engine::Widgets::ScrollView>(view);
        list->EnableLog = false;
        if (withTemplate) list->SetItemTemplate(rowTemplate);
        return list;
    }
    // The items are separate objects numbered from 0, so both pointer comparisons and
    // DataListIndex reveal a shift.
    static Widgets::InfiniteElementList Items(int32_t count) {
        Widgets::InfiniteElementList items;
        for (int32_t i = 0; i < count; ++i) {
            items.push_back(std::make_shared<Widgets::BaseInfiniteElementData>());
            items.back()->DataListIndex = i;
        }
        return items;
    }
    // Every tracked row is active, shows its item and sits in its cell.
    static void ExpectTrackerConsistent(const InfiniteListPopulator& list) {
        // Passes on an empty tracker, so callers also check its size or the keys they expect. The
        // cast needs rows made from the TestRow template, and a failed ASSERT leaves this helper
        // but not the calling test.
        for (const auto& [index, poolNumber] : list.DataTracker()) {
            auto* row = static_cast<TestRow*>(list.RowShowing(index));
            ASSERT_NE(row, nullptr);
            EXPECT_TRUE(row->GameObject()->ActiveSelf()) << index;
            EXPECT_EQ(row->DataTrackerIndex, index);
            EXPECT_EQ(row->ItemNumber, poolNumber);
            EXPECT_EQ(row->shown, list.DataList()[static_cast<size_t>(index)]);
            EXPECT_NEAR(row->Transform()->LocalPosition().y, -index * kCell, 1e-3f) << index;
        }
    }
    // Moves in small steps with a frame after each, so the list can rebind rows as they leave the
    // view. A positive step brings higher indexes into view; 15 is half a row.
    void Scroll(int32_t frames, float perFrame) {
        for (int32_t i = 0; i < frames; ++i) {
            view->MoveRelative({0.0f, perFrame, 0.0f});
            loop.Step(kFrame);
        }
    }
    Engine::Widgets::ScrollView* view = nullptr;
    Engine::Widgets::Grid* grid = nullptr;
};

// The row count has to depend on the view and not on the data: 20 rows, twice the 10 visible,
// serve 10000 items, and no scroll may add a child to the grid.
TEST_F(InfiniteListTests, TenThousandItemsMakeOnlyThePoolAndScrollingRebindsIt) {
    InfiniteListPopulator* list = MakeList();
    list->Init(Items(10000));
    loop.RunFrames(4, kFrame);
    EXPECT_EQ(list->PoolSize(), 20);
    EXPECT_EQ(grid->Transform()->ChildCount(), 20);
    EXPECT_EQ(list->DataTracker().size(), 20u);
    ExpectTrackerConsistent(*list);

    Scroll(100, 15.0f);
    EXPECT_EQ(grid->Transform()->ChildCount(), 20);
    EXPECT_EQ(list->GetPoolObjects().size(), 20u);
    int32_t highest = 0;
    for (const auto& entry : list->DataTracker()) highest = std::max(highest, entry.first);
    // 1500 units scrolled: rows 50 to 59 are in view.
    EXPECT_GE(highest, 59);
    // The rows at the edges, 50 and 59, are left out of this loop, as they sit right at the border
    // of the view.
    for (int32_t shown = 51; shown < 59; ++shown) EXPECT_TRUE(list->DataTracker().contains(shown)) << shown;
    ExpectTrackerConsistent(*list);

    // 60 × 15 = 900 back from 1500 leaves 600, so the view starts at row 20 and shows rows up to
    // 29.
    Scroll(60, -15.0f);
    for (int32_t shown = 21; shown < 29; ++shown) EXPECT_TRUE(list->DataTracker().contains(shown)) << shown;
    ExpectTrackerConsistent(*list);
}

// Six rows take 180 of the 300 units. Even after 600 units of scrolling, item i must still be held
// by pool row i.
TEST_F(InfiniteListTests, AListWhoseItemsAllFitNeverRecycles) {
    InfiniteListPopulator* list = MakeList();
    list->Init(Items(6));
    loop.RunFrames(4, kFrame);
    Scroll(40, 15.0f);
    EXPECT_EQ(list->DataTracker().size(), 6u);
    for (int32_t i = 0; i < 6; ++i) EXPECT_EQ(list->DataTracker().at(i), i);
}

// The start index is first reduced by half the visible rows when centring, then limited to the
// range from 0 to count − 10. The padding depends on the requested index instead: 98 of 100 is not
// the last and adds none, while 99 adds 12.
TEST_F(InfiniteListTests, StartIndicesClampAndTheLastIndexAddsItsPadding) {
    struct Case {
        int32_t count;
        int32_t start;
        bool tryCenter;
        int32_t display;
        float padding;
    };
    const Case cases[] = {
        {100, 98, true, 90, 0.0f},  // 98 − 5, at most count − visible
        {5, 4, true, 0, 12.0f},     // never below 0; 4 is the last index
        {100, 99, false, 90, 12.0f},
    };
    for (const Case& c : cases) {
        InfiniteListPopulator* list = MakeList();
        list->SetPaddingToStartFromLastItem(12.0f);
        list->Init(Items(c.count), c.start, c.tryCenter);
        // No frame has run since Init, so Init itself has to settle both values.
        EXPECT_EQ(list->DisplayStartIndex(), c.display) << c.count << " " << c.start;
        EXPECT_EQ(list->ItemsAdditionalPadding(), c.padding) << c.count << " " << c.start;
        list->Clear();
    }
}

TEST_F(InfiniteListTests, RemovingTheOnlyItemHidesEveryRowAndAnotherIndexChangesNothing) {
    InfiniteListPopulator* list = MakeList();
    list->Init(Items(1));
    loop.RunFrames(4, kFrame);
    // Index 3 lies beyond the single item; the call must be ignored rather than throw or remove
    // something else.
    list->RemoveAt(3);
    EXPECT_EQ(list->DataList().size(), 1u);
    EXPECT_TRUE(list->RowShowing(0)->GameObject()->ActiveSelf());
    list->RemoveAt(0);
    EXPECT_TRUE(list->DataList().empty());
    for (Engine::Transform* row : list->GetPoolObjects()) EXPECT_FALSE(row->GameObject()->ActiveSelf());
}

// `items` shares its objects with the list and keeps all five, so it still identifies them by
// their old places after the removal.
TEST_F(InfiniteListTests, RemovingAnItemShiftsTheRowsAfterItAndTheIndexes) {
    InfiniteListPopulator* list = MakeList();
    Widgets::InfiniteElementList items = Items(5);
    list->Init(items);
    loop.RunFrames(4, kFrame);
    list->RemoveAt(1);
    ASSERT_EQ(list->DataList().size(), 4u);
    // Everything after the gap moves down one: the old item 2 is now at 1, and the old item 4 has
    // the index 3.
    EXPECT_EQ(list->DataList()[1], items[2]);
    EXPECT_EQ(items[4]->DataListIndex, 3);
    EXPECT_EQ(static_cast<TestRow*>(list->RowShowing(1))->shown, items[2]);
    // The row that showed the last item has nothing left to show.
    EXPECT_FALSE(list->RowShowing(4)->GameObject()->ActiveSelf());
}

TEST_F(InfiniteListTests, AMissingTemplateOrAZeroCellIsLoggedAndBuildsNothing) {
    ::TestSupport::ExpectLoggedErrors expected;  // the test causes the errors it checks
    for (bool withTemplate : {false, true}) {
        // Each round has one fault: first no template with a normal cell, then a template with a
        // cell of zero.
        InfiniteListPopulator* list = MakeList(withTemplate, withTemplate ? 0.0f : kCell);
        list->Init(Items(50));
        loop.RunFrames(2, kFrame);
        EXPECT_TRUE(list->GetPoolObjects().empty());
        EXPECT_EQ(grid->Transform()->ChildCount(), 0);
    }
    EXPECT_TRUE(log.Contains(Engine::LogType::Error, "row template"));
    EXPECT_TRUE(log.Contains(Engine::LogType::Error, "cell size"));
}

// Stands in for the snapping component: the test reports the centred row.
class FakeCentring : public Engine::Behaviour, public Widgets::IGridCenterAfterMomentum {
public:
    // An empty callback means that nobody listens, which the tests use to see whether the picker
    // has attached or let go.
    const CenterCallback& OnCenter() const override { return m_onCenter; }
    void SetOnCenter(CenterCallback callback) override { m_onCenter = std::move(callback); }
    void CenterOnInstant(Engine::Transform*) override {}

private:
    CenterCallback m_onCenter;
};

// Reuses the list fixture, but gives the populator label rows instead of TestRow, so the helpers
// that cast to TestRow do not apply here.
class OptionPickerViewTests : public InfiniteListTests {
protected:
    // The picker over a list of label rows, with a drag surface in its view.
    OptionPickerViewTests() {
        list = MakeList();
        Engine::GameObject* rowTemplate = Make("OptionRow");
        rowTemplate->SetActive(false);
        auto* widget = rowTemplate->AddComponent<Engine::Widgets::Widget>();
        widget->SetDimensions(200, static_cast<int32_t>(kCell));
        auto* label = rowTemplate->AddComponent<Engine::Widgets::Label>();
        auto* row = rowTemplate->AddComponent<GUIGenericOptionSelectionItemView>();
        row->SetElementWidget(widget);
        row->SetItemText(label);
        // Replaces the template set by MakeList; this has to happen before Init builds the rows.
        list->SetItemTemplate(rowTemplate);
        MakeButton("Surface", {0.0f, 0.0f, 0.0f}, 200, 300, view->Transform())
            ->GameObject()
            ->AddComponent<Engine::Widgets::DragScrollView>();

        Engine::GameObject* object = MakeChild("Picker");
        // Inactive while its references are assigned, so the view does not wake up with some of
        // them still unset.
        object->SetActive(false);
        pickerView = object->AddComponent<GUIGenericOptionSelectionView>();
        // The snapping component sits on an object of its own, so it outlives the view.
        Engine::GameObject* snapping = MakeChild("Snapping");
        centring = snapping->AddComponent<FakeCentring>();
        confirm = MakeChild("Confirm", object->Transform())->AddComponent<GUI::AnimatedButton>();
        close = MakeChild("Close", object->Transform())->AddComponent<GUI::AnimatedButton>();
        header = MakeChild("Header", object->Transform())->AddComponent<Engine::Widgets::Label>();
        pickerView->SetListPopulator(list);
        pickerView->SetButtons(confirm, close);
        pickerView->SetScrollView(view);
        pickerView->SetGridCenteredChild(snapping);
        pickerView->SetHeaderLabel(header);
        object->SetActive(true);
        coordinator->PushLayer(layer);
    }
    // Option 0, "Choose", is the prompt, and the flag decides whether it may be confirmed. The
    // frames at the end let the populator build its rows, which Center needs.
    void Init(bool isDefaultOptionValid = false) {
        presenter = std::make_shared<GenericOptionSelectionPresenter>(
            "Why?", std::vector<std::string>{"Choose", "Spam", "Cheating"}, isDefaultOptionValid);
        pickerView->Init(layer, coordinator, presenter);
        result = presenter->GetResultAsync();
        loop.RunFrames(4, kFrame);
    }
    void Center(int32_t dataIndex) {
        ASSERT_TRUE(centring->OnCenter());
        centring->OnCenter()(list->RowShowing(dataIndex)->GameObject());
    }
    // Stops one frame before the release, so the pointer is still down on return and the caller
    // sees the state in the middle of a drag.
    void DragAList() {
        const int32_t release =
            input.Drag(Engine::ScriptedInput::NextFrame(), ScreenOf({0.0f, 0.0f}), ScreenOf({0.0f, 90.0f}), 6, 0);
        RunUntil(release - 1);
    }

    std::shared_ptr<UICoordinator> coordinator = std::make_shared<UICoordinator>();
    std::shared_ptr<UIInteractionLayer> layer = std::make_shared<UIInteractionLayer>("Picker");
    InfiniteListPopulator* list = nullptr;
    GUIGenericOptionSelectionView* pickerView = nullptr;
    FakeCentring* centring = nullptr;
    GUI::AnimatedButton* confirm = nullptr;
    GUI::AnimatedButton* close = nullptr;
    Engine::Widgets::Label* header = nullptr;
    std::shared_ptr<GenericOptionSelectionPresenter> presenter;
    Runtime::Task<int32_t> result;
};

// Confirm is enabled only while a valid row is centred and the list is at rest, so the test goes
// through prompt, choice, drag and new choice in turn.
TEST_F(OptionPickerViewTests, RowsShowTheOptionsAndTheCentredRowAfterAScrollIsTheChoice) {
    Init();
    EXPECT_EQ(header->Text(), "Why?");
    std::vector<std::string> shown;
    for (int32_t i = 0; i < 3; ++i) {
        auto* row = static_cast<GUIGenericOptionSelectionItemView*>(list->RowShowing(i));
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->Index, i);
        shown.push_back(row->GameObject()->GetComponent<Engine::Widgets::Label>()->Text());
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"Choose", "Spam", "Cheating"}));
    EXPECT_FALSE(confirm->IsEnabled()) << "the prompt is selected first";

    Center(2);
    EXPECT_TRUE(confirm->IsEnabled());
    DragAList();
    EXPECT_FALSE(confirm->IsEnabled()) << "disabled while the options scroll";
    // Lets the release happen and the scroll settle before the next row is reported as centred.
    loop.RunFrames(60, kFrame);
    Center(1);
    EXPECT_TRUE(confirm->IsEnabled());
    confirm->PerformClick();
    ASSERT_TRUE(result.IsCompletedSuccessfully());
    // The result is the option's index, "Spam" being 1, and comes from the last centred row rather
    // than from the earlier 2.
    EXPECT_EQ(result.Result(), 1);
    close->PerformClick();
    EXPECT_EQ(result.Result(), 1) << "a close after the confirm changes nothing";
}

TEST_F(OptionPickerViewTests, DestroyingTheViewCancelsThePendingChoiceAndLetsGoOfItsSources) {
    Init(true);
    EXPECT_TRUE(confirm->IsEnabled()) << "the prompt counts as a choice here";
    // Confirms that there is a subscription to lose, so the check after the destruction means
    // something.
    EXPECT_TRUE(view->OnDragStarted().HasSubscribers());
    // Destroys at once rather than at the end of the frame, so the checks need no further step;
    // `pickerView` must not be used after this.
    Engine::Object::DestroyImmediate(pickerView->GameObject());
    EXPECT_TRUE(result.IsCanceled());
    EXPECT_FALSE(centring->OnCenter());
    EXPECT_FALSE(view->OnDragStarted().HasSubscribers());
}

}  // namespace
}  // namespace Brask::Tezra::UI::Tests
