#pragma once
// The hunt party: a table of face-down cards dealt one at a time; a tap turns a card over (one
// card hides a pig, every other card a number of gems); once as many taps as cards were dealt have
// landed, the player may leave or pay gems for a new table, dealt over the old one. The popup only
// shows what the cards hold and grants nothing for them. HuntItem is a daily-quest row with a
// claim and an info button. Nothing in the game opens the popup or makes a HuntItem yet.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <string>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "bootstrap/ports/gamestates/EventManager.h"
#include "bootstrap/ports/gamestates/GameBaseEventArgs.h"
#include "engine/math/Vector.h"
#include "engine/routines/Routine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Widget.h"
#include "rewards/ports/store/PurchaseForGemsButton.h"
#include "ui/core/Button.h"
#include "ui/core/GUIPopup.h"
#include "ui/core/UICoordinator.h"

namespace Brask::Tezra::Events::HuntParty {

class GUIHuntItemCard;

// A card was tapped.
class PartyCardClickedEventArgs final : public GameStates::GameBaseEventArgs {
public:
    explicit PartyCardClickedEventArgs(GUIHuntItemCard* card);
    GUIHuntItemCard* Card;
};

class GUIHuntItemCard final : public KXBehaviour {
public:
    static constexpr int32_t FaceDepth = 100;

    // A pig face for an amount of 0, else a gem face with "x<amount>"; binds the card's own button
    // to IconClicked within the layer.
    void InitButton(std::shared_ptr<UI::UIInteractionLayer> layer, int32_t amount);
    // Tells the bus, puts the chosen face on the card (depth 100), removes the face-down decoration
    // and clears the card back. The button stays bound: a second tap does all of it again.
    std::shared_ptr<UI::UIOperation> IconClicked();
    // The card widget's local size.
    float GetWidth() const;
    float GetHeight() const;
    bool PigCard() const { return m_pigCard; }

    // Where the taps go; the application's bus until set.
    void SetEventManager(std::shared_ptr<GameStates::IEventManager> events) { m_events = std::move(events); }
    // The coordinator the button is bound with; the UI core's until set.
    void SetCoordinator(std::shared_ptr<UI::UICoordinator> coordinator) { m_coordinator = std::move(coordinator); }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_cardBack", s.m_cardBack);
        v("m_huntItem", s.m_huntItem);
        v("m_gemAmountLabel", s.m_gemAmountLabel);
        v("m_gemFaceTemplate", s.m_gemFaceTemplate);
        v("m_pigFaceTemplate", s.m_pigFaceTemplate);
        v("m_iconButton", s.m_iconButton);
        v("m_userIcon", s.m_userIcon);
        v("m_id", s.m_id);
    }

    Engine::Ref<Engine::Widgets::Widget> m_cardBack;
    Engine::Ref<Engine::GameObject> m_huntItem;
    Engine::Ref<Engine::Widgets::Label> m_gemAmountLabel;
    Engine::Ref<Engine::GameObject> m_gemFaceTemplate;
    Engine::Ref<Engine::GameObject> m_pigFaceTemplate;
    Engine::Ref<UI::GUI::Button> m_iconButton;
    Engine::Ref<Engine::GameObject> m_userIcon;
    int32_t m_id = 0;

private:
    std::shared_ptr<UI::UIInteractionLayer> m_layer;
    Engine::Ref<Engine::GameObject> m_contentObject;
    bool m_pigCard = false;
    std::shared_ptr<GameStates::IEventManager> m_events;
    std::shared_ptr<UI::UICoordinator> m_coordinator;
};

class GUIHuntPartyPopup : public UI::GUIPopup {
public:
    static constexpr int32_t BuyAgainPrice = 1000;
    static constexpr float DealSeconds = 0.05f;

    using UI::GUIPopup::Init;
    void Init(std::shared_ptr<InitContextBase> context, UI::FullScreenPopupStack& popupStack,
              std::shared_ptr<UI::UICoordinator> coordinator) override;
    // What Init adds to the popup's own: follows the taps, sets up the buy-again button and starts
    // dealing.
    void BeginHuntParty(std::shared_ptr<UI::UIInteractionLayer> layer, std::shared_ptr<UI::UICoordinator> coordinator);
    void TearDown() override;
    // Deals a new table over the old one (the buy-again purchase's success).
    std::shared_ptr<UI::UIOperation> PlayAgainSequence();
    void OnCardClicked(const PartyCardClickedEventArgs& args);

    // The local position of a card: width × (column − ⌊columns / 2⌋ + 0.5), height × (row − ⌊rows / 2⌋
    // + 0.5); centred only for even counts.
    static Engine::Vector3 CardLocalPosition(int32_t row, int32_t column, int32_t rows, int32_t columns, float width,
                                             float height);

    int32_t CardsOnTheTable() const { return m_numberOfCardsOnTheTable; }
    // The bus the taps come from; the application's until set (before BeginHuntParty).
    void SetEventManager(std::shared_ptr<GameStates::IEventManager> events) { m_events = std::move(events); }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_cardTemplate", s.m_cardTemplate);
        v("m_doneButton", s.m_doneButton);
        v("m_buyAgainButton", s.m_buyAgainButton);
        v("m_numberOfRows", s.m_numberOfRows);
        v("m_numberOfCols", s.m_numberOfCols);
    }

    Engine::Ref<GUIHuntItemCard> m_cardTemplate;
    Engine::Ref<UI::GUI::Button> m_doneButton;
    Engine::Ref<::Brask::Tezra::Shop::PurchaseForGemsButton> m_buyAgainButton;
    int32_t m_numberOfRows = 2;
    int32_t m_numberOfCols = 8;

protected:
    // Binds the done button to the handler (the flag is not used).
    void SetupBackButton(bool hideBackButton, UI::ClickDelegate handler) override;

private:
    static Engine::Routine Deal(Engine::Ref<GUIHuntPartyPopup> self);
    void SetButtonsEnabled(bool enabled);

    int32_t m_numberOfCardsOnTheTable = 0;
    std::shared_ptr<UI::UIInteractionLayer> m_huntLayer;
    std::shared_ptr<UI::UICoordinator> m_huntCoordinator;
    std::shared_ptr<GameStates::IEventManager> m_events;
    GameStates::EventHandlerKey m_cardClickedHandler = 0;
    bool m_listening = false;
};

// A daily-quest row: its labels, a claim button and an info button.
class HuntItem final : public KXBehaviour {
public:
    // The claim button is enabled exactly when not locked.
    void LockClaimButton(bool locked);
    // Marks the quest claimed and hides the claim button.
    std::shared_ptr<UI::UIOperation> OnClaimRewardButtonPressed();
    std::shared_ptr<UI::UIOperation> InfoPressed();
    // None.
    std::string GetInfoTextByDailyQuest() const { return {}; }

    UI::GUI::Button* ClaimRewardButton() const { return m_claimRewardButton.Get(); }
    UI::GUI::Button* InfoButton() const { return m_infoButton.Get(); }
    // Where flying gems start.
    Engine::Transform* GemsSender() const;
    bool Claimed() const { return m_claimed; }
    bool QuestComplete() const { return m_questComplete; }
    void SetQuestComplete(bool complete) { m_questComplete = complete; }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_questDescLabel", s.m_questDescLabel);
        v("m_questProgressLabel", s.m_questProgressLabel);
        v("m_claimRewardButton", s.m_claimRewardButton);
        v("m_infoButton", s.m_infoButton);
    }

    Engine::Ref<Engine::Widgets::Label> m_questDescLabel;
    Engine::Ref<Engine::Widgets::Label> m_questProgressLabel;
    Engine::Ref<UI::GUI::Button> m_claimRewardButton;
    Engine::Ref<UI::GUI::Button> m_infoButton;

protected:
    // Hides the UI core's advisor at once while the game's main object exists.
    void OnDestroy() override;

private:
    bool m_claimed = false;
    bool m_questComplete = false;
};

}  // namespace Brask::Tezra::Events::HuntParty
