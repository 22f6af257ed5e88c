/*
 * Checks how a Grid gives its children their cells: by arrangement, pivot, sorting rule, active
 * state and snapping. Each test builds children under a grid object, sets the grid up, and then
 * lets it lay them out, either by running a frame or by calling Reposition. Results are read back
 * as local positions, where x grows to the right and further rows go down into negative y. The
 * sorting test reads the child list instead and runs no layout.
 */
#include "engine/tests/UiTestSupport.h"
#include "engine/ui/widgets/Grid.h"

using namespace UiTests;
using Engine::Vector3;
using Engine::Widgets::Arrangement;
using Engine::Widgets::Grid;
using Engine::Widgets::Sorting;
using ::testing::ElementsAre;

namespace {

class UiGrid : public UiTest {
protected:
    // The children exist before the Grid is added, and nothing here places them: a caller must run
    // a frame or call Reposition before reading positions. A perLine of 0 sets no limit, so all
    // children share one line.
    Grid* MakeGrid(int32_t children, int32_t perLine, Arrangement arrangement) {
        Engine::GameObject* object = MakeChild("Grid");
        for (int32_t i = 0; i < children; ++i) MakeChild("c" + std::to_string(i), object->Transform());
        Grid* grid = object->AddComponent<Grid>();
        grid->SetMaxPerLine(perLine);
        grid->SetArrangement(arrangement);
        grid->SetCellWidth(100.0f);
        grid->SetCellHeight(50.0f);
        return grid;
    }
    // The index counts all children of the transform, inactive ones too, so it can differ from the
    // cell index that GetIndex gives.
    static Vector3 At(const Grid* grid, int32_t index) { return grid->Transform()->GetChild(index)->LocalPosition(); }
};

struct ArrangementCase {
    Arrangement arrangement;
    Vector3 third;
    Vector3 seventh;
};

TEST_F(UiGrid, SevenChildrenThreePerLinePutTheSeventhOnTheThirdLineFirstCell) {
    // Horizontal: rows of three going down; Vertical: columns of three going right.
    const ArrangementCase cases[] = {
        {Arrangement::Horizontal, {200.0f, 0.0f, 0.0f}, {0.0f, -100.0f, 0.0f}},
        {Arrangement::Vertical, {0.0f, -100.0f, 0.0f}, {200.0f, 0.0f, 0.0f}},
    };
    for (const ArrangementCase& c : cases) {
        Grid* grid = MakeGrid(7, 3, c.arrangement);
        int32_t repositions = 0;
        Runtime::Connection connection = grid->OnReposition().Subscribe([&repositions] { ++repositions; });
        // A new grid lays itself out in its first frame without being asked, and does so once.
        loop.Step(kFrame);
        EXPECT_EQ(repositions, 1);
        EXPECT_EQ(At(grid, 2), c.third) << Engine::Widgets::ToString(c.arrangement);
        EXPECT_EQ(At(grid, 6), c.seventh) << Engine::Widgets::ToString(c.arrangement);
        Engine::Object::DestroyImmediate(grid->GameObject());
    }
}

// Before the pivot, the 2 by 2 cells lie at x 0 and 100 and at y 0 and -50. Their middle (50, -25)
// is subtracted, so child 0 lands on (-50, 25) and child 3 on (50, -25).
TEST_F(UiGrid, APivotCentresTheOccupiedCellsOnTheOrigin) {
    Grid* grid = MakeGrid(4, 2, Arrangement::Horizontal);
    grid->SetPivot(Engine::Widgets::Pivot::Center);
    grid->Reposition();
    EXPECT_EQ(At(grid, 0), Vector3(-50.0f, 25.0f, 0.0f));
    EXPECT_EQ(At(grid, 3), Vector3(50.0f, -25.0f, 0.0f));
}

TEST_F(UiGrid, InactiveChildrenTakeNoCellAndRepositionNowWaitsForTheNextUpdate) {
    Grid* grid = MakeGrid(3, 0, Arrangement::Horizontal);
    loop.Step(kFrame);
    grid->Transform()->GetChild(0)->GameObject()->SetActive(false);
    grid->SetRepositionNow(true);
    // Still the place from the first layout: setting the flag moves nothing until the grid's
    // Update, which also clears it.
    EXPECT_EQ(At(grid, 1), Vector3(100.0f, 0.0f, 0.0f));
    loop.Step(kFrame);
    EXPECT_FALSE(grid->RepositionNow());
    EXPECT_EQ(At(grid, 1), Vector3(0.0f, 0.0f, 0.0f));
    EXPECT_EQ(At(grid, 2), Vector3(100.0f, 0.0f, 0.0f));
    // Child 2 has cell 1 here, because the inactive child 0 is not counted.
    EXPECT_EQ(grid->GetIndex(grid->Transform()->GetChild(2)), 1);
    grid->SetHideInactive(false);
    EXPECT_EQ(grid->GetChildList().size(), 3u);
}

TEST_F(UiGrid, ChildOrderFollowsTheSortingRule) {
    Engine::GameObject* object = MakeChild("Grid");
    MakeChild("b", object->Transform(), {10.0f, -5.0f, 0.0f});
    MakeChild("c", object->Transform(), {-30.0f, 20.0f, 0.0f});
    MakeChild("a", object->Transform(), {10.0f, 40.0f, 0.0f});
    Grid* grid = object->AddComponent<Grid>();
    // Asks the grid afresh at each call. No frame is run, so the children keep the positions given
    // above, which the Horizontal and Vertical rules compare.
    auto names = [grid] {
        std::vector<std::string> list;
        for (Engine::Transform* child : grid->GetChildList()) list.push_back(child->Name());
        return list;
    };
    EXPECT_THAT(names(), ElementsAre("b", "c", "a"));
    grid->SetSorting(Sorting::Alphabetic);
    EXPECT_THAT(names(), ElementsAre("a", "b", "c"));
    grid->SetSorting(Sorting::Horizontal);
    // Ascending x: c at -30 comes first, then b and a, which tie at 10 and come out in child
    // order.
    EXPECT_THAT(names(), ElementsAre("c", "b", "a"));
    grid->SetSorting(Sorting::Vertical);
    // Descending y, so from the top down: a at 40, c at 20, b at -5.
    EXPECT_THAT(names(), ElementsAre("a", "c", "b"));
    grid->SetSorting(Sorting::Custom);
    // A negative result puts x before y. Comparing y with x therefore reverses the alphabet: for x
    // "c" and y "a" the result is negative and "c" goes first.
    grid->SetOnCustomSort(
        [](const Engine::Transform* x, const Engine::Transform* y) { return y->Name().compare(x->Name()); });
    EXPECT_THAT(names(), ElementsAre("c", "b", "a"));
}

TEST_F(UiGrid, CellSnapRoundsPositionsToCells) {
    Engine::GameObject* object = MakeChild("Grid");
    MakeChild("a", object->Transform(), {140.0f, -80.0f, 3.0f});
    Grid* grid = object->AddComponent<Grid>();
    grid->SetArrangement(Arrangement::CellSnap);
    grid->SetCellWidth(100.0f);
    grid->SetCellHeight(50.0f);
    grid->Reposition();
    // The child's own position picks its cell, not its index: 140 / 100 = 1.4 rounds to 1, and -80
    // / 50 = -1.6 rounds to -2. The z of 3 is kept.
    EXPECT_EQ(At(grid, 0), Vector3(100.0f, -100.0f, 3.0f));
}

}  // namespace
