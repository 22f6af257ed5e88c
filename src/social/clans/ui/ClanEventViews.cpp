/*
 * Fills the clan event and chat widgets from model data and passes their clicks on. Widget parts
 * are references that may be empty, so they are checked before use and missing ones are skipped.
 * What the views need from the rest of the game comes as callbacks: those set beforehand are kept,
 * and gaps are filled through the service locator during set-up or on first use. Leaderboard lines
 * can be set up again for another member, so a line drops its old reward before it shows the next.
 * The lobby takes its clan at Init and, when there is none, reports an error and does not mark
 * itself started.
 */
#include "social/clans/ui/ClanEventViews.h"

#include <utility>

#include "bootstrap/commons/time/IServerTime.h"
#include "bootstrap/localization/ILocalizationAdapter.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Debug.h"
#include "engine/routines/YieldInstruction.h"
#include "engine/tween/Tweener.h"
#include "engine/ui/widgets/BasicSprite.h"
#include "player/account/ProfileHelpers.h"
#include "rewards/screens/HandoutServices.h"
#include "runtime/tasks/FireAndForget.h"
#include "runtime/text/Format.h"
#include "social/clans/ClanController.h"
#include "social/clans/DetailedErrorResponseHandler.h"
#include "social/clans/ui/ClanPopups.h"
#include "ui/core/IUICore.h"
#include "ui/widgets/SmallWidgetComponents.h"
#include "ui/ports/audio/AudioManagerPort.h"
#include "ui/widgets/GUIHelper.h"

namespace Brask::Tezra::Social {

namespace {

// Without a localization service the key itself is returned, so labels show something instead of
// staying blank. The service is looked up on each call, so one registered later is picked up.
std::string LocatedLocalize(const std::string& key) {
    auto localization = ::ServiceLocator<Frameworks::Localization::ILocalizationAdapter>::Service();
    return localization ? localization->Get(key) : key;
}

template <class... Args>
std::string FormatKey(const std::function<std::string(const std::string&)>& localize, const std::string& key,
                      const Args&... args) {
    const std::string pattern = localize ? localize(key) : key;
    // The pattern is translated text, and its placeholders may not fit the arguments. The raw
    // pattern is then shown with a warning, so one bad text does not stop the whole view from
    // being filled.
    try {
        return Runtime::Format(pattern, args...);
    } catch (...) {
        Engine::Debug::LogWarning("[ClanEventViews] The text \"" + pattern + "\" does not format.");
        return pattern;
    }
}

}  // namespace

// Ids are matched exactly, case included, and an unknown or empty id gives nullopt, which callers
// have to check for.
std::optional<ClanChestProductInfo> ClanChestForProduct(const std::string& productId) {
    if (productId == "clanchest.s") return ClanChestProductInfo{ClanChestType::small, "SmallClanChest"};
    if (productId == "clanchest.m") return ClanChestProductInfo{ClanChestType::medium, "MediumClanChest"};
    if (productId == "clanchest.l") return ClanChestProductInfo{ClanChestType::large, "LargeClanChest"};
    return std::nullopt;
}

// ---- chest card ----

void GUIClanChestCard::SetTweensEnabled(bool enabled) {
    Engine::GameObject* chest = m_clanChest.Get();
    if (!chest) return;
    // Reaches the tweens on the chest object itself; its children are not searched, unlike in
    // TintRewardTaken.
    for (Engine::Tweener* tween : chest->GetComponents<Engine::Tweener>()) tween->SetEnabled(enabled);
}

void GUIClanChestCard::PauseAllTweens() { SetTweensEnabled(false); }

void GUIClanChestCard::UnpauseAllTweens() { SetTweensEnabled(true); }

// ---- chat line ----

GUIClanChatMessage::Services GUIClanChatMessage::Services::FromServiceLocator() {
    Services services;
    auto clock = ::ServiceLocator<Commons::ServerTime::IServerTime>::Service();
    auto localization = ::ServiceLocator<Frameworks::Localization::ILocalizationAdapter>::Service();
    // The text needs both services. If either is missing, TimeSinceChat stays empty and
    // UpdateTimeStamp leaves the label as it is.
    if (clock && localization) {
        // Captures the shared pointers, which keeps both services alive as long as the callback.
        // The present time is read on each call, and that is what lets the shown age grow.
        services.TimeSinceChat = [clock, localization](Runtime::DateTime sent) {
            return UI::GUIHelper::GetLocalizedTimeSinceChat(sent, clock->Now(), *localization, *clock);
        };
    }
    return services;
}

void GUIClanChatMessage::Init(const ChatMessage& message) {
    // Looked up only while empty, so a callback set before Init wins, and a lookup that found
    // nothing is tried again by the next Init.
    if (!m_services.TimeSinceChat) m_services.TimeSinceChat = Services::FromServiceLocator().TimeSinceChat;
    m_messageData = message;
    // Players write this text, so it is escaped to show markup characters as typed instead of
    // having the label act on them.
    if (Engine::Widgets::Label* label = m_message.Get()) label->SetText(EscapeMarkup(message.Message));
    // A line given another message keeps its running coroutine, which reads m_messageData afresh
    // on each round. Starting a second one would only double the updates.
    if (m_refreshing) return;
    m_refreshing = true;
    StartCoroutine(RefreshTimeStamp(Engine::Ref<GUIClanChatMessage>(this)));
}

// Works through `self` alone, which is copied into the coroutine's frame. The line may be
// destroyed during a wait; the reference is then empty and the loop ends at its next check.
Engine::Routine GUIClanChatMessage::RefreshTimeStamp(Engine::Ref<GUIClanChatMessage> self) {
    while (self) {
        self->UpdateTimeStamp();
        co_yield Engine::WaitForSeconds(TimeStampSeconds);
    }
}

void GUIClanChatMessage::UpdateTimeStamp() {
    Engine::Widgets::Label* label = m_timeStamp.Get();
    if (!label || !m_services.TimeSinceChat) return;
    // Time counts milliseconds from the Unix epoch, so 60000 means one minute past it.
    const Runtime::DateTime sent =
        Runtime::DateTime::UnixEpoch().AddMilliseconds(static_cast<double>(m_messageData.Time));
    label->SetText(m_services.TimeSinceChat(sent));
}

// ---- leaderboard lines ----

std::string ClanEventPointsText(int32_t points, bool hasContributed,
                                const std::function<std::string(const std::string&)>& localize) {
    // A dash means no contribution, which is not the same as zero points: (0, false) gives "-"
    // while (0, true) gives the plural text with 0. OnClick compares the label with this dash, so
    // both places must change together.
    if (!hasContributed) return "-";
    // Only exactly 1 takes the singular key; 0 and negative values, -1 included, take the plural
    // one.
    if (points == 1) return FormatKey(localize, "Clan-Event-Point", 1);
    return FormatKey(localize, "Clan-Event-Points", points);
}

GUIClanEventLeaderboardElementBase::Services GUIClanEventLeaderboardElementBase::Services::FromServiceLocator() {
    Services services;
    services.Localize = &LocatedLocalize;
    services.PostSound = [](const std::string& eventName) { Audio::AudioManagerPort::PostEvent(eventName); };
    services.MakeRewardContainer = [](const Rewards::RewardPtr& reward) -> Engine::GameObject* {
        auto art = ::ServiceLocator<Rewards::Screens::IRewardArt>::Service();
        // HandleReward accepts null here and then shows the amount without art.
        if (!art) return nullptr;
        return art->CreateContainerWithAmountLabel(reward, Rewards::Size::Small, Rewards::RewardContainerType::WithArt,
                                                   0, "");
    };
    return services;
}

// Called at the start of each method that uses a service, so none of them relies on another having
// run first. It fills empty callbacks only, so repeated calls change nothing.
void GUIClanEventLeaderboardElementBase::ResolveServices() {
    Services located = Services::FromServiceLocator();
    if (!m_services.Localize) m_services.Localize = std::move(located.Localize);
    if (!m_services.PostSound) m_services.PostSound = std::move(located.PostSound);
    if (!m_services.MakeRewardContainer) m_services.MakeRewardContainer = std::move(located.MakeRewardContainer);
}

void GUIClanEventLeaderboardElementBase::HandleReward(const Rewards::RewardPtr& reward, int32_t position,
                                                      bool hasContributed) {
    ResolveServices();
    // A line set up again shows only its new reward.
    if (Engine::GameObject* previous = RewardContainer.Get()) Engine::Object::Destroy(previous);
    // Both fields are cleared before the early return below, or a line set up again without a
    // reward would still hold the data of the previous one.
    RewardContainer = nullptr;
    Reward = nullptr;
    Engine::GameObject* rewardObject = m_rewardObject.Get();
    if (!reward) {
        if (rewardObject) rewardObject->SetActive(false);
        return;
    }
    if (rewardObject) rewardObject->SetActive(true);
    Engine::GameObject* made = m_services.MakeRewardContainer ? m_services.MakeRewardContainer(reward) : nullptr;
    if (made) {
        if (Engine::GameObject* parent = m_rewardContainerObject.Get())
            made->Transform()->SetParent(parent->Transform(), false);
        // Position and scale are set after the parent because local values are relative to it.
        made->Transform()->SetLocalPosition(Engine::Vector3{0, 0, 0});
        made->Transform()->SetLocalScale(Engine::Vector3{1, 1, 1});
    }
    // Written even when no container could be made, so the amount stays visible without art.
    if (Engine::Widgets::Label* label = m_rewardLabel.Get()) label->SetText("+" + std::to_string(reward->Amount()));
    RewardContainer = made;
    Reward = reward;
    // Positions count from 1 and tints from 0: with three tints, position 3 takes index 2 and
    // position 4 leaves the background alone. Testing for at least 1 first keeps a negative
    // position away from the cast to size_t. A line without a reward has returned above and is not
    // tinted here.
    if (hasContributed && position >= 1 && static_cast<size_t>(position) <= m_positionTints.size()) {
        if (Engine::Widgets::BasicSprite* background = m_positionBackground.Get())
            background->SetColor(m_positionTints[static_cast<size_t>(position) - 1]);
    }
}

// Does nothing while the line has no container, so it can be called for lines without a reward.
void GUIClanEventLeaderboardElementBase::TintRewardTaken() {
    Engine::GameObject* container = RewardContainer.Get();
    if (!container) return;
    for (Engine::Widgets::BasicSprite* sprite : container->GetComponentsInChildren<Engine::Widgets::BasicSprite>(true))
        sprite->SetColor(m_takenRewardColor);
}

void GUIClanEventLeaderboardElementBase::GiveReward() {
    TintRewardTaken();
    if (Engine::GameObject* particle = m_giveRewardParticle.Get()) particle->SetActive(true);
}

void GUIClanEventLeaderboardElementBase::SetPoints(int32_t points, bool hasContributed) {
    ResolveServices();
    if (Engine::Widgets::Label* label = m_pointsLabel.Get())
        label->SetText(ClanEventPointsText(points, hasContributed, m_services.Localize));
}

void GUIClanEventLeaderboardElementBase::OnClick() {
    ResolveServices();
    Engine::Widgets::Label* label = m_pointsLabel.Get();
    // The label's text serves as the state: the dash written by SetPoints marks a member who has
    // not contributed, and such a line makes no sound.
    if (!label || label->Text() == "-") return;
    if (m_services.PostSound) m_services.PostSound("Menu/Button/Plop");
}

// ---- member line ----

void GUIClanEventElement::Init(std::shared_ptr<UI::UIInteractionLayer> layer, int32_t position,
                               const ClanPlayer& member, const Clan& clan, int32_t points, bool isPlayer,
                               bool hasContributed, const Rewards::RewardPtr& reward, bool claimed,
                               std::function<void()> leaveCallBack, GUIClanOverlayHandler* handler) {
    ResolveServices();
    m_member = member;
    m_clan = clan;
    m_leaveClanCallback = std::move(leaveCallBack);
    m_handler = handler;
    m_playerId = member.PlayerId.value_or("");
    m_points = points;
    // GiveReward may have turned the particle on for the member shown before.
    if (Engine::GameObject* particle = m_giveRewardParticle.Get()) particle->SetActive(false);
    if (Engine::Widgets::Label* name = m_nameLabel.Get()) name->SetText(EscapeMarkup(member.Name.value_or("")));
    if (Engine::Widgets::Label* label = m_positionLabel.Get()) label->SetText(std::to_string(position));
    SetPoints(points, hasContributed);
    if (GUIClanAvatar* avatar = m_avatar.Get()) avatar->Init(member);
    HandleReward(reward, position, hasContributed);
    // Has to follow HandleReward, whose new container gets the tint of a claimed reward, and
    // SetPoints, whose label may get the colour for members without a contribution.
    SetColours(isPlayer, hasContributed, claimed, reward);
    UI::AnimatedButton* avatarButton = m_avatarButton.Get();
    // The data is already on the line at this point, so without a handler, button or layer it
    // still shows everything and only the profile click is left out.
    if (!handler || !avatarButton || !layer) return;
    if (!m_openProfile) {
        m_openProfile = [](const ClanPlayer& shown, const Clan& cached, Engine::Transform* origin,
                           GUIClanOverlayHandler* overlay) -> std::shared_ptr<UI::UIOperation> {
            auto op = std::make_shared<UI::AsyncOperation>();
            // The server calls may finish after the overlay has been destroyed, so the callback
            // holds a reference it can test instead of the raw pointer.
            const Engine::Ref<GUIClanOverlayHandler> indicator(overlay);
            if (overlay) overlay->ShowConnectionState();
            PlayerProfile::PlayerProfilePopupRequest request;
            request.PlayerId = shown.PlayerId.value_or("");
            // The request carries the same operation that is returned to the button. Nothing in
            // this function marks it finished; that is left to the popup's side.
            request.Operation = op;
            request.Origin = origin;
            // A copy of its own, because the request may outlive this line and its m_clan.
            request.Clan = std::make_shared<Clan>(cached);
            request.ShowClanButtons = true;
            // The overlay's connection state, shown above, already tells the player that data is
            // being fetched.
            request.ShowConnectingPopupOnFetchingData = false;
            request.HideAdvisoryBirdIfVisible = true;
            request.OnServerCallsComplete = [indicator] {
                if (indicator) indicator.Get()->HideConnectionState();
            };
            Runtime::Forget(PlayerProfile::ShowPlayerProfilePopupAndFinish(
                ::ServiceLocator<PlayerProfile::IPlayerProfilePopupLauncher>::Service(), std::move(request),
                "[GUIClanEventElement] "));
            return op;
        };
    }
    const Engine::Ref<GUIClanEventElement> self(this);
    // The delegate stays on the button, so it finds the line at the moment of the click and reads
    // its fields then. A line set up again opens the profile of the member it shows now, and a
    // destroyed one answers with an operation that is already finished.
    UI::UIHelper::SetClickDelegate(std::move(layer), avatarButton, [self]() -> std::shared_ptr<UI::UIOperation> {
        GUIClanEventElement* line = self.Get();
        if (!line || !line->m_openProfile) return std::make_shared<UI::FinishedOperation>();
        return line->m_openProfile(line->m_member, line->m_clan, line->Transform(), line->m_handler);
    });
}

void GUIClanEventElement::SetColours(bool isPlayer, bool hasContributed, bool claimed,
                                     const Rewards::RewardPtr& reward) {
    const Engine::Color labels = isPlayer ? m_playerLabelColor : m_memberLabelColor;
    // Being the local player comes before contribution: with isPlayer true and hasContributed
    // false the player colours are used, not those for members without a contribution.
    const Engine::Color first = isPlayer ? m_playerColor1 : (hasContributed ? m_memberColor1 : m_nonContributingColor1);
    const Engine::Color second =
        isPlayer ? m_playerColor2 : (hasContributed ? m_memberColor2 : m_nonContributingColor2);
    for (const Engine::Ref<Engine::Widgets::Label>& ref : m_labelsToRecolor)
        if (Engine::Widgets::Label* label = ref.Get()) label->SetColor(labels);
    if (Engine::Widgets::Widget* widget = m_widgetsToRecolor1.Get()) widget->SetColor(first);
    if (Engine::Widgets::Widget* widget = m_widgetsToRecolor2.Get()) widget->SetColor(second);
    // Runs after the loop above because these three labels may also be in m_labelsToRecolor, and
    // the loop would then overwrite this colour.
    if (!isPlayer && !hasContributed) {
        for (Engine::Widgets::Label* label : {m_nameLabel.Get(), m_positionLabel.Get(), m_pointsLabel.Get()})
            if (label) label->SetColor(m_nonContributingFontColor);
    }
    if (reward && claimed) TintRewardTaken();
}

void GUIClanEventElement::PlayerBump() {
    Engine::PlayTween* bump = m_playerBumpTween.Get();
    if (!bump) return;
    bump->SetTweenGroup(31);
    bump->Play(true);
}

// ---- streak board ----

void GUIClanMoreInfoStreakboard::Setup() {
    // The callback is also called directly below, outside FormatKey, and calling an empty
    // std::function throws, so it needs a value before the labels are filled.
    if (!m_localize) m_localize = &LocatedLocalize;
    if (Engine::Widgets::Label* header = m_header.Get()) header->SetText(FormatKey(m_localize, "Clan-Event-Streak", 1));
    if (Engine::Widgets::Label* top = m_scoreTop.Get())
        top->SetText(m_localize("Clan-Event-Win") + " = " + FormatKey(m_localize, "Clan-Event-Points", 2));
    // The singular key is chosen by hand for -1; ClanEventPointsText would take the plural one for
    // that value.
    if (Engine::Widgets::Label* bottom = m_scoreBot.Get())
        bottom->SetText(m_localize("Clan-Event-Loss") + " = " + FormatKey(m_localize, "Clan-Event-Point", -1));
}

// ---- event lobby ----

GUIClanEventLobbyBase::Services GUIClanEventLobbyBase::Services::FromServiceLocator() {
    Services services;
    // Stays empty when no clan controller is registered, and Init treats that the same as having
    // no clan.
    if (auto clans = ::ServiceLocator<ClanController>::Service()) services.Clan = [clans] { return clans->Clan(); };
    services.HandleError = [](const Online::DetailedErrorResponse& error) {
        DetailedErrorResponseHandler().ShowError(error, nullptr, true);
    };
    services.GemsBar = []() -> Profile::IGemsBarView* {
        auto core = ::ServiceLocator<UI::IUICore>::Service();
        // The core and the player info may each be absent, so every step is checked and the result
        // can be null; Exit tests for that. The bar is looked up on each call and not stored.
        Profile::IGUIPlayerInfo* info = core ? core->PlayerInfo() : nullptr;
        return info ? info->GemsBar() : nullptr;
    };
    return services;
}

void GUIClanEventLobbyBase::Init(std::shared_ptr<ClanBaseContext> context,
                                 std::shared_ptr<UI::UICoordinator> coordinator) {
    Services located = Services::FromServiceLocator();
    if (!m_services.Clan) m_services.Clan = std::move(located.Clan);
    if (!m_services.HandleError) m_services.HandleError = std::move(located.HandleError);
    if (!m_services.GemsBar) m_services.GemsBar = std::move(located.GemsBar);
    // Comes before the clan check, so the base is set up even when the lobby ends in the error
    // below, and before m_baseContext is used.
    GUIClanScreenBase::Init(context, std::move(coordinator));
    const std::optional<GameServer::Common::Models::Clans::Clan> clan =
        m_services.Clan ? m_services.Clan() : std::nullopt;
    if (!clan) {
        // Having no clan is reported with the same code the server uses for a player outside a
        // clan, so one error handling covers both. The return leaves m_context, m_clanId,
        // m_clanMembers and m_started untouched.
        Online::DetailedErrorResponse kicked;
        kicked.errorCode = Online::ErrorCode::PlayerNotInClan;
        kicked.message = "kicked";
        if (m_services.HandleError) m_services.HandleError(kicked);
        return;
    }
    if (m_baseContext->SetCustomOverlay) m_baseContext->SetCustomOverlay(ClanAnchor::None);
    // Gives null when the context is of another type, so users of m_context have to allow for
    // that.
    m_context = std::dynamic_pointer_cast<Context>(context);
    m_clanId = clan->ClanId;
    // Copied at Init; members who join or leave later do not appear in it.
    m_clanMembers = clan->Members;
    m_started = true;
}

void GUIClanEventLobbyBase::Exit() {
    GUIClanScreenBase::Exit();
    UI::AnimatedButton* payPlay = m_payPlayButton.Get();
    // Without a visible pay button the gems bar is left as it is.
    if (!payPlay || !payPlay->GameObject()->ActiveInHierarchy()) return;
    Profile::IGemsBarView* bar = m_services.GemsBar ? m_services.GemsBar() : nullptr;
    if (!bar) return;
    GUIClanOverlayHandler* overlay = m_baseContext ? m_baseContext->ClanOverlayHandler.Get() : nullptr;
    // The dependency is identified by the overlay's game object, so it can be removed only while
    // the overlay exists. The button below is hidden in either case.
    if (overlay) bar->RemoveDependency(UI::DependencyOwner(overlay->GameObject()), true);
    if (UI::GUI::Button* getMore = bar->GetMoreButton()) getMore->GameObject()->SetActive(false);
}

std::shared_ptr<UI::AsyncOperation> GUIClanEventLobbyBase::OnClaimPressed() {
    auto op = std::make_shared<UI::AsyncOperation>();
    // The coroutine shares ownership of the operation, so it stays alive even if the caller drops
    // the returned pointer.
    StartCoroutine(ClaimRewards(op));
    return op;
}

// Claims nothing and finishes the operation at once, so whoever waits on the result of
// OnClaimPressed is released.
Engine::Routine GUIClanEventLobbyBase::ClaimRewards(std::shared_ptr<UI::AsyncOperation> op) {
    op->MarkAsFinished();
    co_return;
}

}  // namespace Brask::Tezra::Social
