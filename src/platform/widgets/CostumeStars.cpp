/*
 * Turns a tier or a star count into a sprite name and an active state, and keeps a marker aligned
 * with a slider knob. Both display forms go through FillStars for the picture and SetVisibility
 * for the object. SetVisibility then replays the last darkening multiplier, which ApplyDarkening
 * stores even while the stars are hidden.
 */
#include "platform/widgets/CostumeStars.h"

#include <string>
#include <utility>

#include "engine/Debug.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/widgets/Sprite.h"
#include "ui/toolkit/WidgetExtensions.h"

namespace Brask::Tezra::Platform::Widgets {

void CostumeStars::Configure(std::vector<std::string> starSprites, Engine::Widgets::Sprite* starImage,
                             UI::Toolkit::UIWidgetsDarkener* darkener, bool isVisible) {
    m_starSprites = std::move(starSprites);
    m_starImage = starImage;
    m_darkener = darkener;
    m_isVisible = isVisible;
}

void CostumeStars::Awake() {
    if (!m_isVisible) GameObject()->SetActive(false);
}

void CostumeStars::DisplayStars(Tier tier) {
    FillStars(tier.value + 1);
    SetVisibility(true);
}

void CostumeStars::DisplayStars(int32_t starsToShow) {
    // Zero skips FillStars, so the picture and the stored count stay as they were and no warning
    // is logged.
    if (starsToShow != 0) FillStars(starsToShow);
    SetVisibility(starsToShow != 0);
}

void CostumeStars::FillStars(int32_t filledStarsAmount) {
    m_filledStars = filledStarsAmount;
    // The lower bound stops 0, which would otherwise index element -1. The count is already stored
    // at this point, so FilledStars() reports 4 even if only three pictures exist.
    if (filledStarsAmount < 1 || static_cast<size_t>(filledStarsAmount) > m_starSprites.size()) {
        Engine::Debug::LogWarning("CostumeStars has no picture for " + std::to_string(filledStarsAmount) + " stars");
        return;
    }
    if (auto* image = m_starImage.Get()) image->SetSpriteName(m_starSprites[filledStarsAmount - 1]);
}

void CostumeStars::SetVisibility(bool isVisible) {
    m_isVisible = isVisible;
    GameObject()->SetActive(isVisible);
    // Runs after m_isVisible is updated, since ApplyDarkening returns early while that flag is
    // false.
    if (m_colorDarkeningMultiplier) ApplyDarkening(*m_colorDarkeningMultiplier);
}

void CostumeStars::ApplyDarkening(float colorDarkeningMultiplier) {
    m_colorDarkeningMultiplier = colorDarkeningMultiplier;
    if (!m_isVisible) return;
    if (auto* darkener = m_darkener.Get()) darkener->ApplyDarkening(colorDarkeningMultiplier);
}

void FollowSliderBar::SetSliderKnob(Engine::Transform* knob) { m_sliderKnob = knob; }

void FollowSliderBar::Start() {
    // Read once, before Update starts overwriting the position; a later change to the marker's own
    // y is lost on the next frame.
    const auto position = GameObject()->Transform()->LocalPosition();
    m_startY = position.y;
}

void FollowSliderBar::Update() {
    auto* knob = m_sliderKnob.Get();
    if (knob == nullptr) return;
    GameObject()->Transform()->SetLocalPosition({knob->LocalPosition().x, m_startY, 0.0f});
}

}  // namespace Brask::Tezra::Platform::Widgets
