#pragma once
// A small gem shop for one consumable: three bundles (small, medium, large)
// of a spell, or of arena tickets, at the tuning data's gem prices. Tapping a
// bundle focuses it and shows its buy button; buying confirms the spend where
// the player's compliance settings ask it and pays in gems. Bought spells go
// into the collection and the popup closes; bought tickets are granted and
// saved, the tickets bar animates and the popup stays open.
//
// Main thread only.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/scene/Ref.h"
#include "engine/tween/PlayTween.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Sprite.h"
#include "game/screens/in_run/InGameActionPayment.h"
#include "player/config/TuningRecords.h"
#include "player/controller/InventoryChange.h"
#include "runtime/Event.h"
#include "ui/core/Button.h"
#include "ui/core/GUIFullscreenPopup.h"
#include "ui/ports/profile/PlayerInfo.h"

namespace Brask::Tezra::UI {
class UIOperation;
class UIInteractionLayer;
class UICoordinator;
}  // namespace Brask::Tezra::UI
namespace Brask::Tezra::Cards {
class Card;
}

namespace Brask::Tezra::RunScreens {

using Configuration::ConsumableShopItemData;

// Spells were bought (audio plays the gem-spending sound).
struct BuySpellAudioEventArgs {};

// The three bundles of the name: the first record of the spell list with that
// name and bundle id, else of the ticket list; with both lists empty, of the
// built-in lists. A missing bundle or a name without an item visual is logged
// and its place stays empty.
std::array<std::optional<ConsumableShopItemData>, 3> FindShopItems(const Configuration::TweakDataConfiguration& tuning,
                                                                   const std::string& name);
// The item visual of a record: "Blizzard" 0, "MagicDuck" 1, "Chili" 2,
// "PigInflater" 3, "AquilorCaller" 4, "TicketBundle" 5 + bundle id; none for
// any other name or bundle.
std::optional<int32_t> ItemTemplateIndex(const ConsumableShopItemData& data);
// The amount the spending confirmation shows: at least 1.
int32_t ConfirmationAmount(const ConsumableShopItemData& data);
// "-25%" for a discount of 25; empty below 1.
std::string DiscountText(int32_t discountPercentage);

// What the shop grants that is not gems: spell cards (through the player data
// controller's spell reward) and arena tickets (the saved arena section).
struct ConsumableShopServices {
    InGameActionServices Payment;
    // Makes `amount` cards of the spell at the player's maximum card level.
    std::function<std::vector<std::shared_ptr<Cards::Card>>(const std::string& spell, int32_t amount)> MakeSpellCards;
    // Adds tickets to the arena section at server time and saves the document; false when it cannot.
    std::function<bool(int32_t amount)> GrantTickets;
    // Whether GrantTickets can deliver now, asked before any gem is taken; none: it can.
    std::function<bool()> CanGrantTickets;
    // The player info bar's tickets bar; none while the bar is not there.
    std::function<Profile::ITicketsBarView*()> TicketsBar;

    static ConsumableShopServices FromServiceLocator();
};

class IOutOfConsumablesPopupView {
public:
    virtual ~IOutOfConsumablesPopupView() = default;
    virtual void SetTexts(const std::string& header, const std::string& top, const std::string& bottom) = 0;
    // Shows the buy button of bundle `bundle` (true) or hides it.
    virtual void SetBuyButtonVisibility(int32_t bundle, bool visible) = 0;
    // Closes with the closing animation; its operation ends with it.
    virtual std::shared_ptr<UI::UIOperation> CloseAfterTween() = 0;
    // The tickets bar's particles from bundle `bundle`'s place, one per ticket.
    virtual void SendTicketParticles(int32_t bundle, int32_t amount) = 0;
    virtual Engine::Behaviour* RoutineHost() = 0;
};

class OutOfConsumablesPopupPresenter {
public:
    static constexpr float kTicketPurchaseDelay = 1.0f;

    struct Context {
        std::string ConsumableIdentifier;
        std::string HeaderText;
        std::string TopMessage;
        std::string BottomMessage;
        Player::InventoryChangeType ConsumableType = Player::InventoryChangeType::BuySpells;
    };

    OutOfConsumablesPopupPresenter(IOutOfConsumablesPopupView& view, ConsumableShopServices services, Context context);

    void Open();
    const std::array<std::optional<ConsumableShopItemData>, 3>& Items() const noexcept { return m_items; }
    // Focuses the bundle and unfocuses the others.
    void CardPressed(int32_t bundle);
    // The buy button: the spending confirmation first, then the purchase.
    std::shared_ptr<UI::UIOperation> BuyButtonPressed(int32_t bundle);
    // The purchase after the confirmation.
    std::shared_ptr<UI::UIOperation> BuyConsumables(int32_t bundle);

    // Raised after a successful purchase with the consumable's identifier.
    Runtime::EventSource<std::string>& ConsumableBought() noexcept { return m_consumableBought; }
    std::optional<int32_t> FocusedBundle() const noexcept { return m_focused; }
    // The localised text of a key.
    std::string Text(const std::string& key) const { return m_services.Payment.Text(key); }

private:
    Engine::Routine FinishAfterGameSeconds(float seconds, std::shared_ptr<UI::AsyncOperation> operation);

    IOutOfConsumablesPopupView& m_view;
    ConsumableShopServices m_services;
    Context m_context;
    std::array<std::optional<ConsumableShopItemData>, 3> m_items;
    std::optional<int32_t> m_focused;
    Runtime::Event<std::string> m_consumableBought;
    std::shared_ptr<OutOfConsumablesPopupPresenter*> m_self;
};

class GUIConsumableShopItem;

class GUIOutOfConsumablesPopup : public UI::GUIFullscreenPopup, public IOutOfConsumablesPopupView {
public:
    struct InitContext : InitContextBase, OutOfConsumablesPopupPresenter::Context {
        InitContext() : InitContextBase(nullptr, false, true) {}
        // None: the service locator's.
        std::optional<ConsumableShopServices> Services;
    };

    GUIOutOfConsumablesPopup();
    ~GUIOutOfConsumablesPopup() override;

    void Init(std::shared_ptr<InitContextBase> context, UI::FullScreenPopupStack& popupStack) override;
    void TearDown() override;
    OutOfConsumablesPopupPresenter* Presenter() const noexcept { return m_presenter.get(); }
    // After Init; before it an invalid-operation error.
    Runtime::EventSource<std::string>& ConsumableBought();

    void SetTexts(const std::string& header, const std::string& top, const std::string& bottom) override;
    void SetBuyButtonVisibility(int32_t bundle, bool visible) override;
    std::shared_ptr<UI::UIOperation> CloseAfterTween() override { return BackAfterTween(); }
    void SendTicketParticles(int32_t bundle, int32_t amount) override;
    Engine::Behaviour* RoutineHost() override { return this; }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        UI::GUIFullscreenPopup::SceneFields(v, s);
        v("m_headerLabel", s.m_headerLabel);
        v("m_topMessage", s.m_topMessage);
        v("m_bottomMessage", s.m_bottomMessage);
        v("m_ShopItemContainers", s.m_ShopItemContainers);
        v("m_shopItemTemplate", s.m_shopItemTemplate);
    }

    Engine::Ref<Engine::Widgets::Label> m_headerLabel;
    Engine::Ref<Engine::Widgets::Label> m_topMessage;
    Engine::Ref<Engine::Widgets::Label> m_bottomMessage;
    std::vector<Engine::Ref<Engine::GameObject>> m_ShopItemContainers;
    // The bundle widget copied into each container.
    Engine::Ref<Engine::GameObject> m_shopItemTemplate;

private:
    std::unique_ptr<OutOfConsumablesPopupPresenter> m_presenter;
    std::array<Engine::Ref<GUIConsumableShopItem>, 3> m_consumableItems;
    Engine::Ref<Profile::IInfoBarView> m_gemsBar;
    Engine::Ref<Profile::ITicketsBarView> m_ticketsBar;
    // The tickets bar's get-more button was hidden on opening, and is shown again on tear-down.
    bool m_ticketGetMoreButtonActive = false;
};

// One bundle of the shop.
class GUIConsumableShopItem : public KXBehaviour {
public:
    using CardPressDelegate = std::function<void(GUIConsumableShopItem&)>;
    using BuyDelegate = std::function<std::shared_ptr<UI::UIOperation>(GUIConsumableShopItem&)>;

    // A null coordinator: the application's.
    void Init(const ConsumableShopItemData& data, std::shared_ptr<UI::UIInteractionLayer> layer,
              std::shared_ptr<UI::UICoordinator> coordinator, const std::string& buyButtonText);
    // Focused: the buy button group shows and the focus tweens play; an
    // unfocused item's tweens play back only when it was focused.
    void SetBuyButtonVisibility(bool visible);
    // Enables the card button.
    void SetEnabled(bool enabled);
    UI::GUI::Button* CardButton() const noexcept { return m_cardButton.Get(); }
    const ConsumableShopItemData& ConsumableInfo() const noexcept { return m_consumableInfo; }
    bool IsFocused() const noexcept { return m_focused; }
    // The card button's and the buy button's handlers.
    std::shared_ptr<UI::UIOperation> OnCardPressed();
    std::shared_ptr<UI::UIOperation> OnBuyButtonPressed();

    // Set by the popup.
    CardPressDelegate CardClicked;
    BuyDelegate BuyButtonClicked;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_smallIconSprite", s.m_smallIconSprite);
        v("m_smallIconSpriteShadow", s.m_smallIconSpriteShadow);
        v("m_costText", s.m_costText);
        v("m_amountText", s.m_amountText);
        v("m_PopularLabel", s.m_PopularLabel);
        v("m_discountText", s.m_discountText);
        v("m_cardButton", s.m_cardButton);
        v("m_buyButton", s.m_buyButton);
        v("m_buyButtonlabel", s.m_buyButtonlabel);
        v("m_amountContainer", s.m_amountContainer);
        v("m_buyButtonGroup", s.m_buyButtonGroup);
        v("m_buyButtonTween", s.m_buyButtonTween);
        v("m_cardTweenFocus", s.m_cardTweenFocus);
        v("m_cardTweenUnfocus", s.m_cardTweenUnfocus);
        v("m_itemTemplates", s.m_itemTemplates);
        v("m_itemContainer", s.m_itemContainer);
    }

    Engine::Ref<Engine::Widgets::Sprite> m_smallIconSprite;
    Engine::Ref<Engine::Widgets::Sprite> m_smallIconSpriteShadow;
    Engine::Ref<Engine::Widgets::Label> m_costText;
    Engine::Ref<Engine::Widgets::Label> m_amountText;
    Engine::Ref<Engine::Widgets::Label> m_PopularLabel;
    Engine::Ref<Engine::Widgets::Label> m_discountText;
    Engine::Ref<UI::GUI::Button> m_cardButton;
    Engine::Ref<UI::GUI::Button> m_buyButton;
    Engine::Ref<Engine::Widgets::Label> m_buyButtonlabel;
    Engine::Ref<Engine::GameObject> m_amountContainer;
    Engine::Ref<Engine::GameObject> m_buyButtonGroup;
    Engine::Ref<Engine::PlayTween> m_buyButtonTween;
    Engine::Ref<Engine::PlayTween> m_cardTweenFocus;
    Engine::Ref<Engine::PlayTween> m_cardTweenUnfocus;
    std::vector<Engine::Ref<Engine::GameObject>> m_itemTemplates;
    Engine::Ref<Engine::GameObject> m_itemContainer;

private:
    ConsumableShopItemData m_consumableInfo;
    bool m_focused = false;
};

}  // namespace Brask::Tezra::RunScreens
