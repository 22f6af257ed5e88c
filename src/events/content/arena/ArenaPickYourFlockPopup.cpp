/*
 * Shows the popup on a full-screen stack and ties a countdown presenter to its timer label. The
 * factory obtains the view first, fills in missing services next and starts the presenter last,
 * because the presenter writes through an adapter that the view owns. The view then holds the
 * presenter until its destruction. A failure before the view exists yields null, while a later one
 * leaves a popup without a countdown.
 */
#include "events/content/arena/ArenaPickYourFlockPopup.h"

#include <string>
#include <utility>

#include "bootstrap/commons/time/IServerTime.h"
#include "bootstrap/localization/LocalizationAdapter.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Debug.h"
#include "engine/content/ComponentRegistry.h"
#include "runtime/Exception.h"
#include "ui/components/TimeLabels.h"
#include "ui/core/FullScreenPopupStack.h"
#include "ui/core/PopupStackAdapter.h"

namespace Brask::Tezra::Events::Arena {

Commons::UI::Label::LabelViewAdapter* ArenaPickYourFlockPopupView::TimerLabelView() {
    // Made on first use and then kept, so repeated calls give the same adapter; without a label
    // nothing is created and a later call tries again.
    if (!m_timerLabelView && m_timerLabel)
        m_timerLabelView = std::make_unique<Commons::UI::Label::LabelViewAdapter>(m_timerLabel.Get());
    return m_timerLabelView.get();
}

void ArenaPickYourFlockPopupView::SetPresenter(std::shared_ptr<UI::Components::ITimeLabelPresenter> presenter) {
    m_presenter = std::move(presenter);
}

// The exchange empties the member before stopping, so a repeated call finds null and stops nothing
// twice.
void ArenaPickYourFlockPopupView::OnDestroy() {
    // The presenter writes through the label adapter this view owns: it stops before both go.
    if (auto presenter = std::exchange(m_presenter, nullptr)) presenter->StopUpdate();
    UI::GUIPopup::OnDestroy();
}

ArenaPickYourFlockPopupView* ArenaPickYourFlockPopupFactory::CreateView(Runtime::DateTime endTime) {
    return CreateView(endTime, {});
}

// The services arrive by value, so the defaults filled in below stay in this call's copy.
ArenaPickYourFlockPopupView* ArenaPickYourFlockPopupFactory::CreateView(Runtime::DateTime endTime, Services services) {
    UI::IFullScreenPopupStack* stack = services.PopupStack ? services.PopupStack : UI::CurrentFullScreenPopupStack();
    if (stack == nullptr) {
        Engine::Debug::LogError("The arena pick-your-flock popup cannot be shown: there is no popup stack.");
        return nullptr;
    }
    ArenaPickYourFlockPopupView* view = nullptr;
    // Only runtime exceptions become a logged null here; exceptions of other types pass on to the
    // caller.
    try {
        view = stack->ShowTemplate<ArenaPickYourFlockPopupView>(ArenaPickYourFlockPopupView::TemplatePath,
                                                                std::make_shared<UI::GUIPopup::InitContextBase>());
    } catch (const Runtime::Exception& error) {
        Engine::Debug::LogError("The arena pick-your-flock popup cannot be shown: " + error.Message());
        return nullptr;
    }
    if (view == nullptr) {
        Engine::Debug::LogError("The arena pick-your-flock popup cannot be shown.");
        return nullptr;
    }
    if (!services.ServerTime) services.ServerTime = ::ServiceLocator<Commons::ServerTime::IServerTime>::Service();
    if (!services.Localization)
        services.Localization = std::make_shared<Frameworks::Localization::LocalizationAdapter>();
    Commons::UI::Label::LabelViewAdapter* label = view->TimerLabelView();
    if (!services.ServerTime || label == nullptr) {
        Engine::Debug::LogError("The arena pick-your-flock popup shows without its countdown (no clock or label).");
        return view;
    }
    auto presenter =
        std::make_shared<UI::Components::TimeLabelPresenter>(services.Localization, services.ServerTime, *label);
    // The key goes in before the start, so that the first text written already uses it.
    presenter->SetTimerLocalizationKey(TimeKey);
    presenter->StartUpdate(endTime, [] {});
    view->SetPresenter(std::move(presenter));
    return view;
}

void RegisterArenaPickYourFlockSceneComponents() {
    // The name has to equal the component type written in the popup's template, and must be
    // registered before that template is loaded.
    Engine::ComponentRegistry::Register<ArenaPickYourFlockPopupView>("ArenaPickYourFlockPopupView");
}

}  // namespace Brask::Tezra::Events::Arena
