#pragma once
// The advisory bird as features ask for it: the UI core's advisor character says a line (by
// localisation key or as text) and is hidden or awaited. One adapter serves both forms, so the
// deck's advice and the start screen's pieces speak through the same bird.
//
// Main thread only.

#include <memory>
#include <optional>
#include <string>
#include <tuple>

#include "runtime/tasks/Task.h"
#include "ui/ports/shell/StartScreenActions.h"

namespace Brask::Tezra::UI {
class IUICore;
class GUIAdvisorCharacter;
}  // namespace Brask::Tezra::UI
namespace Brask::Tezra::Frameworks::Localization {
class ILocalizationAdapter;
}

namespace Brask::Tezra::AdvisoryBird {

class AdvisoryBirdPresenterAdapter final : public StartScreen::IAdvisoryBirdPresenter {
public:
    AdvisoryBirdPresenterAdapter(std::shared_ptr<UI::IUICore> uiCore,
                                 std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> localization);

    // Without a UI core, or while it has no advisor, nothing is said and a warning names the text.
    void Show(const std::string& localizationKey, float displayTimeInSeconds, StartScreen::AdvisorSide characterSide,
              const std::string& characterName, std::optional<Engine::Vector3> bubbleOffset) override;
    void ShowLocalized(const std::string& localizedText, float displayTimeInSeconds,
                       StartScreen::AdvisorSide characterSide, const std::string& characterName,
                       std::optional<Engine::Vector3> bubbleOffset) override;
    void Hide() override;
    // Tests once a frame; completes at once without an advisor, or once the advisor is destroyed.
    Runtime::Task<void> WaitUntilBirdHides() override;

private:
    UI::GUIAdvisorCharacter* Advisor() const;

    std::shared_ptr<UI::IUICore> m_uiCore;
    std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> m_localization;
};

// Each presenter over the UI core the service locator holds at that moment and a localisation adapter of its own.
class AdvisoryBirdPresenterFactory final : public StartScreen::IAdvisoryBirdPresenterFactory {
public:
    using Interfaces = std::tuple<StartScreen::IAdvisoryBirdPresenterFactory>;
    std::shared_ptr<StartScreen::IAdvisoryBirdPresenter> Create() override;
};

}  // namespace Brask::Tezra::AdvisoryBird
