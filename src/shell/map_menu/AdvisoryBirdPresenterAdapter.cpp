/*
 * Lets the start screen's bird port speak through the UI core's advisor character. A line given by
 * key is turned into text first and then takes the same path as ready text. The advisor is looked
 * up anew at each call, so the adapter keeps no pointer to a character that may come and go.
 * Waiting is left to a free coroutine that polls the character frame by frame and needs nothing
 * from the adapter once it has started.
 */
#include "shell/map_menu/AdvisoryBirdPresenterAdapter.h"

#include <utility>

#include "bootstrap/commons/async/Awaitable.h"
#include "bootstrap/localization/LocalizationAdapter.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Debug.h"
#include "engine/scene/Ref.h"
#include "runtime/Exception.h"
#include "ui/core/IUICore.h"
#include "ui/popups/GUIAdvisorCharacter.h"

namespace Brask::Tezra::AdvisoryBird {

namespace {

UI::GUIAdvisorCharacter::Side SideOf(StartScreen::AdvisorSide side) {
    return side == StartScreen::AdvisorSide::Left ? UI::GUIAdvisorCharacter::Side::Left
                                                  : UI::GUIAdvisorCharacter::Side::Right;
}

// The handle is taken by value, so the coroutine owns its copy across frames. It is asked again on
// each pass because the character may be destroyed while the task sleeps; a null answer ends the
// loop and with it the task.
Runtime::Task<void> WaitUntilHidden(Engine::Ref<UI::GUIAdvisorCharacter> advisor) {
    while (UI::GUIAdvisorCharacter* current = advisor.Get()) {
        // Both tests must be false: a bird that is entering or still animating keeps the wait
        // going.
        if (!current->IsOnScreenOrEntering() && !current->IsOnScreenOrAnimating()) co_return;
        co_await Commons::Async::Awaitable::NextFrameAsync();
    }
}

}  // namespace

AdvisoryBirdPresenterAdapter::AdvisoryBirdPresenterAdapter(
    std::shared_ptr<UI::IUICore> uiCore, std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> localization)
    : m_uiCore(std::move(uiCore)), m_localization(std::move(localization)) {
    // Show uses the localisation without a null test, so it is required here. A null UI core is
    // accepted, because Advisor() turns it into "no advisor".
    if (!m_localization) throw Runtime::ArgumentNullException("localization");
}

void AdvisoryBirdPresenterAdapter::Show(const std::string& localizationKey, float displayTimeInSeconds,
                                        StartScreen::AdvisorSide characterSide, const std::string& characterName,
                                        std::optional<Engine::Vector3> bubbleOffset) {
    ShowLocalized(m_localization->Get(localizationKey), displayTimeInSeconds, characterSide, characterName,
                  bubbleOffset);
}

void AdvisoryBirdPresenterAdapter::ShowLocalized(const std::string& localizedText, float displayTimeInSeconds,
                                                 StartScreen::AdvisorSide characterSide,
                                                 const std::string& characterName,
                                                 std::optional<Engine::Vector3> bubbleOffset) {
    UI::GUIAdvisorCharacter* advisor = Advisor();
    if (advisor == nullptr) {
        Engine::Debug::LogWarning("The advisory bird is not there to say: " + localizedText);
        return;
    }
    advisor->SetText(localizedText, displayTimeInSeconds, SideOf(characterSide), characterName,
                     bubbleOffset.value_or(Engine::Vector3{}));
}

UI::GUIAdvisorCharacter* AdvisoryBirdPresenterAdapter::Advisor() const {
    return m_uiCore ? m_uiCore->Advisor() : nullptr;
}

void AdvisoryBirdPresenterAdapter::Hide() {
    if (UI::GUIAdvisorCharacter* advisor = Advisor()) advisor->ManualHide(true);
}

Runtime::Task<void> AdvisoryBirdPresenterAdapter::WaitUntilBirdHides() {
    // The lookup happens once, at the call; an advisor that appears later is not waited for.
    return WaitUntilHidden(Engine::Ref<UI::GUIAdvisorCharacter>(Advisor()));
}

std::shared_ptr<StartScreen::IAdvisoryBirdPresenter> AdvisoryBirdPresenterFactory::Create() {
    return std::make_shared<AdvisoryBirdPresenterAdapter>(
        ::ServiceLocator<UI::IUICore>::Service(), std::make_shared<Frameworks::Localization::LocalizationAdapter>());
}

}  // namespace Brask::Tezra::AdvisoryBird
