/*
 * Turns the outcome of a connect button into advisor speech, a finished operation and a closing
 * popup. Each popup that speaks or localises runs the base Init first, then lets Resolve fill its
 * empty services, and only then sets up its labels and buttons, so later handlers can call the
 * services unchecked. One popup leaves the outcome to a ConnectToFacebookOutcome and another
 * subscribes itself; both free the button's failure slot in TearDown. The other two show a text,
 * and one of them forwards its clicks to the owner's Actions.
 */
#include "profile_screens/sign_in/SocialConnectPopups.h"

#include <utility>

#include "bootstrap/commons/async/RoutineHelper.h"
#include "bootstrap/commons/engine/IConfigurationDataProvider.h"
#include "bootstrap/localization/ILocalizationAdapter.h"
#include "commons/system/ServiceLocator.h"
#include "engine/content/ComponentRegistry.h"
#include "player/config/TweakDataConfiguration.h"
#include "runtime/text/Format.h"
#include "ui/core/IUICore.h"
#include "ui/core/SerializableType.h"
#include "ui/core/UIOperation.h"
#include "ui/popups/GUIAdvisorCharacter.h"

namespace Brask::Tezra::Profile {

namespace {

// Fills only what the owner left empty. The defaults look their service up at each call, not here,
// so one registered later is still found. Without a service the text falls back to its key and the
// advisor calls do nothing. This has to run before any of the four is called unchecked, since
// calling an empty std::function throws.
void Resolve(SocialPopupServices& s) {
    if (!s.Localize) {
        s.Localize = [](const std::string& key) {
            auto localization = ::ServiceLocator<Frameworks::Localization::ILocalizationAdapter>::Service();
            return localization ? localization->Get(key) : key;
        };
    }
    if (!s.Advise) {
        s.Advise = [](const std::string& text, float seconds) {
            auto core = ::ServiceLocator<UI::IUICore>::Service();
            if (UI::GUIAdvisorCharacter* advisor = core ? core->Advisor() : nullptr)
                advisor->SetText(text, seconds, UI::GUIAdvisorCharacter::Side::Right);
        };
    }
    if (!s.HideAdvisor) {
        s.HideAdvisor = [] {
            auto core = ::ServiceLocator<UI::IUICore>::Service();
            if (UI::GUIAdvisorCharacter* advisor = core ? core->Advisor() : nullptr) advisor->ManualHide(true);
        };
    }
    // With no tweak provider the reward is the value a default-constructed configuration carries,
    // so the label still shows a number.
    if (!s.GemReward) {
        s.GemReward = [] {
            auto tweaks = ::ServiceLocator<
                Commons::Configuration::IConfigurationDataProvider<Configuration::TweakDataConfiguration>>::Service();
            return tweaks ? tweaks->GetConfiguration().ConnectToFacebookGemReward
                          : Configuration::TweakDataConfiguration{}.ConnectToFacebookGemReward;
        };
    }
}

// The success said, then after as long the operation finished and the popup left (when still there).
Engine::Routine SayThenExit(Engine::Ref<GUIFacebookIncentivePopup> popup, std::shared_ptr<UI::AsyncOperation> operation,
                            float seconds) {
    // The coroutine keeps its parameters by value, so the operation outlives the popup if that is
    // destroyed during the wait.
    co_yield RoutineHelper::Delay(seconds);
    // Finished before the popup is looked up, so the operation ends even when the Ref finds
    // nothing.
    if (operation) operation->MarkAsFinished();
    if (GUIFacebookIncentivePopup* shown = popup.Get()) shown->BackAfterTween();
}

}  // namespace

void GUIConnectToFacebook::Init(std::shared_ptr<InitContextBase> context, UI::FullScreenPopupStack& popupStack) {
    UI::GUIFullscreenPopup::Init(std::move(context), popupStack);
    Resolve(m_services);
    GUIConnectToFacebookButton* button = m_connectToFBButton.Get();
    // A popup without a connect button still opens; it just gets no outcome handling.
    if (button == nullptr) return;
    button->Init(GetInteractionLayer(), Player::SocialEntryPointType::ConnectToFacebookPopup);
    ConnectToFacebookOutcome::Services outcome;
    // Both functions are copied into the closure, so this path never reads the popup, and a
    // SetServices after Init does not change it. The outcome passes a key; the advisor receives
    // the localised text.
    outcome.Advise = [localize = m_services.Localize, advise = m_services.Advise](
                         const std::string& key, float seconds) { advise(localize(key), seconds); };
    outcome.Close = [self = Engine::Ref<GUIConnectToFacebook>(this)] {
        if (GUIConnectToFacebook* popup = self.Get()) popup->BackAfterTween();
    };
    // ConnectedToFacebook is read when the success arrives, so the owner may set it after Init.
    outcome.Connected = [self = Engine::Ref<GUIConnectToFacebook>(this)] {
        GUIConnectToFacebook* popup = self.Get();
        if (popup != nullptr && popup->ConnectedToFacebook) popup->ConnectedToFacebook();
    };
    m_outcome = std::make_unique<ConnectToFacebookOutcome>(*button, std::move(outcome), m_advisorDuration);
}

void GUIConnectToFacebook::TearDown() {
    // Destroying the outcome takes its failure handler off the button. HideAdvisor is checked
    // below because it may still be empty if Init never ran.
    m_outcome.reset();
    if (m_services.HideAdvisor) m_services.HideAdvisor();
    UI::GUIFullscreenPopup::TearDown();
}

void GUIFacebookIncentivePopup::Init(std::shared_ptr<InitContextBase> context, UI::FullScreenPopupStack& popupStack) {
    UI::GUIFullscreenPopup::Init(std::move(context), popupStack);
    Resolve(m_services);
    if (Engine::Widgets::Label* label = m_gemRewardDescriptionLabel.Get())
        label->SetText(Runtime::Format(m_services.Localize("Facebook-Incentive-Popup-Perk-2"), m_services.GemReward()));
    GUIConnectToFacebookButton* button = m_connectButton.Get();
    if (button == nullptr) return;
    button->Init(GetInteractionLayer(), Player::SocialEntryPointType::FacebookIncentive);
    // This handler and the failure handler both capture the bare popup pointer, so TearDown has to
    // detach the two.
    m_connected =
        button->ConnectedToFacebook().Subscribe([this](bool firstTime, std::shared_ptr<UI::AsyncOperation> operation) {
            OnConnectedToSocialNetwork(firstTime, std::move(operation));
        });
    button->OnConnectFailed = [this] { ShowAdvisor(FAILURE_KEY); };
}

// Either path finishes the operation once: a first connection here, a later one in SayThenExit
// after the advisor's time, 2 s by default. Init must have run, because ShowAdvisor calls the
// services unchecked.
void GUIFacebookIncentivePopup::OnConnectedToSocialNetwork(bool firstTime,
                                                           std::shared_ptr<UI::AsyncOperation> operation) {
    if (firstTime) {
        if (operation) operation->MarkAsFinished();
        Exit();
        return;
    }
    ShowAdvisor(SUCCESS_KEY);
    RoutineHelper::RunRoutine(
        SayThenExit(Engine::Ref<GUIFacebookIncentivePopup>(this), std::move(operation), m_advisorShowDuration));
}

void GUIFacebookIncentivePopup::ShowAdvisor(const std::string& key) {
    m_services.Advise(m_services.Localize(key), m_advisorShowDuration);
}

// Prefers a click on the back button, so that whatever is attached to it runs as if the player had
// left; BackAfterTween serves a popup without one.
void GUIFacebookIncentivePopup::Exit() {
    if (UI::GUI::Button* back = BackButton()) {
        back->PerformClick();
    } else {
        BackAfterTween();
    }
}

// A SayThenExit that is still waiting is not stopped here. It holds the operation itself and
// reaches the popup through a Ref, so it can end later on its own.
void GUIFacebookIncentivePopup::TearDown() {
    m_connected.Disconnect();
    if (GUIConnectToFacebookButton* button = m_connectButton.Get()) button->OnConnectFailed = nullptr;
    UI::GUIFullscreenPopup::TearDown();
}

void GUIFacebookConfirmationPopup::Init(std::shared_ptr<InitContextBase> context,
                                        UI::FullScreenPopupStack& popupStack) {
    std::string user;
    // The name is copied out before the context is moved into the base Init, which leaves the
    // pointer empty. A null context or one of another type leaves no name, and the message then
    // ends after "as".
    if (auto given = std::dynamic_pointer_cast<InitContext>(context)) user = given->FacebookUser;
    UI::GUIFullscreenPopup::Init(std::move(context), popupStack);
    if (Engine::Widgets::Label* label = m_messageLabel.Get()) label->SetText(FacebookConfirmationText(user));
}

void GUIReconnectToFacebookPopup::Init(std::shared_ptr<InitContextBase> context, UI::FullScreenPopupStack& popupStack,
                                       std::shared_ptr<UI::UICoordinator> coordinator) {
    UI::GUIPopup::Init(std::move(context), popupStack, coordinator);
    Resolve(m_services);
    // The closure refers to the Actions member itself, not to a copy, so a handler the owner
    // assigns after Init is the one a click runs. The action reports no completion, hence the
    // operation that is already finished.
    auto raise = [](std::function<void()>& action) {
        return [&action]() -> std::shared_ptr<UI::UIOperation> {
            if (action) action();
            return std::make_shared<UI::FinishedOperation>();
        };
    };
    if (UI::GUI::Button* detach = m_detachButton.Get())
        detach->SetClickDelegate(GetInteractionLayer(), raise(Actions.TryFacebookDetach), coordinator);
    if (UI::GUI::Button* login = m_facebookButton.Get())
        login->SetClickDelegate(GetInteractionLayer(), raise(Actions.TryFacebookLogin), coordinator);
    if (Engine::Widgets::Label* bottom = m_bottomText.Get())
        bottom->SetText(Runtime::Format(m_services.Localize("Facebook-Account-Relogin"), std::string()));
}

// The compiler does not tie the string to the type: a renamed class keeps its old registry name
// until the string changes too.
void RegisterSocialConnectPopupComponents() {
    Engine::ComponentRegistry::Register<GUIConnectToFacebook>("GUIConnectToFacebook");
    (void)UI::TypeRef::Of<GUIConnectToFacebook>();
    Engine::ComponentRegistry::Register<GUIFacebookIncentivePopup>("GUIFacebookIncentivePopup");
    (void)UI::TypeRef::Of<GUIFacebookIncentivePopup>();
    Engine::ComponentRegistry::Register<GUIFacebookConfirmationPopup>("GUIFacebookConfirmationPopup");
    (void)UI::TypeRef::Of<GUIFacebookConfirmationPopup>();
    Engine::ComponentRegistry::Register<GUIReconnectToFacebookPopup>("GUIReconnectToFacebookPopup");
    (void)UI::TypeRef::Of<GUIReconnectToFacebookPopup>();
}

}  // namespace Brask::Tezra::Profile
