#pragma once
// The offer selection popup: several active offers side by side as a carousel, each offer's own
// screen in a slot (multi-popup mode), the focused one in the middle and its neighbours peeking in.
// Arrows, swipes and page dots move between them, wrapping at both ends; when one screen closes,
// every screen closes and the popup ends. OfferPopupSelectionView is the popup's scene component;
// OfferSelectionCarousel (OfferSelectionCarousel.h) holds its state and RunOfferSelection its run.
//
// Main thread only.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "engine/tween/PlayTween.h"
#include "runtime/tasks/Task.h"
#include "store/offers/screens/OfferSelectionLayout.h"
#include "ui/components/GUIScrollView.h"
#include "ui/core/Button.h"
#include "ui/core/GUIFullscreenPopup.h"
#include "ui/toolkit/GUIPageIndicator.h"

namespace Engine::Widgets {
class Grid;
}

namespace Brask::Tezra::Offers {

class OfferPopupSelectionView final : public UI::GUIFullscreenPopup {
public:
    struct PopupSlot {
        Engine::Ref<Engine::GameObject> Object;
        OfferSelectionSlotWidths Widths;
        Engine::Vector3 TargetPosition{};
    };

    using StepAction = std::function<Runtime::Task<void>()>;

    // The arrows' asynchronous clicks on the popup's layer; swipes run the same two.
    void SetButtonHandlers(StepAction next, StepAction previous);
    void ShowPageIndicators(size_t pageCount, size_t startPageIndex);
    // Exactly the dot of `pageIndex` shows active.
    void SetIndicatorPage(size_t pageIndex);
    // Slots "Slot_0", "Slot_1", ... under the offers' root, 1000 apart.
    void CreateOfferSlots(size_t offerCount);
    // The arrows come in after their start delay, then the popup shows.
    Runtime::Task<void> ShowAsync(bool unused);
    using UI::GUIFullscreenPopup::ShowAsync;
    // Null past the slots.
    Engine::GameObject* GetOfferRoot(size_t index) const;
    void SetPopupSize(size_t index, float leftWidth, float rightWidth);
    // Every slot at once at its target around `currentPopupIndex`.
    void RepositionPopups(size_t currentPopupIndex);
    void HideButtons();
    void HideVignette();
    // A step to a neighbour: the dots change part way, every slot moves to its new target.
    Runtime::Task<void> AnimateScroll(int32_t direction, size_t targetPageIndex);
    // Past an end: the row slides out by one view width, jumps to the other side and slides in.
    Runtime::Task<void> AnimateScrollAround(int32_t direction, size_t targetPageIndex);

    // Swipes and the arrows' places.
    void Update() override;

    const std::vector<PopupSlot>& Slots() const { return m_slots; }
    const std::vector<Engine::Ref<UI::Toolkit::GUIPageIndicatorDot>>& PageIndicators() const {
        return m_pageIndicators;
    }
    // The view's width and height (the scroll viewport's).
    Engine::Vector2 ViewSize() const;
    const OfferSelectionSettings& Settings() const { return m_settings; }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        UI::GUIFullscreenPopup::SceneFields(v, s);
        v("m_buttonLeft", s.m_buttonLeft);
        v("m_buttonRight", s.m_buttonRight);
        v("m_offersRoot", s.m_offersRoot);
        v("m_minPopupPadding", s.m_settings.MinPopupPadding);
        v("m_borderViewLength", s.m_settings.BorderViewLength);
        v("m_buttonOffset", s.m_settings.ButtonOffset);
        v("m_swipeCalculationInterval", s.m_settings.SwipeCalculationInterval);
        v("m_swipeSpeedThreshold", s.m_settings.SwipeSpeedThreshold);
        v("m_vignetteTween", s.m_vignetteTween);
        v("m_buttonTween", s.m_buttonTween);
        v("m_buttonTweenStartDelay", s.m_buttonTweenStartDelay);
        v("m_scrollAnimationTime", s.m_scrollAnimationTime);
        v("m_scrollAroundAnimationTime", s.m_scrollAroundAnimationTime);
        v("m_pageIndicatorTemplate", s.m_pageIndicatorTemplate);
        v("m_pageIndicatorGrid", s.m_pageIndicatorGrid);
        v("m_scrollView", s.m_scrollView);
    }

    Engine::Ref<UI::GUI::Button> m_buttonLeft;
    Engine::Ref<UI::GUI::Button> m_buttonRight;
    Engine::Ref<Engine::Transform> m_offersRoot;
    Engine::Ref<Engine::PlayTween> m_vignetteTween;
    Engine::Ref<Engine::PlayTween> m_buttonTween;
    float m_buttonTweenStartDelay = 0.3f;
    float m_scrollAnimationTime = 0.3f;
    float m_scrollAroundAnimationTime = 0.5f;
    Engine::Ref<UI::Toolkit::GUIPageIndicatorDot> m_pageIndicatorTemplate;
    Engine::Ref<Engine::Widgets::Grid> m_pageIndicatorGrid;
    Engine::Ref<UI::Components::GUIScrollView> m_scrollView;

private:
    void SetScrollTargetPositions(size_t current);
    Runtime::Task<void> AnimateToTargetPositions(float seconds);
    void HandleSwipeGesture();
    void SetButtonPositions();
    static Runtime::Task<void> Wait(float seconds);

    OfferSelectionSettings m_settings;
    std::optional<OfferSelectionSwipe> m_swipe;
    std::vector<PopupSlot> m_slots;
    std::vector<Engine::Ref<UI::Toolkit::GUIPageIndicatorDot>> m_pageIndicators;
    StepAction m_onNextOffer;
    StepAction m_onPreviousOffer;
};

void RegisterOfferPopupSelectionSceneComponents();

}  // namespace Brask::Tezra::Offers
