#pragma once
// The intro of the hat shop tutorial: the advisor introduces the hat shop, the hat-set panel is lit
// and the player is led into the hat set by its button. The old-user variant is for players who went
// through the older set-browser tutorial; the new-user variants also wait until the hat's purchase
// popup has opened.
//
// Every line is on the left and stays until the next one replaces it. Main thread only.

#include <memory>

#include "costumes/ftue/FtueStepExecutor.h"

namespace Brask::Tezra::Frameworks::Localization {
class ILocalizationAdapter;
}

namespace Brask::Tezra::HatShop::Ftue {

class IIntroViewItemsProvider;

// The lit panel's paddings: left, top, right, bottom.
inline constexpr float INTRO_PADDING_LEFT = 6.0f;
inline constexpr float INTRO_PADDING_TOP = 10.0f;
inline constexpr float INTRO_PADDING_RIGHT = 6.0f;
inline constexpr float INTRO_PADDING_BOTTOM = 12.0f;

class IntroStepBase : public ::Brask::Tezra::Costumes::Ftue::IFtueStep {
protected:
    IntroStepBase(std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> localization,
                  std::shared_ptr<IIntroViewItemsProvider> viewItems);

    std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> m_localization;
    std::shared_ptr<IIntroViewItemsProvider> m_viewItems;
};

class OldUserIntroStep final : public IntroStepBase {
public:
    OldUserIntroStep(std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> localization,
                     std::shared_ptr<IIntroViewItemsProvider> viewItems);
    Runtime::Task<void> Execute(Engine::Ref<UI::Tutorial::TutorialToolkit> toolkit) override;
};

class NewUserIntroStep final : public IntroStepBase {
public:
    NewUserIntroStep(std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> localization,
                     std::shared_ptr<IIntroViewItemsProvider> viewItems);
    Runtime::Task<void> Execute(Engine::Ref<UI::Tutorial::TutorialToolkit> toolkit) override;
};

// Lines that pass by themselves: each stays up for four seconds until the next replaces it.
class NewUserIntroStepImproved final : public IntroStepBase {
public:
    static constexpr int32_t LINE_MILLISECONDS = 4000;
    static constexpr int32_t AFTER_POPUP_MILLISECONDS = 500;

    NewUserIntroStepImproved(std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> localization,
                             std::shared_ptr<IIntroViewItemsProvider> viewItems);
    Runtime::Task<void> Execute(Engine::Ref<UI::Tutorial::TutorialToolkit> toolkit) override;
};

}  // namespace Brask::Tezra::HatShop::Ftue
