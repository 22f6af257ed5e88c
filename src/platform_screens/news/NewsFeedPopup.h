#pragma once
// The tabbed news feed: a popup frame with a row of tabs and an area for the feed's content.
// Nothing opens it yet; its set-up, back and tear-down are the popup's own. Its tabs switch the
// animator between the "Active" and "Inactive" states.
//
// Main thread only.

#include <memory>
#include <string>
#include <vector>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "engine/scene/Ref.h"
#include "engine/ui/widgets/Grid.h"
#include "engine/ui/widgets/Widget.h"
#include "ui/core/Button.h"
#include "ui/core/GUIPopup.h"
#include "ui/core/UICoordinator.h"

namespace Engine {
class Animator;
class GameObject;
}  // namespace Engine
namespace Brask::Tezra::UI {
class UIInteractionLayer;
}

namespace Brask::Tezra::PlatformScreens::News {

class GUINewsFeedTab : public KXBehaviour {
public:
    enum class State : int32_t { Active = 0, Inactive = 1 };

    static constexpr const char* ActiveTrigger = "Active";
    static constexpr const char* InactiveTrigger = "Inactive";

    // Finds the tab's button and animator on its object.
    void Awake() override;
    // Binds the button's click to `clickHandler` on `layer` and `coordinator` (a null
    // coordinator is the application's).
    void Init(std::shared_ptr<UI::UIInteractionLayer> layer, std::shared_ptr<UI::UICoordinator> coordinator,
              UI::ClickDelegate clickHandler);
    // Clears the other state's trigger and sets this state's.
    void SetState(State state);

private:
    Engine::Ref<UI::GUI::Button> m_button;
    Engine::Ref<Engine::Animator> m_animator;
};

class GUINewsFeedPopup final : public UI::GUIPopup {
public:
    class TabController {
    public:
        struct Tab {
            Engine::Ref<GUINewsFeedTab> TabObject;

            // Shows or hides the tab's object.
            void SetActive(bool active);

            template <class V, class Self>
            static void SceneFields(V& v, Self& s) {
                v("TabObject", s.TabObject);
            }
        };

        std::string _tabType;
        std::vector<Tab> m_tabs;
        Engine::Ref<Engine::Widgets::Grid> m_grid;
        // Which of `m_tabs` is shown; none until a tab is picked.
        Tab* m_activeTab = nullptr;

        template <class V, class Self>
        static void SceneFields(V& v, Self& s) {
            v("_tabType", s._tabType);
            v("m_tabs", s.m_tabs);
            v("m_grid", s.m_grid);
        }
    };

    static constexpr const char* TEMPLATE = "UI/News/GUINewsFeedPopup";

    TabController m_tabController;
    Engine::Ref<Engine::Widgets::Widget> m_newsContentBounds;
    Engine::Ref<Engine::GameObject> m_connectingAnimation;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        UI::GUIPopup::SceneFields(v, s);
        v("m_tabController", s.m_tabController);
        v("m_newsContentBounds", s.m_newsContentBounds);
        v("m_connectingAnimation", s.m_connectingAnimation);
    }
};

}  // namespace Brask::Tezra::PlatformScreens::News
