/*
 * Fills a recycled list with leaderboard rows, draws each row from the data it is given, and runs
 * the overlays that announce a final place. Init stores the layer in the row data and picks the
 * start index; Refresh later reads that layer, redraws the widget and keeps the data for the click
 * that opens the profile. Both overlays set their texts first and then share one timed coroutine,
 * which holds an operation on the layer until the fade is over. Missing services lead to a
 * fallback or a logged error, not to an exception.
 */
#include "events/content/leaderboards/GUIEventLeaderboard.h"

#include <utility>

#include "bootstrap/localization/ILocale.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Debug.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/WidgetTweens.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Sprite.h"
#include "engine/ui/widgets/Sprite2D.h"
#include "player/account/ProfileHelpers.h"
#include "player/controller/PlayerController.h"
#include "player/controller/SocialManager.h"
#include "server/model/players/PublicPlayer.h"
#include "rewards/ports/profile/PhotoOrAvatarWidget.h"
#include "rewards/screens/HandoutServices.h"
#include "rewards/screens/RewardArt.h"
#include "runtime/Exception.h"
#include "runtime/tasks/FireAndForget.h"
#include "engine/ui/widgets/Localization.h"
#include "ui/core/Button.h"
#include "ui/core/UICoordinator.h"
#include "ui/core/UIOperation.h"

namespace Brask::Tezra::Events::Content::Leaderboards {

namespace {

constexpr const char* GUIEventLeaderboardLogTag = "[GUIEventLeaderboard] ";

using GUIEventLeaderboardRewardType = ::Brask::Tezra::Rewards::RewardModels::RewardType;

// Uses the locale's number format, or plain digits when no locale is registered.
std::string GUIEventLeaderboardNumber(int32_t number) {
    if (auto locale = ::ServiceLocator<Frameworks::Localization::ILocale>::Service()) {
        return locale->ConvertNumberToString(number);
    }
    return std::to_string(number);
}

// Rewards without an identifier get an empty one, so two of them with the same type share a key.
// The amount is not part of it: 100 and 250 of the same reward compare equal.
std::pair<int32_t, std::string> GUIEventLeaderboardRewardKey(const Rewards::IReward& reward) {
    std::string identifier;
    if (const auto* withIdentifier = dynamic_cast<const Rewards::IRewardWithIdentifier*>(&reward)) {
        identifier = withIdentifier->Identifier();
    }
    return {static_cast<int32_t>(reward.RewardType()), std::move(identifier)};
}

// Answers null when no reward art is registered, so callers have to check the result. A missing
// locale does not stop it; the art then gets an empty locale name. The caller places the container
// under its parent.
Engine::GameObject* GUIEventLeaderboardCreateContainer(const Rewards::RewardPtr& reward, Rewards::Size size) {
    auto art = ::ServiceLocator<Rewards::Screens::IRewardArt>::Service();
    if (!art) {
        Engine::Debug::LogError(std::string(GUIEventLeaderboardLogTag) + "No reward art: the reward is not shown");
        return nullptr;
    }
    auto locale = ::ServiceLocator<Frameworks::Localization::ILocale>::Service();
    return art->CreateContainerWithAmountLabel(
        reward, size, Rewards::RewardContainerType::WithArt, false, 0, locale ? locale->CurrentLocale() : std::string(),
        Rewards::Screens::RewardArt::DefaultDisplayContext(), std::string(), std::nullopt, std::string());
}

void GUIEventLeaderboardSetText(const Engine::Ref<Engine::Widgets::Label>& label, const std::string& text) {
    if (label) label->SetText(text);
}

}  // namespace

// The identity service wins over the player controller when both are registered. Callers must test
// for an empty result before comparing ids.
std::string EventLeaderboardLocalPlayerId() {
    if (auto identity = ::ServiceLocator<Player::ILocalPlayerIdentity>::Service()) return identity->PlayerId();
    if (auto player = ::ServiceLocator<Player::PlayerController>::Service()) return player->PlayerId();
    return std::string();
}

// --- GUIEventLeaderboard ---

void GUIEventLeaderboard::Init(const EventLeaderboardRows& elementDatas,
                               std::shared_ptr<UI::UIInteractionLayer> layer) {
    // Has to happen before the list is filled, because Refresh takes the layer from the row data.
    for (const auto& row : elementDatas) {
        if (row) row->Layer = layer;
    }
    const std::string localId = EventLeaderboardLocalPlayerId();
    int32_t playerIndex = -1;
    for (size_t i = 0; i < elementDatas.size(); ++i) {
        // Without the check for an empty local id, a row whose player id is empty too would pass
        // for the local player's. Null rows are skipped but still counted, so the index fits the
        // list as it was passed in. The first match wins.
        if (elementDatas[i] && !localId.empty() && elementDatas[i]->Entry().PlayerId() == localId) {
            playerIndex = static_cast<int32_t>(i);
            break;
        }
    }
    PopulateLeaderboard(elementDatas, playerIndex);
}

void GUIEventLeaderboard::PopulateLeaderboard(const EventLeaderboardRows& elementDatas, int32_t displayStartIndex) {
    if (!_listPopulator) {
        Engine::Debug::LogError(std::string(GUIEventLeaderboardLogTag) + "No list populator: nothing is shown");
        return;
    }
    // Converts the row pointers to the list's element type; the row data itself stays shared with
    // the caller.
    UI::Widgets::InfiniteElementList items(elementDatas.begin(), elementDatas.end());
    // The list clamps the start (−1 when the local player has no row) into its range.
    _listPopulator->Init(items, displayStartIndex < 0 ? 0 : displayStartIndex, true);
    // Reached only when a populator is there, so otherwise the flag keeps its value. Activating
    // both objects also undoes an earlier SetActive(false) or ShowLeaderboard(false).
    m_isPopulated = true;
    if (_elementsContainer) _elementsContainer->SetActive(true);
    _listPopulator->GameObject()->SetActive(true);
}

// Empties the list only: the populated flag stays as it is until SetIsPopulated changes it.
void GUIEventLeaderboard::ClearLeaderboard() {
    if (_listPopulator) _listPopulator->Clear();
}

// Switches the list's own object, while ShowLeaderboard switches the container; the two are
// independent.
void GUIEventLeaderboard::SetActive(bool active) {
    if (_listPopulator) _listPopulator->GameObject()->SetActive(active);
}

void GUIEventLeaderboard::ShowLeaderboard(bool enable) {
    if (_elementsContainer) _elementsContainer->SetActive(enable);
}

// --- GUIEventLeaderboardEntry ---

void GUIEventLeaderboardEntry::Refresh(const std::shared_ptr<UI::Widgets::BaseInfiniteElementData>& data) {
    // Data of another type, or null, casts to null here, and the widget then keeps what it showed
    // before.
    auto row = std::dynamic_pointer_cast<::Brask::Tezra::Events::Leaderboards::EventLeaderboardElementData>(data);
    if (!row) {
        Engine::Debug::LogError(std::string(GUIEventLeaderboardLogTag) + "A row was given no leaderboard data");
        return;
    }
    // The tracked field's numeric value is the index into the goal objects, so their order in the
    // scene has to follow the enum. A value of 1 turns on the second object and turns off the
    // others; a value outside the list turns all of them off.
    const int32_t goal = static_cast<int32_t>(row->TrackedField);
    for (size_t i = 0; i < m_goalObjects.size(); ++i) {
        if (m_goalObjects[i]) m_goalObjects[i]->SetActive(static_cast<int32_t>(i) == goal);
    }

    const std::string localId = EventLeaderboardLocalPlayerId();
    // The widget is reused for other players, so the colours are set in both cases; a former local
    // player's row must go back to the opponent colours.
    const bool isUser = !localId.empty() && row->Entry().PlayerId() == localId;
    if (m_leftBackground) {
        m_leftBackground->SetColor(isUser ? m_localPlayerLeftBackgroundColor : m_opponentPlayerLeftBackgroundColor);
    }
    if (m_rightBackground) {
        m_rightBackground->SetColor(isUser ? m_localPlayerRightBackgroundColor : m_opponentPlayerRightBackgroundColor);
    }
    const std::shared_ptr<Engine::Widgets::Font>& font = isUser ? m_localPlayerFont : m_opponentPlayerFont;
    const Engine::Color textColor = isUser ? m_localPlayerTextColor : m_opponentPlayerTextColor;
    // A font that is not assigned leaves the label's current one in place, while the colour is set
    // regardless.
    for (auto* label : {m_playerNameLabel.Get(), m_playerRankLabel.Get(), m_playerScoreLabel.Get()}) {
        if (!label) continue;
        if (font) label->SetFont(font);
        label->SetColor(textColor);
    }

    // Ranks count from zero, so rank 0 reads "1". The rank is written as plain digits, whereas the
    // score goes through the locale.
    GUIEventLeaderboardSetText(m_playerRankLabel, std::to_string(static_cast<int64_t>(row->Entry().Rank()) + 1));
    GUIEventLeaderboardSetText(m_playerScoreLabel, GUIEventLeaderboardNumber(row->Entry().Score()));

    ShowReward(row->Reward);

    if (row->User && m_playerImage) {
        if (auto* picture = m_playerImage->GetComponentInChildren<Profile::IPhotoOrAvatarWidget>(true)) {
            picture->SetPicture(row->User->FacebookId(), row->User->AvatarId(), row->User->FallbackAvatarId());
            picture->SetFrame(row->User->PlayerId.value_or(std::string()), row->User->FrameXp(),
                              row->User->LastSeason(), false);
        }
    }

    m_layer = row->Layer;
    // Wired once per widget. Later refreshes can keep the same delegate, because the click handler
    // reads the row data at the time of the click.
    if (!m_button) {
        if (auto* button = GameObject()->GetComponentInChildren<UI::GUI::Button>(true)) {
            m_button = Engine::Ref<UI::GUI::Button>(button);
            // The delegate holds a Ref instead of a bare pointer, so a click that arrives after
            // the entry is gone gets a finished operation.
            Engine::Ref<GUIEventLeaderboardEntry> self(this);
            button->SetClickDelegate(m_layer, [self]() -> std::shared_ptr<UI::UIOperation> {
                if (!self) return std::make_shared<UI::FinishedOperation>();
                return self->OnUserClicked();
            });
        }
    }

    GUIEventLeaderboardSetText(m_playerNameLabel, row->User ? row->User->Name() : std::string());
    // Moves the pointer out of row, so this has to remain its last use.
    m_data = std::move(row);
}

// A null reward only hides the display. The container and its key stay, and are used again if the
// next reward has the same key.
void GUIEventLeaderboardEntry::ShowReward(const Rewards::RewardPtr& reward) {
    if (m_rewardDisplay) m_rewardDisplay->SetActive(reward != nullptr);
    if (!reward) return;
    auto key = GUIEventLeaderboardRewardKey(*reward);
    if (m_rewardContainer && m_rewardContainerKey != key) {
        // Another kind of reward: the old art would show the wrong thing.
        Engine::Object::Destroy(m_rewardContainer.Get());
        // Cleared here so that the check below builds the new container within the same call.
        m_rewardContainer = {};
    }
    if (!m_rewardContainer) {
        // The key is set only together with a container. If none can be created, both stay empty
        // and the next refresh tries again.
        m_rewardContainerKey.reset();
        if (Engine::GameObject* container = GUIEventLeaderboardCreateContainer(reward, Rewards::Size::Medium)) {
            container->Transform()->SetParent(m_rewardContainerParent.Get(), false);
            container->Transform()->SetLocalPosition(Engine::Vector3::Zero());
            container->Transform()->SetLocalScale(Engine::Vector3::One());
            m_rewardContainer = Engine::Ref<Engine::GameObject>(container);
            m_rewardContainerKey = std::move(key);
        }
    }
    // Written on each call with a reward, since a reused container says nothing about a changed
    // amount.
    GUIEventLeaderboardSetText(m_rewardAmount, GUIEventLeaderboardNumber(reward->Amount()));
}

// Each path answers an operation: a finished one when there is no data, no player or no launcher,
// otherwise one that the popup call shares.
std::shared_ptr<UI::UIOperation> GUIEventLeaderboardEntry::OnUserClicked() {
    if (!m_data || !m_data->Player) return std::make_shared<UI::FinishedOperation>();
    auto profiles = ::ServiceLocator<PlayerProfile::IPlayerProfilePopupLauncher>::Service();
    if (!profiles) {
        Engine::Debug::LogError(std::string(GUIEventLeaderboardLogTag) + "No profile popup: the profile is not shown");
        return std::make_shared<UI::FinishedOperation>();
    }
    // The request holds a second reference to this operation, so it can still be returned after
    // the request has been moved away.
    auto operation = std::make_shared<UI::AsyncOperation>();
    PlayerProfile::PlayerProfilePopupRequest request;
    request.PlayerId = m_data->Player->PlayerId.value_or(std::string());
    request.Operation = operation;
    request.Origin = Transform();
    request.OnServerCallsComplete = [] {};
    request.ShowConnectingPopupOnFetchingData = false;
    request.ShowClanButtons = true;
    request.HideAdvisoryBirdIfVisible = true;
    // Not waited for: the click gets its operation back while the popup is still being opened.
    Runtime::Forget(PlayerProfile::ShowPlayerProfilePopupAndFinish(
        std::move(profiles), std::move(request),
        std::string(GUIEventLeaderboardLogTag) + "The player's profile could not open: "));
    return operation;
}

// --- overlays ---

std::string GUIEventLeaderboardOverlayBase::PositionText(int32_t position) {
    // Positions count from zero, so 0 gives "#1". Widening before the addition keeps the largest
    // int32_t from overflowing: 2147483647 gives "#2147483648".
    return Engine::Widgets::Localization::Format("Mini-Meta-Overlay2",
                                                 "#" + std::to_string(static_cast<int64_t>(position) + 1));
}

// The operation is tracked before the coroutine starts, so the layer is already held when the
// delay begins. The callback waits in a member until the fade has ended.
void GUIEventLeaderboardOverlayBase::BlockAndHide(UI::UIInteractionLayer& layer, UI::UICoordinator& coordinator,
                                                  std::function<void()> onShown) {
    m_onShown = std::move(onShown);
    auto operation = std::make_shared<UI::AsyncOperation>();
    coordinator.TrackOperation(layer, operation);
    StartCoroutine(HideAfterDelay(Engine::Ref<GUIEventLeaderboardOverlayBase>(this), std::move(operation)));
}

// The overlay can be destroyed during either wait, so it is passed as a Ref and tested after each
// one. With the default delay, the callback comes 4 + 0.25 = 4.25 seconds after the start.
Engine::Routine GUIEventLeaderboardOverlayBase::HideAfterDelay(Engine::Ref<GUIEventLeaderboardOverlayBase> self,
                                                               std::shared_ptr<UI::AsyncOperation> operation) {
    // Frees the layer also when the overlay goes before its fade has ended.
    struct Finish {
        std::shared_ptr<UI::AsyncOperation> operation;
        ~Finish() { operation->MarkAsFinished(); }
    } finish{operation};
    co_yield Engine::WaitForSeconds(self->m_overlayHideDelay);
    // An overlay that is gone ends the routine without calling onShown; only the operation is
    // still finished.
    if (!self) co_return;
    // The tween and the wait after it use the same duration, so the object is deactivated only
    // once it has faded out.
    Engine::AlphaTween::Begin(self->GameObject(), FadeDuration, 0.0f);
    co_yield Engine::WaitForSeconds(FadeDuration);
    if (!self) co_return;
    // Finished before the callback runs, so that onShown does not start while this operation is
    // still open.
    operation->MarkAsFinished();
    self->GameObject()->SetActive(false);
    // Moved into a local so that the function stays alive while it runs, even if it destroys the
    // overlay or sets a new callback.
    std::function<void()> onShown = std::move(self->m_onShown);
    if (onShown) onShown();
}

Rewards::Size GUIEventLeaderboardRewardOverlay::SizeFor(Rewards::RewardModels::RewardType type) {
    switch (type) {
        case GUIEventLeaderboardRewardType::RainbowFeathers:
        case GUIEventLeaderboardRewardType::CustomGacha:
        case GUIEventLeaderboardRewardType::FreeGacha:
        case GUIEventLeaderboardRewardType::PremiumGacha:
        case GUIEventLeaderboardRewardType::LegendaryGacha:
            return Rewards::Size::Medium;
        default:
            return Rewards::Size::Large;
    }
}

// A missing reward is logged, but the header, the place and the timed hide still follow, so
// onShown is not lost. The same holds when no container can be created; the amount text is then
// shown without art.
void GUIEventLeaderboardRewardOverlay::Init(const Rewards::RewardPtr& reward, int32_t position,
                                            UI::UIInteractionLayer& layer, UI::UICoordinator& coordinator,
                                            std::function<void()> onShown) {
    if (reward) {
        const Rewards::Size size = SizeFor(reward->RewardType());
        if (Engine::GameObject* container = GUIEventLeaderboardCreateContainer(reward, size)) {
            for (auto* sprite : container->GetComponentsInChildren<Engine::Widgets::Sprite>(true))
                sprite->SetDepth(1000);
            for (auto* sprite : container->GetComponentsInChildren<Engine::Widgets::Sprite2D>(true)) {
                sprite->SetDepth(1000);
            }
            container->Transform()->SetParent(m_rewardContainerParent.Get(), false);
            container->Transform()->SetLocalPosition(Engine::Vector3::Zero());
            // Medium art is enlarged 2.5 times in width and height, while Large art keeps its own
            // scale. This ties the scale to the result of SizeFor: a type moved to another size
            // there changes its scale here too.
            container->Transform()->SetLocalScale(size == Rewards::Size::Medium ? Engine::Vector3{2.5f, 2.5f, 1.0f}
                                                                                : Engine::Vector3::One());
            m_rewardContainer = Engine::Ref<Engine::GameObject>(container);
        }
        GUIEventLeaderboardSetText(
            m_rewardAmount,
            Engine::Widgets::Localization::Format("Shop-Bonus-System-Earned", reward->Amount(), reward->RewardName()));
    } else {
        Engine::Debug::LogError(std::string(GUIEventLeaderboardLogTag) + "The reward overlay was given no reward");
    }
    GUIEventLeaderboardSetText(m_header, Engine::Widgets::Localization::Get("Mini-Meta-Well-Done"));
    GUIEventLeaderboardSetText(m_rewardTitle, PositionText(position));
    BlockAndHide(layer, coordinator, std::move(onShown));
}

// Needs no reward, only the place: position 4 reads "#5" inside the localised text. The delay, the
// fade and the callback are those of the reward overlay.
void GUIEventLeaderboardFinishedOverlay::Init(int32_t position, UI::UIInteractionLayer& layer,
                                              UI::UICoordinator& coordinator, std::function<void()> onShown) {
    GUIEventLeaderboardSetText(m_header, Engine::Widgets::Localization::Get("Mini-Meta-So-Close"));
    GUIEventLeaderboardSetText(m_rewardTitle, Engine::Widgets::Localization::Get("Mini-Meta-Overlay3"));
    GUIEventLeaderboardSetText(m_leaderboardPosition, PositionText(position));
    BlockAndHide(layer, coordinator, std::move(onShown));
}

}  // namespace Brask::Tezra::Events::Content::Leaderboards
