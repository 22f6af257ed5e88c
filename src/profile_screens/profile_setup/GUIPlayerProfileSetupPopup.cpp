/*
 * Connects the widgets of the profile setup popup to a ProfileSetupFlow, which holds the chosen
 * name and avatar, and fills services left empty with defaults, mostly from the service locator.
 * Init takes the services from its context, runs the base Init and then SetUp, which builds the
 * flow before the steps that read it. Name edits arrive through the cleanup attached in OnEnable
 * and avatar choices through PlayerAvatarChangedEvent; both update the flow and then call
 * UpdateButton. TearDown releases the event handler, the feats presenter and the gem bar, and
 * gives the tickets bar back to the main menu.
 */
#include "profile_screens/profile_setup/GUIPlayerProfileSetupPopup.h"

#include <utility>

#include "bootstrap/ports/gamestates/EventManager.h"
#include "engine/content/ComponentRegistry.h"
#include "flock/avatars/Avatars.h"
#include "commons/system/ServiceLocator.h"
#include "player/account/ProfileHelpers.h"
#include "player/controller/PlayerController.h"
#include "player/controller/SocialManager.h"
#include "ui/core/IUICore.h"
#include "profile/events/ProfileEvents.h"
#include "profile/profile_setup/PlayerNameRules.h"
#include "runtime/Guid.h"
#include "ui/core/SerializableType.h"
#include "ui/core/UIOperation.h"
#include "ui/widgets/PlayerNames.h"
#include "bootstrap/commons/async/RoutineHelper.h"
#include "rewards/ports/shell/BadgePresenters.h"
#include "bootstrap/localization/ILocale.h"
#include "bootstrap/ports/flock/FlockPowerCalculators.h"
#include "engine/Debug.h"
#include "flock/power/FlockPowerInfo.h"
#include "runtime/text/Format.h"
#include "ui/popups/GUIAdvisorCharacter.h"

namespace Brask::Tezra::Profile {

namespace {

// The feats tab's badge as the feats presenter asks for it.
class FeatsBadge final : public Feats::INotificationBadgePresenter {
public:
    explicit FeatsBadge(std::shared_ptr<UI::INotificationBadgePresenter> badge) : m_badge(std::move(badge)) {}
    void UpdateVisibility(bool updateVisibilityTracker) override {
        // The wrapped presenter may be null, as when the popup has no feats badge; the call then
        // does nothing.
        if (m_badge) m_badge->UpdateVisibility(updateVisibilityTracker);
    }

private:
    std::shared_ptr<UI::INotificationBadgePresenter> m_badge;
};

// Ends the picture button's operation when the avatar selection has exited, then redraws the
// avatar badge. It runs on the shared helper, so that the operation ends even when this popup
// has gone first.
Engine::Routine AfterAvatarSelection(std::shared_ptr<UI::UIOperation> selection,
                                     std::shared_ptr<UI::AsyncOperation> done,
                                     std::shared_ptr<UI::INotificationBadgePresenter> badge,
                                     std::function<void()> whenExited) {
    // The parameters are taken by value, so the coroutine keeps them alive while it waits. A null
    // selection skips the wait and finishes the button's operation at once.
    std::shared_ptr<Engine::CustomYieldInstruction> wait = selection;
    if (wait) co_yield wait;
    done->MarkAsFinished();
    if (whenExited) whenExited();
    if (badge) badge->UpdateVisibility();
}

}  // namespace

using TabType = GUIPlayerProfileTabButtons::TabType;

std::string GUIPlayerProfileSetupPopup::Localize(const std::string& key) const {
    // Without a localizer the key itself becomes the text.
    return m_services.Localize ? m_services.Localize(key) : key;
}

void GUIPlayerProfileSetupPopup::Init(std::shared_ptr<InitContextBase> context, UI::FullScreenPopupStack& popupStack,
                                      std::shared_ptr<UI::UICoordinator> coordinator) {
    // A context of another type, or none, leaves the services and the main menu as they were.
    if (auto given = std::dynamic_pointer_cast<InitContext>(context)) {
        m_services = given->PopupServices;
        m_mainMenu = given->MainMenu;
    }
    if (!m_services.Coordinator) m_services.Coordinator = coordinator;
    // Both pointers are moved away here, so whatever is needed from them has to be read above.
    UI::GUIPopup::Init(std::move(context), popupStack, std::move(coordinator));
    SetUp(GetInteractionLayer());
}

std::pair<int32_t, int32_t> GUIPlayerProfileSetupPopup::FrameXpAndSeason() const {
    if (m_services.FrameXpAndSeason) return m_services.FrameXpAndSeason();
    auto player = ::ServiceLocator<Player::PlayerController>::Service();
    // The first number is the frame XP, the second the last season; without a player controller
    // both are 0.
    return player ? std::pair<int32_t, int32_t>{player->FrameXp(), player->LastSeason()}
                  : std::pair<int32_t, int32_t>{};
}

void GUIPlayerProfileSetupPopup::SetUp(std::shared_ptr<UI::UIInteractionLayer> layer) {
    const std::shared_ptr<UI::UICoordinator>& coordinator = m_services.Coordinator;
    if (UI::GUI::Button* done = m_doneButton.Get())
        done->SetClickDelegate(
            layer, [this] { return OnDonePressed(); }, coordinator);
    if (UI::GUI::Button* random = m_randomNameButton.Get())
        random->SetClickDelegate(
            layer, [this] { return GenerateRandomName(); }, coordinator);
    if (UI::GUI::Button* picture = m_profilePictureButton.Get())
        picture->SetClickDelegate(
            layer,
            [this]() -> std::shared_ptr<UI::UIOperation> {
                // With nothing to open, the click ends at once and the gem bar stays as it is.
                if (!m_services.OpenAvatarSelection) return std::make_shared<UI::FinishedOperation>();
                // The popup lets go of the gem bar while the avatar selection is open; backOnTop
                // takes it again, this time with the bar's extra button visible.
                OwnGemBar(false, false);
                auto done = std::make_shared<UI::AsyncOperation>();
                // Holds a Ref instead of this, because the routine can finish after the popup is
                // destroyed.
                auto backOnTop = [self = Engine::Ref<GUIPlayerProfileSetupPopup>(this)] {
                    if (GUIPlayerProfileSetupPopup* popup = self.Get()) popup->OwnGemBar(true, true);
                };
                // m_avatarBadgePresenter is read at the time of the click, since SetUp creates it
                // only further down.
                RoutineHelper::RunRoutine(AfterAvatarSelection(m_services.OpenAvatarSelection(), done,
                                                               m_avatarBadgePresenter, std::move(backOnTop)));
                return done;
            },
            coordinator);
    if (GUIPlayerProfileTabButtons* tabs = m_tabButtons.Get()) {
        for (TabType type : {TabType::Avatar, TabType::SignIn, TabType::Feats})
            if (UI::GUI::Button* button = tabs->GetTabButton(type))
                button->SetClickDelegate(
                    layer,
                    [this, type]() -> std::shared_ptr<UI::UIOperation> {
                        // Clicks go through the tracking variant; the tab SetUp opens by itself
                        // uses ChangeTab and is not tracked.
                        ChangeTabWithTracking(type, true);
                        return std::make_shared<UI::FinishedOperation>();
                    },
                    coordinator);
        // A missing HasSignInAccess counts as no access.
        tabs->SetTabsVisibility(m_services.HasSignInAccess && m_services.HasSignInAccess());
    }
    if (!m_services.PlayerInfo) {
        // The default looks the player info up on each call, so one created later, as just below,
        // is found.
        m_services.PlayerInfo = []() -> IGUIPlayerInfo* {
            auto core = ::ServiceLocator<UI::IUICore>::Service();
            return core ? core->PlayerInfo() : nullptr;
        };
    }
    if (!m_services.CreatePlayerInfo) {
        m_services.CreatePlayerInfo = [](std::shared_ptr<UI::UIInteractionLayer> onLayer) {
            if (auto core = ::ServiceLocator<UI::IUICore>::Service())
                core->CreatePlayerInfo(GUIPlayerInfoState::ProfilePopup, std::move(onLayer));
        };
    }
    // Must come before the bars are used: TicketsBar and GemBar both reach their bar through the
    // player info.
    if (m_services.PlayerInfo() == nullptr) m_services.CreatePlayerInfo(layer);
    // The main menu gives up the tickets bar while this popup is set up; TearDown adds the
    // dependency back, so the two calls must stay paired.
    if (ITicketsBarView* tickets = TicketsBar(); tickets && m_mainMenu.Get())
        tickets->RemoveDependency(m_mainMenu.Get(), true);
    if (UI::GUI::Button* info = m_flockPowerInfoButton.Get())
        info->SetClickAsyncDelegate(
            layer, [this] { return OnFlockPowerInfoPressed(); }, coordinator);
    const std::string playerId = m_services.PlayerId ? m_services.PlayerId() : std::string();
    if (Engine::Widgets::Label* title = m_playerIdTitle.Get()) title->SetText(Localize("Player-ID") + ":");
    if (Engine::Widgets::Label* id = m_playerIdLabel.Get()) {
        if (m_services.CustomerId) {
            id->SetText(m_services.CustomerId());
        } else if (auto player = ::ServiceLocator<Player::PlayerController>::Service()) {
            id->SetText(player->CustomerId());
        }
    }

    if (!m_services.Flow.Close) {
        // A saved profile closes the popup as its back button does; a popup gone by then stays gone.
        m_services.Flow.Close = [self = Engine::Ref<GUIPlayerProfileSetupPopup>(this)] {
            GUIPlayerProfileSetupPopup* popup = self.Get();
            if (popup == nullptr) return;
            // Clicking the back button runs whatever is attached to it; without such a button the
            // popup goes back directly.
            if (UI::GUI::Button* back = popup->BackButton()) {
                back->PerformClick();
            } else {
                popup->BackAfterTween();
            }
        };
    }
    if (!m_services.Flow.Localize) m_services.Flow.Localize = m_services.Localize;
    // Close and Localize have to be filled in by now, because the flow is built from
    // m_services.Flow. The steps below use m_flow without a null check, ShowNameChangePrice among
    // them.
    m_flow = std::make_unique<ProfileSetupFlow>(m_services.Flow);
    if (Engine::Widgets::Label* power = m_flockPowerLabel.Get()) {
        if (!m_services.FlockPower) {
            // A missing factory or calculator shows a power of 0.
            m_services.FlockPower = [] {
                auto factory = ::ServiceLocator<Flock::IFlockPowerCalculatorFactory>::Service();
                auto calculator = factory ? factory->CreateTotalFlockPowerCalculator() : nullptr;
                return calculator ? calculator->Calculate() : 0;
            };
        }
        power->SetText(std::to_string(m_services.FlockPower()));
    }
    ShowNameChangePrice();
    if (Engine::Widgets::TextInput* input = m_nameInput.Get()) {
        input->SetCharacterLimit(kMaxPlayerNameLength);
        // A name the flow already holds wins. Next comes a generated name, if that is switched on,
        // and last the placeholder text in an empty field.
        if (!m_flow->SelectedName().empty()) {
            input->SetValue(m_flow->SelectedName());
        } else if (m_services.GenerateRandomPlayerNickname && m_services.GenerateRandomPlayerNickname()) {
            // Seeded from the player id, whereas the random button uses a new Guid for each press.
            input->SetValue(UI::Widgets::PlayerNameHelper::GetRandomName(RandomNameSeed(playerId)));
            // Stored by hand because on a first SetUp the name listener is not attached yet:
            // OnEnable needs m_flow for that. Reading the field back gives the flow the name as
            // the field holds it.
            m_flow->SetSelectedName(input->Value());
        } else if (Engine::Widgets::Label* placeholder = m_namePlaceholder.Get()) {
            placeholder->SetText(Localize("Player-Profile-Setup-Name-Text"));
        }
    }
    // Custom name access hides the random button, and shows the warning; without access it is the
    // other way round. A missing check counts as no access.
    const bool access = m_services.HasCustomNameAccess && m_services.HasCustomNameAccess();
    if (UI::GUI::Button* random = m_randomNameButton.Get()) random->GameObject()->SetActive(!access);
    if (PlayerNameInputControl* control = m_playerNameInputControl.Get()) control->UpdateInputState(access);
    if (Engine::Widgets::Label* warning = m_warningLabel.Get()) warning->GameObject()->SetActive(access);

    // The key check stops a second SetUp from registering again; TearDown removes the handler of
    // one key only.
    if (m_services.Events && !m_avatarKey)
        m_avatarKey = m_services.Events->RegisterHandler<Flock::Avatars::PlayerAvatarChangedEvent>(
            std::function<void(const Flock::Avatars::PlayerAvatarChangedEvent&)>(
                [this](const Flock::Avatars::PlayerAvatarChangedEvent& e) { SetAvatarToPlayer(e.AvatarId); }));
    // The initial avatar takes the same path as a later choice, which also brings the gem icon and
    // the done button up to date.
    SetAvatarToPlayer(m_flow->SelectedAvatar());
    if (GUIPhotoOrAvatarWidget* picture = m_photoOrAvatar.Get()) {
        const auto [frameXp, lastSeason] = FrameXpAndSeason();
        picture->SetFrame(playerId, frameXp, lastSeason, false);
    }
    if (!m_services.CreateBadgePresenter) {
        if (auto factory = ::ServiceLocator<StartScreen::INotificationBadgePresenterFactory>::Service())
            m_services.CreateBadgePresenter = [factory](UI::NotificationBadgeType type,
                                                        UI::INotificationBadgeView* view) {
                return factory->CreatePresenter(type, view, {});
            };
    }
    if (m_services.CreateBadgePresenter && m_avatarSelectionBadge.Get())
        m_avatarBadgePresenter =
            m_services.CreateBadgePresenter(UI::NotificationBadgeType::AvatarSelection, m_avatarSelectionBadge.Get());
    if (m_avatarBadgePresenter) m_avatarBadgePresenter->UpdateVisibility();

    std::shared_ptr<Commons::Repositories::IRepository<bool>> flags = m_services.Flags;
    if (!flags) flags = ::ServiceLocator<Commons::Repositories::IRepository<bool>>::Service();
    // Set as soon as the popup is set up, whether or not the player goes on to save a profile.
    if (flags) flags->SetValue(HAS_SEEN_SETUP_FLAG, true);

    if (GUISignInTab* signIn = m_signInTab.Get()) {
        signIn->SetServices(m_services.SignIn);
        std::shared_ptr<Player::Authentication::INetworkLogin> login = m_services.MakerAccountLogin;
        // The sign-in tab thus gets a login object even when none was supplied. The authenticator
        // and the UI core have no such substitute and may still be null.
        if (!login) login = std::make_shared<Player::Authentication::UnavailableNetworkLogin>();
        std::shared_ptr<Player::Authentication::IThirdPartyAuthenticator> authenticator = m_services.Authenticator;
        if (!authenticator)
            authenticator = ::ServiceLocator<Player::Authentication::IThirdPartyAuthenticator>::Service();
        std::shared_ptr<UI::IUICore> uiCore = m_services.UICore;
        if (!uiCore) uiCore = ::ServiceLocator<UI::IUICore>::Service();
        signIn->Initialize(std::move(authenticator), std::move(uiCore), layer, this, std::move(login));
    }
    // Takes the gem bar with its extra button hidden.
    OwnGemBar(true, false);
    SetUpFeatsTab(layer);
    // An activation before m_flow existed attached no name listener, so OnEnable is called again
    // here. Its Connected check prevents a second attachment.
    if (IsActiveAndEnabled()) OnEnable();
    ChangeTab(TabType::Avatar, false);
}

void GUIPlayerProfileSetupPopup::ShowNameChangePrice() {
    Engine::Widgets::Label* label = m_nameChangePriceLabel.Get();
    // The player counts as known with a server profile or a non-empty current name. Otherwise the
    // price text is hidden and the price label is left alone.
    const bool known =
        m_flow->HasServerProfile() || (m_services.Flow.PlayerName && !m_services.Flow.PlayerName().empty());
    // Hidden for now; the UpdateButton call later in SetUp shows it again if the flow asks for it.
    if (Engine::GameObject* gem = m_gemIcon.Get()) gem->SetActive(false);
    if (!known) {
        if (label != nullptr) label->GameObject()->SetActive(false);
        return;
    }
    // Without a cost source the price is 0.
    const int32_t cost = m_services.Flow.ProfileChangeCost ? m_services.Flow.ProfileChangeCost() : 0;
    if (label != nullptr) {
        if (!m_services.FormatNumber) {
            auto locale = ::ServiceLocator<Frameworks::Localization::ILocale>::Service();
            m_services.FormatNumber = [locale](int32_t number) {
                return locale ? locale->ConvertNumberToString(number) : std::to_string(number);
            };
        }
        label->SetText(Runtime::Format(Localize("Player-Setup-Name-Change2"), m_services.FormatNumber(cost)));
        // The text is set in either case, but shown only while the flow says that a name change
        // costs gems.
        label->GameObject()->SetActive(m_flow->NameUpdateRequiresGems());
    }
    if (Shop::GUIPriceLabel* price = m_priceLabel.Get()) price->SetGemPrice(cost, true, true);
}

IGemsBarView* GUIPlayerProfileSetupPopup::GemBar() const {
    // Null when there is no player info yet or it has no such bar, so callers must check. The
    // result is asked for on each use and not stored.
    IGUIPlayerInfo* info = m_services.PlayerInfo ? m_services.PlayerInfo() : nullptr;
    return info ? info->GemsBar() : nullptr;
}

ITicketsBarView* GUIPlayerProfileSetupPopup::TicketsBar() const {
    IGUIPlayerInfo* info = m_services.PlayerInfo ? m_services.PlayerInfo() : nullptr;
    return info ? info->TicketsBar() : nullptr;
}

void GUIPlayerProfileSetupPopup::OwnGemBar(bool own, bool infoButton) {
    IGemsBarView* bar = GemBar();
    if (bar == nullptr) return;
    if (own) {
        bar->AddDependency(this, true);
    } else {
        bar->RemoveDependency(this, true);
    }
    // The button's visibility is independent of ownership: opening the avatar selection passes
    // false and false, coming back true and true.
    if (UI::GUI::Button* more = bar->GetMoreButton()) more->GameObject()->SetActive(infoButton);
}

void GUIPlayerProfileSetupPopup::Show(std::function<void()> onDone) {
    UI::GUIPopup::Show(std::move(onDone));
    // Touches only the button; the dependency on the bar stays as OwnGemBar left it.
    if (IGemsBarView* bar = GemBar())
        if (UI::GUI::Button* more = bar->GetMoreButton()) more->GameObject()->SetActive(false);
}

Runtime::Task<void> GUIPlayerProfileSetupPopup::OnFlockPowerInfoPressed() {
    if (auto core = ::ServiceLocator<UI::IUICore>::Service())
        if (UI::GUIAdvisorCharacter* advisor = core->Advisor()) advisor->ManualHide(true);
    // The local copy lives in the coroutine, so the function and its captures last through the
    // wait even if the popup is destroyed meanwhile.
    std::function<Runtime::Task<void>()> show = m_services.ShowFlockPowerInfo;
    if (!show) {
        show = []() -> Runtime::Task<void> {
            std::shared_ptr<Social::IInfoPopupLauncher> launcher;
            // A failure to create the launcher is logged and leaves it null, so nothing opens. An
            // exception from Launch is outside this block and goes on to the caller.
            try {
                launcher = BuildYourDeck::FlockPowerInfoPopupLauncherFactory::Create("Home_Profile");
            } catch (const std::exception& error) {
                Engine::Debug::LogError(std::string("[ProfileSetup] No flock power info popup: ") + error.what());
            }
            if (launcher) co_await launcher->Launch(false);
        };
    }
    co_await show();
}

void GUIPlayerProfileSetupPopup::SetUpFeatsTab(const std::shared_ptr<UI::UIInteractionLayer>& layer) {
    GUIFeats* view = m_featsTab.Get();
    if (view == nullptr) return;
    // Must be set before the presenter starts, since GUIFeats::Init passes it to the claim-all
    // button.
    view->Coordinator = m_services.Coordinator;
    if (m_services.CreateBadgePresenter && m_featsBadge.Get())
        m_featsBadgePresenter =
            m_services.CreateBadgePresenter(UI::NotificationBadgeType::FeatsTab, m_featsBadge.Get());
    if (!m_services.CreateFeatsPresenter) {
        m_services.CreateFeatsPresenter = [events = m_services.Events](
                                              std::shared_ptr<Feats::IFeatsTabView> featsView,
                                              std::shared_ptr<Feats::INotificationBadgePresenter> badge)
            -> std::shared_ptr<Feats::FeatsTabPresenter> {
            auto feats = ::ServiceLocator<Feats::IFeatsController>::Service();
            auto rewards = ::ServiceLocator<Feats::IFeatRewardSystem>::Service();
            // Without either service there is no presenter; SetUpFeatsTab then stops and the tab
            // gets no click listener.
            if (!feats || !rewards) return nullptr;
            return Feats::FeatsTabFactory(std::move(feats), std::move(rewards), events)
                .CreatePresenter(std::move(featsView), std::move(badge));
        };
    }
    // The view pointer does not own the component, so the presenter must be let go before the view
    // is destroyed; TearDown does this. FeatsBadge accepts a null badge presenter.
    m_featsPresenter =
        m_services.CreateFeatsPresenter(FeatsTabViewOf(view), std::make_shared<FeatsBadge>(m_featsBadgePresenter));
    if (!m_featsPresenter) return;
    m_featsPresenter->Initialize(layer);
    if (GUIPlayerProfileTabButtons* tabs = m_tabButtons.Get()) {
        // The listener shares ownership of the presenter, so resetting m_featsPresenter alone
        // would not free it. TearDown clears the listener for that reason too.
        tabs->SetTabClickListener(TabType::Feats, [presenter = m_featsPresenter](bool entered) {
            if (entered) {
                presenter->ShowFeatsTab();
            } else {
                presenter->HideFeatsTab();
            }
        });
    }
}

void GUIPlayerProfileSetupPopup::OnEnable() {
    UI::GUIPopup::OnEnable();
    Engine::Widgets::TextInput* input = m_nameInput.Get();
    // Leaves early without a field, before SetUp has built the flow, or when already connected.
    // SetUp relies on this when it calls OnEnable itself.
    if (input == nullptr || !m_flow || m_nameCleanup.Connected()) return;
    m_nameCleanup = AttachNameCleanup(*input, [this](const std::string& name) {
        if (!m_flow) return;
        // The flow must have the name before UpdateButton, which asks it what to show.
        m_flow->SetSelectedName(name);
        UpdateButton();
    });
}

void GUIPlayerProfileSetupPopup::OnDisable() {
    // The listener exists only between enabling and disabling; the next OnEnable attaches a new
    // one.
    m_nameCleanup.Disconnect();
    UI::GUIPopup::OnDisable();
}

void GUIPlayerProfileSetupPopup::UpdateButton() {
    if (!m_flow) return;
    // The flow alone decides on both widgets, so this must run after each change of its name or
    // avatar.
    if (Engine::GameObject* gem = m_gemIcon.Get()) gem->SetActive(m_flow->ShowsGemIcon());
    if (UI::GUI::Button* done = m_doneButton.Get()) done->GameObject()->SetActive(m_flow->ShowsDoneButton());
}

std::pair<std::string, std::string> ProfileTabTextKeys(TabType tab) {
    switch (tab) {
        case TabType::Avatar:
            return {"Player-Profile-Header", "Player-Profile-Description"};
        case TabType::SignIn:
            return {"Sign-In-Apple-Popup-Header", "Sign-In-Apple-Popup-Text"};
        default:
            // The feats tab lands here, and its two empty keys make SetTextLayout blank the header
            // and the message.
            return {};
    }
}

void GUIPlayerProfileSetupPopup::ChangeTab(TabType toTab, bool fadeIn) {
    if (GUIPlayerProfileTabButtons* tabs = m_tabButtons.Get()) tabs->SwitchTab(toTab, fadeIn);
    // Show runs on each change to the sign-in tab, not just on the first.
    if (toTab == TabType::SignIn)
        if (GUISignInTab* signIn = m_signInTab.Get()) signIn->Show();
    if (toTab == TabType::Avatar || toTab == TabType::SignIn || toTab == TabType::Feats) {
        const auto [header, topMessage] = ProfileTabTextKeys(toTab);
        SetTextLayout(header, topMessage);
    }
}

void GUIPlayerProfileSetupPopup::ChangeTabWithTracking(TabType toTab, bool fadeIn) {
    const std::string feature = PlayerProfile::PlayerProfileTabTypeAnalyticsExtensions::ToAnalyticsFeatureType(toTab);
    // Reported before the switch, and also when the tab clicked is already open.
    if (m_services.TrackSubFeature) m_services.TrackSubFeature(feature);
    ChangeTab(toTab, fadeIn);
}

void GUIPlayerProfileSetupPopup::SetTextLayout(const std::string& headerKey, const std::string& topMessageKey) {
    UI::GUITextLayout* texts = TextLayout();
    if (texts == nullptr) return;
    // The pairs hold pointers to the two parameters, which outlive the loop, so no key is copied.
    for (const auto& [id, key] : {std::pair<const char*, const std::string*>{"Header", &headerKey},
                                  std::pair<const char*, const std::string*>{"TopMessage", &topMessageKey}}) {
        std::optional<UI::GUITextLayout::GUIText> entry = (*texts)[id];
        // An entry missing from the layout is skipped. An empty key clears the text and is not
        // passed to Localize.
        if (entry && entry->Text != nullptr) entry->Text->SetText(key->empty() ? std::string() : Localize(*key));
    }
}

std::shared_ptr<UI::UIOperation> GUIPlayerProfileSetupPopup::GenerateRandomName() {
    if (Engine::Widgets::TextInput* input = m_nameInput.Get())
        input->SetValue(
            UI::Widgets::PlayerNameHelper::GetRandomName(RandomNameSeed(Runtime::Guid::NewGuid().ToString())));
    return std::make_shared<UI::FinishedOperation>();
}

std::shared_ptr<UI::UIOperation> GUIPlayerProfileSetupPopup::OnDonePressed() {
    Engine::Widgets::TextInput* input = m_nameInput.Get();
    if (!m_flow || input == nullptr) return std::make_shared<UI::FinishedOperation>();
    // The flow may call back after the field is destroyed, so the callback holds a Ref and tests
    // it before writing the name.
    Engine::Ref<Engine::Widgets::TextInput> field(input);
    return m_flow->OnDonePressed(input->Value(), [field](const std::string& name) {
        if (Engine::Widgets::TextInput* target = field.Get()) target->SetValue(name);
    });
}

void GUIPlayerProfileSetupPopup::SetAvatarToPlayer(int32_t avatarId) {
    // Comes first because the UpdateButton call at the end reads the flow's new state.
    if (m_flow) m_flow->SetSelectedAvatar(avatarId);
    // The player controller keeps no social id; a player without a chosen avatar shows the one
    // derived from the player id.
    const std::string playerId = m_services.PlayerId ? m_services.PlayerId() : std::string();
    if (GUIPhotoOrAvatarWidget* picture = m_photoOrAvatar.Get())
        picture->SetUserImage(std::string(), avatarId, Player::TEZRAUser::GetAvatarIdForPlayer(playerId));
    UpdateButton();
}

bool GUIPlayerProfileSetupPopup::HasConnectedWithThirdParty() const {
    GUISignInTab* signIn = m_signInTab.Get();
    // A popup without a sign-in tab counts as not connected.
    return signIn != nullptr && signIn->HasConnectedWithThirdParty;
}

void GUIPlayerProfileSetupPopup::TearDown() {
    if (ITicketsBarView* tickets = TicketsBar(); tickets && m_mainMenu.Get())
        tickets->AddDependency(m_mainMenu.Get(), true);
    // From here on edits of the field no longer reach the flow.
    m_nameCleanup.Disconnect();
    if (m_services.Events) m_services.Events->Send(NicknameAudioEventArgs{std::string(), false});
    UI::GUIPopup::TearDown();
    // The handler captures this and must be gone before the popup is. Resetting the key lets a
    // later SetUp register again.
    if (m_services.Events && m_avatarKey)
        m_services.Events->RemoveHandler<Flock::Avatars::PlayerAvatarChangedEvent>(*m_avatarKey);
    m_avatarKey.reset();
    if (m_featsPresenter) {
        // The listener goes before the presenter is torn down, so a tab switch cannot reach a
        // presenter that has already ended.
        if (GUIPlayerProfileTabButtons* tabs = m_tabButtons.Get()) tabs->SetTabClickListener(TabType::Feats, {});
        m_featsPresenter->TearDown();
        m_featsPresenter.reset();
    }
    // Releases the gem bar and hides its extra button, whatever state the avatar selection left
    // them in.
    OwnGemBar(false, false);
}

void RegisterProfileSetupComponents() {
    Engine::ComponentRegistry::Register<GUIPlayerProfileSetupPopup>("GUIPlayerProfileSetupPopup");
    Engine::ComponentRegistry::Register<GUIPlayerProfileTabButtons>("GUIPlayerProfileTabButtons");
    (void)UI::TypeRef::Of<GUIPlayerProfileSetupPopup>();
}

}  // namespace Brask::Tezra::Profile
