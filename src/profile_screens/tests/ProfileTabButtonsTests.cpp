/*
 * Builds a strip of three tabs by hand, each with its own content object and button, and drives it
 * through hiding and switching. The tabs' callbacks all write into one shared list, so the test
 * can check the order of leave and enter reports as well as the final state of content and
 * buttons.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/EngineLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/widgets/Sprite.h"
#include "profile_screens/profile_setup/GUIPlayerProfileTabButtons.h"

namespace {

using namespace Brask::Tezra;
using Profile::GUIPlayerProfileTabButtons;
using Tab = GUIPlayerProfileTabButtons::TabType;

TEST(ProfileTabButtonsTest, SwitchingTabsShowsContentDisablesTheButtonAndTellsListeners) {
    Engine::EngineLoop loop;
    auto* strip = Engine::GameObject::Create("tabs")->AddComponent<GUIPlayerProfileTabButtons>();
    std::vector<std::pair<Tab, bool>> calls;
    for (Tab type : {Tab::Avatar, Tab::SignIn, Tab::Feats}) {
        GUIPlayerProfileTabButtons::WindowTab tab;
        tab.Type = type;
        tab.TabContentRoot = Engine::Ref<Engine::GameObject>(Engine::GameObject::Create("content"));
        tab.TabButton =
            Engine::Ref<UI::GUI::Button>(Engine::GameObject::Create("button")->AddComponent<UI::GUI::Button>());
        // The tab type is captured by value because the loop variable ends with each pass, while
        // the list is shared by reference.
        tab.OnTabStateChangedChanged = [&calls, type](bool entered) { calls.emplace_back(type, entered); };
        strip->m_tabs.push_back(tab);
    }
    strip->SetTabsVisibility(false);
    // Hiding spares the Feats button, so the call does not simply switch off the whole strip.
    EXPECT_FALSE(strip->GetTabButton(Tab::SignIn)->GameObject()->ActiveSelf());
    EXPECT_TRUE(strip->GetTabButton(Tab::Feats)->GameObject()->ActiveSelf());
    strip->SetTabsVisibility(true);
    EXPECT_TRUE(strip->GetTabButton(Tab::SignIn)->GameObject()->ActiveSelf());

    strip->SwitchTab(Tab::Avatar, false);
    strip->SwitchTab(Tab::Avatar, true);  // the current tab: nothing
    strip->SwitchTab(Tab::Feats, true);
    // The repeated switch to Avatar adds no entry. Moving on reports the tab being left (false)
    // before the one being entered (true), which makes three entries.
    EXPECT_EQ(calls,
              (std::vector<std::pair<Tab, bool>>{{Tab::Avatar, true}, {Tab::Avatar, false}, {Tab::Feats, true}}));
    EXPECT_EQ(strip->CurrentTab(), Tab::Feats);
    EXPECT_FALSE(strip->GetTab(Tab::Avatar)->TabContentRoot.Get()->ActiveSelf());
    EXPECT_TRUE(strip->GetTab(Tab::Feats)->TabContentRoot.Get()->ActiveSelf());
    EXPECT_FALSE(strip->GetTabButton(Tab::Feats)->IsEnabled());
    EXPECT_TRUE(strip->GetTabButton(Tab::Avatar)->IsEnabled());
    EXPECT_EQ(strip->GetTab(Tab::Undefined), nullptr);
}

}  // namespace
