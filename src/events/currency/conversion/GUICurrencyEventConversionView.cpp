/*
 * Runs the popup that turns a currency event's leftover currency into a reward. An opener gets a
 * presenter from EventConversionBuilder, has the popup stack make the view, hands it the presenter
 * and shows it. The presenter then drives the widgets through the adapter, and the view reports
 * back at two points: when its emptying routine has played out and when OK is pressed. The popup
 * may be destroyed between two steps of that routine, so code that resumes later goes through an
 * Engine::Ref and tests it first. The calls must come in the order Initialize, SetPresenter, Show.
 */
#include "events/currency/conversion/GUICurrencyEventConversionView.h"

#include <exception>
#include <utility>

#include "bootstrap/ports/gamestates/EventManager.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Debug.h"
#include "engine/animation/Animator.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/widgets/Label.h"
#include "events/currency/conversion/EventConversionBuilder.h"
#include "rewards/core/RewardContainerType.h"
#include "rewards/core/RewardRecords.h"
#include "rewards/screens/HandoutServices.h"
#include "rewards/ports/events/CurrencyEventServices.h"
#include "runtime/tasks/FireAndForget.h"
#include "ui/core/IPopupView.h"
#include "ui/ports/audio/AudioManagerPort.h"
#include "ui/core/SerializableType.h"
#include "ui/core/UIOperation.h"

namespace Brask::Tezra::Events::Currency::Conversion {

namespace {

// Does nothing when no event manager is registered, so the popup still runs without a bus.
void ConversionViewSend(const EventCurrencyChanged& change) {
    if (auto bus = ::ServiceLocator<GameStates::IEventManager>::Service()) bus->Send(change);
}

// The state names are empty until scene data sets them; an empty name or an unset animator skips
// the animation and the sequence goes on.
void ConversionViewPlayState(Engine::Animator* animator, const std::string& state) {
    if (animator != nullptr && !state.empty()) animator->Play(state);
}

}  // namespace

GUICurrencyEventConversionView::~GUICurrencyEventConversionView() = default;

// Keeps a borrowed pointer. It has to be set before SetPresenter, which binds no click while it is
// null.
void GUICurrencyEventConversionView::Initialize(UI::IPopupView& popupView) { m_popupView = &popupView; }

void GUICurrencyEventConversionView::SetPresenter(std::shared_ptr<ICurrencyEventConversionPresenter> presenter) {
    m_presenter = std::move(presenter);
    if (m_okButton && m_popupView != nullptr) {
        // The button keeps this delegate, so it captures a Ref instead of the raw view pointer.
        // The presenter is looked up at the press, which means a press after either one is gone
        // gets an operation that has already finished.
        Engine::Ref<GUICurrencyEventConversionView> self(this);
        m_okButton->SetClickDelegate(
            m_popupView->GetInteractionLayer(),
            [self]() -> std::shared_ptr<UI::UIOperation> {
                GUICurrencyEventConversionView* view = self.Get();
                if (view == nullptr || !view->m_presenter) return std::make_shared<UI::FinishedOperation>();
                return view->m_presenter->OnOkClicked();
            },
            m_popupView->GetUICoordinator());
    }
}

void GUICurrencyEventConversionView::Show() {
    // The task is not awaited, so the presenter starts in this same call while the popup is still
    // opening.
    if (m_popupView != nullptr) Runtime::Forget(m_popupView->ShowAsync());
    // Shown first: the emptying runs as a routine of the now active popup.
    if (m_presenter) m_presenter->Init(std::make_shared<CurrencyEventConversionViewAdapter>(Engine::Ref(this)));
    ::Brask::Tezra::Audio::AudioManagerPort::PostEvent(WelcomeSound);
}

void GUICurrencyEventConversionView::StartWalletEmptying(int32_t amount, const std::string& description) {
    // Equal values put the bar at the full amount without a count. For 7 the bar first gets (7,
    // 7), and the routine later sends (7, 0).
    ConversionViewSend(EventCurrencyChanged(amount, amount));
    if (Engine::Widgets::Label* label = m_descriptionLabel.Get()) label->SetText(description);
    StartCoroutine(EmptyWallet(Engine::Ref(this), amount));
}

// Static, with the view passed as a Ref by value, so the coroutine frame holds its own copy. The
// view can be destroyed during any of the waits, which is why self is tested again after each one
// before a member is read.
Engine::Routine GUICurrencyEventConversionView::EmptyWallet(Engine::Ref<GUICurrencyEventConversionView> self,
                                                            int32_t amount) {
    co_yield Engine::WaitForSeconds(self ? self->m_waitBeforeCoinAnimation : 0.0f);
    if (!self) co_return;
    ConversionViewSend(EventCurrencyChanged(amount, 0));
    ::Brask::Tezra::Audio::AudioManagerPort::PostEvent(CoinSound);
    co_yield Engine::WaitForSeconds(self ? self->m_waitBeforeConversionAnimation : 0.0f);
    if (!self) co_return;
    ConversionViewPlayState(self->m_animator.Get(), self->m_coinsArrivedStateName);
    co_yield Engine::WaitForSeconds(0.5f);
    if (!self || !self->m_presenter) co_return;
    // The local copy keeps the presenter alive through the call even if the call leads to
    // OnDestroy, which drops the view's own pointer.
    std::shared_ptr<ICurrencyEventConversionPresenter> presenter = self->m_presenter;
    // Up to here the routine has only moved the display. A popup destroyed earlier never makes
    // this call, so the presenter is not told to empty the wallet.
    presenter->EmptyWalletFlowComplete();
}

void GUICurrencyEventConversionView::ShowConvertedReward(Rewards::RewardPtr reward, const std::string& amountText) {
    if (Engine::Widgets::Label* label = m_convertedAmountLabel.Get()) label->SetText(amountText);
    ::Brask::Tezra::Audio::AudioManagerPort::PostEvent(SmokeSound);
    auto art = ::ServiceLocator<Rewards::Screens::IRewardArt>::Service();
    // Without the art service, a reward or an item parent only the picture is left out; the amount
    // text, the sound and the conversion state do not depend on them.
    if (art && reward && m_itemParent) {
        const Rewards::RewardDisplayContext display(std::nullopt, false, false, "",
                                                    Rewards::RewardModels::RewardSource::Empty);
        Engine::GameObject* made = art->CreateContainerWithAmountLabel(
            std::move(reward), Rewards::Size::Large, Rewards::RewardContainerType::WithArt, false,
            m_popupView != nullptr ? m_popupView->GetRenderQueue() : 0, "", display, "", std::nullopt, "");
        if (made != nullptr) made->Transform()->SetParent(m_itemParent.Get(), false);
    }
    ConversionViewPlayState(m_animator.Get(), m_conversionStateName);
}

void GUICurrencyEventConversionView::SetOkButtonEnabled(bool enabled) {
    if (UI::GUI::Button* button = m_okButton.Get()) button->SetEnabled(enabled, true);
}

// Deactivates the object without destroying it, so the view can still take the Back call that
// closes the popup.
void GUICurrencyEventConversionView::Hide() { GameObject()->SetActive(false); }

Runtime::Task<void> GUICurrencyEventConversionView::Back() {
    if (m_popupView != nullptr) m_popupView->Back();
    return Runtime::CompletedTask();
}

// Clearing the delegates first leaves the button with nothing that leads to a view on its way out;
// then the view gives up its share of the presenter.
void GUICurrencyEventConversionView::OnDestroy() {
    if (m_okButton) m_okButton->ClearClickDelegates();
    m_presenter.reset();
}

// The icon is accepted for the interface's sake and dropped, as the view has no widget for it.
void CurrencyEventConversionViewAdapter::StartWalletEmptying(int32_t amount, const std::string& description,
                                                             std::shared_ptr<::Engine::Sprite>) {
    if (GUICurrencyEventConversionView* view = m_view.Get()) view->StartWalletEmptying(amount, description);
}

void CurrencyEventConversionViewAdapter::ShowConvertedReward(Rewards::RewardPtr reward, const std::string& amountText) {
    if (GUICurrencyEventConversionView* view = m_view.Get()) view->ShowConvertedReward(std::move(reward), amountText);
}

void CurrencyEventConversionViewAdapter::SetOkButtonEnabled(bool enabled) {
    if (GUICurrencyEventConversionView* view = m_view.Get()) view->SetOkButtonEnabled(enabled);
}

void CurrencyEventConversionViewAdapter::Hide() {
    if (GUICurrencyEventConversionView* view = m_view.Get()) view->Hide();
}

Runtime::Task<void> CurrencyEventConversionViewAdapter::Back() {
    if (GUICurrencyEventConversionView* view = m_view.Get()) return view->Back();
    return Runtime::CompletedTask();
}

namespace {

// Null, logged, when the popup cannot be made.
GUICurrencyEventConversionView* ConversionViewOpen(std::shared_ptr<ICurrencyEventConversionPresenter> presenter) {
    GUICurrencyEventConversionView* created = nullptr;
    try {
        UI::LazyPopupStackAdapter stack;
        created = stack.CreateAndInit<GUICurrencyEventConversionView>();
    } catch (const std::exception& error) {
        Engine::Debug::LogException(error);
    }
    // A thrown exception and a null result both end here, so callers have a single failure to test
    // for.
    if (created == nullptr) {
        Engine::Debug::LogError("[GUICurrencyEventConversionView] The conversion popup cannot be shown.");
        return nullptr;
    }
    // Must precede Show, which calls the presenter's Init; in the other order the popup would open
    // with no flow behind it.
    created->SetPresenter(std::move(presenter));
    created->Show();
    return created;
}

}  // namespace

void OpenCurrencyConversion(const Runtime::Guid& eventId) {
    std::shared_ptr<ICurrencyEventConversionPresenter> presenter =
        EventConversionBuilder::BuildPresenter(eventId, EventConversionBuilder::Services::FromServiceLocator());
    if (presenter) ConversionViewOpen(std::move(presenter));
}

Engine::Routine ShowCurrencyConversion(std::shared_ptr<const GameServer::Common::Models::Events::Event> currencyEvent,
                                       std::shared_ptr<ICurrencyEventData> wallet) {
    if (!currencyEvent) co_return;
    std::shared_ptr<ICurrencyEventConversionPresenter> presenter = EventConversionBuilder::BuildPresenter(
        *currencyEvent, std::move(wallet), EventConversionBuilder::Services::FromServiceLocator());
    if (!presenter) co_return;
    // Passes a copy of the pointer, because the wait below still asks the presenter whether the
    // flow has completed.
    GUICurrencyEventConversionView* created = ConversionViewOpen(presenter);
    if (created == nullptr) co_return;
    Engine::Ref<GUICurrencyEventConversionView> view(created);
    // The popup gone before the flow completed (destroyed with its scene) ends the wait too.
    while (!presenter->IsConversionFlowCompleted() && view) co_yield nullptr;
}

void RegisterCurrencyConversionSceneComponents() {
    Engine::ComponentRegistry::Register<GUICurrencyEventConversionView>("Events.GUICurrencyEventConversionView");
    (void)UI::TypeRef::Of<GUICurrencyEventConversionView>();
}

}  // namespace Brask::Tezra::Events::Currency::Conversion
