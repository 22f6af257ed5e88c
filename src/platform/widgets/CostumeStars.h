#pragma once
// The star row of a costume's evolution tier: one picture per star count (element n - 1 shows n
// filled stars) in one sprite widget. A darkening applied while hidden is kept and applied when
// the stars are shown again.
//
// Main thread only.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "engine/ui/widgets/Sprite.h"
#include "ui/toolkit/WidgetExtensions.h"

namespace Brask::Tezra::Platform::Widgets {

class CostumeStars : public Engine::Behaviour {
public:
    // A costume evolution tier, 0 for the first: tier + 1 stars, shown.
    struct Tier {
        int32_t value = 0;
    };

    void DisplayStars(Tier tier);
    // A star count: hidden for 0.
    void DisplayStars(int32_t starsToShow);
    // Shows the picture of that many filled stars; a count without a picture keeps the picture
    // (with a warning).
    void FillStars(int32_t filledStarsAmount);
    void SetVisibility(bool isVisible);
    void HideStars() { SetVisibility(false); }
    void ApplyDarkening(float colorDarkeningMultiplier);

    bool IsVisible() const noexcept { return m_isVisible; }
    int32_t FilledStars() const noexcept { return m_filledStars; }

    void Configure(std::vector<std::string> starSprites, Engine::Widgets::Sprite* starImage,
                   UI::Toolkit::UIWidgetsDarkener* darkener, bool isVisible);

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_starSprites", s.m_starSprites);
        v("m_starImage", s.m_starImage);
        v("m_darkener", s.m_darkener);
        v("m_isVisible", s.m_isVisible);
    }

protected:
    void Awake() override;

private:
    std::vector<std::string> m_starSprites;
    Engine::Ref<Engine::Widgets::Sprite> m_starImage;
    Engine::Ref<UI::Toolkit::UIWidgetsDarkener> m_darkener;
    bool m_isVisible = true;
    int32_t m_filledStars = 0;
    std::optional<float> m_colorDarkeningMultiplier;
};

// Keeps its own height and follows a slider knob's local x every frame.
class FollowSliderBar : public Engine::Behaviour {
public:
    void SetSliderKnob(Engine::Transform* knob);

    void Update() override;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("sliderKnob", s.m_sliderKnob);
    }

protected:
    void Start() override;

private:
    Engine::Ref<Engine::Transform> m_sliderKnob;
    float m_startY = 0.0f;
};

}  // namespace Brask::Tezra::Platform::Widgets
