#pragma once
// The bring-the-anger popup: the global pig-pop total against the target with its fill bar, the
// player's own count, the time left and a button that opens the event's information page. It
// refreshes its view model every frame while it exists and drops its observers when it hides.
//
// Main thread only.

#include <cstdint>
#include <memory>

#include "engine/scene/Ref.h"
#include "ui/core/GUIPopup.h"

namespace Engine {
class Animator;
}
namespace Engine::Widgets {
class Label;
class Texture;
}  // namespace Engine::Widgets
namespace Brask::Tezra::UI::GUI {
class Button;
}
namespace Brask::Tezra::Frameworks::Localization {
class ILocale;
class ILocalizationAdapter;
}  // namespace Brask::Tezra::Frameworks::Localization

namespace Brask::Tezra::Events::BringTheAnger {

class GUIBringTheAngerViewModel;

struct GUIBringTheAngerPopupInitContext : UI::GUIPopup::InitContextBase {
    std::shared_ptr<GUIBringTheAngerViewModel> ViewModel;
};

class GUIBringTheAngerEventPopup : public UI::GUIPopup {
public:
    struct Services {
        std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> Localization;
        std::shared_ptr<Frameworks::Localization::ILocale> Locale;
    };
    // Left empty: the service locator's.
    void SetServices(Services services) { m_services = std::move(services); }

    // InvalidCastException for another context; ArgumentNullException "ViewModel" without one.
    void Init(std::shared_ptr<InitContextBase> context, UI::FullScreenPopupStack& popupStack,
              std::shared_ptr<UI::UICoordinator> coordinator) override;
    using UI::GUIPopup::Init;
    void Hide() override;
    void Update() override;

    // Opens the information page through the platform's opener, which refuses all but web and
    // store links.
    std::shared_ptr<UI::UIOperation> OnOpenInfoClicked();

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        UI::GUIPopup::SceneFields(v, s);
        v("m_globalPigPopsLabel", s.m_globalPigPopsLabel);
        v("m_personalPigPopsLabel", s.m_personalPigPopsLabel);
        v("m_globalProgressFillBar", s.m_globalProgressFillBar);
        v("m_globalPigPopsAnimation", s.m_globalPigPopsAnimation);
        v("m_timeRemainingLabel", s.m_timeRemainingLabel);
        v("m_openInfoButton", s.m_openInfoButton);
    }

protected:
    // A popup destroyed without hiding drops its observers all the same: the view model may outlive it.
    void OnDestroy() override;

private:
    void OnGlobalGlobalPopValueChanged(int64_t total);
    void SetPersonalPopCount(int64_t count);
    void OnPopRateChanged(double scale);
    void OnTimeRemainingChanged(Runtime::TimeSpan remaining);
    std::string NumberText(int64_t number) const;
    std::string Localize(const std::string& key) const;

    Engine::Ref<Engine::Widgets::Label> m_globalPigPopsLabel;
    Engine::Ref<Engine::Widgets::Label> m_personalPigPopsLabel;
    Engine::Ref<Engine::Widgets::Texture> m_globalProgressFillBar;
    Engine::Ref<Engine::Animator> m_globalPigPopsAnimation;
    Engine::Ref<Engine::Widgets::Label> m_timeRemainingLabel;
    Engine::Ref<UI::GUI::Button> m_openInfoButton;
    std::shared_ptr<GUIBringTheAngerViewModel> m_viewModel;
    Services m_services;
};

// The popup by the name its template uses.
void RegisterBringTheAngerSceneComponents();

}  // namespace Brask::Tezra::Events::BringTheAnger
