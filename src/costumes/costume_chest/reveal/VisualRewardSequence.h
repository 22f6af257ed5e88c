#pragma once
// The reveal sequence of a costume chest roll: an overlay popup that runs its screens in order
// (slingshot, pre-reveal, surprise when a featured hat was rolled, card reveal) before the roll's
// rewards are handed out.
//
// Ownership: the overlay is made for one roll. Its presenter holds the view by engine reference
// (a view destroyed with its popup reads empty) and the evaluator it was initialised with.
// Failure: when a screen throws, the sequence ends every fast-forward the overlay requested,
// closes the overlay and rethrows, so the game never stays fast-forwarded and no blind overlay
// stays open.
//
// Main thread only.

#include <memory>

#include "costumes/costume_chest/reveal/RewardEvaluator.h"
#include "engine/scene/Ref.h"
#include "runtime/tasks/Task.h"

namespace Brask::Tezra::UI {
class IPopupStack;
}

namespace Brask::Tezra::CostumeChest {

class VisualRewardSequenceFastForward;
class VisualRewardSequenceOverlayView;

// What the purchase awaits between the server's roll and the hand-out of its rewards.
class IFeaturedCostumeChestRewardsHandler {
public:
    virtual ~IFeaturedCostumeChestRewardsHandler() = default;
    virtual Runtime::Task<void> GiveRewardAsync(CostumeChestRolls rolls,
                                                std::shared_ptr<RewardEvaluator> evaluator) = 0;
};

class IVisualRewardSequenceOverlayView {
public:
    virtual ~IVisualRewardSequenceOverlayView() = default;
    // Shows the overlay.
    virtual void Initialize() = 0;
    // Hides the overlay and ends its life.
    virtual void Close() = 0;
    // Each start completes when its screen has exited (or was skipped).
    virtual Runtime::Task<void> StartSlingshotAnimation() = 0;
    virtual Runtime::Task<void> StartPreRevealAnimation(CostumeChestRolls rolls,
                                                        std::shared_ptr<RewardEvaluator> evaluator) = 0;
    virtual Runtime::Task<void> StartSurpriseAnimation(CostumeChestRolls rolls,
                                                       std::shared_ptr<RewardEvaluator> evaluator) = 0;
    virtual Runtime::Task<void> StartGachaAnimation(std::shared_ptr<RewardEvaluator> evaluator,
                                                    CostumeChestRolls rolls) = 0;
    // Ends every fast-forward that a screen of this overlay requested and still holds.
    virtual void EndFastForwardRequests() = 0;
};

class IVisualRewardSequenceOverlayPresenter {
public:
    virtual ~IVisualRewardSequenceOverlayPresenter() = default;
    // Keeps the evaluator and shows the overlay.
    virtual void Initialize(std::shared_ptr<RewardEvaluator> evaluator) = 0;
    virtual void Close() = 0;
    // Runs the screens in order; see the file's note on failure.
    virtual Runtime::Task<void> StartRewardSequence(CostumeChestRolls rolls) = 0;
};

class VisualRewardSequenceOverlayPresenter final : public IVisualRewardSequenceOverlayPresenter {
public:
    // The view is owned by its popup; it must be alive for Initialize.
    explicit VisualRewardSequenceOverlayPresenter(Engine::Ref<VisualRewardSequenceOverlayView> view);
    // For tests and other hosts: a view that is not a scene component, owned by the caller for
    // as long as the presenter runs.
    explicit VisualRewardSequenceOverlayPresenter(IVisualRewardSequenceOverlayView& view);

    void Initialize(std::shared_ptr<RewardEvaluator> evaluator) override;
    void Close() override;
    Runtime::Task<void> StartRewardSequence(CostumeChestRolls rolls) override;

private:
    // Null once a scene view has been destroyed.
    IVisualRewardSequenceOverlayView* View() const;

    Engine::Ref<VisualRewardSequenceOverlayView> m_sceneView;
    IVisualRewardSequenceOverlayView* m_plainView = nullptr;
    std::shared_ptr<RewardEvaluator> m_evaluator;
};

class VisualRewardSequenceOverlayFactory {
public:
    explicit VisualRewardSequenceOverlayFactory(std::shared_ptr<UI::IPopupStack> popupStack);
    virtual ~VisualRewardSequenceOverlayFactory() = default;

    // The view created and initialised on the popup stack (hidden), with a presenter over it.
    // The popup stack's exceptions pass through; InvalidOperationException when it made no view.
    virtual std::shared_ptr<IVisualRewardSequenceOverlayPresenter> Create();

private:
    std::shared_ptr<UI::IPopupStack> m_popupStack;
};

class VisualRewardSequence final : public IFeaturedCostumeChestRewardsHandler {
public:
    explicit VisualRewardSequence(std::shared_ptr<VisualRewardSequenceOverlayFactory> overlayFactory);

    // Creates the overlay, initialises it with the evaluator, runs the sequence, then closes it.
    // ArgumentException for no rolls, ArgumentNullException for no evaluator.
    Runtime::Task<void> GiveRewardAsync(CostumeChestRolls rolls, std::shared_ptr<RewardEvaluator> evaluator) override;

private:
    std::shared_ptr<VisualRewardSequenceOverlayFactory> m_overlayFactory;
};

}  // namespace Brask::Tezra::CostumeChest
