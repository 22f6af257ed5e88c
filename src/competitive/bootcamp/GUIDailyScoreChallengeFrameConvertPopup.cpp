/*
 * Shows the frame, plays the conversion and counts the coin bar up when a season's frame is paid
 * out. Open wraps the request in an InitContext, hands it to the popup stack and answers a routine
 * over UntilClosed, so the caller waits the same way whether or not the popup appeared. Init
 * passes the context on to Setup, which first fills the services nobody set, then wires the OK
 * button, fills the widgets and starts CountCoins. Closures and coroutines hold the popup through
 * an Engine::Ref and test it, because they can outlive it.
 */
#include "competitive/bootcamp/GUIDailyScoreChallengeFrameConvertPopup.h"

#include <exception>
#include <string>
#include <utility>

#include "bootstrap/localization/ILocale.h"
#include "bootstrap/ports/gamestates/EventManager.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Debug.h"
#include "engine/routines/YieldInstruction.h"
#include "engine/scene/Transform.h"
#include "player/account/BackendPlayerController.h"
#include "player/controller/PlayerController.h"
#include "rewards/ports/profile/PhotoOrAvatarWidget.h"
#include "ui/core/FullScreenPopupStack.h"
#include "ui/core/IUICore.h"
#include "ui/components/InventoryBarPresenter.h"
#include "ui/components/ResourceInventoryBarProvider.h"
#include "ui/core/UIOperation.h"

namespace Brask::Tezra::ScoreTournament {

GUIDailyScoreChallengeFrameConvertPopup::Services
GUIDailyScoreChallengeFrameConvertPopup::Services::FromServiceLocator() {
    // SetFrame and Close stay empty here. Setup falls back to ShowLocalPlayersFrame when SetFrame
    // is empty, and ResolveServices builds Close, since that one needs the popup itself.
    Services services;
    services.Events = ::ServiceLocator<GameStates::IEventManager>::Service();
    services.Locale = ::ServiceLocator<Frameworks::Localization::ILocale>::Service();
    // The provider is looked up at each call, so the bar is found as it is when the count starts.
    // A null result makes CountCoins end without counting.
    services.EagleCoinBar = []() -> std::shared_ptr<UI::Components::IAnimatedInventoryBarPresenter> {
        auto bars = ::ServiceLocator<UI::Components::IResourceInventoryBarProvider>::Service();
        return bars ? bars->Get("EagleCoin") : nullptr;
    };
    services.EagleCoins = []() -> int32_t {
        auto backend = ::ServiceLocator<Player::BackendPlayers::BackendPlayerController>::Service();
        return backend ? backend->GetEagleCoins() : 0;
    };
    return services;
}

void GUIDailyScoreChallengeFrameConvertPopup::ResolveServices() {
    Services located = Services::FromServiceLocator();
    // Only empty slots are filled, so whatever SetServices put in wins over the located service.
    auto fill = [](auto& mine, auto& theirs) {
        if (!mine) mine = std::move(theirs);
    };
    fill(m_services.Events, located.Events);
    fill(m_services.Locale, located.Locale);
    fill(m_services.SetFrame, located.SetFrame);
    fill(m_services.EagleCoinBar, located.EagleCoinBar);
    fill(m_services.EagleCoins, located.EagleCoins);
    if (!m_services.Close) {
        const Engine::Ref<GUIDailyScoreChallengeFrameConvertPopup> self(this);
        m_services.Close = [self] {
            if (self) self->BackAfterTween();
        };
    }
}

void GUIDailyScoreChallengeFrameConvertPopup::Init(std::shared_ptr<UI::GUIPopup::InitContextBase> context,
                                                   UI::FullScreenPopupStack& popupStack,
                                                   std::shared_ptr<UI::UICoordinator> coordinator) {
    // The cast has to come before the call to the base Init, which takes the context by move. A
    // context of another type gives null here, and Setup then makes an empty one.
    auto own = std::dynamic_pointer_cast<InitContext>(context);
    UI::GUIPopup::Init(std::move(context), popupStack, std::move(coordinator));
    Setup(std::move(own));
}

void GUIDailyScoreChallengeFrameConvertPopup::Setup(std::shared_ptr<InitContext> context) {
    ResolveServices();
    // From here on m_context is not null; the request reference below relies on that and points
    // into it.
    m_context = context ? std::move(context) : std::make_shared<InitContext>();
    const Engine::Ref<GUIDailyScoreChallengeFrameConvertPopup> self(this);
    UI::UIHelper::SetClickDelegate(GetInteractionLayer(), m_okButton.Get(),
                                   [self]() -> std::shared_ptr<UI::UIOperation> {
                                       if (!self) return std::make_shared<UI::FinishedOperation>();
                                       return self->OnOkPressed();
                                   });
    const FrameConvertRequest& request = m_context->Request;
    if (m_services.SetFrame) {
        m_services.SetFrame(request);
    } else {
        ShowLocalPlayersFrame(request);
    }
    if (Engine::Widgets::Label* amount = m_amountLabel.Get())
        amount->SetText(m_services.Locale ? m_services.Locale->ConvertNumberToString(request.Amount)
                                          : std::to_string(request.Amount));
    if (Engine::Animator* animator = m_animator.Get()) animator->Play(ConvertState);
    if (m_services.Events) m_services.Events->Send(DailyScoreChallengeRewardFlowAudioEventArgs("FrameToReward"));
    // A zero or negative amount starts no count and leaves the bar alone.
    if (request.Amount > 0) StartCoroutine(CountCoins(self, request.Amount));
}

// A static coroutine that takes the Ref by value: the Ref lives in the coroutine's frame, so it
// can still be tested after the wait even if the popup was destroyed meanwhile.
Engine::Routine GUIDailyScoreChallengeFrameConvertPopup::CountCoins(
    Engine::Ref<GUIDailyScoreChallengeFrameConvertPopup> self, int32_t amount) {
    co_yield Engine::WaitForSecondsRealtime(CoinBarDelaySeconds);
    if (!self) co_return;
    std::shared_ptr<UI::Components::IAnimatedInventoryBarPresenter> bar =
        self->m_services.EagleCoinBar ? self->m_services.EagleCoinBar() : nullptr;
    if (!bar) co_return;
    // The count ends at the current total and starts the amount below it: with 500 coins and an
    // amount of 120 the bar runs from 380 to 500. The total is read after the delay, so the
    // payment has to be credited by then.
    const int32_t coins = self->m_services.EagleCoins ? self->m_services.EagleCoins() : 0;
    std::shared_ptr<UI::AsyncOperation> counting =
        UI::ToAsyncOperation(bar->UpdateWithAnimationAsync(coins - amount, coins, self->Transform()->Position()));
    co_yield counting;
}

void GUIDailyScoreChallengeFrameConvertPopup::ShowLocalPlayersFrame(const FrameConvertRequest& request) {
    Engine::GameObject* object = m_photoOrAvatar.Get();
    Profile::IPhotoOrAvatarWidget* widget = nullptr;
    if (object) {
        // The widget is known only by its interface, so every component is tried with a
        // dynamic_cast and the first match is used.
        for (Engine::Component* component : object->GetComponents<Engine::Component>())
            if ((widget = dynamic_cast<Profile::IPhotoOrAvatarWidget*>(component)) != nullptr) break;
    }
    if (!widget) {
        Engine::Debug::LogWarning(
            "[GUIDailyScoreChallengeFrameConvertPopup] No photo-or-avatar widget: the frame is "
            "not shown.");
        return;
    }
    widget->SetFrame(request.PlayerId, request.FrameXp, request.LastSeason, false);
    // Without a player controller the frame is still shown, and only the picture is left as it
    // was.
    if (auto player = ::ServiceLocator<Player::PlayerController>::Service())
        widget->SetPicture(std::string(), player->AvatarId(), player->FallbackAvatarId());
}

Engine::Routine GUIDailyScoreChallengeFrameConvertPopup::Open(FrameConvertRequest request) {
    std::shared_ptr<UI::IUICore> core = ::ServiceLocator<UI::IUICore>::Service();
    UI::IFullScreenPopupStack* stack = core ? core->GetFullScreenPopupStack() : nullptr;
    if (!stack) {
        Engine::Debug::LogError("[GUIDailyScoreChallengeFrameConvertPopup] No popup stack: the frame is not shown.");
        // An empty Ref still gives the caller a routine to yield on; it ends without waiting.
        return UntilClosed(nullptr);
    }
    auto context = std::make_shared<InitContext>();
    context->Request = std::move(request);
    // Stays null when ShowTemplate throws, so the failure takes the same way out as a missing
    // popup stack.
    GUIDailyScoreChallengeFrameConvertPopup* popup = nullptr;
    try {
        popup = stack->ShowTemplate<GUIDailyScoreChallengeFrameConvertPopup>(TemplatePath, context);
    } catch (const std::exception& error) {
        Engine::Debug::LogError(std::string("[GUIDailyScoreChallengeFrameConvertPopup] The popup failed to open: ") +
                                error.what());
    }
    return UntilClosed(Engine::Ref<GUIDailyScoreChallengeFrameConvertPopup>(popup));
}

Engine::Routine GUIDailyScoreChallengeFrameConvertPopup::UntilClosed(
    Engine::Ref<GUIDailyScoreChallengeFrameConvertPopup> popup) {
    if (GUIDailyScoreChallengeFrameConvertPopup* shown = popup.Get()) co_yield shown->WaitUntilClosed();
}

std::shared_ptr<UI::UIOperation> GUIDailyScoreChallengeFrameConvertPopup::OnOkPressed() {
    // The effects go off before Close, so they do not play on while the popup leaves.
    if (Engine::GameObject* effects = m_effectContainer.Get()) effects->SetActive(false);
    if (m_services.Close) m_services.Close();
    return std::make_shared<UI::FinishedOperation>();
}

}  // namespace Brask::Tezra::ScoreTournament
