/*
 * Runs a showing of the wheel of fortune from creating its view to signalling that it has closed.
 * The factory gathers the services, creates the popup view and wraps it in an adapter; the
 * presenter fills the wheel, opens it and then plays one spin per SpinWheelAsync call. A slot
 * index means the same place in the presenter's m_rewards and in the view's wheel, so both are
 * updated together. ShowAsync has to come before a spin, because it fills m_rewards. Closing
 * completes the source that WaitUntilClosedAsync waits on.
 */
#include "events/currency/wheels/WheelOfFortuneScreen.h"

#include <exception>
#include <utility>

#include "bootstrap/localization/ILocalizationAdapter.h"
#include "bootstrap/localization/LocalizationAdapter.h"
#include "commons/persistence/BoolRepositoryAdapter.h"
#include "commons/persistence/IBoolRepository.h"
#include "commons/persistence/IRepository.h"
#include "commons/system/GivenOrLocated.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Debug.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/ui/widgets/Label.h"
#include "events/currency/wheels/WheelOfFortuneController.h"
#include "flock/ports/social/InfoPopups.h"
#include "rewards/core/IRewardFactory.h"
#include "rewards/core/IRewardSystem.h"
#include "rewards/core/RewardRecords.h"
#include "runtime/Exception.h"
#include "runtime/text/Format.h"
#include "saga/catalogue/BonusRewardController.h"
#include "server/model/rewards/RewardSource.h"
#include "server/model/rewards/RewardType.h"
#include "ui/core/Button.h"
#include "ui/core/IPopupView.h"
#include "ui/core/IUICore.h"
#include "ui/popups/GUIAdvisorCharacter.h"

namespace Brask::Tezra::Events::Currency::Wheels {

namespace {

using ::Brask::Tezra::GameServer::Common::Models::Rewards::RewardSource;
using ::Brask::Tezra::GameServer::Common::Models::Rewards::RewardType;
using WheelOfFortuneScreenFlags = Commons::Repositories::IRepository<bool>;

// Raises on null with the given parameter name, and otherwise passes the service through. The
// presenter's constructor uses it for the check alone and ignores the result.
template <class T>
std::shared_ptr<T> WheelOfFortuneScreenRequire(std::shared_ptr<T> service, const char* name) {
    if (!service) throw Runtime::ArgumentNullException(name);
    return service;
}

// Turns an unregistered service into an exception that says what is absent, so that the factory
// stops at once instead of building a presenter with a null service.
template <class T>
std::shared_ptr<T> WheelOfFortuneScreenLocate(const char* what) {
    std::shared_ptr<T> service = ::ServiceLocator<T>::Service();
    if (!service) {
        throw Runtime::InvalidOperationException(std::string("There is no ") + what + " for the wheel of fortune.");
    }
    return service;
}

// Opens the information popup and records that it was seen. Both dependencies may be null at
// construction: the popups are resolved at each launch and the flag store is checked there, so the
// launcher can be created before it is usable.
class WheelOfFortuneInfoPopupLauncher final : public Social::IInfoPopupLauncher {
public:
    WheelOfFortuneInfoPopupLauncher(std::shared_ptr<Social::IMoreInfoPopups> popups,
                                    std::shared_ptr<Commons::Repositories::IBoolRepository> hasSeen)
        : m_popups(std::move(popups)),
          m_hasSeen(std::move(hasSeen)),
          m_pageTracker(std::make_shared<Social::InfoPopupPageTracker>()) {}

    Runtime::Task<void> Launch(bool isFtue) override {
        std::shared_ptr<Social::IMoreInfoPopups> popups = ::GivenOrLocated(m_popups);
        if (!popups) {
            // Launch is not a coroutine, so its own failures are wrapped in the returned task. A
            // caller meets them when it awaits, as it would a failure of the popup.
            return Runtime::FromException<void>(std::make_exception_ptr(Runtime::InvalidOperationException(
                "There are no more-info popups to show the wheel of fortune's information.")));
        }
        // Checked before the popup is requested, so none opens whose viewing could not be
        // recorded.
        if (!m_hasSeen) {
            return Runtime::FromException<void>(std::make_exception_ptr(Runtime::InvalidOperationException(
                "There is no flag store to remember that the wheel of fortune's information was seen.")));
        }
        Social::MoreInfoPopupRequest request;
        request.Type = Social::InfoPopupType::WheelOfFortuneInfo;
        request.HeaderKey = WheelOfFortuneInfoPopupLauncherFactory::INFO_POPUP_HEADER_LOCA_KEY;
        request.FirstTime = isFtue;
        Runtime::Task<void> closed = popups->ShowAsync(std::move(request), m_pageTracker);
        // Written as soon as ShowAsync has returned its task, without waiting for that task to
        // finish. If the call itself throws, the flag stays as it was.
        m_hasSeen->Set(true);
        return closed;
    }

private:
    std::shared_ptr<Social::IMoreInfoPopups> m_popups;
    std::shared_ptr<Commons::Repositories::IBoolRepository> m_hasSeen;
    // Created once and passed to every launch, so all popups opened by this launcher share one
    // tracker.
    std::shared_ptr<Social::InfoPopupPageTracker> m_pageTracker;
};

}  // namespace

// ---- presenter ----

WheelOfFortunePresenter::WheelOfFortunePresenter(Services services) : m_services(std::move(services)) {
    // Only the services the presenter cannot work without are checked here. UiCore and
    // InfoPopupLauncher may be null and are tested where they are used, in OnOpened and
    // OnInfoButtonClicked.
    WheelOfFortuneScreenRequire(m_services.View, "view");
    WheelOfFortuneScreenRequire(m_services.Controller, "controller");
    WheelOfFortuneScreenRequire(m_services.BonusRewardController, "bonusRewardController");
    WheelOfFortuneScreenRequire(m_services.FtueSeenRepository, "ftueSeenRepository");
    WheelOfFortuneScreenRequire(m_services.Localization, "localization");
    WheelOfFortuneScreenRequire(m_services.RewardSystem, "rewardSystem");
    WheelOfFortuneScreenRequire(m_services.RewardFactory, "rewardFactory");
}

Runtime::Task<void> WheelOfFortunePresenter::ShowAsync() { return RunShow(shared_from_this()); }

// Static, with the presenter passed as a shared pointer: the coroutine frame then owns a
// reference, and the presenter stays alive across the awaits even if its caller lets go. RunSpin
// is built the same way.
Runtime::Task<void> WheelOfFortunePresenter::RunShow(std::shared_ptr<WheelOfFortunePresenter> self) {
    // Each showing gets a fresh source. One completed by an earlier close would otherwise make
    // WaitUntilClosedAsync return at once.
    self->m_taskCompletionSource.emplace();
    self->m_rewards = self->m_services.Controller->GenerateRewards();
    // The presenter owns the view and the view is given these handlers, so a strong capture could
    // keep the presenter alive through its own view. Once the presenter is gone, a click just
    // completes.
    std::weak_ptr<WheelOfFortunePresenter> weak = self;
    self->m_services.View->SetCloseButtonCallback([weak]() -> Runtime::Task<void> {
        if (auto presenter = weak.lock()) return presenter->OnExit();
        return Runtime::CompletedTask();
    });
    self->m_services.View->SetInfoButtonCallback([weak]() -> Runtime::Task<void> {
        if (auto presenter = weak.lock()) return presenter->OnInfoButtonClicked();
        return Runtime::CompletedTask();
    });
    // Slots and labels are filled before the view is shown, so it does not open with stale or
    // empty content.
    self->m_services.View->SetRewards(self->m_rewards);
    self->m_services.View->SetJackpotChanceLabel(self->m_services.Localization->Format(
        JACKPOT_CHANCE_KEY, {Runtime::FormatArg(self->m_services.Controller->JackpotChancePercent())}));
    self->m_services.View->SetSpinsLeftLabel(
        self->m_services.Localization->Format(SPINS_LEFT_KEY, {Runtime::FormatArg(self->SpinsLeft())}));
    co_await self->m_services.View->ShowAsync();
    self->OnOpened();
}

void WheelOfFortunePresenter::OnOpened() {
    if (m_services.FtueSeenRepository->Get()) return;
    // Set before the advisor is looked up, so the first-time message is attempted once only, even
    // when no advisor is there to speak it.
    m_services.FtueSeenRepository->Set(true);
    UI::GUIAdvisorCharacter* advisor = m_services.UiCore ? m_services.UiCore->Advisor() : nullptr;
    if (advisor == nullptr) {
        Engine::Debug::LogWarning("WheelOfFortunePresenter: There is no advisor for the first-time message");
        return;
    }
    advisor->SetText(m_services.Localization->Get(FTUE_KEY), FtueMessageSeconds, UI::GUIAdvisorCharacter::Side::Right,
                     UI::GUIAdvisorCharacter::DEFAULT_CHARACTER);
}

Runtime::Task<void> WheelOfFortunePresenter::WaitUntilClosedAsync() {
    // A wait may begin before any showing has created the source. After a close the source stays
    // completed, so a later wait returns immediately until ShowAsync replaces it.
    if (!m_taskCompletionSource) m_taskCompletionSource.emplace();
    Runtime::Task<bool> closed = m_taskCompletionSource->Task();
    co_await closed;
}

int32_t WheelOfFortunePresenter::SpinsLeft() { return m_services.BonusRewardController->RewardsLeft(); }

void WheelOfFortunePresenter::IncreaseSpinCount() { m_services.BonusRewardController->IncreaseRewardsFoundCount(); }

Runtime::Task<void> WheelOfFortunePresenter::SpinWheelAsync(Runtime::CancellationToken token) {
    return RunSpin(shared_from_this(), std::move(token));
}

Runtime::Task<void> WheelOfFortunePresenter::RunSpin(std::shared_ptr<WheelOfFortunePresenter> self,
                                                     Runtime::CancellationToken token) {
    IWheelOfFortuneView& view = *self->m_services.View;
    // Both buttons are off for the whole spin, so the player can neither leave nor open the
    // information while a reward is pending.
    view.SetBackButtonActive(false);
    view.SetInfoButtonActive(false);
    // The winner is settled before the animation starts; the view is only told which slot to stop
    // at.
    const int32_t index = self->m_services.Controller->SelectReward(self->m_rewards);
    co_await view.SpinAsync(index, token);
    // The token is checked after each animation, so a spin cancelled up to the second check gives
    // no reward. From the hand-out on the token is no longer consulted.
    token.ThrowIfCancellationRequested();
    const RewardWithTier& won = self->m_rewards.at(static_cast<size_t>(index));
    if (won.IsJackpot) view.PlayJackpotEffect();
    co_await view.HighlightReward(index, token);
    token.ThrowIfCancellationRequested();
    Rewards::RewardList handout;
    // Looked up again by index: `won` was taken before an await, and a reference into m_rewards
    // would dangle if a new showing replaced the list in the meantime.
    handout.push_back(self->m_rewards.at(static_cast<size_t>(index)).Reward);
    Runtime::Task<void> given = self->m_services.RewardSystem->GiveRewardsAsync(
        std::move(handout), RewardSource::WheelOfFortune, Rewards::RewardCallbackData(), -1, nullptr, true);
    co_await given;
    // The count is read after the reward has been given and comes from the bonus reward
    // controller; this method does not change it. With 0 left the screen closes itself, and with 1
    // or more the won slot is refilled for the next spin.
    if (self->m_services.BonusRewardController->RewardsLeft() <= 0) {
        co_await self->OnExit();
    } else {
        self->RecreateReward(index);
        view.ResetRewardHighlight();
    }
    view.SetBackButtonActive(true);
    view.SetInfoButtonActive(true);
}

// Rebuilds the slot's reward from the data it was first made from, with no new draw. The old
// reward object has been handed out, so the next win needs a new one. Tier, jackpot mark and
// position stay, which keeps the wheel's arrangement valid.
void WheelOfFortunePresenter::RecreateReward(int32_t index) {
    RewardWithTier& slot = m_rewards.at(static_cast<size_t>(index));
    auto typeEntry = slot.RewardData.find(Rewards::RewardDataKeys::RewardType);
    auto amountEntry = slot.RewardData.find(Rewards::RewardDataKeys::Amount);
    // Both entries are checked before either iterator is dereferenced, because reading through
    // end() is undefined behaviour.
    if (typeEntry == slot.RewardData.end() || amountEntry == slot.RewardData.end()) {
        throw Runtime::InvalidOperationException(
            "WheelOfFortunePresenter: The slot's reward data has no type or amount");
    }
    RewardType type{};
    // Accepts the same two forms as the controller, text or a boxed enum value. Unlike the
    // controller's helper it raises for bad text here, and leaves any other type to Unbox.
    if (std::shared_ptr<std::string> text = typeEntry->second.As<std::string>()) {
        if (!Runtime::EnumTryParse(*text, type)) {
            throw Runtime::FormatException("WheelOfFortunePresenter: Invalid reward type " + *text);
        }
    } else {
        type = Rewards::Unbox<RewardType>(typeEntry->second);
    }
    const auto amount = Rewards::Unbox<int32_t>(amountEntry->second);
    slot.Reward = m_services.RewardFactory->CreateRewardAndApplyReplacements(type, amount, RewardSource::WheelOfFortune,
                                                                             &slot.RewardData);
    // The view is told last, once m_rewards holds the new reward. If the factory throws, the slot
    // and the wheel both keep the old one.
    m_services.View->SetReward(slot, index);
}

Runtime::Task<void> WheelOfFortunePresenter::OnInfoButtonClicked() {
    if (!m_services.InfoPopupLauncher) {
        throw Runtime::InvalidOperationException("WheelOfFortunePresenter: There is no info popup launcher");
    }
    // False because the player asked for the popup; the value is passed on as the request's
    // FirstTime.
    co_await m_services.InfoPopupLauncher->Launch(false);
}

Runtime::Task<void> WheelOfFortunePresenter::OnExit() {
    // The close-button handler drops its own strong reference when it returns the task, so the
    // coroutine holds one across the await.
    std::shared_ptr<WheelOfFortunePresenter> self = shared_from_this();
    co_await self->m_services.View->BackAfterTweenAsync();
    if (!self->m_taskCompletionSource) self->m_taskCompletionSource.emplace();
    // Completed only after the view has finished going back, so waiters resume once the screen has
    // left. The Try form makes a second exit harmless: the result set first stands.
    self->m_taskCompletionSource->TrySetResult(true);
}

// ---- scene view ----

void WheelOfFortuneView::Initialize(UI::IPopupView& popupView) {
    // A plain pointer that owns nothing, so the popup view must outlive its use here. Until this
    // has run, each method that goes through PopupView raises.
    m_popupView = &popupView;
    if (RewardWheel* wheel = m_rewardWheel.Get()) wheel->Initialize();
}

UI::IPopupView& WheelOfFortuneView::PopupView() {
    if (m_popupView == nullptr) throw Runtime::InvalidOperationException("WheelOfFortuneView: Not initialized");
    return *m_popupView;
}

Runtime::Task<bool> WheelOfFortuneView::ShowAsync() { return PopupView().ShowAsync(); }

Runtime::Task<void> WheelOfFortuneView::BackAfterTweenAsync() { return PopupView().BackAfterTweenAsync(); }

std::shared_ptr<UI::UIInteractionLayer> WheelOfFortuneView::Layer() { return PopupView().GetInteractionLayer(); }

void WheelOfFortuneView::SetCloseButtonCallback(IWheelOfFortuneView::ClickHandler handler) {
    PopupView().SetBackClickAsyncDelegate(std::move(handler));
}

void WheelOfFortuneView::SetInfoButtonCallback(IWheelOfFortuneView::ClickHandler handler) {
    // Layer() is evaluated only when there is a button, and then needs Initialize to have run.
    // Without a button the handler is dropped.
    if (UI::GUI::Button* button = m_infoButton.Get()) button->SetClickAsyncDelegate(Layer(), std::move(handler));
}

void WheelOfFortuneView::SetBackButtonActive(bool active) { PopupView().SetBackButtonActive(active); }

void WheelOfFortuneView::SetInfoButtonActive(bool active) {
    // Switches the button's whole game object, whereas the back button belongs to the popup view
    // and is switched through it.
    if (UI::GUI::Button* button = m_infoButton.Get()) button->GameObject()->SetActive(active);
}

void WheelOfFortuneView::SetSpinsLeftLabel(const std::string& text) {
    if (Engine::Widgets::Label* label = m_spinsLeftLabel.Get()) label->SetText(text);
}

void WheelOfFortuneView::SetJackpotChanceLabel(const std::string& text) {
    if (Engine::Widgets::Label* label = m_jackpotChanceLabel.Get()) label->SetText(text);
}

// ---- adapter ----

RewardWheel* WheelOfFortuneViewAdapter::Wheel() const {
    // Null in two cases, when the view is gone or when it has no wheel. The wheel calls below
    // treat both alike.
    WheelOfFortuneView* view = m_view.Get();
    return view != nullptr ? view->Wheel() : nullptr;
}

Runtime::Task<bool> WheelOfFortuneViewAdapter::ShowAsync() {
    if (WheelOfFortuneView* view = m_view.Get()) return view->ShowAsync();
    // A view that cannot be shown is a failure, so the presenter's showing stops here and OnOpened
    // does not run.
    return Runtime::FromException<bool>(
        std::make_exception_ptr(Runtime::InvalidOperationException("WheelOfFortuneView: The view is gone")));
}

Runtime::Task<void> WheelOfFortuneViewAdapter::BackAfterTweenAsync() {
    if (WheelOfFortuneView* view = m_view.Get()) return view->BackAfterTweenAsync();
    // Going back from a view that is already gone counts as done. OnExit can then go on to
    // complete its source, and nobody is left waiting for the close.
    return Runtime::CompletedTask();
}

std::shared_ptr<UI::UIInteractionLayer> WheelOfFortuneViewAdapter::Layer() {
    WheelOfFortuneView* view = m_view.Get();
    return view != nullptr ? view->Layer() : nullptr;
}

void WheelOfFortuneViewAdapter::SetCloseButtonCallback(ClickHandler handler) {
    // Like the other setters of this adapter, it does nothing once the view is gone, so the
    // presenter need not check before each call.
    if (WheelOfFortuneView* view = m_view.Get()) view->SetCloseButtonCallback(std::move(handler));
}

void WheelOfFortuneViewAdapter::SetInfoButtonCallback(ClickHandler handler) {
    if (WheelOfFortuneView* view = m_view.Get()) view->SetInfoButtonCallback(std::move(handler));
}

void WheelOfFortuneViewAdapter::SetBackButtonActive(bool active) {
    if (WheelOfFortuneView* view = m_view.Get()) view->SetBackButtonActive(active);
}

void WheelOfFortuneViewAdapter::SetInfoButtonActive(bool active) {
    if (WheelOfFortuneView* view = m_view.Get()) view->SetInfoButtonActive(active);
}

void WheelOfFortuneViewAdapter::SetSpinsLeftLabel(const std::string& text) {
    if (WheelOfFortuneView* view = m_view.Get()) view->SetSpinsLeftLabel(text);
}

void WheelOfFortuneViewAdapter::SetJackpotChanceLabel(const std::string& text) {
    if (WheelOfFortuneView* view = m_view.Get()) view->SetJackpotChanceLabel(text);
}

void WheelOfFortuneViewAdapter::SetRewards(const std::vector<RewardWithTier>& rewards) {
    if (RewardWheel* wheel = Wheel()) wheel->SetRewards(rewards);
}

void WheelOfFortuneViewAdapter::SetReward(const RewardWithTier& reward, int32_t index) {
    if (RewardWheel* wheel = Wheel()) wheel->SetReward(reward, index);
}

void WheelOfFortuneViewAdapter::PlayJackpotEffect() {
    if (RewardWheel* wheel = Wheel()) wheel->PlayJackpotEffect();
}

Runtime::Task<void> WheelOfFortuneViewAdapter::HighlightReward(int32_t index, Runtime::CancellationToken token) {
    if (RewardWheel* wheel = Wheel()) return wheel->HighlightReward(index, std::move(token));
    // Without a wheel the highlight counts as finished, so a spin that has already landed still
    // goes on to give its reward.
    return Runtime::CompletedTask();
}

void WheelOfFortuneViewAdapter::ResetRewardHighlight() {
    if (RewardWheel* wheel = Wheel()) wheel->ResetRewardHighlight();
}

Runtime::Task<void> WheelOfFortuneViewAdapter::SpinAsync(int32_t index, Runtime::CancellationToken token) {
    if (RewardWheel* wheel = Wheel()) return wheel->SpinAsync(index, std::move(token));
    // A spin, unlike a highlight, cannot be skipped: the failed task ends RunSpin before any
    // reward is handed out.
    return Runtime::FromException<void>(
        std::make_exception_ptr(Runtime::InvalidOperationException("WheelOfFortuneView: The wheel is gone")));
}

void WheelOfFortuneViewAdapter::PauseSpin(bool paused) {
    if (RewardWheel* wheel = Wheel()) wheel->PauseSpin(paused);
}

// ---- info popup ----

WheelOfFortuneInfoPopupLauncherFactory::WheelOfFortuneInfoPopupLauncherFactory(
    std::shared_ptr<Social::IMoreInfoPopups> popups, std::shared_ptr<Commons::Repositories::IRepository<bool>> director)
    : m_popups(std::move(popups)), m_director(std::move(director)) {}

// Ties one named flag to the flag store, so the launcher can read and write it without knowing the
// key. Raises when there is no store, which is why Create tests for one first.
std::shared_ptr<Commons::Repositories::IBoolRepository> WheelOfFortuneInfoPopupLauncherFactory::CreateRepository()
    const {
    std::shared_ptr<WheelOfFortuneScreenFlags> flags = ::GivenOrLocated(m_director);
    if (!flags)
        throw Runtime::InvalidOperationException("There is no flag store for the wheel of fortune's info popup.");
    return std::make_shared<Commons::Repositories::BoolRepositoryAdapter>(std::move(flags),
                                                                          HAS_SEEN_WHEEL_OF_FORTUNE_INFO_POPUP);
}

std::shared_ptr<Social::IInfoPopupLauncher> WheelOfFortuneInfoPopupLauncherFactory::Create() const {
    // Without a flag store the launcher is still made, with a null repository. The screen can then
    // open, and the error appears only when the information popup is launched.
    std::shared_ptr<Commons::Repositories::IBoolRepository> hasSeen =
        ::GivenOrLocated(m_director) ? CreateRepository() : nullptr;
    return std::make_shared<WheelOfFortuneInfoPopupLauncher>(m_popups, std::move(hasSeen));
}

// ---- factory ----

std::shared_ptr<Commons::Repositories::IBoolRepository> WheelOfFortuneFactory::CreateFtueSeenRepository(
    std::shared_ptr<Commons::Repositories::IRepository<bool>> director) {
    std::shared_ptr<WheelOfFortuneScreenFlags> flags = ::GivenOrLocated(director);
    // Stricter than the information popup: the presenter requires this repository, so a missing
    // store stops the creation of the screen.
    if (!flags) throw Runtime::InvalidOperationException("There is no flag store for the wheel of fortune.");
    return std::make_shared<Commons::Repositories::BoolRepositoryAdapter>(std::move(flags), FTUE_SEEN_KEY);
}

std::shared_ptr<WheelOfFortunePresenter> WheelOfFortuneFactory::Create() {
    WheelOfFortunePresenter::Services services;
    services.Controller = WheelOfFortuneScreenLocate<WheelOfFortuneController>("wheel of fortune controller");
    services.BonusRewardController = WheelOfFortuneScreenLocate<Saga::BonusRewardController>("bonus reward controller");
    services.FtueSeenRepository = CreateFtueSeenRepository();
    services.UiCore = WheelOfFortuneScreenLocate<UI::IUICore>("UI core");
    services.Localization = std::make_shared<Frameworks::Localization::LocalizationAdapter>();
    services.RewardSystem = WheelOfFortuneScreenLocate<Rewards::IRewardSystem>("reward system");
    services.RewardFactory = WheelOfFortuneScreenLocate<Rewards::IRewardFactory>("reward factory");
    // Checked before the view is created, so a missing stack is reported by name. The services
    // above are located first for a similar reason: if one is absent, no view has been created
    // yet.
    if (services.UiCore->GetFullScreenPopupStack() == nullptr) {
        throw Runtime::InvalidOperationException("There is no full-screen popup stack for the wheel of fortune.");
    }
    UI::LazyPopupStackAdapter popupStack;
    WheelOfFortuneView* view = popupStack.CreateAndInit<WheelOfFortuneView>();
    if (view == nullptr) throw Runtime::InvalidOperationException("The wheel of fortune's view could not be created.");
    // The adapter gets an engine reference instead of the raw pointer, and tests it on each call
    // to notice when the component is gone.
    services.View = std::make_shared<WheelOfFortuneViewAdapter>(Engine::Ref<WheelOfFortuneView>(view));
    // Built with no popups or flag store of its own, so both are resolved through GivenOrLocated,
    // the popups not until the launch.
    services.InfoPopupLauncher = WheelOfFortuneInfoPopupLauncherFactory().Create();
    return std::make_shared<WheelOfFortunePresenter>(std::move(services));
}

// Registers the view's type under a fixed name. Whatever looks the component up by that name must
// use the same text, and the registration has to run before such a lookup.
void RegisterWheelOfFortuneSceneComponents() {
    Engine::ComponentRegistry::Register<WheelOfFortuneView>("Events.WheelOfFortuneView");
}

}  // namespace Brask::Tezra::Events::Currency::Wheels
