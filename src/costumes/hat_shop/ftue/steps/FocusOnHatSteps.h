#pragma once
// The focus-on-hat stage of the hat shop tutorial: a step that ends at once, and a pause of whole
// seconds on the engine's unscaled clock. Main thread only.

#include <cstdint>

#include "costumes/ftue/FtueStepExecutor.h"

namespace Brask::Tezra::HatShop::Ftue {

class FocusOnHatStep final : public ::Brask::Tezra::Costumes::Ftue::IFtueStep {
public:
    Runtime::Task<void> Execute(Engine::Ref<UI::Tutorial::TutorialToolkit> toolkit) override;
};

class WaitSecondsStep final : public ::Brask::Tezra::Costumes::Ftue::IFtueStep {
public:
    // ArgumentOutOfRangeException below 0 or beyond what milliseconds in 32 bits hold; 0 ends at once.
    explicit WaitSecondsStep(int32_t seconds);
    Runtime::Task<void> Execute(Engine::Ref<UI::Tutorial::TutorialToolkit> toolkit) override;
    int32_t Seconds() const noexcept { return m_seconds; }

private:
    int32_t m_seconds;
};

}  // namespace Brask::Tezra::HatShop::Ftue
