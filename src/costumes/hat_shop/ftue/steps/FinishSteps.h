#pragma once
// The finish of the hat shop tutorial. The new-user variants light the finish panel and close with
// lines about the hat shop; the old-user variant says its line for three seconds and ends at once,
// leaving the line up.
//
// Main thread only.

#include <cstdint>
#include <memory>

#include "costumes/ftue/FtueStepExecutor.h"

namespace Brask::Tezra::Frameworks::Localization {
class ILocalizationAdapter;
}

namespace Brask::Tezra::HatShop::Ftue {

class INewUserFinishViewItemsProvider;

// The lit panel's paddings: left, top, right, bottom. The negative one narrows the lit area.
inline constexpr float FINISH_PADDING_LEFT = 25.0f;
inline constexpr float FINISH_PADDING_TOP = 8.0f;
inline constexpr float FINISH_PADDING_RIGHT = -12.0f;
inline constexpr float FINISH_PADDING_BOTTOM = 11.0f;

class NewUserFinishStep final : public ::Brask::Tezra::Costumes::Ftue::IFtueStep {
public:
    static constexpr int32_t BEFORE_TAP_MILLISECONDS = 1000;

    NewUserFinishStep(std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> localization,
                      std::shared_ptr<INewUserFinishViewItemsProvider> viewItems);
    Runtime::Task<void> Execute(Engine::Ref<UI::Tutorial::TutorialToolkit> toolkit) override;

private:
    std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> m_localization;
    std::shared_ptr<INewUserFinishViewItemsProvider> m_viewItems;
};

class NewUserFinishStepImproved final : public ::Brask::Tezra::Costumes::Ftue::IFtueStep {
public:
    static constexpr int32_t LINE_MILLISECONDS = 4000;

    NewUserFinishStepImproved(std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> localization,
                              std::shared_ptr<INewUserFinishViewItemsProvider> viewItems);
    Runtime::Task<void> Execute(Engine::Ref<UI::Tutorial::TutorialToolkit> toolkit) override;

private:
    std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> m_localization;
    std::shared_ptr<INewUserFinishViewItemsProvider> m_viewItems;
};

class OldUserFinishStep final : public ::Brask::Tezra::Costumes::Ftue::IFtueStep {
public:
    static constexpr float LINE_SECONDS = 3.0f;

    explicit OldUserFinishStep(std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> localization);
    Runtime::Task<void> Execute(Engine::Ref<UI::Tutorial::TutorialToolkit> toolkit) override;

private:
    std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> m_localization;
};

}  // namespace Brask::Tezra::HatShop::Ftue
