/*
 * Runs the save-conflict popup on a real popup stack and coordinator and checks what it shows and
 * which copy of the player data it hands back. A test fills the shared merge outcome first, then
 * opens the popup, which reads the outcome to build its rows and debug windows. A click sends the
 * chosen outcome through a callback into the list of selections, after which the popup closes. The
 * last test goes through the launcher instead, with no stack to show the popup on.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "bootstrap/ports/gamestates/GameStateEvents.h"
#include "commons/system/ServiceLocator.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/widgets/Grid.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Sprite.h"
#include "player/document/PlayerData.h"
#include "profile_screens/save_conflict/GUIPlayerDataResolver.h"
#include "testing/ExpectLoggedErrors.h"
#include "ui/core/FullScreenPopupStack.h"
#include "ui/core/UICoordinator.h"
#include "ui/core/UICore.h"
#include "ui/tests/UICoreTestSupport.h"

namespace Brask::Tezra::Profile {
namespace {

using Player::Storage::PlayerDataHeuristicEntry;
using Player::Storage::PlayerDataMergeOutcome;
using Player::Storage::PlayerDataMergeSource;

// Derives both messages from the id, so a row's text tells which side it was read from: "StarRank"
// gives "StarRank here" for A and "StarRank there" for B.
PlayerDataHeuristicEntry Entry(std::string id) {
    PlayerDataHeuristicEntry entry;
    entry.Id = id;
    entry.MessageA = id + " here";
    entry.MessageB = id + " there";
    return entry;
}

// Returns the added component rather than the new object, so the result can be stored straight in
// the popup's references.
template <class T>
T* Child(Engine::GameObject* parent, const std::string& name) {
    auto* object = Engine::GameObject::Create(name);
    object->Transform()->SetParent(parent->Transform(), false);
    return object->AddComponent<T>();
}

// What a test compares of one diff row. The defaulted equality lets whole vectors of rows be
// checked in a single expectation.
struct Row {
    std::string Text;
    std::string Sprite;
    bool operator==(const Row&) const = default;
};

// Reads the rows back in child order, so the comparison covers their order too. Children without
// the diff component are skipped, and an empty grid gives an empty list.
std::vector<Row> Rows(Engine::Widgets::Grid* grid) {
    std::vector<Row> rows;
    for (int32_t i = 0; i < grid->Transform()->ChildCount(); ++i) {
        auto* row = grid->Transform()->GetChild(i)->GameObject()->GetComponent<GUIPlayerDataDiffElement>();
        if (row == nullptr) continue;
        rows.push_back({row->m_label.Get()->Text(), row->m_icon.Get()->SpriteName()});
    }
    return rows;
}

// Registers its coordinator in the global service locator and clears it again in the destructor,
// so the registration does not outlast the test. Tests change the outcome before calling Open,
// because the popup is given it there.
class SaveConflictPopupTest : public UI::Tests::UICoreTest {
protected:
    SaveConflictPopupTest() {
        ::ServiceLocator<UI::UICoordinator>::SetService(coordinator);
        core->Initialize();
        outcome.LocalPlayerData = std::make_shared<PlayerData>();
        outcome.RemotePlayerData = std::make_shared<PlayerData>();
        // The debug windows print the name of this source as the reason, which is why they are
        // expected to say "Remote_Heuristics".
        outcome.Source = PlayerDataMergeSource::Remote_Heuristics;
    }
    ~SaveConflictPopupTest() override { ::ServiceLocator<UI::UICoordinator>::SetService(nullptr); }

    // The popup with its two columns, a back button and a row template that knows one icon.
    GUIPlayerDataResolver* Make() {
        auto* object = Engine::GameObject::Create("GUIPlayerDataResolver");
        auto* popup = object->AddComponent<GUIPlayerDataResolver>();
        popup->SetUICoordinator(coordinator);
        auto* templates = Engine::GameObject::Create("Rows");
        templates->Transform()->SetParent(object->Transform(), false);
        // The row template sits under its own inactive object and not in either grid, so Rows
        // never counts it.
        templates->SetActive(false);
        auto* row = Child<GUIPlayerDataDiffElement>(templates, "Row");
        row->m_icon = Child<Engine::Widgets::Sprite>(row->GameObject(), "Icon");
        // A recognisable starting sprite: a row that still shows "template" had no icon configured
        // for its id, as happens with BirdLevel.
        row->m_icon.Get()->SetSpriteName("template");
        row->m_label = Child<Engine::Widgets::Label>(row->GameObject(), "Label");
        // StarRank is listed twice on purpose. The first match has to win, so "star" is expected
        // in the rows and "second" would reveal a lookup that takes the last one.
        row->m_diffIcons = {{"StarRank", "star"}, {"PigsPopped", "pig"}, {"StarRank", "second"}};
        popup->m_rowTemplate = row;
        popup->m_localGrid = Child<Engine::Widgets::Grid>(object, "LocalGrid");
        popup->m_cloudGrid = Child<Engine::Widgets::Grid>(object, "CloudGrid");
        popup->m_localButton = Child<UI::GUI::Button>(object, "Local");
        popup->m_cloudButton = Child<UI::GUI::Button>(object, "Cloud");
        popup->SetBackButton(Child<UI::GUI::Button>(object, "Back"));
        // Each tuple holds pointers to the popup's own fields, so the assignments through them
        // fill in the popup itself. The same steps then set up the local and the cloud debug
        // window.
        for (auto [window, marker, reason, values] :
             {std::tuple{&popup->m_debugWindowLocal, &popup->m_debugAutoSelectedLocal, &popup->m_debugAutoReasonLocal,
                         &popup->m_debugValuesLocal},
              std::tuple{&popup->m_debugWindowCloud, &popup->m_debugAutoSelectedCloud, &popup->m_debugAutoReasonCloud,
                         &popup->m_debugValuesCloud}}) {
            auto* debug = Engine::GameObject::Create("Debug");
            debug->Transform()->SetParent(object->Transform(), false);
            *window = debug;
            *marker = Engine::GameObject::Create("AutoSelected");
            (*marker).Get()->Transform()->SetParent(debug->Transform(), false);
            *reason = Child<Engine::Widgets::Label>(debug, "Reason");
            *values = Child<Engine::Widgets::Label>(debug, "Values");
        }
        return popup;
    }

    // Takes a popup from creation to being open: the references are set in Make, then Init passes
    // the context and the stack, and Show comes last. The callback captures the fixture and
    // appends every outcome it receives, so a choice delivered twice would show up as two
    // selections.
    GUIPlayerDataResolver* Open(bool debug = false) {
        GUIPlayerDataResolver* popup = Make();
        popup->Init(
            std::make_shared<GUIPlayerDataResolver::InitContext>(
                outcome, [this](PlayerDataMergeOutcome chosen) { selections.push_back(std::move(chosen)); }, debug),
            *core->PopupStack(), coordinator);
        popup->Show();
        Run(10);
        return popup;
    }

    // Must stay declared before the core, whose initialiser uses it; members are initialised in
    // declaration order.
    std::shared_ptr<UI::UICoordinator> coordinator = std::make_shared<UI::UICoordinator>();
    std::shared_ptr<UI::UICore> core = std::make_shared<UI::UICore>(coordinator, nullptr);
    PlayerDataMergeOutcome outcome;
    std::vector<PlayerDataMergeOutcome> selections;
};

// The local column starts with the first A entry and the cloud column with the first B entry,
// followed by entries of the other list. With PigsPopped in A and LastPlayed in B, local shows
// PigsPopped then LastPlayed and cloud the reverse, each with its own side's wording. If B is
// empty, the cloud column falls back to the A entries. A third entry such as Costume is dropped.
TEST_F(SaveConflictPopupTest, EachColumnListsItsOwnLeadFirstThenTheOthersFromItsOwnSideAtMostTwo) {
    struct Case {
        const char* name;
        std::vector<PlayerDataHeuristicEntry> a, b;
        std::vector<Row> local, cloud;
    };
    const std::vector<Case> cases = {
        {"three only in A",
         {Entry("StarRank"), Entry("BirdLevel"), Entry("Costume")},
         {},
         {{"StarRank here", "star"}, {"BirdLevel here", "template"}},
         {{"StarRank there", "star"}, {"BirdLevel there", "template"}}},
        {"one on each side",
         {Entry("PigsPopped")},
         {Entry("LastPlayed")},
         {{"PigsPopped here", "pig"}, {"LastPlayed here", "template"}},
         {{"LastPlayed there", "template"}, {"PigsPopped there", "pig"}}},
        {"none", {}, {}, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        outcome.MismatchPairs.EntriesA = c.a;
        outcome.MismatchPairs.EntriesB = c.b;
        GUIPlayerDataResolver* popup = Open();
        EXPECT_EQ(Rows(popup->m_localGrid.Get()), c.local);
        EXPECT_EQ(Rows(popup->m_cloudGrid.Get()), c.cloud);
        EXPECT_FALSE(popup->m_debugWindowLocal.Get()->ActiveSelf());
        EXPECT_FALSE(popup->m_debugWindowCloud.Get()->ActiveSelf());
        // Making a choice closes this popup before the next case opens another on the same stack.
        // It also adds one selection per case, which the final count relies on.
        popup->OnLocalButtonClicked();
        Run(30);
    }
    EXPECT_EQ(selections.size(), cases.size());
}

// Covers both buttons in turn, with the selections cleared so that each pass counts its own.
TEST_F(SaveConflictPopupTest, AButtonHandsOverItsCopyOnceAndClosesThePopup) {
    for (bool local : {true, false}) {
        SCOPED_TRACE(local ? "local" : "cloud");
        selections.clear();
        GUIPlayerDataResolver* popup = Open();
        UI::GUI::Button* button = local ? popup->m_localButton.Get() : popup->m_cloudButton.Get();
        button->PerformClick();
        // In the local pass this asks for the opposite copy, so a popup that accepted it would
        // deliver a second selection. In the cloud pass it repeats the same choice, which must not
        // be delivered twice either.
        popup->OnCloudButtonClicked();  // a second choice is ignored
        Run(30);
        ASSERT_EQ(selections.size(), 1u);
        // These compare shared pointers, so the popup has to hand over the very same documents and
        // not equal copies of them.
        EXPECT_EQ(selections[0].SelectedPlayerData, local ? outcome.LocalPlayerData : outcome.RemotePlayerData);
        EXPECT_EQ(selections[0].LocalPlayerData, outcome.LocalPlayerData);
        EXPECT_EQ(selections[0].RemotePlayerData, outcome.RemotePlayerData);
        EXPECT_TRUE(core->PopupStack()->IsEmpty());
    }
}

// The conflict has to be answered, so backing out must neither close the popup nor pick a copy.
// The cloud click at the end shows that the ignored key press did not use up the one choice the
// popup accepts.
TEST_F(SaveConflictPopupTest, TheBackButtonIsHiddenAndTheBackKeyLeavesThePopupOpenUntilAChoice) {
    GUIPlayerDataResolver* popup = Open();
    EXPECT_FALSE(popup->BackButton()->GameObject()->ActiveSelf());
    events->Send(GameStates::AndroidBackButtonPressedEventArgs{});
    Run(30);
    EXPECT_TRUE(selections.empty());
    EXPECT_TRUE(popup->IsOpen());
    EXPECT_EQ(core->PopupStack()->Count(), 1);

    popup->m_cloudButton.Get()->PerformClick();
    Run(30);
    ASSERT_EQ(selections.size(), 1u);
    EXPECT_EQ(selections[0].SelectedPlayerData, outcome.RemotePlayerData);
}

// Leaves the remote document nearly untouched, so its column shows the zeros of fresh metadata
// beside the local numbers.
TEST_F(SaveConflictPopupTest, TheDebugWindowsShowTheChosenCopyTheSourceAndEachDocumentsNumbers) {
    outcome.SelectedPlayerData = outcome.LocalPlayerData;
    PlayerDataMetadata& local = *outcome.LocalPlayerData->Metadata;
    // Two increments bring the sequence number to 2, and the last-seen pair is then taken with
    // secret 41. The increment after that moves the current number alone to 3, so the text must
    // show Seq 3 next to LastSeen.Seq 2.
    local.IncrementLocalSequenceNumber();
    local.IncrementLocalSequenceNumber();
    local.SetNewLocalSecret(41);
    local.SetThisAsLastSeenRemote();
    local.IncrementLocalSequenceNumber();
    // The hour is printed on a twelve-hour clock with no morning or afternoon mark: 15:04:05 comes
    // out as 03:04:05.
    local.SetLastSaveDate(Runtime::DateTime(2027, 1, 2, 15, 4, 5));
    outcome.LocalPlayerData->Wallet->Gems = 120;
    // Checks two edges of the timestamp: the year 999 is printed without a leading zero, giving
    // 9990304, and half past midnight reads 12:30:00.
    outcome.RemotePlayerData->Metadata->SetLastSaveDate(Runtime::DateTime(999, 3, 4, 0, 30, 0));

    GUIPlayerDataResolver* popup = Open(true);
    EXPECT_TRUE(popup->m_debugWindowLocal.Get()->ActiveSelf());
    EXPECT_TRUE(popup->m_debugWindowCloud.Get()->ActiveSelf());
    EXPECT_TRUE(popup->m_debugAutoSelectedLocal.Get()->ActiveSelf());
    EXPECT_FALSE(popup->m_debugAutoSelectedCloud.Get()->ActiveSelf());
    EXPECT_EQ(popup->m_debugAutoReasonLocal.Get()->Text(), "Remote_Heuristics");
    EXPECT_EQ(popup->m_debugAutoReasonCloud.Get()->Text(), "Remote_Heuristics");
    EXPECT_EQ(popup->m_debugValuesLocal.Get()->Text(),
              "Seq: 3\nSecret: 41\nLastSeen.Seq: 2\nLastSeen.Secret: 41\nTimestamp: 20270102 03:04:05\nGems: 120");
    EXPECT_EQ(popup->m_debugValuesCloud.Get()->Text(),
              "Seq: 0\nSecret: 0\nLastSeen.Seq: 0\nLastSeen.Secret: 0\nTimestamp: 9990304 12:30:00\nGems: 0");

    // Undecided: the cloud marker.
    popup->OnLocalButtonClicked();
    // Lets the first popup finish closing before a second one opens on the same stack.
    Run(30);
    outcome.SelectedPlayerData = nullptr;
    popup = Open(true);
    EXPECT_FALSE(popup->m_debugAutoSelectedLocal.Get()->ActiveSelf());
    EXPECT_TRUE(popup->m_debugAutoSelectedCloud.Get()->ActiveSelf());
}

// The merge code waits for an answer, so the launcher must call back even when the stack provider
// returns null. It logs one error and answers with the local copy. The selection is checked
// straight after Show, with no frames run, so the callback has to come from within that call.
TEST_F(SaveConflictPopupTest, WithoutAPopupStackTheMergeIsNotLeftWaitingAndTheDeviceCopyIsKept) {
    ::TestSupport::ExpectLoggedErrors expected("save-conflict popup could not be shown");
    PlayerDataResolverPopup launcher([]() -> UI::IFullScreenPopupStack* { return nullptr; });
    launcher.Show(
        outcome, [this](PlayerDataMergeOutcome chosen) { selections.push_back(std::move(chosen)); }, false);
    ASSERT_EQ(selections.size(), 1u);
    EXPECT_EQ(selections[0].SelectedPlayerData, outcome.LocalPlayerData);
    EXPECT_EQ(expected.Count(), 1u);
}

}  // namespace
}  // namespace Brask::Tezra::Profile
