#pragma once
// The reveal overlay's view: a popup made from its template by the popup stack, holding the
// overlay's animator (the parent of every screen's animation) and the four screens. It hands the
// screens the overlay's one fast-forward.
//
// A missing screen is logged and skipped, so the sequence goes on to the hand-out.
//
// Main thread only.

#include <memory>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "costumes/costume_chest/reveal/VisualRewardSequence.h"
#include "costumes/costume_chest/reveal/VisualRewardSequenceScreen.h"
#include "engine/scene/Ref.h"
#include "ui/core/PopupStackAdapter.h"

namespace Engine {
class Animator;
}
namespace Brask::Tezra::UI {
class IPopupView;
}

namespace Brask::Tezra::CostumeChest {

class SlingshotVisualRewardSequenceScreen;
class PreRevealVisualRewardSequenceScreen;
class SurpriseVisualRewardSequenceScreen;

class VisualRewardSequenceOverlayView : public KXBehaviour,
                                        public IVisualRewardSequenceOverlayView,
                                        public UI::IPopupViewInitializableOf<> {
public:
    VisualRewardSequenceOverlayView();
    ~VisualRewardSequenceOverlayView() override;

    // The popup side the popup stack hands over.
    void Initialize(UI::IPopupView& popupView) override;

    void Initialize() override;
    void Close() override;
    Runtime::Task<void> StartSlingshotAnimation() override;
    Runtime::Task<void> StartPreRevealAnimation(CostumeChestRolls rolls,
                                                std::shared_ptr<RewardEvaluator> evaluator) override;
    Runtime::Task<void> StartSurpriseAnimation(CostumeChestRolls rolls,
                                               std::shared_ptr<RewardEvaluator> evaluator) override;
    Runtime::Task<void> StartGachaAnimation(std::shared_ptr<RewardEvaluator> evaluator,
                                            CostumeChestRolls rolls) override;
    void EndFastForwardRequests() override;

    const std::shared_ptr<VisualRewardSequenceFastForward>& FastForward() const noexcept { return m_fastForward; }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_animator", s.m_animator);
        v("m_slingshotScreen", s.m_slingshotScreen);
        v("m_preRevealScreen", s.m_preRevealScreen);
        v("m_surpriseScreen", s.m_surpriseScreen);
        v("m_gachaScreen", s.m_gachaScreen);
    }

    Engine::Ref<Engine::Animator> m_animator;
    Engine::Ref<SlingshotVisualRewardSequenceScreen> m_slingshotScreen;
    Engine::Ref<PreRevealVisualRewardSequenceScreen> m_preRevealScreen;
    Engine::Ref<SurpriseVisualRewardSequenceScreen> m_surpriseScreen;
    // The card reveal.
    Engine::Ref<VisualRewardSequenceScreen> m_gachaScreen;

private:
    Runtime::Task<void> RunScreen(Engine::Ref<VisualRewardSequenceScreen> screen, const char* name,
                                  std::shared_ptr<RewardEvaluator> evaluator, CostumeChestRolls rolls);

    UI::IPopupView* m_popupView = nullptr;
    std::shared_ptr<VisualRewardSequenceFastForward> m_fastForward;
    bool m_closed = false;
};

// Registers the overlay's components by name for its templates.
void RegisterVisualRewardSequenceComponents();

}  // namespace Brask::Tezra::CostumeChest
