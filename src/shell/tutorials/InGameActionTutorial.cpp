/*
 * Runs the tutorial in three layers: flags read and written through a repository, a controller
 * that turns them into yes-or-no answers, and a presenter that drives the overlay through a view.
 * BuildPresenter wires one set of these per popup over shared flags. StartTutorial has to come
 * first, because the view has no overlay until its Init runs and quietly ignores the other calls
 * until then. Starting, closing and finishing leave the flag alone; SetTutorialShown is what
 * writes it.
 */
#include "shell/tutorials/InGameActionTutorial.h"

#include <utility>

#include "bootstrap/localization/ILocalizationAdapter.h"
#include "bootstrap/ports/ui/UICoreServices.h"
#include "commons/system/ServiceLocator.h"
#include "game/objects/ports/BusSubscriptions.h"
#include "game/orchestration/directors/Director.h"
#include "game/screens/RunScreenContracts.h"
#include "shell/map_menu/AdvisoryBirdPresenterAdapter.h"
#include "shell/tutorials/TutorialScreen.h"
#include "ui/core/UI.h"
#include "ui/ports/shell/StartScreenActions.h"

namespace Brask::Tezra::Tutorials {

namespace {

// These names end up inside stored flag keys, so renaming one makes players who have already seen
// that tutorial count as new. A value outside the enum falls through to the empty name.
const char* NameOf(InGameAction action) {
    switch (action) {
        case InGameAction::ShuffleDeck:
            return "ShuffleDeck";
        case InGameAction::ReloadRoom:
            return "ReloadRoom";
    }
    return "";
}

// Gives null when there is no root provider or no root. The view accepts that and simply has no
// overlay, so the popup goes on without its tutorial.
StartScreen::Tutorials::GUITutorialScreen* CreateUnderUIRoot() {
    auto roots = ::ServiceLocator<UI::IUIRootProvider>::Service();
    Engine::Transform* root = roots ? roots->UIRoot() : nullptr;
    return root ? UI::UI::Create<StartScreen::Tutorials::GUITutorialScreen>(root) : nullptr;
}

}  // namespace

// ---- seen flags ----

std::string InGameActionTutorialDataRepository::Key(InGameAction action) {
    // ShuffleDeck, for example, is kept under "hasSeenShuffleDeck".
    return std::string(HAS_SEEN_TUTORIAL_PREFIX) + NameOf(action);
}

// Without a repository each tutorial reads as unseen and SetSeenTutorial stores nothing, so
// neither call needs a guard at the caller.
bool InGameActionTutorialDataRepository::HasSeenTutorial(InGameAction action) {
    return m_boolRepository && m_boolRepository->GetValue(Key(action));
}

void InGameActionTutorialDataRepository::SetSeenTutorial(InGameAction action) {
    if (m_boolRepository) m_boolRepository->SetValue(Key(action), true);
}

bool InGameActionTutorialController::ShouldShowFreeUsage(Configuration::FreeUsageFeature feature) {
    // The features named like an in-game action; the others have no tutorial.
    switch (feature) {
        // The answer is the flag negated: an unseen shuffle tutorial gives true, and
        // SetPopupBeenViewed for the same action turns it to false.
        case Configuration::FreeUsageFeature::ShuffleDeck:
            return !m_dataRepository->HasSeenTutorial(InGameAction::ShuffleDeck);
        case Configuration::FreeUsageFeature::ReloadRoom:
            return !m_dataRepository->HasSeenTutorial(InGameAction::ReloadRoom);
        default:
            return false;
    }
}

void InGameActionTutorialController::SetPopupBeenViewed(InGameAction action) {
    m_dataRepository->SetSeenTutorial(action);
}

bool InGameActionTutorialController::HasPopupBeenViewed(InGameAction action) {
    return m_dataRepository->HasSeenTutorial(action);
}

// ---- view ----

InGameActionTutorialScreenView::InGameActionTutorialScreenView(ScreenCreator createScreen)
    : m_objectCreator(createScreen ? std::move(createScreen) : ScreenCreator(&CreateUnderUIRoot)) {}

// The creator runs only while no overlay is held, so a second Init sets up the same overlay again.
// If the creator gave null, the next Init tries once more.
void InGameActionTutorialScreenView::Init(bool blockInteraction) {
    if (m_tutorialHighlightPopup == nullptr) {
        m_tutorialHighlightPopup = Engine::Ref<StartScreen::Tutorials::GUITutorialScreen>(m_objectCreator());
    }
    if (auto* screen = Screen()) screen->Init(blockInteraction, true, 0.0f, false);
}

// An overlay already asked to destroy itself counts as inactive even while the reference still
// reaches it.
bool InGameActionTutorialScreenView::IsActive() const {
    const auto* screen = Screen();
    return screen != nullptr && !screen->DestroyRequested();
}

// Dropping the reference lets a later Init create a fresh overlay instead of reusing the one on
// its way out.
void InGameActionTutorialScreenView::Dispose() {
    if (auto* screen = Screen()) screen->DestroyScreen();
    m_tutorialHighlightPopup = {};
}

void InGameActionTutorialScreenView::AllowCloseTutorialAfterUserTap(bool allowed) {
    if (auto* screen = Screen()) screen->AllowCloseTutorialAfterUserTap(allowed);
}

// The callback lives on the overlay, not in the view: set before Init it is lost, and it does not
// carry over to a new overlay.
void InGameActionTutorialScreenView::SetExited(std::function<void()> exited) {
    if (auto* screen = Screen()) screen->Exited = std::move(exited);
}

void InGameActionTutorialScreenView::SetClose(std::function<void()> close) {
    if (auto* screen = Screen()) screen->Close = std::move(close);
}

void InGameActionTutorialScreenView::PlacePointerAtTransform(Engine::Transform* transform, float pointerAngle,
                                                             StartScreen::PointerAnimationState state) {
    if (auto* screen = Screen()) screen->PlacePointerAtTransform(transform, pointerAngle, state, 1.0f, true, false);
}

void InGameActionTutorialScreenView::HidePointer() {
    if (auto* screen = Screen()) screen->HidePointer();
}

// ---- presenter ----

InGameActionTutorialPresenter::InGameActionTutorialPresenter(
    std::shared_ptr<IInGameActionTutorialScreenView> view, IInGameActionTutorialListener* listener,
    std::shared_ptr<IInGameActionTutorialController> controller,
    std::shared_ptr<StartScreen::IAdvisoryBirdPresenter> advisoryPresenter,
    std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> localization, std::string advisorText,
    InGameAction action)
    : m_inGameActionTutorialView(std::move(view)),
      m_listener(listener),
      m_actionTutorialController(std::move(controller)),
      m_advisoryPresenter(std::move(advisoryPresenter)),
      m_localizationAdapter(std::move(localization)),
      m_advisorText(std::move(advisorText)),
      m_inGameAction(action) {}

bool InGameActionTutorialPresenter::HasShownTutorial() const {
    return m_actionTutorialController->HasPopupBeenViewed(m_inGameAction);
}

void InGameActionTutorialPresenter::SetTutorialShown() {
    m_actionTutorialController->SetPopupBeenViewed(m_inGameAction);
}

bool InGameActionTutorialPresenter::IsShowingTutorial() const { return m_inGameActionTutorialView->IsActive(); }

void InGameActionTutorialPresenter::StartTutorial() {
    // Init goes first because the calls below act on the overlay it makes. The false leaves
    // interaction unblocked.
    m_inGameActionTutorialView->Init(false);
    m_inGameActionTutorialView->AllowCloseTutorialAfterUserTap(true);
    // The overlay may outlive the popup's presenter: it reaches it weakly.
    std::weak_ptr<InGameActionTutorialPresenter> weak = weak_from_this();
    // The weak pointer is filled only when a shared_ptr owns this presenter, as BuildPresenter
    // arranges; otherwise the exit handler would do nothing.
    m_inGameActionTutorialView->SetExited([weak] {
        if (auto self = weak.lock()) self->OnExited();
    });
    if (m_advisoryPresenter) {
        // Without a localisation adapter the advisor shows the text key itself.
        const std::string text = m_localizationAdapter ? m_localizationAdapter->Get(m_advisorText) : m_advisorText;
        m_advisoryPresenter->ShowLocalized(text, ADVISOR_SECONDS, StartScreen::AdvisorSide::Right, kAdvisorCharacter,
                                           Engine::Vector3::Zero());
    }
    // The listener is a plain pointer that this presenter does not own, so it must still be alive
    // when the tutorial starts. With no listener the view is handed a null transform.
    m_inGameActionTutorialView->PlacePointerAtTransform(m_listener ? m_listener->GetButtonTransform() : nullptr,
                                                        POINTER_ANGLE, StartScreen::PointerAnimationState::Tap);
}

// Reached through the overlay's Exited callback: it tells the run that the highlight is over and
// takes the advisor away.
void InGameActionTutorialPresenter::OnExited() {
    Run::BusSubscriptions::Send(Run::TutorialHighlightEventArgs{false});
    if (m_advisoryPresenter) m_advisoryPresenter->Hide();
}

// Does nothing once the overlay is gone or closing, so it may follow a closing tap or be called
// twice. The pointer is hidden before Dispose, which drops the reference HidePointer needs.
void InGameActionTutorialPresenter::FinishTutorial() {
    if (!m_inGameActionTutorialView->IsActive()) return;
    m_inGameActionTutorialView->HidePointer();
    m_inGameActionTutorialView->Dispose();
}

// ---- builder ----

std::shared_ptr<IInGameActionTutorialPresenter> InGameActionTutorialPresenterBuilder::BuildPresenter(
    IInGameActionTutorialListener* listener, std::string advisorTextKey, InGameAction action) {
    Services services;
    // Given services replace the located ones as a whole, with no fallback per field: an empty
    // advisor means no advisor and null flags mean nothing is remembered. Only an empty
    // createScreen gets a default, in the view's constructor.
    if (m_services) {
        services = *m_services;
    } else {
        services.advisor = [] { return AdvisoryBird::AdvisoryBirdPresenterFactory().Create(); };
        services.flags = ::ServiceLocator<GameStates::Director>::Service();
        services.localization = ::ServiceLocator<Frameworks::Localization::ILocalizationAdapter>::Service();
    }
    auto view = std::make_shared<InGameActionTutorialScreenView>(services.createScreen);
    auto controller = std::make_shared<InGameActionTutorialController>(
        std::make_shared<InGameActionTutorialDataRepository>(services.flags));
    return std::make_shared<InGameActionTutorialPresenter>(std::move(view), listener, std::move(controller),
                                                           services.advisor ? services.advisor() : nullptr,
                                                           services.localization, std::move(advisorTextKey), action);
}

}  // namespace Brask::Tezra::Tutorials
