#pragma once
// The arena pick-your-flock popup: a popup on the full-screen stack whose timer label counts down to
// the event's end. Its texts and layout come from its template; the view holds the time label's
// presenter and stops it when destroyed.
//
// Main thread only.

#include <memory>

#include "bootstrap/commons/helpers/LabelViewAdapter.h"
#include "engine/scene/Ref.h"
#include "runtime/time/DateTime.h"
#include "ui/core/GUIPopup.h"

namespace Engine::Widgets {
class Label;
}
namespace Brask::Tezra::UI {
class IFullScreenPopupStack;
}
namespace Brask::Tezra::UI::Components {
class ITimeLabelPresenter;
}
namespace Brask::Tezra::Commons::ServerTime {
class IServerTime;
}
namespace Brask::Tezra::Frameworks::Localization {
class ILocalizationAdapter;
}

namespace Brask::Tezra::Events::Arena {

class ArenaPickYourFlockPopupView : public UI::GUIPopup {
public:
    static constexpr const char* TemplatePath = "UI/Events/ArenaPickYourFlockPopup";

    Engine::Widgets::Label* TimerLabel() const { return m_timerLabel.Get(); }
    // The timer label behind the time-label view interface; null without a label.
    Commons::UI::Label::LabelViewAdapter* TimerLabelView();
    void SetPresenter(std::shared_ptr<UI::Components::ITimeLabelPresenter> presenter);
    const std::shared_ptr<UI::Components::ITimeLabelPresenter>& Presenter() const { return m_presenter; }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        UI::GUIPopup::SceneFields(v, s);
        v("m_timerLabel", s.m_timerLabel);
    }

protected:
    // Stops and forgets the presenter.
    void OnDestroy() override;

private:
    Engine::Ref<Engine::Widgets::Label> m_timerLabel;
    std::unique_ptr<Commons::UI::Label::LabelViewAdapter> m_timerLabelView;
    std::shared_ptr<UI::Components::ITimeLabelPresenter> m_presenter;
};

class ArenaPickYourFlockPopupFactory {
public:
    static constexpr const char* TimeKey = "Early-Bird-Offer-Popup-Time";

    // Members left empty come from the service locator (the UI core's stack, the server clock) or
    // are made (a localisation adapter).
    struct Services {
        UI::IFullScreenPopupStack* PopupStack = nullptr;
        std::shared_ptr<Commons::ServerTime::IServerTime> ServerTime;
        std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> Localization;
    };

    // The popup shown on the full-screen stack, its timer label counting down to `endTime`; null
    // (logged) when it cannot be shown. Without a clock or a timer label the popup shows without
    // its countdown (logged).
    static ArenaPickYourFlockPopupView* CreateView(Runtime::DateTime endTime);
    static ArenaPickYourFlockPopupView* CreateView(Runtime::DateTime endTime, Services services);
};

void RegisterArenaPickYourFlockSceneComponents();

}  // namespace Brask::Tezra::Events::Arena
