/*
 * Wraps another set of pre-run popup views: two popup kinds are shown here from their templates,
 * and the other calls are handed on unchanged. For its own kinds the code asks the stack source
 * for the stack, shows the template and then awaits the popup's closing. A popup that fails to
 * show and a cancelled wait both end the task normally, so that the caller can go on with the run.
 */
#include "events/content/small_popups/EventPreRunPopupViews.h"

#include <string>
#include <utility>

#include "commons/system/ServiceLocator.h"
#include "engine/Debug.h"
#include "events/content/branded/BrandedPopups.h"
#include "events/content/small_popups/SmallFeaturePopups.h"
#include "runtime/Exception.h"
#include "runtime/tasks/Cancellation.h"
#include "runtime/tasks/Task.h"
#include "ui/core/FullScreenPopupStack.h"
#include "ui/core/IUICore.h"

namespace Brask::Tezra::Events::SmallPopups {

EventPreRunPopupViews::EventPreRunPopupViews(std::shared_ptr<GameStates::IPreRunPopupViews> inner,
                                             PopupStackSource popupStack)
    : m_inner(std::move(inner)), m_popupStack(std::move(popupStack)) {
    if (!m_inner) throw Runtime::ArgumentNullException("inner");
    // An empty source is replaced here, so later calls can invoke m_popupStack without a check.
    // The default looks the UI core up at each call rather than at construction, and gives null
    // while there is no core.
    if (!m_popupStack)
        m_popupStack = []() -> UI::IFullScreenPopupStack* {
            auto core = ::ServiceLocator<UI::IUICore>::Service();
            return core ? core->GetFullScreenPopupStack() : nullptr;
        };
}

Runtime::Task<void> EventPreRunPopupViews::ShowNewThingsAsync(int32_t totalLevelNumber) {
    return m_inner->ShowNewThingsAsync(totalLevelNumber);
}

Runtime::Task<void> EventPreRunPopupViews::ShowGameplayModifiersAsync(std::shared_ptr<Run::StartRunInfo> startRunInfo) {
    return m_inner->ShowGameplayModifiersAsync(std::move(startRunInfo));
}

Runtime::Task<std::optional<Run::SpellSelection>> EventPreRunPopupViews::ChooseSpellsAsync(
    GameStates::SpellSelectPopupInitContext context) {
    return m_inner->ChooseSpellsAsync(std::move(context));
}

namespace {

// Shows the popup from its template with a default context; none (logged) when it cannot be.
template <class T>
T* EventPreRunPopupViewsShow(UI::IFullScreenPopupStack* stack, const char* what) {
    T* shown = nullptr;
    // A null stack skips the attempt and leads to the general warning below. When ShowTemplate
    // throws, both warnings are logged, the one with the error's message first.
    if (stack != nullptr) {
        try {
            shown = stack->ShowTemplate<T>(T::TemplatePath, std::make_shared<UI::GUIPopup::InitContextBase>());
        } catch (const Runtime::Exception& error) {
            Engine::Debug::LogWarning(std::string("The ") + what + " could not be shown: " + error.Message());
        }
    }
    if (shown == nullptr) Engine::Debug::LogWarning(std::string("The ") + what + " is not shown; the run goes on.");
    return shown;
}

}  // namespace

Runtime::Task<void> EventPreRunPopupViews::ShowPopupAndWaitForClose(GameStates::PreRunPopup popup) {
    UI::GUIFullscreenPopup* shown = nullptr;
    switch (popup) {
        case GameStates::PreRunPopup::GuestBirdChallenge:
            shown = EventPreRunPopupViewsShow<GUIGuestBirdChallengePopup>(m_popupStack(), "guest-bird challenge popup");
            break;
        case GameStates::PreRunPopup::BrandedSpellInfo:
            shown = EventPreRunPopupViewsShow<Branded::GUIBrandedSpellInfoPopup>(m_popupStack(),
                                                                                 "branded-spell info popup");
            break;
        // A failure or cancellation of the wrapped views' wait reaches the caller, because the try
        // block further down covers only the popups shown here.
        default: {
            Runtime::Task<void> forwarded = m_inner->ShowPopupAndWaitForClose(popup);
            co_await forwarded;
            co_return;
        }
    }
    if (shown == nullptr) co_return;
    Runtime::Task<void> closed = shown->WaitUntilClosedAsync();
    try {
        // Only cancellation is swallowed; another exception from the wait goes on to the caller.
        co_await closed;
    } catch (const Runtime::OperationCanceledException&) {
        // The popup went without closing (its screen was torn down): the run goes on all the same.
    }
}

}  // namespace Brask::Tezra::Events::SmallPopups
