/*
 * Builds leaderboard rows and a whole board from JSON scene templates and checks what the entry
 * and list code makes of them. The row tests create single entries through the entry factory and
 * read labels, colours and the badge back from the scene. The list tests put the same row text
 * inside a board, run the leaderboard's initialisation against a fake provider and inspect the
 * grid's children. Component types are named by string in the templates, so they are registered
 * before any text is instantiated. Reward art and the locale are reached through the global
 * service locator, which the fixture fills and empties again.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "bootstrap/localization/ILocale.h"
#include "commons/system/ServiceLocator.h"
#include "engine/content/Templates.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tests/EngineTestSupport.h"
#include "engine/ui/UiComponents.h"
#include "engine/ui/widgets/Grid.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Sprite.h"
#include "events/core/clan_climb/ClanClimbLeaderboard.h"
#include "events/core/clan_climb/tests/ClanClimbScreensTestSupport.h"
#include "rewards/ui/RewardArtFactories.h"
#include "ui/UISceneComponents.h"
#include "ui/tests/UIHelperFakes.h"

namespace {

using namespace ClanClimbScreensTests;
using namespace Brask::Tezra::Events::ClanClimb::UI::LeaderboardPopup::Leaderboard;
namespace ClanClimbLeaderboardTestsRewards = ::Brask::Tezra::Rewards;

// Counts the reward art made under each parent.
class ClanClimbLeaderboardTestsArt final : public ClanClimbLeaderboardTestsRewards::UI::IRewardArtFactory {
public:
    // This overload and the next record nothing, so art requested through them would be missing
    // from `parents`.
    std::shared_ptr<ClanClimbLeaderboardTestsRewards::UI::IRewardContainer> Create(
        const ClanClimbLeaderboardTestsRewards::RewardPtr&, ClanClimbLeaderboardTestsRewards::Size,
        ClanClimbLeaderboardTestsRewards::RewardContainerType, Brask::Tezra::Frameworks::Localization::ILocale&,
        Engine::Transform*, int32_t) override {
        return nullptr;
    }
    std::shared_ptr<ClanClimbLeaderboardTestsRewards::UI::IRewardContainer> Create(
        const ClanClimbLeaderboardTestsRewards::RewardPtr&, ClanClimbLeaderboardTestsRewards::Size,
        ClanClimbLeaderboardTestsRewards::RewardContainerType,
        Brask::Tezra::Frameworks::Localization::ILocale&) override {
        return nullptr;
    }
    std::shared_ptr<ClanClimbLeaderboardTestsRewards::UI::IRewardContainer> Create(
        const ClanClimbLeaderboardTestsRewards::Mapping::RewardQuantity&,
        ClanClimbLeaderboardTestsRewards::RewardModels::RewardSource source, ClanClimbLeaderboardTestsRewards::Size,
        ClanClimbLeaderboardTestsRewards::RewardContainerType type, Brask::Tezra::Frameworks::Localization::ILocale&,
        Engine::Transform* parent) override {
        // One entry per call, in call order, so a place with two rewards leaves its grid here
        // twice.
        parents.push_back(parent);
        EXPECT_EQ(source, ClanClimbLeaderboardTestsRewards::RewardModels::RewardSource::ClanEvent);
        EXPECT_EQ(type, ClanClimbLeaderboardTestsRewards::RewardContainerType::WithArtAndLowerHeaderNumberLessSpace);
        // The art itself is null, so the calling row has to manage without a container.
        return nullptr;
    }
    std::vector<Engine::Transform*> parents;
};

// Every reference starts with '@', which marks the spot where a path prefix goes. The row and its
// badge are authored inactive, so a test that finds them active knows that code switched them on.
// There are three badge colours, one for each of the first three places.
constexpr const char* ClanClimbLeaderboardTestsRow = R"({"name": "Row", "active": false,
    "components": [{"type": "Events.ClanClimbLeaderboardEntryView", "fields": {
        "playerNameLabel": "@Name", "positionLabel": "@Place", "scoreLabel": "@Score",
        "backgroundSpriteLeft": "@Left", "backgroundSpriteRight": "@Right",
        "top3Badge": "@Badge", "top3Sprite": "@Badge",
        "top3BadgeColors": [[1, 0, 0, 1], [0, 1, 0, 1], [0, 0, 1, 1]],
        "playerTextColor": [1, 1, 0, 1], "rewardGrid": "@Rewards"}}],
    "children": [{"name": "Name", "components": [{"type": "Widgets.Label"}]},
                 {"name": "Place", "components": [{"type": "Widgets.Label"}]},
                 {"name": "Score", "components": [{"type": "Widgets.Label"}]},
                 {"name": "Left", "components": [{"type": "Widgets.Sprite"}]},
                 {"name": "Right", "components": [{"type": "Widgets.Sprite"}]},
                 {"name": "Badge", "active": false, "components": [{"type": "Widgets.Sprite"}]},
                 {"name": "Rewards", "components": [{"type": "Widgets.Grid"}]},
                 {"name": "Avatar", "components": [{"type": "Tests.ClanClimbAvatar"}]}]})";

// The row template with its references starting at `prefix` ("" for a template of its own).
std::string ClanClimbLeaderboardTestsRowAt(const std::string& prefix) {
    std::string row = ClanClimbLeaderboardTestsRow;
    // The search resumes behind the inserted prefix, so inserted text is never scanned again. With
    // "Row/" the reference "@Name" becomes "Row/Name"; with an empty prefix the '@' is simply
    // removed and the search goes on at the same position.
    for (size_t at = row.find('@'); at != std::string::npos; at = row.find('@', at + prefix.size())) {
        row.replace(at, 1, prefix);
    }
    return row;
}

class ClanClimbLeaderboardTest : public EngineTests::EngineTest {
protected:
    // The component types must be registered before the template text at the end is instantiated,
    // because the text refers to them by name.
    ClanClimbLeaderboardTest() {
        Engine::RegisterUiComponents();
        Brask::Tezra::UI::RegisterUISceneComponents();
        RegisterClanClimbLeaderboardSceneComponents();
        FakeAvatar::Register();
        ::ServiceLocator<ClanClimbLeaderboardTestsRewards::UI::IRewardArtFactory>::SetService(art);
        ::ServiceLocator<Brask::Tezra::Frameworks::Localization::ILocale>::SetService(
            std::make_shared<Brask::Tezra::UI::Tests::PlainLocale>());
        rowTemplate = Engine::Templates::InstantiateText(ClanClimbLeaderboardTestsRowAt(""), "Row");
    }
    // The locator is global, so the entries are cleared to keep this fixture's services out of the
    // tests that follow.
    ~ClanClimbLeaderboardTest() override {
        ::ServiceLocator<ClanClimbLeaderboardTestsRewards::UI::IRewardArtFactory>::SetService(nullptr);
        ::ServiceLocator<Brask::Tezra::Frameworks::Localization::ILocale>::SetService(nullptr);
    }

    // The name has to be one of the template's children, as the result of Find is used directly.
    static Engine::GameObject* Child(Engine::GameObject* row, const std::string& name) {
        return row->Transform()->Find(name)->GameObject();
    }
    static std::string Text(Engine::GameObject* row, const std::string& name) {
        return Child(row, name)->GetComponent<Engine::Widgets::Label>()->Text();
    }
    // Reads the left half of the background, which carries the factor under test.
    static Engine::Color Background(Engine::GameObject* row) {
        return Child(row, "Left")->GetComponent<Engine::Widgets::Sprite>()->Color();
    }

    // Shared with the service locator, so a test can read here what the rows requested. Its
    // initialiser runs before the constructor body that registers it.
    std::shared_ptr<ClanClimbLeaderboardTestsArt> art = std::make_shared<ClanClimbLeaderboardTestsArt>();
    Engine::GameObject* rowTemplate = nullptr;
};

TEST_F(ClanClimbLeaderboardTest, ARowShowsPlaceNameFloorsAndItsBackgroundFactor) {
    struct Case {
        int32_t floors;
        int32_t index;
        float factor;
        const char* score;
    };
    ClanClimbLeaderboardEntryFactory factory;
    // Two factors multiply: 0.8 for the row at index 0 and 0.6 for a member without floors. Index
    // 0 with 0 floors therefore gives 0.8 * 0.6 = 0.48, and index 1 with floors stays at 1. Zero
    // floors are written as "-".
    for (const Case& c :
         std::vector<Case>{{5, 0, 0.8f, "5"}, {5, 1, 1.0f, "5"}, {0, 1, 0.6f, "-"}, {0, 0, 0.48f, "-"}}) {
        // A new row for each case, so no colour or text is carried over from the one before.
        auto entry = factory.Create(rowTemplate);
        Engine::GameObject* row = entry->GetTransform()->GameObject();
        entry->Initialize(Row("p" + std::to_string(c.index), c.floors), c.index);
        EXPECT_FLOAT_EQ(Background(row).r, c.factor) << c.floors << " floors at " << c.index;
        // The factor darkens the colour channels only; the background stays opaque.
        EXPECT_FLOAT_EQ(Background(row).a, 1.0f);
        EXPECT_EQ(Text(row, "Score"), c.score);
        // The index counts from zero, the place shown from one.
        EXPECT_EQ(Text(row, "Place"), std::to_string(c.index + 1));
        EXPECT_EQ(Text(row, "Name"), "Name p" + std::to_string(c.index));
        EXPECT_EQ(Child(row, "Avatar")->GetComponent<FakeAvatar>()->shown, "p" + std::to_string(c.index));
        const Engine::Color text = Child(row, "Name")->GetComponent<Engine::Widgets::Label>()->Color();
        // A member without floors also gets a fainter name, by alpha and not by a darker colour.
        EXPECT_FLOAT_EQ(text.a, c.floors > 0 ? 1.0f : 0.8f);
    }
}

TEST_F(ClanClimbLeaderboardTest, TheBadgeShowsInItsPlacesColourAndPlacesBeyondTheColoursKeepIt) {
    ClanClimbLeaderboardEntryFactory factory;
    const std::vector<Engine::Color> colours{{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}};
    // Index 3 is the fourth place, one beyond the three colours, so it also checks that the colour
    // list is not read past its end.
    for (int32_t index = 0; index < 4; ++index) {
        auto entry = factory.Create(rowTemplate);
        // Looked up before Initialize: the badge is inactive in the template, so it can only be
        // active later because Initialize showed it.
        Engine::GameObject* badge = Child(entry->GetTransform()->GameObject(), "Badge");
        entry->Initialize(Row("p", 3), index);
        EXPECT_EQ(badge->ActiveSelf(), index < 3) << index;
        if (index < 3) {
            EXPECT_EQ(badge->GetComponent<Engine::Widgets::Sprite>()->Color(), colours[static_cast<size_t>(index)]);
        }
    }
}

// Adds a board with an empty-row template, a scrolling list and the row template as siblings,
// which is how the leaderboard view expects to find them.
class ClanClimbLeaderboardListTest : public ClanClimbLeaderboardTest {
protected:
    ClanClimbLeaderboardListTest() {
        // References are resolved from the root of the text. The row is a child named "Row" here,
        // so its own references need the prefix "Row/", just as the grid is written out as
        // "List/Scroll/Grid".
        const std::string board = std::string(R"({"name": "Board",
            "components": [{"type": "Events.ClanClimbLeaderboardView", "fields": {"leaderBoard": "List",
                "leaderBoardEntryViewTemplate": "Row", "emptyLeaderboardTemplate": "Empty"}},
                           {"type": "Widgets.Panel"}],
            "children": [{"name": "Empty", "active": false},
                         {"name": "List", "components": [{"type": "StickyPlayerLeaderboard", "fields": {
                              "grid": "List/Scroll/Grid", "scrollView": "List/Scroll", "stickyParent": "List"}},
                              {"type": "Widgets.Panel"}],
                          "children": [{"name": "Scroll", "components": [{"type": "Widgets.Panel"},
                                                                           {"type": "Widgets.ScrollView"}],
                                        "children": [{"name": "Grid", "components": [{"type": "Widgets.Grid"}]}]}]},
                         )") + ClanClimbLeaderboardTestsRowAt("Row/") +
                                  "]}";
        auto* root = Engine::Templates::InstantiateText(board, "Board");
        // Both pointers belong to the scene; the fixture only looks through them.
        view = root->GetComponent<ClanClimbLeaderboardView>();
        grid = root->Transform()->Find("List/Scroll/Grid");
    }

    // The rows under the grid, in order.
    std::vector<Engine::GameObject*> Rows() const {
        std::vector<Engine::GameObject*> rows;
        // Goes by child order, which is the order in which the board shows the rows.
        for (int32_t i = 0; i < grid->ChildCount(); ++i) rows.push_back(grid->GetChild(i)->GameObject());
        return rows;
    }

    std::shared_ptr<FakeProvider> provider = std::make_shared<FakeProvider>();
    ClanClimbLeaderboardView* view = nullptr;
    Engine::Transform* grid = nullptr;
};

TEST_F(ClanClimbLeaderboardListTest, TwoMembersAndThreePlacementRewardsGiveTwoRewardedRowsAndFourFillers) {
    // The player is the second member, which matches the zero-based place 1 set next.
    provider->board = {Row("a", 9), Row("me", 4)};
    provider->place = 1;
    // Three rewarded places for two members: the third has no member row, so no art may be made
    // for it.
    provider->placements = Placements({1, 2, 3});
    // The rows are built during Initialize, so the provider's board, place and placements must all
    // be set by now.
    ClanClimbLeaderboardFactory(provider, std::make_shared<ClanClimbLeaderboardEntryFactory>())
        .Create(view)
        ->Initialize();

    auto rows = Rows();
    // Two members are filled up to six rows with four empty ones.
    ASSERT_EQ(rows.size(), 6u);
    // Both templates are authored hidden; every row made from them shows.
    for (size_t i = 0; i < rows.size(); ++i) EXPECT_TRUE(rows[i]->ActiveInHierarchy()) << i;
    EXPECT_NE(rows[0]->GetComponent<ClanClimbLeaderboardEntryView>(), nullptr);
    EXPECT_NE(rows[1]->GetComponent<ClanClimbLeaderboardEntryView>(), nullptr);
    // Fillers are recognised by what they lack: the empty template has no entry view.
    for (size_t i = 2; i < rows.size(); ++i)
        EXPECT_EQ(rows[i]->GetComponent<ClanClimbLeaderboardEntryView>(), nullptr) << i;
    // One art per reward entry of the place: 1 for the first row, 2 for the second.
    std::vector<Engine::Transform*> expected{rows[0]->Transform()->Find("Rewards"),
                                             rows[1]->Transform()->Find("Rewards"),
                                             rows[1]->Transform()->Find("Rewards")};
    // Compares the order as well as the count: the first row's art is made before the second's.
    EXPECT_EQ(art->parents, expected);
    // Only the player's row takes the player's text colour.
    EXPECT_EQ(Child(rows[1], "Name")->GetComponent<Engine::Widgets::Label>()->Color(), (Engine::Color{1, 1, 0, 1}));
    EXPECT_NE(Child(rows[0], "Name")->GetComponent<Engine::Widgets::Label>()->Color(), (Engine::Color{1, 1, 0, 1}));
}

TEST_F(ClanClimbLeaderboardListTest, EightMembersNeedNoFillersAndAPlayerOffTheBoardGetsNoPlayerLook) {
    // Floors run from 8 down to 1, so nobody has zero and the board is already in descending
    // order.
    for (int i = 0; i < 8; ++i) provider->board.push_back(Row("m" + std::to_string(i), 8 - i));
    // No index can equal -1, so no row may be taken for the player's.
    provider->place = -1;
    ClanClimbLeaderboardFactory(provider, std::make_shared<ClanClimbLeaderboardEntryFactory>())
        .Create(view)
        ->Initialize();

    auto rows = Rows();
    // More members than the six rows that a short board is filled up to: all eight stay and
    // nothing is added.
    ASSERT_EQ(rows.size(), 8u);
    for (auto* row : rows) {
        EXPECT_NE(row->GetComponent<ClanClimbLeaderboardEntryView>(), nullptr);
        // Colour {1, 1, 0, 1} is the template's player text colour, so finding it on any row would
        // mean a member was mistaken for the player.
        EXPECT_NE(Child(row, "Name")->GetComponent<Engine::Widgets::Label>()->Color(), (Engine::Color{1, 1, 0, 1}));
    }
}

}  // namespace
