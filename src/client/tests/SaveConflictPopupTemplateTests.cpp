// The merge chain's save-conflict popup from its shipped template on a real UI core: the columns
// list the differences with their icons and the cloud button hands the cloud copy over.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "bootstrap/tests/AsyncTestSupport.h"
#include "client/SceneComponents.h"
#include "client/tests/WalkDriver.h"
#include "commons/system/ServiceLocator.h"
#include "engine/scene/Transform.h"
#include "game/orchestration/events/EventManager.h"
#include "player/document/PlayerData.h"
#include "profile_screens/save_conflict/GUIPlayerDataResolver.h"
#include "ui/core/FullScreenPopupStack.h"
#include "ui/core/UI.h"
#include "ui/core/UICoordinator.h"
#include "ui/core/UICore.h"

namespace Brask::Tezra {
namespace {

// Builds a popup from its template on a live UI core and drives it frame by frame, without the
// rest of the client. The fixture owns the event manager and the core, and publishes them with the
// core's coordinator through the service locator for as long as a test runs. Each test fills a
// merge outcome, shows it, runs ten frames and takes the popup from the top of the core's stack.
// One test then reads the rows and clicks a button directly; the other checks where taps would
// land.
class SaveConflictPopupTemplateTests : public ClientCommonsTests::FrameTest {
protected:
    SaveConflictPopupTemplateTests() {
        Bootstrap::RegisterSceneComponents();
        UI::UI::Initialize();
        ::ServiceLocator<GameStates::IEventManager>::SetService(events);
        ::ServiceLocator<UI::UICoordinator>::SetService(core->Coordinator());
        // The event manager and the coordinator are registered before the core initializes, and
        // the core itself is published only afterwards.
        core->Initialize();
        ::ServiceLocator<UI::IUICore>::SetService(core);
    }
    // The locator is global, so its entries are cleared, in reverse order of registration, before
    // the members go; otherwise the next test would find this one's services.
    ~SaveConflictPopupTemplateTests() override {
        ::ServiceLocator<UI::IUICore>::SetService(nullptr);
        ::ServiceLocator<UI::UICoordinator>::SetService(nullptr);
        ::ServiceLocator<GameStates::IEventManager>::SetService(nullptr);
    }

    // Member initializers run before the constructor's body, which can therefore register both
    // objects at once.
    std::shared_ptr<GameStates::EventManager> events = std::make_shared<GameStates::EventManager>();
    std::shared_ptr<UI::UICore> core = std::make_shared<UI::UICore>(std::make_shared<UI::UICoordinator>(), nullptr);
};

TEST_F(SaveConflictPopupTemplateTests, TheShippedPopupListsTheDifferencesAndHandsOverTheChosenCopy) {
    Player::Storage::PlayerDataMergeOutcome outcome;
    outcome.LocalPlayerData = std::make_shared<PlayerData>();
    outcome.RemotePlayerData = std::make_shared<PlayerData>();
    Player::Storage::PlayerDataHeuristicEntry stars;
    stars.Id = "StarRank";
    stars.MessageA = "Star rank 3";
    stars.MessageB = "Star rank 9";
    // A single entry, on the B side only, has to give one row in both columns: MessageA on the
    // local side, MessageB on the cloud side.
    outcome.MismatchPairs.EntriesB = {stars};
    // Declared before the popups because the callback holds it by reference; it collects every
    // call, so a second hand-over would show up as well as a missing one.
    std::vector<Player::Storage::PlayerDataMergeOutcome> chosen;

    Profile::PlayerDataResolverPopup popups;
    popups.Show(
        outcome, [&chosen](Player::Storage::PlayerDataMergeOutcome o) { chosen.push_back(std::move(o)); }, false);
    Frames(10);
    // The cast gives null when some other popup is on top, and the assertion below then ends the
    // test.
    auto* popup = dynamic_cast<Profile::GUIPlayerDataResolver*>(core->PopupStack()->Peek());
    ASSERT_NE(popup, nullptr);
    for (Engine::Widgets::Grid* grid : {popup->m_localGrid.Get(), popup->m_cloudGrid.Get()}) {
        ASSERT_NE(grid, nullptr);
        ASSERT_EQ(grid->Transform()->ChildCount(), 1);
        auto* row = grid->Transform()->GetChild(0)->GameObject()->GetComponent<Profile::GUIPlayerDataDiffElement>();
        ASSERT_NE(row, nullptr);
        // The sprite name ends in the entry's Id: "StarRank" gives "SaveConflict_StarRank".
        EXPECT_EQ(row->m_icon.Get()->SpriteName(), "SaveConflict_StarRank");
        EXPECT_EQ(row->m_label.Get()->Text(), grid == popup->m_localGrid.Get() ? "Star rank 3" : "Star rank 9");
    }
    EXPECT_FALSE(popup->m_debugWindowLocal.Get()->ActiveSelf());

    ASSERT_NE(popup->m_cloudButton.Get(), nullptr);
    // This calls the button itself, with no pointer involved, so it passes even if something
    // covers the button; the tap test below checks that.
    popup->m_cloudButton.Get()->PerformClick();
    Frames(30);
    ASSERT_EQ(chosen.size(), 1u);
    // Compares pointers, not contents: both copies are default-built, so only identity tells the
    // cloud copy from the local one.
    EXPECT_EQ(chosen[0].SelectedPlayerData, outcome.RemotePlayerData);
    EXPECT_TRUE(core->PopupStack()->IsEmpty());
}

// A player picks a copy with a tap: each of the two buttons takes a tap on it, and none of the
// popup's buttons lies under another.
TEST_F(SaveConflictPopupTemplateTests, ATapOnEachButtonReachesThatButton) {
    Player::Storage::PlayerDataMergeOutcome outcome;
    outcome.LocalPlayerData = std::make_shared<PlayerData>();
    outcome.RemotePlayerData = std::make_shared<PlayerData>();
    Profile::PlayerDataResolverPopup popups;
    popups.Show(
        outcome, [](Player::Storage::PlayerDataMergeOutcome) {}, false);
    Frames(10);
    auto* popup = dynamic_cast<Profile::GUIPlayerDataResolver*>(core->PopupStack()->Peek());
    ASSERT_NE(popup, nullptr);
    for (UI::GUI::Button* button : {popup->m_localButton.Get(), popup->m_cloudButton.Get()}) {
        ASSERT_NE(button, nullptr);
        Engine::GameObject* object = button->GameObject();
        EXPECT_EQ(ClientTests::WalkDriver::TapLandsOn(object), object)
            << ClientTests::WalkDriver::PathOf(object) << ": a tap lands on "
            << ClientTests::WalkDriver::PathOf(ClientTests::WalkDriver::TapLandsOn(object));
    }
    // Looks at the popup's whole tree, not just the two choice buttons; comparing with an empty
    // list makes a failure print the entries found.
    EXPECT_EQ(ClientTests::WalkDriver::CoveredButtons(ClientTests::WalkDriver::TreeOf(popup)),
              std::vector<std::string>{});
}

}  // namespace
}  // namespace Brask::Tezra
