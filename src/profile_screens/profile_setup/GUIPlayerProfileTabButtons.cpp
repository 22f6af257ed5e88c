/*
 * Keeps at most one tab of the strip entered: a switch leaves the current tab, then enters the
 * requested one, and both halves run through the same per-tab step. Tabs are looked up by type,
 * and a missing tab or unset reference is skipped. The current tab starts as Undefined, which that
 * step ignores, so the first switch only enters.
 */
#include "profile_screens/profile_setup/GUIPlayerProfileTabButtons.h"

namespace Brask::Tezra::Profile {

void GUIPlayerProfileTabButtons::SetTabsVisibility(bool signInAccess) {
    for (WindowTab& tab : m_tabs) {
        UI::GUI::Button* button = tab.TabButton.Get();
        if (button == nullptr) continue;
        button->GameObject()->SetActive(tab.Type != TabType::SignIn || signInAccess);
    }
}

GUIPlayerProfileTabButtons::WindowTab* GUIPlayerProfileTabButtons::GetTab(TabType type) {
    for (WindowTab& tab : m_tabs)
        if (tab.Type == type) return &tab;
    return nullptr;
}

UI::GUI::Button* GUIPlayerProfileTabButtons::GetTabButton(TabType type) {
    WindowTab* tab = GetTab(type);
    return tab ? tab->TabButton.Get() : nullptr;
}

void GUIPlayerProfileTabButtons::SetTabClickListener(TabType type, TabStateChangedEvent listener) {
    if (WindowTab* tab = GetTab(type)) tab->OnTabStateChangedChanged = std::move(listener);
}

void GUIPlayerProfileTabButtons::SwitchTab(TabType toTab, bool fadeIn) {
    // Asking for the current tab again does nothing, so its tweens and listener don't run twice.
    if (toTab == m_currentTab) return;
    SetTabActive(m_currentTab, false, fadeIn);
    SetTabActive(toTab, true, fadeIn);
    // Set last: while the listeners run, CurrentTab() still gives the tab being left.
    m_currentTab = toTab;
}

void GUIPlayerProfileTabButtons::SetTabActive(TabType type, bool active, bool fadeIn) {
    if (type == TabType::Undefined) return;
    WindowTab* tab = GetTab(type);
    if (tab == nullptr) return;
    if (Engine::GameObject* content = tab->TabContentRoot.Get()) content->SetActive(active);
    if (UI::GUI::Button* button = tab->TabButton.Get()) button->SetEnabled(!active, true);
    if (Engine::PlayTween* tween = tab->TabTween.Get()) tween->Play(active);
    if (Engine::PlayTween* content = tab->ContentTween.Get()) {
        if (fadeIn) {
            content->Play(active);
        } else {
            content->PlayInstantly(false);
        }
    }
    if (tab->OnTabStateChangedChanged) tab->OnTabStateChangedChanged(active);
}

}  // namespace Brask::Tezra::Profile
