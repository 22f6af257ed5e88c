#pragma once
// The bootcamp lobby's extra-card panel: which daily sources have given a card this tournament,
// the tournament's time left and, while no card is held, a hint. The presenter holds at most one
// view between Init and Terminate.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "engine/math/Color.h"
#include "engine/scene/Ref.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Sprite.h"
#include "ui/widgets/SmallWidgetComponents.h"

#include "competitive/bootcamp/ExtraCardRewards.h"

#include "runtime/time/DateTime.h"
#include "runtime/time/TimeSpan.h"
#include "server/model/rewards/RewardSource.h"

namespace Brask::Tezra::UI {
class UIOperation;
class UIInteractionLayer;
}  // namespace Brask::Tezra::UI
namespace Brask::Tezra::Competitive {
class IReadOnlyExtraCardInventory;
class ITournamentInformationProvider;
class IExtraCardSpriteHelper;
}  // namespace Brask::Tezra::Competitive
namespace Brask::Tezra::Player {
class IPlayerUnlockedBirds;
}
namespace Brask::Tezra::Commons::Tick {
class ITimeTicker;
}

namespace Brask::Tezra::ScoreTournament {

class IClanBattleInformationProvider;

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
        // Drops the stored cards that no longer hold before the content is read; may be missing.
        std::function<void()> ValidateCards;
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

// The presenter's tick subscription over `ticker`: subscribing starts it ticking every second, and
// ending the subscription stops it.
std::function<std::function<void()>(std::function<void()> onTick)> EverySecondOf(
    std::shared_ptr<Commons::Tick::ITimeTicker> ticker);

// One source's card on the panel.
class ExtraCardView final : public ::KXBehaviour {
public:
    ExtraCardSource Source() const { return static_cast<ExtraCardSource>(m_source); }
    // The card image white while owned, else the greyed-out colour; the icons and the button as told.
    void Set(const std::string& spriteName, bool greyedOut, bool checkMark, bool buttonEnabled, bool lockVisible,
             bool ruleBreaking);
    bool IsOwned() const noexcept { return m_owned; }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_source", s.m_source);
        v("m_cardImage", s.m_cardImage);
        v("m_lockIcon", s.m_lockIcon);
        v("m_checkIcon", s.m_checkIcon);
        v("m_button", s.m_button);
        v("m_ruleBreakingDecoration", s.m_ruleBreakingDecoration);
        v("m_ruleBreakingEffect", s.m_ruleBreakingEffect);
        v("m_ruleBreakingSprites", s.m_ruleBreakingSprites);
        v("m_greyedOutColor", s.m_greyedOutColor);
    }
    int32_t m_source = 0;
    Engine::Ref<Engine::Widgets::Sprite> m_cardImage;
    Engine::Ref<Engine::GameObject> m_lockIcon;
    Engine::Ref<Engine::GameObject> m_checkIcon;
    Engine::Ref<UI::Button> m_button;
    Engine::Ref<Engine::GameObject> m_ruleBreakingDecoration;
    // Active only on an owned rule-breaking card.
    Engine::Ref<Engine::GameObject> m_ruleBreakingEffect;
    // Take the card image's colour.
    std::vector<Engine::Ref<Engine::Widgets::Sprite>> m_ruleBreakingSprites;
    Engine::Color m_greyedOutColor{0.5f, 0.5f, 0.5f, 1.0f};

private:
    bool m_owned = false;
};

// The panel as a scene component; it gives itself to its presenter and leaves it when destroyed.
class ExtraCardPanelView final : public ::KXBehaviour, public IExtraCardPanelView {
public:
    // Binds every card's button to raise the press with its source, then hands itself to `presenter`.
    void Init(std::shared_ptr<UI::UIInteractionLayer> layer, std::shared_ptr<ICardPanelPresenter> presenter);

    void SetOnCardPressed(CardPressed handler) override { m_pressed = std::move(handler); }
    void SetActive(bool active) override;
    void SetHeader(const std::string& text) override;
    void SetTime(const std::string& text) override;
    // A source without a card view is logged and changes nothing.
    void SetCardView(ExtraCardSource source, const std::string& spriteName, bool useGreyedOutColorForCard,
                     bool isCheckMarkActive, bool isCardButtonEnabled, bool isLockVisible,
                     bool hasRuleBreakingExtraCard) override;
    void SetCardsVisibility(bool visible) override;
    void SetHintVisibility(bool visible) override;
    void SetHint(const std::string& text) override;
    // What a card's button does: the press handler's operation, or a finished one without a handler.
    std::shared_ptr<UI::UIOperation> Press(ExtraCardSource source);

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_header", s.m_header);
        v("m_time", s.m_time);
        v("m_hint", s.m_hint);
        v("m_cardsRoot", s.m_cardsRoot);
        v("m_hintRoot", s.m_hintRoot);
        v("m_cardViews", s.m_cardViews);
    }
    Engine::Ref<Engine::Widgets::Label> m_header;
    Engine::Ref<Engine::Widgets::Label> m_time;
    Engine::Ref<Engine::Widgets::Label> m_hint;
    Engine::Ref<Engine::GameObject> m_cardsRoot;
    Engine::Ref<Engine::GameObject> m_hintRoot;
    std::vector<Engine::Ref<ExtraCardView>> m_cardViews;

protected:
    void OnDestroy() override;

private:
    CardPressed m_pressed;
    std::shared_ptr<ICardPanelPresenter> m_presenter;
    // This component as the presenter holds it; it does not own the component.
    std::shared_ptr<IExtraCardPanelView> m_self;
};

// Registers the panel's components.
void RegisterExtraCardPanelSceneComponents();

}  // namespace Brask::Tezra::ScoreTournament
