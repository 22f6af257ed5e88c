/*
 * This code runs the win screen's score count-up and places its bird flock. AnimateScore is a
 * coroutine that turns elapsed time into a curve value, has CountUpValue turn that into a number,
 * and writes it to the label between two sound events. It uses the event bus and number format as
 * they stand, so ResolveBaseServices or SetBaseServices has to come first for sounds and localized
 * digits.
 */
#include "game/screens/RunCompleteBase.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "bootstrap/localization/ILocale.h"
#include "bootstrap/ports/gamestates/EventManager.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "ui/widgets/VisualBirdFlock.h"

namespace Brask::Tezra::Run {

int32_t RunCompleteBase::CountUpValue(float curve, int64_t totalScore) {
    const double share =
        std::ceil(static_cast<double>(std::clamp(curve, 0.0f, 1.0f)) * static_cast<double>(totalScore));
    // The negated comparisons also catch NaN, which would make the cast undefined; it ends up as
    // the maximum. A full share of 4,000,000,000 shows 2,147,483,647.
    if (!(share < static_cast<double>(std::numeric_limits<int32_t>::max()))) return std::numeric_limits<int32_t>::max();
    if (!(share > static_cast<double>(std::numeric_limits<int32_t>::min()))) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(share);
}

void RunCompleteBase::ResolveBaseServices() {
    // Only empty slots are filled, so services set earlier win. Without a locale the format stays
    // empty and AnimateScore falls back to plain digits.
    if (!m_events) m_events = ::ServiceLocator<GameStates::IEventManager>::Service();
    if (!m_formatNumber) {
        if (auto locale = ::ServiceLocator<Frameworks::Localization::ILocale>::Service()) {
            m_formatNumber = [locale](int32_t number) { return locale->ConvertNumberToString(number); };
        }
    }
}

Engine::Routine RunCompleteBase::AnimateScore(int64_t totalScore, float delay) {
    if (Engine::Widgets::Label* label = m_totalScoreLabel.Get()) label->SetText(std::string());
    co_yield Engine::WaitForSeconds(delay);
    if (m_events) m_events->Send(AnimateScoreAudioEventArgs{true});
    float t = 0.0f;
    do {
        // At 60 frames per second each step is about 0.011, so the count takes some 90 frames. The
        // cap makes t exactly 1, which ends the loop after the final value is shown; that value is
        // the full total only if the curve ends at 1 or above.
        t = std::min(t + Engine::Time::UnscaledDeltaTime() / ScoreCountUpSeconds, 1.0f);
        const float curve = m_scoreAnimationCurve.Length() > 0 ? m_scoreAnimationCurve.Evaluate(t) : t;
        const int32_t shown = CountUpValue(curve, totalScore);
        // Fetched again each frame, because the label may go away while the routine is suspended.
        if (Engine::Widgets::Label* label = m_totalScoreLabel.Get()) {
            label->SetText(m_formatNumber ? m_formatNumber(shown) : std::to_string(shown));
        }
        co_yield nullptr;
    } while (t < 1.0f);
    if (m_events) m_events->Send(AnimateScoreAudioEventArgs{false});
}

void RunCompleteBase::SpawnBirds() {
    UI::VisualBirdFlock* flockTemplate = m_birdsTemplate.Get();
    Engine::Transform* parent = m_birdsParent.Get();
    if (flockTemplate == nullptr || parent == nullptr) return;
    Engine::GameObject* spawned = Engine::Object::Instantiate(flockTemplate->GameObject(), parent, false);
    if (spawned == nullptr) return;
    // Only the position is taken from the template; scale and rotation are reset, whatever the
    // template has.
    spawned->Transform()->SetLocalPosition(flockTemplate->Transform()->LocalPosition());
    spawned->Transform()->SetLocalScale({1.0f, 1.0f, 1.0f});
    spawned->Transform()->SetLocalRotation(Engine::Quaternion::Identity());
    auto* flock = spawned->GetComponent<UI::VisualBirdFlock>();
    if (flock == nullptr) return;
    flock->InitForRunComplete();
    flock->InitBirdColors(m_ownedColor, m_notOwnedColor, std::nullopt, false);
}

}  // namespace Brask::Tezra::Run
