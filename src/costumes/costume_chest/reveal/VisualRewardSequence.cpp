/*
 * Drives one costume chest reveal from roll to closed overlay. GiveRewardAsync asks the factory
 * for a presenter, initialises it, awaits its sequence and closes it on success and failure alike.
 * The presenter turns that into four view calls, each awaited before the next starts, and looks
 * the view up anew for each because it can vanish with its popup. Errors pass through two layers:
 * the presenter ends fast-forward and rethrows, then GiveRewardAsync closes the overlay and
 * rethrows to its caller.
 */
#include "costumes/costume_chest/reveal/VisualRewardSequence.h"

#include <exception>
#include <string>

#include "costumes/costume_chest/reveal/VisualRewardSequenceOverlayView.h"
#include "engine/Debug.h"
#include "game/objects/time/TimeManager.h"
#include "runtime/Exception.h"
#include "ui/core/IPopupView.h"
#include "ui/core/PopupStackAdapter.h"

namespace Brask::Tezra::CostumeChest {

namespace {

constexpr const char* kVisualRewardSequenceLogTag = "[VisualRewardSequence] ";

}  // namespace

// --- presenter ---

VisualRewardSequenceOverlayPresenter::VisualRewardSequenceOverlayPresenter(
    Engine::Ref<VisualRewardSequenceOverlayView> view)
    : m_sceneView(std::move(view)) {}

VisualRewardSequenceOverlayPresenter::VisualRewardSequenceOverlayPresenter(IVisualRewardSequenceOverlayView& view)
    : m_plainView(&view) {}

// The caller-owned view wins when there is one. The scene reference can turn null between two
// calls, so callers test the result each time and don't keep it across a wait.
IVisualRewardSequenceOverlayView* VisualRewardSequenceOverlayPresenter::View() const {
    if (m_plainView != nullptr) return m_plainView;
    return m_sceneView.Get();
}

// Must run before StartRewardSequence, which refuses to start without the evaluator kept here. The
// evaluator is stored before the view is looked up, so it stays set even when the missing view
// makes this throw.
void VisualRewardSequenceOverlayPresenter::Initialize(std::shared_ptr<RewardEvaluator> evaluator) {
    if (!evaluator) throw Runtime::ArgumentNullException("evaluator");
    m_evaluator = std::move(evaluator);
    IVisualRewardSequenceOverlayView* view = View();
    if (view == nullptr) throw Runtime::InvalidOperationException("The reveal overlay is gone before it was shown.");
    view->Initialize();
}

// Does nothing once the view is gone, so it can follow a failure caused by the popup's own
// destruction.
void VisualRewardSequenceOverlayPresenter::Close() {
    if (IVisualRewardSequenceOverlayView* view = View()) view->Close();
}

Runtime::Task<void> VisualRewardSequenceOverlayPresenter::StartRewardSequence(CostumeChestRolls rolls) {
    if (!m_evaluator) throw Runtime::InvalidOperationException("The reveal overlay runs only once initialised.");
    // A local copy keeps the evaluator alive across the waits, independent of the member.
    const std::shared_ptr<RewardEvaluator> evaluator = m_evaluator;
    try {
        // The view is looked up again after each wait: it goes with its popup.
        auto view = [this]() -> IVisualRewardSequenceOverlayView& {
            IVisualRewardSequenceOverlayView* found = View();
            if (found == nullptr)
                throw Runtime::InvalidOperationException("The reveal overlay closed during its sequence.");
            return *found;
        };
        Runtime::Task<void> slingshot = view().StartSlingshotAnimation();
        co_await slingshot;
        // The rolls are copied into each call, not moved, because the surprise and card reveal
        // steps still need them.
        Runtime::Task<void> preReveal = view().StartPreRevealAnimation(rolls, evaluator);
        co_await preReveal;
        Runtime::Task<void> surprise = view().StartSurpriseAnimation(rolls, evaluator);
        co_await surprise;
        Runtime::Task<void> cardReveal = view().StartGachaAnimation(evaluator, rolls);
        co_await cardReveal;
    } catch (...) {
        // A failed reveal must not leave the game fast-forwarded.
        if (IVisualRewardSequenceOverlayView* view = View()) {
            // With the view alive, its shared fast-forward object knows whether a request is open,
            // and the screens' fast-forward overlays are hidden too. When the view vanished, say
            // during the pre-reveal wait, the next view() throws, View() is null here and the
            // branch below asks the time manager directly. That branch can't tell who made the
            // request, so it ends any FastForward state.
            view->EndFastForwardRequests();
        } else if (Game::TimeManager::GetCurrentTimeScaleState() == Game::TimeScaleState::FastForward) {
            Game::TimeManager::RequestDeactivateTimeScaleChange(Game::TimeScaleState::FastForward);
        }
        throw;
    }
}

// --- factory ---

VisualRewardSequenceOverlayFactory::VisualRewardSequenceOverlayFactory(std::shared_ptr<UI::IPopupStack> popupStack)
    : m_popupStack(std::move(popupStack)) {}

std::shared_ptr<IVisualRewardSequenceOverlayPresenter> VisualRewardSequenceOverlayFactory::Create() {
    // The stack is checked here and not in the constructor, so a factory without one can be built
    // and fails on first use.
    if (!m_popupStack)
        throw Runtime::InvalidOperationException("There is no popup stack to open the reveal overlay on.");
    VisualRewardSequenceOverlayView* view = m_popupStack->CreateAndInit<VisualRewardSequenceOverlayView>();
    if (view == nullptr) throw Runtime::InvalidOperationException("The popup stack made no reveal overlay.");
    return std::make_shared<VisualRewardSequenceOverlayPresenter>(Engine::Ref<VisualRewardSequenceOverlayView>(view));
}

// --- sequence ---

VisualRewardSequence::VisualRewardSequence(std::shared_ptr<VisualRewardSequenceOverlayFactory> overlayFactory)
    : m_overlayFactory(std::move(overlayFactory)) {
    // Tests the member, since the parameter has been moved from and is empty by now.
    if (!m_overlayFactory) throw Runtime::ArgumentNullException("overlayFactory");
}

Runtime::Task<void> VisualRewardSequence::GiveRewardAsync(CostumeChestRolls rolls,
                                                          std::shared_ptr<RewardEvaluator> evaluator) {
    if (!evaluator) throw Runtime::ArgumentNullException("evaluator");
    // An empty roll opens no overlay and completes normally, so the awaiting caller carries on.
    if (rolls.empty()) {
        Engine::Debug::LogError(std::string(kVisualRewardSequenceLogTag) +
                                "The roll gave no results: nothing to reveal.");
        co_return;
    }
    // Outside the try: if creation throws there is no presenter to close, and the exception goes
    // straight to the caller.
    const std::shared_ptr<IVisualRewardSequenceOverlayPresenter> presenter = m_overlayFactory->Create();
    std::exception_ptr failure;
    try {
        presenter->Initialize(evaluator);
        Runtime::Task<void> sequence = presenter->StartRewardSequence(std::move(rolls));
        co_await sequence;
    } catch (...) {
        // The exception is kept so that Close runs once for both outcomes, before the caller sees
        // the failure. Rethrowing inside the catch would skip Close.
        failure = std::current_exception();
    }
    presenter->Close();
    if (failure) std::rethrow_exception(failure);
}

}  // namespace Brask::Tezra::CostumeChest
