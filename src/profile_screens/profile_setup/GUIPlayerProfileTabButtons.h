#pragma once
// The tab strip of the profile setup popup: the avatar, sign-in and feats tabs. Entering a tab
// shows its content, disables its button, plays its tweens forward (the content's only when
// fading in, else set at once) and tells its listener true; leaving does the opposite.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/tween/PlayTween.h"
#include "player/account/PlayerProfileTabType.h"
#include "ui/core/Button.h"

namespace Brask::Tezra::Profile {

class GUIPlayerProfileTabButtons : public KXBehaviour {
public:
    using TabType = PlayerProfile::PlayerProfileTabType;

    using TabStateChangedEvent = std::function<void(bool entered)>;

    struct WindowTab {
        TabType Type = TabType::Undefined;
        Engine::Ref<Engine::GameObject> TabContentRoot;
        Engine::Ref<UI::GUI::Button> TabButton;
        Engine::Ref<Engine::PlayTween> ContentTween;
        Engine::Ref<Engine::PlayTween> TabTween;
        TabStateChangedEvent OnTabStateChangedChanged;

        template <class V, class Self>
        static void SceneFields(V& v, Self& s) {
            v("Type", s.Type);
            v("TabContentRoot", s.TabContentRoot);
            v("TabButton", s.TabButton);
            v("ContentTween", s.ContentTween);
            v("TabTween", s.TabTween);
        }
    };

    // Avatar and feats buttons always; the sign-in button only with `signInAccess`.
    void SetTabsVisibility(bool signInAccess);
    // The first tab of the type; none for a missing type.
    WindowTab* GetTab(TabType type);
    UI::GUI::Button* GetTabButton(TabType type);
    void SetTabClickListener(TabType type, TabStateChangedEvent listener);
    void SwitchTab(TabType toTab, bool fadeIn);
    TabType CurrentTab() const noexcept { return m_currentTab; }

    std::vector<WindowTab> m_tabs;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_tabs", s.m_tabs);
    }

private:
    void SetTabActive(TabType type, bool active, bool fadeIn);

    TabType m_currentTab = TabType::Undefined;
};

}  // namespace Brask::Tezra::Profile
