/*
 * Builds the ban popup and keeps its texts, countdown and exit button in step with the device
 * clock. The factory turns ban data into a view, an info provider and a time sync, and joins them
 * in a presenter. A one-second timer in the view and regained focus both pass through the time
 * sync, whose update event makes the presenter recompute the texts and then the time left. The
 * provider supplies localized texts and the terms address, with fallbacks when consent or tuning
 * data is absent. Closing the view ends the timer and cuts the presenter's subscriptions.
 */
#include "player/account/Banning.h"

#include "backend/compliance/Consent.h"
#include "bootstrap/commons/async/Awaitable.h"
#include "bootstrap/commons/async/AwaitableExtensions.h"
#include "bootstrap/commons/async/RoutineHelper.h"
#include "bootstrap/localization/ILocalizationAdapter.h"
#include "engine/routines/Routine.h"
#include "player/config/TweakDataConfiguration.h"
#include "player/controller/IGameDataProvider.h"
#include "runtime/Enum.h"
#include "runtime/text/Format.h"
#include "runtime/text/StringUtil.h"
#include "ui/widgets/GUIHelper.h"

namespace Brask::Tezra::Players::Banning {

using Backend::Compliance::ConsentController;
using Backend::Compliance::ConsentExtensions;

GameDataTweakDataSource::GameDataTweakDataSource(std::shared_ptr<Player::IGameDataProvider> gameData)
    : m_gameData(std::move(gameData)) {}

// Null means no tuning yet; callers then use their own defaults.
std::shared_ptr<const Configuration::TweakDataConfiguration> GameDataTweakDataSource::TweakDataIfInitialized() {
    if (m_gameData == nullptr || !m_gameData->IsInitialized()) return nullptr;
    return m_gameData->TweakData();
}

BanInfoDeviceTimeSync::BanInfoDeviceTimeSync(ModReason reason, Runtime::DateTime banEndUtc, Clock utcNow)
    : m_reason(reason),
      m_banEnd(banEndUtc),
      m_utcNow(utcNow ? std::move(utcNow) : Clock([] { return Runtime::DateTime::UtcNow(); })) {}

// Computed anew from the clock on each call, so a missed tick causes no drift, but a changed
// device clock shifts the result.
Runtime::TimeSpan BanInfoDeviceTimeSync::GetBanDuration() const { return m_banEnd - m_utcNow(); }

BanInfoProvider::BanInfoProvider(std::shared_ptr<Backend::Compliance::IConsentController> consent,
                                 std::shared_ptr<ITweakDataSource> tweakData,
                                 std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> localization,
                                 std::string customerId)
    : m_consent(std::move(consent)),
      m_tweakData(std::move(tweakData)),
      m_localization(std::move(localization)),
      m_customerId(std::move(customerId)) {}

// Takes the first source available: the terms consent, then the tuning fallback, then the built-in
// address. An available source wins even if its address is empty, and the presenter then opens
// nothing.
std::string BanInfoProvider::GetTosUrlString() {
    if (m_consent != nullptr && m_consent->IsInitialized()) {
        if (auto tos = m_consent->TryGetConsent(ConsentController::CONSENT_TOS_ID)) {
            return ConsentExtensions::GetSectionUrl(*tos, ConsentController::CONSENT_SECTION_TOS_BUTTON_LINK);
        }
    }
    if (auto tweak = m_tweakData != nullptr ? m_tweakData->TweakDataIfInitialized() : nullptr) {
        return tweak->TermsAndConditionsFallbackURL;
    }
    return TOS_DEFAULT_STRING;
}

// The generic text ignores isBanPermanent. Otherwise the arguments are positional: the ban kind
// first, the website second, as the localized pattern must expect.
std::string BanInfoProvider::GetInfoMessageString(bool isGenericDisplay, bool isBanPermanent) {
    if (isGenericDisplay) return m_localization->Format("Player-Banned-Popup-Description-Generic", {});
    const std::string kind = m_localization->Get(isBanPermanent ? "Player-Banned-Popup-Permanently-Banned"
                                                                : "Player-Banned-Popup-Temporarily-Banned");
    return m_localization->Format("Player-Banned-Popup-Description2",
                                  {kind, m_localization->Get("Player-Banned-Popup-Website2")});
}

// The factory passes "unknown" when it has no id, and that gives an empty label in any letter
// case; "12345" becomes "#12345".
std::string BanInfoProvider::GetCustomerIdString() const {
    if (Runtime::ToLowerInvariant(m_customerId) == "unknown") return {};
    return "#" + m_customerId;
}

std::string BanInfoProvider::GetReasonMessage(ModReason reason) {
    if (reason == ModReason::Unspecified) return {};
    // The key is built from the enum member's name, so renaming a member also changes the
    // localization key it needs.
    return m_localization->Get("Moderation-Reason-" + Runtime::EnumToString(reason));
}

namespace {

// Holds the view weakly and locks it just for the tick, so a waiting timer does not keep the popup
// alive; once the view is gone the routine ends. The first tick comes before the first wait.
Engine::Routine RepeatEverySecond(std::weak_ptr<BanPopupView> view) {
    while (true) {
        if (auto alive = view.lock()) alive->OnSecondTickUpdate();
        else co_return;
        co_yield Engine::WaitForSecondsRealtime(1.0f);
    }
}

}  // namespace

BanPopupView::BanPopupView() = default;

BanPopupView::~BanPopupView() { StopTimer(); }

void BanPopupView::Init() {
    m_blockAndroidBackButton = true;
    // The handler captures a bare this because the button is a member of the view; a shared
    // pointer here would make the view own itself.
    m_termsOfServiceButton.SetOnClick([this]() -> std::shared_ptr<UI::UIOperation> {
        m_termsOfServicePressed.Raise();
        return nullptr;
    });
}

void BanPopupView::Show() { m_isOpen = true; }

void BanPopupView::Hide() {
    // A second Hide, or one before Show, does nothing, so Exited is raised at most once per
    // showing.
    if (!m_isOpen) return;
    m_isOpen = false;
    StopTimer();
    m_exited.Raise();
}

// Can be called with no timer running. Clearing the flag lets SetBanInformation start a new timer
// later.
void BanPopupView::StopTimer() {
    if (m_timer) RoutineHelper::StopRoutine(m_timer);
    m_timer = {};
    m_isInvokingTimeUpdate = false;
}

void BanPopupView::SetBanInformation(const std::string& infoMessage, const std::string& banReasonMessage,
                                     bool shouldDisplayTime) {
    m_infoMessage.Text = infoMessage;
    m_reasonMessage.Text = banReasonMessage;
    m_singleColumnLayout.Active = !shouldDisplayTime;
    m_twoColumnLayout.Active = shouldDisplayTime;
    m_backButtonActive = false;
    // Each tick leads back into this method, so the flag keeps a second timer from starting. It is
    // set before the routine runs, in case the first tick arrives during the start. The view must
    // be owned by a shared_ptr, or weak_from_this is empty and the routine ends at once.
    if (shouldDisplayTime && !m_isInvokingTimeUpdate) {
        m_isInvokingTimeUpdate = true;
        m_timer = RoutineHelper::RunRoutine(RepeatEverySecond(weak_from_this()));
    } else if (!shouldDisplayTime && m_isInvokingTimeUpdate) {
        StopTimer();
    }
}

void BanPopupView::SetCustomIdLabel(const std::string& text) {
    // Both layouts have their own id label, so both are filled whichever is active.
    m_customerIdLabel.Text = text;
    m_customerIdTwoColumnLabel.Text = text;
}

void BanPopupView::SetTimeLeftLabel(const std::string& text) { m_expirationDateLabel.Text = text; }

void BanPopupView::OnApplicationFocus(bool hasFocus) {
    if (hasFocus) m_applicationFocused.Raise();
}

BanPopupPresenter::BanPopupPresenter(std::shared_ptr<BanPopupView> view, std::shared_ptr<BanInfoProvider> infoProvider,
                                     std::shared_ptr<BanInfoDeviceTimeSync> timeSync,
                                     std::shared_ptr<ITweakDataSource> tweakData,
                                     std::shared_ptr<UI::Ports::IUrlOpener> urlOpener,
                                     std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> localization,
                                     bool hasValidBanInformation)
    : m_view(std::move(view)),
      m_infoProvider(std::move(infoProvider)),
      m_timeSync(std::move(timeSync)),
      m_tweakData(std::move(tweakData)),
      m_urlOpener(std::move(urlOpener)),
      m_localization(std::move(localization)),
      m_hasValidBanInformation(hasValidBanInformation) {
    // View, info provider, time sync and localization must not be null; the tuning source and the
    // url opener may be.
    BanInfoDeviceTimeSync* sync = m_timeSync.get();
    m_secondTick = m_view->SecondTicked().Subscribe([sync] { sync->OnSecondTick(); });
    m_termsPressed = m_view->TermsOfServicePressed().Subscribe([this] { OnTermsOfServicePressed(); });
    m_focused = m_view->ApplicationFocused().Subscribe([sync] { sync->OnApplicationHasFocus(); });
    m_exited = m_view->Exited().Subscribe([this] { OnExit(); });
    m_banInfoUpdated = m_timeSync->BanInfoUpdated().Subscribe([this] { OnBanInfoUpdated(); });
    // Runs after the subscriptions because it may start the timer, whose ticks need a listener.
    // The time label stays empty until the first update.
    UpdateMessagingView();
}

void BanPopupPresenter::UpdateMessagingView() {
    const int32_t days = m_timeSync->GetBanDuration().Days();
    auto tweak = m_tweakData != nullptr ? m_tweakData->TweakDataIfInitialized() : nullptr;
    const int32_t offset = tweak != nullptr ? tweak->PermanentBanNumberOfDaysOffset : DefaultPermanentBanDaysOffset;
    // With the default offset of 180, 180 days left is still temporary and 181 is permanent. The
    // test uses the time remaining, so a long ban can turn temporary as it runs down, which
    // switches the layout and starts the timer.
    const bool permanent = days > offset;
    const std::string info = m_infoProvider->GetInfoMessageString(!m_hasValidBanInformation, permanent);
    m_view->SetBanInformation(info, m_infoProvider->GetReasonMessage(m_timeSync->GetBanReason()),
                              m_hasValidBanInformation && !permanent);
    m_view->SetCustomIdLabel(m_infoProvider->GetCustomerIdString());
}

void BanPopupPresenter::UpdateTimeLeftView() {
    const Runtime::TimeSpan duration = m_timeSync->GetBanDuration();
    // Exactly zero counts as ended: the time and id labels are cleared and the player may leave.
    if (duration > Runtime::TimeSpan()) {
        m_view->SetTimeLeftLabel(m_localization->Get("Daily-Quests-Popup-Time-Left") + " " +
                                 UI::GUIHelper::GetPrettyPrintedTime(duration, *m_localization));
    } else {
        m_view->SetTimeLeftLabel({});
        m_view->SetCustomIdLabel({});
        m_view->SetBackButtonActive(true);
    }
}

void BanPopupPresenter::OnBanInfoUpdated() {
    // The order matters: the first call hides the back button and fills in the id, and the second
    // undoes both once the ban has ended. Swapped, an expired ban would keep the player locked in.
    UpdateMessagingView();
    UpdateTimeLeftView();
}

void BanPopupPresenter::OnTermsOfServicePressed() {
    const std::string url = m_infoProvider->GetTosUrlString();
    if (!url.empty() && m_urlOpener != nullptr) UI::Ports::OpenCheckedUrl(*m_urlOpener, url, "[BanPopupPresenter]");
}

// After this the popup no longer reacts to ticks, focus or the terms button, so a new showing
// needs a new presenter.
void BanPopupPresenter::OnExit() {
    m_secondTick.Disconnect();
    m_termsPressed.Disconnect();
    m_focused.Disconnect();
    m_banInfoUpdated.Disconnect();
    m_exited.Disconnect();
}

Runtime::Task<void> BanPopupPresenter::WaitUntilClosed() {
    // The local copy keeps the view alive across the waits without reading the presenter again. A
    // popup not yet shown counts as closed, so call Show first.
    std::shared_ptr<BanPopupView> view = m_view;
    while (view->IsOpen()) {
        Runtime::Task<> frame =
            Commons::Async::AwaitableExtensions::GetAwaiter(Commons::Async::Awaitable::NextFrameAsync());
        co_await frame;
    }
}

// The clock default is needed here as well as in the time sync, because Create calls m_utcNow
// directly and an empty std::function would throw.
BanPopupFactory::BanPopupFactory(std::function<std::string()> customerId,
                                 std::shared_ptr<Backend::Compliance::IConsentController> consent,
                                 std::shared_ptr<ITweakDataSource> tweakData,
                                 std::shared_ptr<UI::Ports::IUrlOpener> urlOpener,
                                 std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> localization,
                                 BanInfoDeviceTimeSync::Clock utcNow)
    : m_customerId(std::move(customerId)),
      m_consent(std::move(consent)),
      m_tweakData(std::move(tweakData)),
      m_urlOpener(std::move(urlOpener)),
      m_localization(std::move(localization)),
      m_utcNow(utcNow ? std::move(utcNow) : BanInfoDeviceTimeSync::Clock([] { return Runtime::DateTime::UtcNow(); })) {}

std::shared_ptr<BanPopupPresenter> BanPopupFactory::Make(ModReason reason, Runtime::DateTime end,
                                                         std::string customerId, bool valid) {
    auto view = std::make_shared<BanPopupView>();
    view->Init();
    auto provider = std::make_shared<BanInfoProvider>(m_consent, m_tweakData, m_localization, std::move(customerId));
    auto sync = std::make_shared<BanInfoDeviceTimeSync>(reason, end, m_utcNow);
    return std::make_shared<BanPopupPresenter>(view, provider, sync, m_tweakData, m_urlOpener, m_localization, valid);
}

std::shared_ptr<BanPopupPresenter> BanPopupFactory::Create(ModReason banReason, Runtime::DateTime utcExpirationTime) {
    return Make(banReason, utcExpirationTime, m_customerId ? m_customerId() : std::string("unknown"), true);
}

// Without details the popup shows the generic text and no countdown, and its end is set to now.
// With details, an unrecognized reason code just leaves the reason text empty; the ban kind and
// end still count.
std::shared_ptr<BanPopupPresenter> BanPopupFactory::Create(std::optional<SessionFailureDetails> details) {
    if (!details) return Make(ModReason::Unspecified, m_utcNow(), "unknown", false);
    return Make(ToModReason(details->ReasonCode), details->BannedUntil, details->CustomerId, true);
}

ModReason BanPopupFactory::ToModReason(const std::string& reasonCode) {
    ModReason reason = ModReason::Unspecified;
    if (!Runtime::EnumTryParse(reasonCode, reason, true)) return ModReason::Unspecified;
    const auto value = static_cast<int32_t>(reason);
    // Names only: a number in the text is no reason code.
    if (value < 1 || value > 25 || reasonCode.find_first_not_of("0123456789-+ ") == std::string::npos) {
        return ModReason::Unspecified;
    }
    return reason;
}

}  // namespace Brask::Tezra::Players::Banning
