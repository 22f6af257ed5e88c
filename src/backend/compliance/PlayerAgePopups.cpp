/*
 * Runs the age check from its launch until the popup has closed. A launcher has a factory create
 * view and presenter, shows the popup and waits on the presenter's closed task. Accepting an age
 * leads through the optional confirmation, the request to the consents adapter, a refresh of the
 * consents and an analytics event to the close; a refusal or an error leaves the popup open. A
 * presenter shares ownership of its view, while the view points back with a raw pointer that the
 * presenter clears in its destructor. Views have to be initialized before a presenter is attached.
 */
#include "backend/compliance/PlayerAgePopups.h"

#include <algorithm>
#include <cmath>

#include "backend/compliance/Consent.h"
#include "backend/compliance/ConsentsAdapter.h"
#include "backend/compliance/FeatureAccess.h"
#include "backend/compliance/PlayerAgeAnalytics.h"
#include "backend/compliance/ports/ShellPorts.h"
#include "backend/config/FeatureConsentsConfiguration.h"
#include "bootstrap/commons/logging/IDebugLogger.h"
#include "bootstrap/localization/ILocalizationAdapter.h"
#include "runtime/Exception.h"
#include "runtime/text/Format.h"
#include "runtime/tasks/Task.h"

namespace Brask::Tezra::Backend::Compliance {

using Commons::Vantor::ConsentResponse;

namespace {
// The same text as PlayerAgeInfoAnalytics::AGE_CHECK_CONSENT_ID, so that popup and analytics look
// up one consent.
constexpr const char* AGE_CHECK_CONSENT_ID = "agecheck";
constexpr float ADVISOR_SECONDS = 2.0f;
constexpr const char* ADVISOR_CHARACTER = "DarEzid";
}  // namespace

// ---- confirmation popup

PlayerAgeConfirmationPopupPresenter::PlayerAgeConfirmationPopupPresenter(
    std::shared_ptr<IPlayerAgeConfirmationPopupView> view, std::shared_ptr<IPlayerAgePopupAnalytics> analytics)
    : m_view(std::move(view)), m_playerAgeAnalytics(std::move(analytics)) {
    m_view->SetPresenter(this);
    // Captures a copy of the wait and not this, so the handler does not depend on the presenter's
    // lifetime. It is mutable because a captured copy would otherwise be const.
    m_view->SetExitedHandler([wait = m_waitUntilClosedTask]() mutable { wait.Exited(); });
}

// The view lets go of the raw pointer first, so a later click finds no presenter. The wait is then
// cancelled, as no answer can come any more.
PlayerAgeConfirmationPopupPresenter::~PlayerAgeConfirmationPopupPresenter() {
    m_view->SetPresenter(nullptr);
    m_waitUntilClosedTask.Cancel();
}

Runtime::Task<void> PlayerAgeConfirmationPopupPresenter::Show(int32_t value, bool isNewPlayer) {
    // Kept for Answer, because the button callbacks do not say which kind of player this is.
    m_isNewPlayer = isNewPlayer;
    m_playerAgeAnalytics->SendConfirmationPopupShown(isNewPlayer);
    return m_view->Show(std::to_string(value));
}

// Both buttons and the back key end here. After the co_await only the local copy of the wait is
// used, never a member, so resuming does not need the presenter.
Runtime::Task<void> PlayerAgeConfirmationPopupPresenter::Answer(bool isYes) {
    m_playerAgeAnalytics->SendConfirmationPopupClosed(m_isNewPlayer, isYes);
    // The wait completes however the close ends, so the age popup is never stranded.
    auto wait = m_waitUntilClosedTask;
    // The wait is given the answer before the closing starts, since the exited handler works on
    // the same wait and has no answer to give.
    wait.Closing(isYes);
    try {
        auto closing = m_view->BackAfterTweenAsync();
        co_await closing;
    } catch (...) {
        // The waiting launcher still gets the player's answer, while the exception goes on to
        // whoever runs the button's task.
        wait.Complete(isYes);
        throw;
    }
    wait.Complete(isYes);
}

Runtime::Task<void> PlayerAgeConfirmationPopupPresenter::OnYesButtonClicked() { return Answer(true); }

Runtime::Task<void> PlayerAgeConfirmationPopupPresenter::OnCancelButtonClicked() { return Answer(false); }

PlayerAgeConfirmationPopupView::PlayerAgeConfirmationPopupView(
    Widgets widgets, std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> localization)
    : m_widgets(std::move(widgets)), m_localization(std::move(localization)) {}

// The popup is kept as a raw pointer that the other methods use, so this has to run first. The
// handlers look at m_presenter at each click: without a presenter a click completes at once and
// does nothing.
void PlayerAgeConfirmationPopupView::Initialize(UI::Ports::IConsentPopupView& popup) {
    m_viewImplementor = &popup;
    m_widgets.yesButton->SetClickAsyncDelegate([this]() -> Runtime::Task<void> {
        if (!m_presenter) return Runtime::CompletedTask();
        return m_presenter->OnYesButtonClicked();
    });
    m_widgets.cancelButton->SetClickAsyncDelegate([this]() -> Runtime::Task<void> {
        if (!m_presenter) return Runtime::CompletedTask();
        return m_presenter->OnCancelButtonClicked();
    });
}

void PlayerAgeConfirmationPopupView::SetPresenter(IPlayerAgeConfirmationPopupPresenter* presenter) {
    m_presenter = presenter;
    // The back key is only wired if Initialize has already run. Passing null leaves the delegate
    // in place, but its own check then makes it do nothing. Going back counts as "no".
    if (presenter && m_viewImplementor) {
        m_viewImplementor->SetBackClickAsyncDelegate([this]() -> Runtime::Task<void> {
            if (!m_presenter) return Runtime::CompletedTask();
            return m_presenter->OnCancelButtonClicked();
        });
    }
}

Runtime::Task<void> PlayerAgeConfirmationPopupView::Show(std::string age) {
    m_widgets.messageLabel->SetText(m_localization->Format(MESSAGE_LOCALIZATION_KEY, {age}));
    return UI::Ports::ShowPopupAsync(*m_viewImplementor);
}

Runtime::Task<void> PlayerAgeConfirmationPopupView::BackAfterTweenAsync() {
    return m_viewImplementor->BackAfterTweenAsync();
}

void PlayerAgeConfirmationPopupView::SetExitedHandler(std::function<void()> handler) {
    m_viewImplementor->SetExitedHandler(std::move(handler));
}

PlayerAgeConfirmationPopupFactory::PlayerAgeConfirmationPopupFactory(
    std::shared_ptr<UI::Ports::IPopupStack> popupStack,
    std::shared_ptr<IPlayerAgePopupAnalyticsFactory> analyticsFactory)
    : m_popupStack(std::move(popupStack)), m_playerAgePopupAnalytics(std::move(analyticsFactory)) {}

std::shared_ptr<IPlayerAgeConfirmationPopupPresenter> PlayerAgeConfirmationPopupFactory::Create() {
    auto view = m_popupStack->CreateAndInit<PlayerAgeConfirmationPopupView>();
    // The confirmation gets its own analytics instance and sets no popup version, so the one set
    // by the age popup stays in force.
    return std::make_shared<PlayerAgeConfirmationPopupPresenter>(view, m_playerAgePopupAnalytics->Create());
}

PlayerAgeConfirmationPopupLauncher::PlayerAgeConfirmationPopupLauncher(
    std::shared_ptr<IPlayerAgeConfirmationPopupFactory> factory,
    std::shared_ptr<IFeatureConsentsConfigurationProvider> configuration)
    : m_playerAgeConfirmationPopupFactory(std::move(factory)),
      m_featureConsentsConfiguration(std::move(configuration)) {}

namespace {
// The presenter is passed by value, so the coroutine's frame keeps it and its wait alive until the
// answer is in, even if nobody else holds them.
Runtime::Task<bool> RunConfirmation(std::shared_ptr<IPlayerAgeConfirmationPopupPresenter> presenter, int32_t age,
                                    bool isNewPlayer) {
    auto shown = presenter->Show(age, isNewPlayer);
    co_await shown;
    auto confirmation = presenter->WaitForConfirmation();
    const bool confirmed = co_await confirmation;
    co_return confirmed;
}
}  // namespace

// True means "go on with this age". When the configuration asks for no confirmation, the result is
// true at once and no popup is created. The setting is read on each launch, so it can differ
// between two presses of accept.
Runtime::Task<bool> PlayerAgeConfirmationPopupLauncher::Launch(int32_t age, bool isNewPlayer) {
    if (!m_featureConsentsConfiguration->GetConfiguration().ShouldAskForConfirmation) return Runtime::FromResult(true);
    return RunConfirmation(m_playerAgeConfirmationPopupFactory->Create(), age, isNewPlayer);
}

// ---- age popup

PlayerAgePopupPresenter::PlayerAgePopupPresenter(std::shared_ptr<IPlayerAgePopupView> view,
                                                 const PlayerAgePopupServices& services)
    : PlayerAgePopupPresenter(std::move(view), services, POPUP_VERSION) {}

PlayerAgePopupPresenter::PlayerAgePopupPresenter(std::shared_ptr<IPlayerAgePopupView> view,
                                                 const PlayerAgePopupServices& services, int32_t popupVersion)
    : m_view(std::move(view)),
      m_consentController(services.consentController),
      m_confirmationPopupLauncher(services.confirmationPopupLauncher),
      m_consentsAdapter(services.consentsAdapter),
      m_advisoryBirdPresenter(services.advisoryBirdPresenter),
      m_retryPopupFactory(services.retryPopupFactory),
      m_analytics(services.analyticsFactory->Create()),
      m_debugLogger(services.debugLogger) {
    // The version is shared by the whole process, so the popup constructed last decides it. It has
    // to be in place before Show sends its first event.
    m_analytics->SetPopupVersion(popupVersion);
    m_view->SetPresenter(this);
    m_view->SetExitedHandler([wait = m_waitUntilClosedTask]() mutable { wait.Exited(); });
}

// Clearing the alive flag tells coroutines that hold a copy of it, and are waiting on the
// confirmation or the platform, that this presenter is gone. The back key is freed here too, in
// case the popup goes away without Close.
PlayerAgePopupPresenter::~PlayerAgePopupPresenter() {
    *m_alive = false;
    ReleaseBackKey();
    m_view->SetPresenter(nullptr);
    m_waitUntilClosedTask.Cancel();
}

// The wait carries a bool, but for the age popup only the moment of closing matters, so the value
// is dropped.
Runtime::Task<void> PlayerAgePopupPresenter::WaitUntilClosed() {
    auto closed = m_waitUntilClosedTask.Task();
    co_await closed;
}

// Can be called repeatedly: Show on failure, Close and the destructor all come here, and the flag
// lets only the first call after a block reach the view.
void PlayerAgePopupPresenter::ReleaseBackKey() {
    if (!m_backKeyBlocked) return;
    m_backKeyBlocked = false;
    m_view->SetBackKeyBlocked(false);
}

// Blocks the back key, fills the view and then shows it. The catch covers what is thrown before a
// task is returned, such as a missing consent section in PrepareView. A failure inside the
// returned task goes to the caller, and the key then stays blocked until Close or the destructor.
Runtime::Task<void> PlayerAgePopupPresenter::Show(bool isNewPlayer) {
    m_isNewPlayer = isNewPlayer;
    m_analytics->SendPopupShown(isNewPlayer);
    m_view->SetBackKeyBlocked(true);
    m_backKeyBlocked = true;
    try {
        PrepareView();
        return m_view->Show();
    } catch (...) {
        ReleaseBackKey();
        throw;
    }
}

Runtime::Task<void> PlayerAgePopupPresenter::OnAcceptButtonPressed(int32_t value) {
    // The popup may go (and this presenter with it) while the confirmation or the platform waits.
    auto alive = m_alive;
    auto confirmation = m_confirmationPopupLauncher->Launch(value, m_isNewPlayer);
    const bool confirmed = co_await confirmation;
    // A "no" leaves the popup open, so the player can pick another age. The flag is read through
    // the local copy, because reading the member would already need a living presenter.
    if (!confirmed || !*alive) co_return;
    auto request = SetAge(value);
    ConsentResponse response = co_await request;
    if (!*alive) co_return;
    if (response.WasSuccess()) {
        auto closing = Close();
        co_await closing;
    } else {
        // The popup is not closed on an error, so the player can press accept again.
        auto handling = HandleErrorResponse(response);
        co_await handling;
    }
}

// Sends the age and reports the outcome to analytics; the caller decides about closing. The
// response is returned even if the presenter has gone in the meantime, and no event is sent in
// that case.
Runtime::Task<ConsentResponse> PlayerAgePopupPresenter::SetAge(int32_t value) {
    auto alive = m_alive;
    auto request = m_consentsAdapter->SetPlayerAgeAsync(value);
    ConsentResponse response = co_await request;
    if (!*alive) co_return response;
    if (response.WasSuccess()) {
        // The refresh comes before the event, because the success event reads the list of disabled
        // features at the moment it is sent.
        auto refresh = m_consentController->RefreshConsentsAsync();
        co_await refresh;
        m_analytics->SendUserAgeUpdated(m_isNewPlayer);
    } else {
        m_analytics->SendUserAgeUpdated(m_isNewPlayer, response.ErrorMessage);
    }
    co_return response;
}

// Takes the response by value, so the coroutine has its own copy while it waits. A network error
// brings up the retry popup and is not logged here; any other error is only logged. Neither path
// sends the age again.
Runtime::Task<void> PlayerAgePopupPresenter::HandleErrorResponse(ConsentResponse response) {
    if (response.ErrorCode == ::Vantor::ConsentsErrorCode::NetworkError) {
        auto retry = m_retryPopupFactory->Create();
        co_await retry;
        co_return;
    }
    m_debugLogger->LogError(Runtime::Format("Player SetAge errorCode {0} message: {1}",
                                            Runtime::EnumToString(response.ErrorCode), response.ErrorMessage));
}

// Logs the close, frees the back key and only then starts the closing tween. The local copy of the
// wait is completed on both paths, as in Answer, so RunAgeCheck goes on even if the tween fails. A
// failed tween is still rethrown to the caller.
Runtime::Task<void> PlayerAgePopupPresenter::Close() {
    m_analytics->SendPopupClosed(m_isNewPlayer);
    ReleaseBackKey();
    auto wait = m_waitUntilClosedTask;
    wait.Closing(true);
    try {
        auto closing = m_view->BackAfterTweenAsync();
        co_await closing;
    } catch (...) {
        wait.Complete(true);
        throw;
    }
    wait.Complete(true);
}

void PlayerAgePopupPresenter::ShowAdvisorBird(const std::string& messageKey) {
    m_advisoryBirdPresenter->Show(messageKey, ADVISOR_SECONDS, StartScreen::AdvisorSide::Right, ADVISOR_CHARACTER,
                                  std::nullopt);
}

PlayerAgeSliderPopupPresenter::PlayerAgeSliderPopupPresenter(std::shared_ptr<IPlayerAgePopupView> view,
                                                             const PlayerAgePopupServices& services)
    : PlayerAgePopupPresenter(std::move(view), services, POPUP_VERSION) {}

// Without the consent the view keeps the texts it has and only the intro plays. With it, the
// sections "title", "body" and "years" are all required.
void PlayerAgeSliderPopupPresenter::PrepareView() {
    auto consent = m_consentController->TryGetConsent(AGE_CHECK_CONSENT_ID);
    if (consent.has_value()) {
        auto section = [&consent](const char* id) -> std::string {
            // The first section with the id wins. A section that exists but has no text gives "",
            // whereas a missing one throws.
            for (const ::Vantor::ConsentSection& candidate : consent->Sections) {
                if (candidate.Id.has_value() && *candidate.Id == id) return candidate.Text.value_or("");
            }
            throw Runtime::InvalidOperationException(std::string("The age-check consent has no section \"") + id +
                                                     "\".");
        };
        // All three texts are read before the first is set, so a missing section throws while the
        // view is still unchanged.
        const std::string title = section("title");
        const std::string body = section("body");
        const std::string years = section("years");
        m_view->SetTitle(title);
        m_view->SetMessage(body);
        m_view->SetYearsLabelText(years);
    }
    m_view->PlayIntroAnimation();
}

// Row 0 stands for "nothing chosen": accept is enabled while a row above 0 is centred and disabled
// again on returning to 0.
void PlayerAgePopupView::Initialize(UI::Ports::IConsentPopupView& popup) {
    m_viewImplementor = &popup;
    m_widgets.acceptButton->SetClickAsyncDelegate([this]() -> Runtime::Task<void> {
        // No item is selected until the grid reports its first centred row.
        if (!m_presenter || !m_selectedItem) return Runtime::CompletedTask();
        return m_presenter->OnAcceptButtonPressed(*m_selectedItem);
    });
    // A press on the disabled button shows a hint, so the player learns why nothing happens.
    m_widgets.acceptButton->SetDisabledClickDelegate([this] {
        if (m_presenter) m_presenter->ShowAdvisorBird(ADVISORY_BIRD_MESSAGE_KEY);
    });
    // Rows run from 0 to NUMBER_OF_AGE_ITEMS - 1, and each row's value is the age itself. The
    // centre handler is attached afterwards, so it hears nothing while rows are added.
    for (int32_t value = 0; value < NUMBER_OF_AGE_ITEMS; ++value) m_widgets.grid->AddRow(value, std::to_string(value));
    m_widgets.grid->SetOnCenter([this](int32_t value) {
        m_selectedItem = value;
        m_widgets.acceptButton->SetEnabled(value > 0);
    });
    m_widgets.acceptButton->SetEnabled(false);
}

Runtime::Task<void> PlayerAgePopupView::Show() { return UI::Ports::ShowPopupAsync(*m_viewImplementor); }

Runtime::Task<void> PlayerAgePopupView::BackAfterTweenAsync() { return m_viewImplementor->BackAfterTweenAsync(); }

void PlayerAgePopupView::SetBackKeyBlocked(bool blocked) { m_viewImplementor->SetBlockAndroidBackButton(blocked); }

void PlayerAgePopupView::SetExitedHandler(std::function<void()> handler) {
    m_viewImplementor->SetExitedHandler(std::move(handler));
}

void PlayerAgeSliderPopupView::Initialize(UI::Ports::IConsentPopupView& popup) {
    m_viewImplementor = &popup;
    m_widgets.acceptButton->SetClickAsyncDelegate([this]() -> Runtime::Task<void> {
        if (!m_presenter) return Runtime::CompletedTask();
        return m_presenter->OnAcceptButtonPressed(m_currentSelectedAge);
    });
    m_widgets.acceptButton->SetDisabledClickDelegate([this] {
        if (m_presenter) m_presenter->ShowAdvisorBird(ADVISORY_BIRD_MESSAGE_KEY);
    });
    // Set before the handler is attached, so that the first change reported is not taken for the
    // player's.
    m_initialValueChange = true;
    m_widgets.ageSlider->SetOnValueChange([this] { OnValueChange(); });
    m_widgets.ageSlider->CenterThumbPivot();
    m_widgets.acceptButton->SetEnabled(false);
}

void PlayerAgeSliderPopupView::OnBecameActive() { m_widgets.ageSlider->ForceUpdate(); }

int32_t PlayerAgeSliderPopupView::AgeOf(float sliderValue) {
    // In single precision, as the slider gives it: 0.42 is age 42, not 41.
    const auto age = static_cast<int32_t>(std::floor(sliderValue * 100.0f));
    // Rounding down means 0.009 is still age 0. Values outside the range are pulled to its ends:
    // -0.05 gives -5 and then 0.
    return std::clamp(age, 0, MAX_AGE);
}

// Tells three kinds of change apart: the first after Initialize, those made by the animation, and
// the player's own. Only the last stops the intro.
void PlayerAgeSliderPopupView::OnValueChange() {
    m_currentSelectedAge = AgeOf(m_widgets.ageSlider->Value());
    m_widgets.ageLabel->SetText(std::to_string(m_currentSelectedAge));
    // The player's change ends the intro before accept is judged, so that a single touch during
    // the intro leaves accept enabled for the age it chose.
    if (m_initialValueChange) {
        m_initialValueChange = false;
    } else if (!m_animationValueChange) {
        m_introAnimationCount = 0;
    }
    // Age 0 counts as no choice, and ages that the intro passes through must not be accepted. If
    // the player drags to 0.25 during the intro, the count has just become 0 and the age is 25, so
    // accept is enabled in the same call.
    m_widgets.acceptButton->SetEnabled(m_currentSelectedAge >= 1 && m_introAnimationCount < 1);
    // Hides the badge once, at the first age of 1 or more, and remembers it. Update clears the
    // flag when it shows the badge again.
    if (m_currentSelectedAge >= 1 && !m_notificationState) {
        m_notificationState = true;
        m_widgets.notificationBadge->SetActive(false);
    }
}

// The flag marks every change reported during SetValue as the animation's. Without it, the first
// animated step would look like a touch and end the intro.
void PlayerAgeSliderPopupView::SetAnimatedValue(float value) {
    m_animationValueChange = true;
    m_widgets.ageSlider->SetValue(value);
    m_animationValueChange = false;
}

void PlayerAgeSliderPopupView::PlayIntroAnimation() {
    // One repeat is a way up and a way down, and each end reached takes one off: 3 repeats give 6.
    // The count is always even, so the intro ends at the bottom, with age 0.
    m_introAnimationCount = m_introAnimationRepeats * 2;
    m_introAnimationPosition = 0.0f;
    m_introAnimationDirection = 1.0f;
    // Comes after the count is set, so that accept is judged with the intro already running.
    SetAnimatedValue(0.0f);
}

void PlayerAgeSliderPopupView::Update(float deltaSeconds) {
    // Zero means the intro has played out or the player has stopped it; the slider is then left
    // where it is.
    if (m_introAnimationCount <= 0) return;
    m_introAnimationPosition += m_introAnimationSpeed * m_introAnimationDirection * deltaSeconds;
    // Overshooting an end puts the position back on it and reverses the direction. However long
    // the frame, at most one turn is counted per call.
    if (m_introAnimationPosition < 0.0f || m_introAnimationPosition > 1.0f) {
        m_introAnimationPosition = std::clamp(m_introAnimationPosition, 0.0f, 1.0f);
        m_introAnimationDirection = -m_introAnimationDirection;
        --m_introAnimationCount;
        // The badge is shown before the last value is set below. That value is 0, so OnValueChange
        // sees age 0 and does not hide the badge again.
        if (m_introAnimationCount == 0) {
            m_notificationState = false;
            m_widgets.notificationBadge->SetActive(true);
        }
    }
    const float p = std::clamp(m_introAnimationPosition, 0.0f, 1.0f);
    // An S-curve that starts and ends gently: 0 stays 0, 1 stays 1, and 0.25 becomes 0.1875 -
    // 0.03125 = 0.15625.
    const float smooth = 3.0f * p * p - 2.0f * p * p * p;
    // Mixes one fifth linear motion with four fifths of the curve: 0.25 gives 0.05 + 0.125 = 0.175
    // of the peak. For a top year of 30 the peak is 0.3099, which AgeOf rounds down to 30; the
    // small addition keeps it clear of 29 without reaching 31.
    SetAnimatedValue((m_introAnimationMaxYear / 100.0f + 0.0099f) * (0.2f * m_introAnimationPosition + 0.8f * smooth));
}

Runtime::Task<void> PlayerAgeSliderPopupView::Show() { return UI::Ports::ShowPopupAsync(*m_viewImplementor); }

Runtime::Task<void> PlayerAgeSliderPopupView::BackAfterTweenAsync() { return m_viewImplementor->BackAfterTweenAsync(); }

void PlayerAgeSliderPopupView::SetTitle(const std::string& text) { m_widgets.title->SetText(text); }

void PlayerAgeSliderPopupView::SetMessage(const std::string& text) { m_widgets.message->SetText(text); }

void PlayerAgeSliderPopupView::SetYearsLabelText(const std::string& text) { m_widgets.yearsLabel->SetText(text); }

void PlayerAgeSliderPopupView::SetBackKeyBlocked(bool blocked) {
    m_viewImplementor->SetBlockAndroidBackButton(blocked);
}

void PlayerAgeSliderPopupView::SetExitedHandler(std::function<void()> handler) {
    m_viewImplementor->SetExitedHandler(std::move(handler));
}

std::shared_ptr<IPlayerAgePopupPresenter> PlayerAgePopupFactory::Create() {
    auto view = m_services.popupStack->CreateAndInit<PlayerAgePopupView>();
    return std::make_shared<PlayerAgePopupPresenter>(view, m_services);
}

std::shared_ptr<IPlayerAgePopupPresenter> PlayerAgeSliderPopupFactory::Create() {
    auto view = m_services.popupStack->CreateAndInit<PlayerAgeSliderPopupView>();
    // The presenter attaches itself to the view in its constructor, so the view has to be created
    // and initialized first.
    return std::make_shared<PlayerAgeSliderPopupPresenter>(view, m_services);
}

PlayerAgePopupLauncher::PlayerAgePopupLauncher(std::shared_ptr<IPlayerAgePopupFactory> popupFactory,
                                               std::shared_ptr<Commons::Vantor::IConsentsAdapter> consentsAdapter,
                                               std::shared_ptr<IFeatureAccessController> featureAccessController,
                                               std::shared_ptr<StartScreen::IStartScreenLoader> startScreenLoader)
    : m_playerAgePopupFactory(std::move(popupFactory)),
      m_consentsAdapter(std::move(consentsAdapter)),
      m_featureAccessController(std::move(featureAccessController)),
      m_startScreenLoader(std::move(startScreenLoader)) {}

namespace {
// Holds what it needs itself: a launcher is often dropped as soon as the launch starts.
Runtime::Task<void> RunAgeCheck(std::shared_ptr<IPlayerAgePopupPresenter> presenter,
                                std::shared_ptr<StartScreen::IStartScreenLoader> startScreenLoader, bool isNewPlayer) {
    auto shown = presenter->Show(isNewPlayer);
    co_await shown;
    auto closed = presenter->WaitUntilClosed();
    co_await closed;
    // A new player is not sent to the start screen from here. If showing or waiting throws, this
    // line is not reached and nothing is loaded.
    if (!isNewPlayer) startScreenLoader->Load();
}
}  // namespace

// Creates a new popup for every launch and does not check ShouldLaunchPopup itself; that question
// is the caller's.
Runtime::Task<void> PlayerAgePopupLauncher::LaunchAsync(bool isNewPlayer) {
    return RunAgeCheck(m_playerAgePopupFactory->Create(), m_startScreenLoader, isNewPlayer);
}

bool PlayerAgePopupLauncher::ShouldLaunchPopup() {
    // Both have to hold, and the feature is only looked up when a prompt is due.
    return m_consentsAdapter->ShouldPromptForAgeCheck() && m_featureAccessController->IsFeatureActive();
}

}  // namespace Brask::Tezra::Backend::Compliance

#include "backend/compliance/PlayerAgePopupLauncherFactory.h"
#include "backend/config/PlayerAgePopupConfiguration.h"

namespace Brask::Tezra::Backend::Compliance {

std::shared_ptr<IPlayerAgePopupLauncher> PlayerAgePopupLauncherFactory::Create() {
    // Shared by the age popup and its confirmation. The parts are copied, not moved, so that
    // Create can be called again.
    auto analyticsFactory =
        std::make_shared<PlayerAgePopupAnalyticsFactory>(m_parts.analytics, m_parts.disabledFeaturesController);
    auto confirmationLauncher = std::make_shared<PlayerAgeConfirmationPopupLauncher>(
        std::make_shared<PlayerAgeConfirmationPopupFactory>(m_parts.popupStack, analyticsFactory),
        m_parts.featureConsentsConfiguration);
    // The values are matched to the members by position, so a change in the order of
    // PlayerAgePopupServices has to be repeated here.
    PlayerAgePopupServices services{m_parts.popupStack,
                                    confirmationLauncher,
                                    m_parts.consentsAdapter,
                                    m_parts.consentController,
                                    m_parts.advisoryBirdPresenter,
                                    m_parts.retryPopupFactory,
                                    analyticsFactory,
                                    m_parts.debugLogger};
    std::shared_ptr<IPlayerAgePopupFactory> popupFactory;
    // Read once per launcher: a later change of this setting takes effect with the next launcher,
    // not with the next popup of this one.
    if (m_parts.popupConfiguration->GetConfiguration().UseSliderPopup)
        popupFactory = std::make_shared<PlayerAgeSliderPopupFactory>(services);
    else popupFactory = std::make_shared<PlayerAgePopupFactory>(services);
    return std::make_shared<PlayerAgePopupLauncher>(popupFactory, m_parts.consentsAdapter,
                                                    m_parts.featureAccessController, m_parts.startScreenLoader);
}

}  // namespace Brask::Tezra::Backend::Compliance
