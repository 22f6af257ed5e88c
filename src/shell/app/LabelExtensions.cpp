#include "shell/app/LabelExtensions.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "bootstrap/localization/FormattingUtility.h"
#include "bootstrap/localization/ILocale.h"
#include "bootstrap/localization/LocalizationAdapter.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Time.h"
#include "engine/routines/YieldInstruction.h"
#include "engine/scene/Ref.h"
#include "engine/ui/widgets/Label.h"

namespace Code::Helpers {

namespace {

namespace Localization = Brask::Tezra::Frameworks::Localization;

// Without a locale the number is written in plain digits.
std::string Compact(int32_t number, const std::shared_ptr<Localization::ILocale>& locale,
                    Localization::ILocalizationAdapter& localization) {
    if (!locale) return std::to_string(number);
    return Localization::FormattingUtility::ConvertNumberToKiloFormat(number, *locale, localization);
}

// At least 1; a frame without time or a duration of zero or less (or not a number) jumps to the end.
int64_t StepOf(int32_t end, float duration, float deltaTime) {
    if (!(duration > 0.0f) || !(deltaTime > 0.0f)) return std::max<int64_t>(1, end);
    // In single precision, as the frame time is: 1000 over 1 s at 0.02 s a frame is 20 a step.
    const float step = std::trunc(static_cast<float>(end) / (duration / deltaTime));
    return static_cast<int64_t>(std::clamp(step, 1.0f, static_cast<float>(std::max(end, 1))));
}

}  // namespace

Engine::Routine LabelExtensions::CountOverDuration(Engine::Widgets::Label* label, int32_t start, int32_t end,
                                                   float duration, float delay) {
    Engine::Ref<Engine::Widgets::Label> target(label);
    auto locale = ::ServiceLocator<Localization::ILocale>::Service();
    Localization::LocalizationAdapter localization;
    if (delay > 0.0f) co_yield Engine::WaitForSeconds(delay);
    Engine::Widgets::Label* shown = target.Get();
    if (shown == nullptr) co_return;
    shown->SetText(Compact(start, locale, localization));
    int64_t current = start;
    while (current < end) {
        current = std::clamp<int64_t>(current + StepOf(end, duration, Engine::Time::DeltaTime()),
                                      std::min<int64_t>(0, end), end);
        shown = target.Get();
        if (shown == nullptr) co_return;
        shown->SetText(Compact(static_cast<int32_t>(current), locale, localization));
        co_yield nullptr;
    }
}

}  // namespace Code::Helpers
