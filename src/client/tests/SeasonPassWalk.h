#pragma once
// The online walks through the season pass's main screen: the screen opened from the start
// screen's button (on its rewards tab), and a quest's go button pressed, as a player does (see OnlineWalk.h).
//
// Include after the game-server model headers, as OnlineWalk.h.

#include <string>

#include "client/tests/OnlineWalk.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "store/shop/GUIShopScreen.h"
#include "season_pass/main_screen/MainScreenView.h"
#include "season_pass/screens/QuestElementWidget.h"

namespace ClientTests {

// The tests' season's epic quest whose go button sends the player to the gem shop.
inline const std::string kGemLetterQuest = "5e1d0a7c-3a8f-4c1e-9b2d-000000000202";

class SeasonPassWalkTest : public OnlineWalkTest {
protected:
    using OnlineWalkTest::OnlineWalkTest;

    static Brask::Tezra::SeasonPass::MainScreen::MainScreenView* Screen() {
        return Engine::Object::FindObjectOfType<Brask::Tezra::SeasonPass::MainScreen::MainScreenView>();
    }
    // The gem shop while it is open.
    static Brask::Tezra::Shop::GUIShopScreen* GemShop() {
        auto* shop = Engine::Object::FindObjectOfType<Brask::Tezra::Shop::GUIShopScreen>();
        return shop != nullptr && shop->IsOpen() ? shop : nullptr;
    }

    // Presses the start screen's season pass button once it shows; true once the season pass runs
    // and its rewards tab lists the season's three tiers.
    bool OpenSeasonPassScreen() {
        if (!PressWhenShown("SeasonPassButton")) return false;
        if (!FramesUntil([] { return Screen() != nullptr && InState(Code::System::GameState::SeasonPass); }))
            return false;
        Step("season pass");
        auto* view = Screen();
        return view->m_rewardsTabView.Get() != nullptr &&
               FramesUntil([view] { return view->m_rewardsTabView->GroupCount() == 3; });
    }

    // Opens the season pass screen as OpenSeasonPassScreen does and shows its rewards tab; the
    // screen, or null when a step did not happen.
    Brask::Tezra::SeasonPass::MainScreen::MainScreenView* OpenSeasonPassRewardsTab() {
        if (!OpenSeasonPassScreen()) return nullptr;
        auto* view = Screen();
        if (!ShowTab(view->m_rewardsTabView->GameObject(), view->m_rewardsTabToggle->GameObject())) return nullptr;
        Step("season pass, rewards");
        return view;
    }

    // Shows the quests tab with the season's three quests and presses the go button of the quest
    // `questId` (on the epic quests' tab when it is one); false when a step did not happen.
    bool PressQuestGoButton(Brask::Tezra::SeasonPass::MainScreen::MainScreenView* view, const std::string& questId) {
        if (!ShowTab(view->m_questsTabView->GameObject(), view->m_questsTabToggle->GameObject())) return false;
        Step("season pass, quests");
        if (!FramesUntil([view] { return view->m_questsTabView->Widgets().size() == 3; })) return false;
        Brask::Tezra::SeasonPass::Screens::QuestElementWidget* quest = nullptr;
        for (auto* widget : view->m_questsTabView->Widgets())
            if (widget->QuestId().ToString() == questId) quest = widget;
        if (quest == nullptr || !FramesUntil([quest] { return quest->ButtonInstance() != nullptr; })) return false;
        if (!quest->ButtonInstance()->ActiveInHierarchy() &&
            !Press(view->m_questsTabView->m_epicQuestTabButton->GameObject()))
            return false;
        return FramesUntil([quest] { return quest->ButtonInstance()->ActiveInHierarchy(); }) &&
               Press(quest->ButtonInstance());
    }
};

}  // namespace ClientTests
