/*
 * Shows the overlay popup and plays its four screens on request through one shared path,
 * RunScreen. The popup stack passes in the popup side first; the parameterless Initialize then
 * shows it, or falls back to the game object when there is none. One fast-forward object is
 * created with the view and given to each screen as it starts, so a request made by one screen can
 * be ended from here after a failure. The order of the screens is the presenter's concern, not the
 * view's.
 */
#include "costumes/costume_chest/reveal/VisualRewardSequenceOverlayView.h"

#include <string>

#include "costumes/costume_chest/reveal/PreRevealVisualRewardSequenceScreen.h"
#include "costumes/costume_chest/reveal/SlingshotVisualRewardSequenceScreen.h"
#include "costumes/costume_chest/reveal/SurpriseVisualRewardSequenceScreen.h"
#include "engine/Debug.h"
#include "engine/animation/Animator.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "ui/core/IPopupView.h"
#include "ui/core/SerializableType.h"

namespace Brask::Tezra::CostumeChest {

namespace {

constexpr const char* kOverlayViewLogTag = "[VisualRewardSequenceOverlayView] ";

}  // namespace

VisualRewardSequenceOverlayView::VisualRewardSequenceOverlayView()
    : m_fastForward(std::make_shared<VisualRewardSequenceFastForward>()) {}

VisualRewardSequenceOverlayView::~VisualRewardSequenceOverlayView() = default;

// Keeps a plain pointer without owning the popup. Both showing and closing depend on it, so it has
// to be set before the parameterless Initialize.
void VisualRewardSequenceOverlayView::Initialize(UI::IPopupView& popupView) { m_popupView = &popupView; }

void VisualRewardSequenceOverlayView::Initialize() {
    if (m_popupView == nullptr) {
        // Without its popup side the overlay is shown by its object alone.
        GameObject()->SetActive(true);
        return;
    }
    (void)m_popupView->ShowAsync();
}

void VisualRewardSequenceOverlayView::Close() {
    // The flag is set before Back or SetActive, so a second or re-entrant Close returns here and
    // Back is requested once.
    if (m_closed) return;
    m_closed = true;
    if (m_popupView != nullptr) {
        m_popupView->Back();
        return;
    }
    GameObject()->SetActive(false);
}

// A coroutine that takes its arguments by value, so they live in its frame through the wait. The
// name is a bare pointer and must outlive the call; the callers pass string literals.
Runtime::Task<void> VisualRewardSequenceOverlayView::RunScreen(Engine::Ref<VisualRewardSequenceScreen> screen,
                                                               const char* name,
                                                               std::shared_ptr<RewardEvaluator> evaluator,
                                                               CostumeChestRolls rolls) {
    if (!screen) {
        Engine::Debug::LogError(std::string(kOverlayViewLogTag) + "The overlay has no " + name +
                                " screen; the sequence goes on without it.");
        co_return;
    }
    // Has to precede StartAnimation: the surprise screen uses FastForward() inside its start, and
    // without this it would create a private object that EndFastForwardRequests never reaches.
    screen->SetFastForward(m_fastForward);
    Runtime::Task<bool> shown = screen->StartAnimation(m_animator.Get(), std::move(evaluator), std::move(rolls));
    // The bool result is dropped; a cancelled or failed start still reaches the presenter as an
    // exception.
    co_await shown;
}

Runtime::Task<void> VisualRewardSequenceOverlayView::StartSlingshotAnimation() {
    // Passes no evaluator and empty rolls. That works because the slingshot uses the base
    // StartAnimation, which accepts both; an override that checks the evaluator, like the surprise
    // screen's, would throw.
    return RunScreen(m_slingshotScreen, "slingshot", nullptr, {});
}

Runtime::Task<void> VisualRewardSequenceOverlayView::StartPreRevealAnimation(
    CostumeChestRolls rolls, std::shared_ptr<RewardEvaluator> evaluator) {
    return RunScreen(m_preRevealScreen, "pre-reveal", std::move(evaluator), std::move(rolls));
}

Runtime::Task<void> VisualRewardSequenceOverlayView::StartSurpriseAnimation(
    CostumeChestRolls rolls, std::shared_ptr<RewardEvaluator> evaluator) {
    return RunScreen(m_surpriseScreen, "surprise", std::move(evaluator), std::move(rolls));
}

Runtime::Task<void> VisualRewardSequenceOverlayView::StartGachaAnimation(std::shared_ptr<RewardEvaluator> evaluator,
                                                                         CostumeChestRolls rolls) {
    return RunScreen(m_gachaScreen, "card reveal", std::move(evaluator), std::move(rolls));
}

void VisualRewardSequenceOverlayView::EndFastForwardRequests() {
    // EndAll acts only on a request made through this overlay's object, so a FastForward state
    // requested elsewhere is left in force. The indicators below are hidden either way.
    m_fastForward->EndAll();
    // The casts give the list one element type; the card reveal reference is already of the base
    // type. Screens that are unset or destroyed read null and are passed over.
    for (VisualRewardSequenceScreen* screen :
         {static_cast<VisualRewardSequenceScreen*>(m_slingshotScreen.Get()),
          static_cast<VisualRewardSequenceScreen*>(m_preRevealScreen.Get()),
          static_cast<VisualRewardSequenceScreen*>(m_surpriseScreen.Get()), m_gachaScreen.Get()}) {
        if (screen != nullptr) screen->SetFastForwardOverlayActive(false);
    }
}

void RegisterVisualRewardSequenceComponents() {
    // Templates find the components by these strings, so renaming one means changing the templates
    // that use it.
    Engine::ComponentRegistry::Register<VisualRewardSequenceOverlayView>(
        "CostumeChest.VisualRewardSequenceOverlayView");
    Engine::ComponentRegistry::Register<SlingshotVisualRewardSequenceScreen>(
        "CostumeChest.SlingshotVisualRewardSequenceScreen");
    Engine::ComponentRegistry::Register<PreRevealVisualRewardSequenceScreen>(
        "CostumeChest.PreRevealVisualRewardSequenceScreen");
    Engine::ComponentRegistry::Register<SurpriseVisualRewardSequenceScreen>(
        "CostumeChest.SurpriseVisualRewardSequenceScreen");
    (void)UI::TypeRef::Of<VisualRewardSequenceOverlayView>();
}

}  // namespace Brask::Tezra::CostumeChest
