/*
 * Keeps the tips handed to Init and answers each request by filtering them by level, drawing one
 * match at random and turning its key into text. Init has to run first, since an empty list ends
 * in the exception. The choice is not remembered, so two requests for the same level may give
 * different tips.
 */
#include "bootstrap/loadingtips/LoadingTipController.h"

#include <string>
#include <utility>

#include "bootstrap/localization/ILocalizationAdapter.h"
#include "engine/Random.h"
#include "runtime/Exception.h"
#include "runtime/text/Format.h"

namespace Brask::Tezra::LoadingTips {

namespace {

constexpr int32_t kPreformattedWithNumber = 1;

bool IsMeantFor(const LoadingTipData& tip, int32_t level) {
    if (!tip.GreaterThan && !tip.LessThan) return true;
    // Both comparisons are strict, and with both flags set either one is enough: LevelNummer 10
    // then admits 9 and 11 but not 10.
    return (tip.GreaterThan && level > tip.LevelNummer) || (tip.LessThan && level < tip.LevelNummer);
}

}  // namespace

LoadingTipController::LoadingTipController(std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> localization)
    : m_localization(std::move(localization)) {
    if (!m_localization) throw Runtime::ArgumentNullException("localization");
}

void LoadingTipController::Init(const LoadingTipList& tips) { m_loadingTips = tips.LoadingTips; }

std::string LoadingTipController::GetLocalizedLoadingTip(int32_t lastLevelUnlocked) const {
    // Points into m_loadingTips instead of copying tips; the pointers are used only within this
    // call, which leaves the list unchanged.
    std::vector<const LoadingTipData*> eligible;
    for (const LoadingTipData& tip : m_loadingTips) {
        if (IsMeantFor(tip, lastLevelUnlocked)) eligible.push_back(&tip);
    }
    if (eligible.empty()) {
        throw Runtime::InvalidOperationException(
            "Could not find any Loading Tips for this progression interval. LastRunUnlocked: " +
            std::to_string(lastLevelUnlocked));
    }
    // The upper bound is exclusive, so the index stays below the size; the check above ensures
    // that there is at least one tip to draw.
    const auto index = Engine::Random::Range(0, static_cast<int32_t>(eligible.size()));
    return FormatAndLocalizeLoadingTip(*eligible[static_cast<size_t>(index)]);
}

std::string LoadingTipController::FormatAndLocalizeLoadingTip(const LoadingTipData& tip) const {
    if (tip.PreformatingID != kPreformattedWithNumber) return m_localization->Get(tip.LoadingTipId);
    const int32_t number = Engine::Random::Range(2, 8);
    return m_localization->Format(tip.LoadingTipId, {Runtime::FormatArg(number)});
}

}  // namespace Brask::Tezra::LoadingTips
