/*
 * Turns card tokens, scores and scroll movement into what three widgets display. For a card,
 * SetToCard passes through SetDisplayedLevel, which refreshes the level's token limits before
 * SetDisplayAmount computes the label and bar from them. The meter writes its labels at once and
 * leaves the needle and the follow-up tween to a routine. The centring widget polls the scroll
 * view in Update and springs to the nearest grid child once movement is slow, while
 * CenterOnInstant makes the same shift in one step without the callback.
 */
#include "ui/widgets/CardWidgets.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <memory>

#include "bootstrap/localization/ILocale.h"
#include "commons/system/ServiceLocator.h"
#include "engine/animation/Animator.h"
#include "engine/rendering/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/PlayTween.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/widgets/Grid.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Panel.h"
#include "engine/ui/widgets/ProgressBar.h"
#include "engine/ui/widgets/ScrollView.h"
#include "engine/ui/widgets/SpringPanel.h"
#include "runtime/Exception.h"
#include "runtime/text/Format.h"
#include "ui/widgets/RewardIcons.h"

namespace Brask::Tezra::UI {

namespace {

// Falls back to plain digits when no locale service is registered.
std::string NumberText(int32_t amount) {
    if (auto locale = ::ServiceLocator<Frameworks::Localization::ILocale>::Service())
        return locale->ConvertNumberToString(amount);
    return std::to_string(amount);
}

// Unlike the locale, the table has no fallback, so each method that needs level limits can throw.
Flock::ICardLevelTable& Levels() {
    auto levels = ::ServiceLocator<Flock::ICardLevelTable>::Service();
    if (!levels) throw Runtime::InvalidOperationException("No card level table is available from the service locator.");
    return *levels;
}

}  // namespace

// ---- GUICardProgressBar

void GUICardProgressBar::Configure(Engine::Widgets::Label* amountLabel, Engine::Widgets::ProgressBar* progressBar,
                                   BirdTokenSprite* featherIcon) {
    m_amountLabel = amountLabel;
    m_progressBar = progressBar;
    m_featherIcon = featherIcon;
}

void GUICardProgressBar::SetToCard(Deck::ICardVisualView* cardVisual, const Deck::CardVisualContext& context) {
    // The view is kept for later calls, so it must be non-null here and outlive its use by this
    // widget.
    CardVisual = cardVisual;
    DisplayedLevel = cardVisual->CardLevel();
    // Must be set before SetDisplayedLevel, which redraws the bar from this amount.
    DisplayedTokenAmount = cardVisual->CardTokens();
    SetDisplayedLevel(DisplayedLevel, context.BonusScoreMultiplier);
    if (m_featherIcon != nullptr) m_featherIcon->Init(cardVisual->CardIdentifier(), 0);
}

void GUICardProgressBar::SetDisplayedLevel(int32_t level, int32_t bonusScoreMultiplier) {
    DisplayedLevel = level;
    // Levels count from 1 and the index from 0: level 3 passes 2, which reads the starts of levels
    // 3 and 4. DisplayedLevel has to be set first, because the maximum check inside reads it.
    UpdateTotalTokens(level - 1);
    if (CardVisual != nullptr) CardVisual->SetVisualLevel(level, bonusScoreMultiplier);
    SetDisplayAmount(DisplayedTokenAmount);
}

void GUICardProgressBar::UpdateTotalTokens(int32_t levelIndex) {
    Flock::ICardLevelTable& levels = Levels();
    const int32_t start = levels.LevelStartTokens(levelIndex + 1);
    const int32_t end = IsBelowMaxCardLevel() ? levels.LevelStartTokens(levelIndex + 2) : -1;
    m_tokensAtStartOfThisLevel = start;
    TokensAtEndOfDisplayedLevel = end;
    // Has no meaning at the maximum level, where end is -1. SetDisplayAmount returns before using
    // it there.
    m_totalTokensOnThisLevel = end - start;
}

void GUICardProgressBar::SetDisplayAmount(int32_t tokens) {
    DisplayedTokenAmount = tokens;
    // Tokens are a running total, so the level's start is taken off. With a level from 100 to 150,
    // 120 tokens show as 20/50 and fill the bar to 0.4.
    const int32_t gained = tokens - m_tokensAtStartOfThisLevel;
    if (!IsBelowMaxCardLevel()) {
        if (m_amountLabel != nullptr) m_amountLabel->SetText(NumberText(gained));
        if (m_progressBar != nullptr) m_progressBar->SetValue(1.0f);
        return;
    }
    if (m_amountLabel != nullptr)
        m_amountLabel->SetText(Runtime::Format("{0}/{1}", NumberText(gained), NumberText(m_totalTokensOnThisLevel)));
    const int32_t span = TokensAtEndOfDisplayedLevel - m_tokensAtStartOfThisLevel;
    // A level without width would divide by zero. The clamp limits the bar alone: 170 tokens in
    // the example read 70/50 on a full bar.
    const float value =
        span == 0 ? 0.0f : std::clamp(static_cast<float>(gained) / static_cast<float>(span), 0.0f, 1.0f);
    if (m_progressBar != nullptr) m_progressBar->SetValue(value);
}

bool GUICardProgressBar::IsBelowMaxCardLevel() const { return DisplayedLevel < Levels().GetMaxCardLevel(); }

void GUICardProgressBar::PlayAnimation(const std::string& animationName) {
    if (CardVisual == nullptr || CardVisual->VisualObject() == nullptr) return;
    for (Engine::Animator* animator : CardVisual->VisualObject()->GetComponentsInChildren<Engine::Animator>()) {
        // Only an animator that shares its object with a renderer gets the trigger, and the search
        // stops at the first one.
        if (animator->GameObject()->GetComponent<Engine::Renderer>() != nullptr) {
            animator->SetTrigger(animationName);
            return;
        }
    }
}

void GUICardProgressBar::SetExpAmountVisible(bool shouldBeVisible) {
    if (m_amountLabel != nullptr) m_amountLabel->SetEnabled(shouldBeVisible);
}

void GUICardProgressBar::Show() { GameObject()->SetActive(true); }

void GUICardProgressBar::Hide() { GameObject()->SetActive(false); }

// ---- MeterWidget

void MeterWidget::Configure(Settings settings) { m_settings = settings; }

void MeterWidget::SetScore(int32_t scoreOne, int32_t scoreTwo, int32_t rotationMultiplier) {
    m_scoreOne = scoreOne;
    m_scoreTwo = scoreTwo;
    m_rotationMultiplier = rotationMultiplier;
    if (m_settings.scoreLabelOne != nullptr) m_settings.scoreLabelOne->SetText(std::to_string(scoreOne));
    if (m_settings.scoreLabelTwo != nullptr) m_settings.scoreLabelTwo->SetText(std::to_string(scoreTwo));
    StartCoroutine(Rotate());
}

Engine::Routine MeterWidget::Rotate() {
    // Summed in 64 bits, since two large scores could overflow 32.
    const int64_t sum = static_cast<int64_t>(m_scoreOne) + m_scoreTwo;
    // On a draw the needle stays where it is and neither tween plays, though the labels are
    // already updated. The sum can also be zero for opposite scores such as 5 and -5, which would
    // break the division.
    if (m_scoreOne == m_scoreTwo || sum == 0) co_return;
    // The lead's share of the total scales 85 degrees: 30 against 10 gives 85 / 40 * -20 = -42.5.
    // With a multiplier of 1 and no negative scores, the angle stays within 85 either way.
    const double angle = 85.0 / static_cast<double>(sum) * static_cast<double>(m_scoreTwo - m_scoreOne) *
                         static_cast<double>(m_rotationMultiplier);
    if (m_settings.rotation != nullptr)
        m_settings.rotation->SetTo(Engine::Vector3(0.0f, 0.0f, static_cast<float>(angle)));
    if (m_settings.tween != nullptr) m_settings.tween->Play(true);
    // Zero means no completion tween at all, not one that plays at once.
    if (m_settings.waitTimeUntilCompletionTween == 0) co_return;
    co_yield Engine::WaitForSeconds(static_cast<float>(m_settings.waitTimeUntilCompletionTween));
    if (m_settings.completionTween != nullptr) m_settings.completionTween->Play(true);
}

// ---- GUICenterAfterMomentum

void GUICenterAfterMomentum::Configure(Settings settings) {
    m_scrollview = settings.scrollview;
    m_grid = settings.grid;
    m_minMomentum = settings.minMomentum;
    m_vertical = settings.vertical;
    m_springStrength = settings.springStrength;
    m_minSpringStrength = settings.minSpringStrength;
}

Engine::Vector3 GUICenterAfterMomentum::ViewCentre() const {
    const std::array<Engine::Vector3, 4> corners = m_scrollview->GetPanel()->WorldCorners();
    // Corners 0 and 2 are diagonal opposites, so their midpoint is the centre.
    return (corners[0] + corners[2]) * 0.5f;
}

Engine::Vector3 GUICenterAfterMomentum::OffsetTo(const Engine::Transform& target) const {
    const Engine::Transform* panel = m_scrollview->GetPanel()->Transform();
    return panel->InverseTransformPoint(target.Position()) - panel->InverseTransformPoint(ViewCentre());
}

Engine::Transform* GUICenterAfterMomentum::FindClosest() const {
    if (!m_grid || !m_scrollview) return nullptr;
    const Engine::Vector3 centre = ViewCentre();
    Engine::Transform* closest = nullptr;
    float best = std::numeric_limits<float>::infinity();
    for (Engine::Transform* child : m_grid->GetChildList()) {
        const float distance = Engine::Vector3::Distance(child->Position(), centre);
        // The strict comparison keeps the earlier child when two are equally near.
        if (distance < best) {
            best = distance;
            closest = child;
        }
    }
    return closest;
}

void GUICenterAfterMomentum::Update() {
    Engine::Widgets::ScrollView* scroll = m_scrollview.Get();
    if (scroll == nullptr || scroll->GetPanel() == nullptr) return;
    if (scroll->IsDragging() || scroll->IsScrolling()) return;
    const Engine::Vector3 momentum = scroll->CurrentMomentum();
    const float axisSpeed = std::fabs(m_vertical ? momentum.y : momentum.x);
    const float limit = m_vertical ? m_minMomentum.y : m_minMomentum.x;
    // Waits until the flick has slowed below the limit on the scroll axis; a limit of zero thus
    // never centres. Zero momentum means the view is at rest, and without that test the spring
    // would begin anew on every idle frame.
    if (axisSpeed >= limit || momentum == Engine::Vector3()) return;
    Engine::Transform* closest = FindClosest();
    if (closest == nullptr) return;
    Engine::Transform* panel = scroll->GetPanel()->Transform();
    // Faster movement gets a stiffer spring, with a floor for slow ones. At the default settings,
    // a momentum of 0.5 gives 8 and one of 3 gives 24.
    const float strength = m_springStrength * std::max(m_minSpringStrength, momentum.Magnitude());
    Engine::Widgets::SpringPanel* spring =
        Engine::Widgets::SpringPanel::Begin(panel->GameObject(), panel->LocalPosition() - OffsetTo(*closest), strength);
    Engine::GameObject* item = closest->GameObject();
    // Looks up the callback when the spring finishes, so one set in the meantime is used. The
    // lambda holds this widget and the item as plain pointers, so both must still exist then.
    spring->SetOnFinished([this, item] {
        if (auto callback = m_onCenter) callback(item);
    });
}

void GUICenterAfterMomentum::CenterOnInstant(Engine::Transform* regionTransform) {
    Engine::Widgets::ScrollView* scroll = m_scrollview.Get();
    if (regionTransform == nullptr || scroll == nullptr || scroll->GetPanel() == nullptr) return;
    Engine::Widgets::Panel* panel = scroll->GetPanel();
    const Engine::Vector3 offset = OffsetTo(*regionTransform);
    // Towards the item, as the spring goes, so that the item lands in the centre.
    panel->Transform()->SetLocalPosition(panel->Transform()->LocalPosition() - offset);
    const Engine::Vector2 clip = panel->ClipOffset();
    // The clip window moves against the panel, so the visible area stays in place while the
    // content shifts. For an item 40 to the right, the panel goes 40 left and the clip offset 40
    // right.
    panel->SetClipOffset(Engine::Vector2(clip.x + offset.x, clip.y + offset.y));
    // Leftover momentum would carry the view off the item again.
    scroll->SetCurrentMomentum(Engine::Vector3());
}

}  // namespace Brask::Tezra::UI
