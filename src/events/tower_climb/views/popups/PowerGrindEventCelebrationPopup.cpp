/*
 * Shows a celebration popup with one of three sets of localised texts and lets the caller await
 * its closing. The factory creates the popup hidden, initialises its view component and hands it,
 * wrapped in an adapter, to a new presenter. The presenter registers a close action, sets the
 * texts, shows the popup and then waits on a completion source. Either the close button or the
 * destruction of the view runs that action, which completes the source. The action lives in a
 * shared object with a run-once flag, so both routes may reach it in either order. Initialisation
 * has to come before showing, and a presenter's source completes only once.
 */
#include "events/tower_climb/views/popups/PowerGrindEventCelebrationPopup.h"

#include <exception>
#include <utility>

#include "bootstrap/localization/ILocalizationAdapter.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Debug.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/widgets/Label.h"
#include "runtime/Exception.h"
#include "runtime/tasks/MainThreadDispatcher.h"
#include "runtime/tasks/Task.h"
#include "ui/core/Button.h"
#include "ui/core/FullScreenPopupStack.h"
#include "ui/core/IPopupView.h"
#include "ui/core/PopupStackAdapter.h"
#include "ui/core/SerializableType.h"
#include "ui/widgets/VisualBirdFlock.h"

namespace Brask::Tezra::PowerGrind::UI {

namespace Localization = Frameworks::Localization;

// Both arguments are checked before the view is touched, so a throwing constructor leaves no close
// action behind. The action is registered here, ahead of any showing, so a close that comes early
// is still recorded in the source.
PowerGrindEventCelebrationPresenter::PowerGrindEventCelebrationPresenter(
    std::shared_ptr<IPowerGrindEventCelebrationView> view,
    std::shared_ptr<Localization::ILocalizationAdapter> localizationAdapter)
    : m_view(std::move(view)),
      m_taskCompletionSource(std::make_shared<Runtime::TaskCompletionSource<bool>>()),
      m_localizationAdapter(std::move(localizationAdapter)) {
    if (!m_view) throw Runtime::ArgumentNullException("view");
    if (!m_localizationAdapter) throw Runtime::ArgumentNullException("localizationAdapter");
    // The source, not the presenter: the view may close after the presenter is gone.
    m_view->SetOnClose([closed = m_taskCompletionSource] { closed->TrySetResult(true); });
}

Runtime::Task<bool> PowerGrindEventCelebrationPresenter::ShowAsync(bool allChaptersCompleted,
                                                                   bool allLevelsInCurrentChapterCompleted) {
    // Alive until the popup has closed.
    std::shared_ptr<PowerGrindEventCelebrationPresenter> self = shared_from_this();
    // The texts go in before the show starts, so the popup never appears with the template's
    // wording.
    SetTexts(allChaptersCompleted, allLevelsInCurrentChapterCompleted);
    co_await m_view->ShowAsync();
    if (allChaptersCompleted) self->m_view->PlayEffects();
    // If the popup was closed while the show was still being awaited, the source already holds its
    // result and this wait ends at once.
    Runtime::Task<bool> closed = self->m_taskCompletionSource->Task();
    co_return co_await closed;
}

// The first flag is tested first: (true, true) and (true, false) both give the all-adventures
// texts, (false, true) the single-adventure ones and (false, false) the cash-out ones.
void PowerGrindEventCelebrationPresenter::SetTexts(bool allChaptersCompleted, bool allLevelsInCurrentChapterCompleted) {
    Localization::ILocalizationAdapter& localization = *m_localizationAdapter;
    if (allChaptersCompleted) {
        m_view->SetAllAdventuresCompleteText(localization.Get(ALL_ADVENTURE_HEADER_KEY),
                                             localization.Get(ALL_ADVENTURE_SUBHEADER_KEY),
                                             localization.Get(ALL_ADVENTURE_FOOTER_KEY));
    } else if (allLevelsInCurrentChapterCompleted) {
        m_view->SetSingleAdventureCompleteText(localization.Get(SINGLE_ADVENTURE_HEADER_KEY),
                                               localization.Get(SINGLE_ADVENTURE_SUBHEADER_KEY),
                                               localization.Get(SINGLE_ADVENTURE_FOOTER_KEY));
    } else {
        // Cashing out has keys of its own but goes through the single-adventure setter, so its
        // subheader is made visible too. Its footer carries a second subheader text, where the
        // other two cases share one footer key.
        m_view->SetSingleAdventureCompleteText(localization.Get(CACHED_OUT_EARLY_HEADER_KEY),
                                               localization.Get(CACHED_OUT_EARLY_SUBHEADER_KEY),
                                               localization.Get(CACHED_OUT_EARLY_FOOTER_KEY));
    }
}

void PowerGrindEventCelebrationView::CloseAction::Run() {
    if (ran) return;
    // Set before the action runs, so an action that leads back here returns at once. A run with no
    // action also uses up the single run: one set afterwards is never called.
    ran = true;
    if (!action) return;
    // The copy keeps the callable and its captures alive for the whole call, even if the action
    // replaces or clears the stored one.
    std::function<void()> run = action;
    run();
}

// The shared object exists from construction on, so the other methods use it without a null check,
// even before an action is set.
PowerGrindEventCelebrationView::PowerGrindEventCelebrationView() : m_onClose(std::make_shared<CloseAction>()) {}

PowerGrindEventCelebrationView::~PowerGrindEventCelebrationView() = default;

const std::function<void()>& PowerGrindEventCelebrationView::OnClose() const { return m_onClose->action; }

void PowerGrindEventCelebrationView::SetOnClose(std::function<void()> onClose) {
    // Replaces the action inside the shared object, not the object itself, so a close already
    // under way or a queued run picks up the new one.
    m_onClose->action = std::move(onClose);
}

void PowerGrindEventCelebrationView::Init(Tezra::UI::IPopupView& popupView) {
    KeepPopup(popupView);
    if (Tezra::UI::GUI::Button* button = close.Get()) {
        BindClick(*button, popupView, &PowerGrindEventCelebrationView::CloseAsync);
    } else {
        // A missing button is logged and not thrown: initialisation goes on, and the showing can
        // still end through OnDestroy.
        Engine::Debug::LogError("[PowerGrindEventCelebrationView] The popup has no close button.");
    }
    if (Tezra::UI::VisualBirdFlock* flock = visualBirdFlock.Get()) flock->InitForRunComplete();
}

Runtime::Task<void> PowerGrindEventCelebrationView::ShowAsync() { return ShowKeptPopupAsync(); }

void PowerGrindEventCelebrationView::PlayEffects() {
    for (const Engine::Ref<Engine::ParticleSystem>& particles : celebrationParticleSystems) {
        if (Engine::ParticleSystem* system = particles.Get()) system->Play();
    }
}

// Each label is optional: an unset or destroyed one is skipped and the others still get their
// text.
void PowerGrindEventCelebrationView::SetTexts(const std::string& headerText, const std::string& subheaderText,
                                              const std::string& footerText) {
    if (Engine::Widgets::Label* label = header.Get()) label->SetText(headerText);
    if (Engine::Widgets::Label* label = subHeader.Get()) label->SetText(subheaderText);
    if (Engine::Widgets::Label* label = footer.Get()) label->SetText(footerText);
}

void PowerGrindEventCelebrationView::SetAllAdventuresCompleteText(const std::string& headerText,
                                                                  const std::string& subheaderText,
                                                                  const std::string& footerText) {
    SetTexts(headerText, subheaderText, footerText);
}

void PowerGrindEventCelebrationView::SetSingleAdventureCompleteText(const std::string& headerText,
                                                                    const std::string& subheaderText,
                                                                    const std::string& footerText) {
    if (Engine::Widgets::Label* label = subHeader.Get()) {
        if (!label->GameObject()->ActiveSelf()) label->GameObject()->SetActive(true);
    }
    SetTexts(headerText, subheaderText, footerText);
}

// Nothing of the view is used after the await, only locals held in the coroutine's frame. Without
// a popup there is no tween to wait for and the action runs straight away.
Runtime::Task<void> PowerGrindEventCelebrationView::CloseAsync() {
    // The popup's tween out destroys it: keep what runs afterwards.
    std::shared_ptr<CloseAction> onClose = m_onClose;
    Tezra::UI::IPopupView* popupView = PopupView();
    bool failed = false;
    if (popupView != nullptr) {
        try {
            co_await popupView->BackAfterTweenAsync();
        } catch (const std::exception& error) {
            // Torn down before the tween ended: the close still counts, at the next turn, once
            // the popup's teardown is over.
            Engine::Debug::LogWarning(std::string("[PowerGrindEventCelebrationView] Closed early: ") + error.what());
            failed = true;
        }
    }
    if (failed) {
        Runtime::MainThreadDispatcher::Post([onClose] { onClose->Run(); });
    } else {
        // If OnDestroy has already queued a run during the tween, this direct one comes first and
        // the queued one finds the flag set and does nothing.
        onClose->Run();
    }
}

void PowerGrindEventCelebrationView::OnDestroy() {
    // Drops the button's click handlers, which are bound to this view, so that a late click cannot
    // call into a destroyed component.
    if (Tezra::UI::GUI::Button* button = close.Get()) button->ClearClickDelegates();
    ForgetPopup();
    // Gone without its close (a scene change): whoever waits for the close is not left waiting,
    // and goes on only once this view is gone.
    std::shared_ptr<CloseAction> onClose = m_onClose;
    // The flag is read now to avoid a needless post and again inside Run, since a close in
    // progress may run the action before the queued turn comes.
    if (!onClose->ran) Runtime::MainThreadDispatcher::Post([onClose] { onClose->Run(); });
}

const std::function<void()>& PowerGrindEventCelebrationViewAdapter::OnClose() const {
    if (PowerGrindEventCelebrationView* view = m_view.Get()) return view->OnClose();
    // The return type is a reference, so an empty function kept as a member stands in for the lost
    // view's action; a temporary would dangle.
    return m_detached;
}

void PowerGrindEventCelebrationViewAdapter::SetOnClose(std::function<void()> onClose) {
    if (PowerGrindEventCelebrationView* view = m_view.Get()) view->SetOnClose(std::move(onClose));
}

void PowerGrindEventCelebrationViewAdapter::Init(Tezra::UI::IPopupView& popupView) {
    if (PowerGrindEventCelebrationView* view = m_view.Get()) view->Init(popupView);
}

Runtime::Task<void> PowerGrindEventCelebrationViewAdapter::ShowAsync() {
    if (PowerGrindEventCelebrationView* view = m_view.Get()) return view->ShowAsync();
    // A finished task lets the presenter go on to its wait for the close, which the view's
    // destruction has already queued or completed.
    return Runtime::CompletedTask();
}

void PowerGrindEventCelebrationViewAdapter::PlayEffects() {
    if (PowerGrindEventCelebrationView* view = m_view.Get()) view->PlayEffects();
}

void PowerGrindEventCelebrationViewAdapter::SetAllAdventuresCompleteText(const std::string& headerText,
                                                                         const std::string& subheaderText,
                                                                         const std::string& footerText) {
    if (PowerGrindEventCelebrationView* view = m_view.Get())
        view->SetAllAdventuresCompleteText(headerText, subheaderText, footerText);
}

void PowerGrindEventCelebrationViewAdapter::SetSingleAdventureCompleteText(const std::string& headerText,
                                                                           const std::string& subheaderText,
                                                                           const std::string& footerText) {
    if (PowerGrindEventCelebrationView* view = m_view.Get())
        view->SetSingleAdventureCompleteText(headerText, subheaderText, footerText);
}

// The service and the stack are checked before anything is created, so those two failures leave no
// popup behind. Both are looked up on each call, so a change between two showings is picked up.
std::shared_ptr<PowerGrindEventCelebrationPresenter> PowerGrindEventCelebrationPresenterFactory::Create() {
    std::shared_ptr<Localization::ILocalizationAdapter> localization =
        ::ServiceLocator<Localization::ILocalizationAdapter>::Service();
    if (!localization)
        throw Runtime::InvalidOperationException("The celebration popup needs the localisation adapter.");
    Tezra::UI::IFullScreenPopupStack* stack =
        m_popupStack ? m_popupStack.get() : Tezra::UI::CurrentFullScreenPopupStack();
    if (stack == nullptr) throw Runtime::InvalidOperationException("The celebration popup needs the popup stack.");
    PowerGrindEventCelebrationView* view = stack->CreateAndInitButDontShow<PowerGrindEventCelebrationView>();
    if (view == nullptr) throw Runtime::InvalidOperationException("The celebration popup cannot be created.");
    Tezra::UI::IPopupView* popupView = view->GameObject()->GetComponent<Tezra::UI::IPopupView>();
    if (popupView == nullptr) {
        // The popup already exists at this point, hidden, and nobody else would remove it, so it
        // is destroyed before the throw.
        Engine::Object::Destroy(view->GameObject());
        throw Runtime::InvalidOperationException("The celebration popup has no popup frame.");
    }
    // Has to precede the return: it gives the view its popup frame and binds the close button, and
    // the caller may show the popup as soon as it has the presenter.
    view->Init(*popupView);
    return std::make_shared<PowerGrindEventCelebrationPresenter>(
        std::make_shared<PowerGrindEventCelebrationViewAdapter>(Engine::Ref<PowerGrindEventCelebrationView>(view)),
        std::move(localization));
}

void RegisterPowerGrindEventCelebrationSceneComponents() {
    // The registered name is a plain string, independent of the C++ namespace, so renaming the
    // class does not change it.
    Engine::ComponentRegistry::Register<PowerGrindEventCelebrationView>("PowerGrind.PowerGrindEventCelebrationView");
    (void)Tezra::UI::TypeRef::Of<PowerGrindEventCelebrationView>();
}

}  // namespace Brask::Tezra::PowerGrind::UI
