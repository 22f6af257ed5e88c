#pragma once
// The bootcamp lobby's extra-card panel: which daily sources have given a card this tournament,
// the tournament's time left and, while no card is held, a hint. The presenter holds at most one
// view between Init and Terminate.
//
// Main thread only.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "runtime/time/DateTime.h"
#include "runtime/time/TimeSpan.h"
#include "server/model/rewards/RewardSource.h"

namespace Brask::Tezra::UI {
class UIOperation;
}
namespace Brask::Tezra::Competitive {
class IReadOnlyExtraCardInventory;
class ITournamentInformationProvider;
class IExtraCardSpriteHelper;
}  // namespace Brask::Tezra::Competitive
namespace Brask::Tezra::Player {
class IPlayerUnlockedBirds;
}

namespace Brask::Tezra::ScoreTournament {

class IClanBattleInformationProvider;
class IDailyCardIdentityProvider;
using ExtraCardSource = GameServer::Common::Models::Rewards::ExtraCardSource;

class IExtraCardPanelView {
public:
    using CardPressed = std::function<std::shared_ptr<UI::UIOperation>(ExtraCardSource source)>;
    virtual ~IExtraCardPanelView() = default;
    // One handler at a time; an empty one removes it.
    virtual void SetOnCardPressed(CardPressed handler) = 0;
    virtual void SetActive(bool active) = 0;
    virtual void SetHeader(const std::string& text) = 0;
    virtual void SetTime(const std::string& text) = 0;
    virtual void SetCardView(ExtraCardSource source, const std::string& spriteName, bool useGreyedOutColorForCard,
                             bool isCheckMarkActive, bool isCardButtonEnabled, bool isLockVisible,
                             bool hasRuleBreakingExtraCard) = 0;
    virtual void SetCardsVisibility(bool visible) = 0;
    virtual void SetHintVisibility(bool visible) = 0;
    virtual void SetHint(const std::string& text) = 0;
};

class ICardPanelPresenter {
public:
    virtual ~ICardPanelPresenter() = default;
    virtual void Init(std::shared_ptr<IExtraCardPanelView> view) = 0;
    virtual void Terminate(const std::shared_ptr<IExtraCardPanelView>& view) = 0;
    virtual void ShowIfAllowed() = 0;
    virtual void RefreshContent() = 0;
};

class CardPanelPresenter final : public ICardPanelPresenter {
public:
    static constexpr const char* HeaderKey = "Extra-Card-Panel-Aqb";
    static constexpr const char* HintKey = "AQB-ThirdExtraCardInfo-Text";
    static constexpr const char* NoClanBattleKey = "ExtraCardAQB-NoClanBattle";
    static constexpr const char* NextGuestBirdKey = "BirdKey-Next-GuestBird";
    static constexpr const char* AdvisorCharacter = "DarEzid";
    static constexpr float AdvisorSeconds = 3.0F;
    static constexpr const char* TwoViews = "The presenter can't have multiple views at the same time";
    static constexpr const char* NotTheView = "Can't terminate a view that isn't the current view for this presenter";

    struct Services {
        std::shared_ptr<Competitive::IReadOnlyExtraCardInventory> Inventory;
        std::shared_ptr<Competitive::ITournamentInformationProvider> Tournament;
        std::shared_ptr<IClanBattleInformationProvider> ClanBattles;
        std::shared_ptr<IDailyCardIdentityProvider> Identities;
        std::shared_ptr<Player::IPlayerUnlockedBirds> UnlockedBirds;
        std::shared_ptr<Competitive::IExtraCardSpriteHelper> Sprites;
        std::function<Runtime::DateTime()> Now;
        std::function<std::string(const std::string& key)> Localize;
        // The time left in the shared pretty-printed form.
        std::function<std::string(Runtime::TimeSpan remaining)> FormatRemaining;
        // Calls `onTick` on every tick of the time ticker; the answer ends the subscription.
        std::function<std::function<void()>(std::function<void()> onTick)> SubscribeTicks;
        std::function<bool()> DisableExtraCardPanelInAqb;
        // The advisor's line on the right for the given seconds, as the character.
        std::function<void(const std::string& text, float seconds, const std::string& character)> ShowAdvisor;
        // Where the next guest-bird key is for the player's last unlocked level.
        std::function<std::string()> NextGuestBirdKeyLocation;
    };

    explicit CardPanelPresenter(Services services);
    ~CardPanelPresenter() override;

    // InvalidOperationException TwoViews while a view is held.
    void Init(std::shared_ptr<IExtraCardPanelView> view) override;
    // InvalidOperationException NotTheView for a view other than the held one.
    void Terminate(const std::shared_ptr<IExtraCardPanelView>& view) override;
    void ShowIfAllowed() override;
    void RefreshContent() override;
    // The advisor's explanation of a card; answers a finished operation.
    std::shared_ptr<UI::UIOperation> OnCardPressed(ExtraCardSource source);

private:
    void UpdateTime();
    void UpdateCardViews();
    void FetchClanBattleAvailability();

    Services m_services;
    std::shared_ptr<IExtraCardPanelView> m_view;
    std::function<void()> m_unsubscribeTicks;
    bool m_clanBattleAvailable = false;
    // Ends with the presenter: a clan-battle answer arriving later changes nothing.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

}  // namespace Brask::Tezra::ScoreTournament
