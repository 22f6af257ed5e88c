#pragma once
// The out-of-birds continue button: the offer itself. It shows how many bird cards the continue
// brings, what they cost and in which currency, and (in the out-of-birds popup) takes the payment
// when pressed, then hands the purchase to the popup that owns it. The confirmation popup places
// the same template and only forwards the click.
//
// A press is exclusive: further presses are ignored until a token or gem press has run to its end
// (paid, refused or declined). After the free tutorial refill is handed over the button stays
// locked: the popup closes.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "backend/compliance/StrategyFactory.h"
#include "backend/partners/ports/MilestoneEvents.h"
#include "bootstrap/commons/engine/KXBehaviour.h"
#include "engine/scene/Ref.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Sprite.h"
#include "game/screens/OutOfBirdsCardBirdView.h"
#include "game/screens/out_of_birds/ContinueCost.h"
#include "player/controller/InventoryChange.h"
#include "runtime/tasks/Task.h"
#include "ui/core/Button.h"

namespace Brask::Frameworks::Assets {
class IAssetLoader;
class TextAsset;
}  // namespace Brask::Frameworks::Assets
namespace Brask::Tezra::Compliance::PaymentServicesAct::UI {
class ConfirmationHandler;
}
namespace Brask::Tezra::GameStates {
class IEventManager;
}
namespace Brask::Tezra::Player {
class IPlayerTransactions;
class IPlayerFreeBirdTokens;
class Wallet;
}  // namespace Brask::Tezra::Player
namespace Brask::Tezra::Run {
class ICurrentRunProvider;
class IRun;
}  // namespace Brask::Tezra::Run
namespace Brask::Tezra::Shop {
class IGemShopFactory;
class IPriceLabel;
}  // namespace Brask::Tezra::Shop

namespace Brask::Tezra::RunScreens {

// How a continue was paid.
enum class OutOfBirdsCurrencyType : int32_t { Free = 0, Gems = 1, FreeBirdToken = 2 };
TEZRA_ENUM(OutOfBirdsCurrencyType, Free, Gems, FreeBirdToken)

// The out-of-birds popup as its continue buttons reach it.
class IOutOfBirdsPopupView {
public:
    virtual ~IOutOfBirdsPopupView() = default;
    // The paid (or free) continue; ends when the popup has taken it.
    virtual Runtime::Task<void> ContinueButtonPressed(int32_t cost, int32_t numberOfCards, bool includeAdditionalChili,
                                                      bool selectBirds, OutOfBirdsCurrencyType currencyUsed) = 0;
    virtual void OnShopOpened() = 0;
    virtual void OnShopClosed() = 0;
};

// The spending confirmation's texts for a continue.
class OutOfBirdsStrategy final : public Compliance::PaymentServicesAct::UI::Spending::ConfirmationStrategyBase {
public:
    void Initialize(bool selectBirds) { m_selectBirds = selectBirds; }
    std::string AssetKey() const override { return m_selectBirds ? "OutOfBirdsSelectBird" : "OutOfBirds"; }
    std::string ButtonTextKey() const override { return "Out-Of-Birds-Popup-Play-On-Button"; }
    std::string DescriptionTextKey() const override { return "OutOfBirds-Confirmation-Message"; }

private:
    bool m_selectBirds = false;
};

// A new strategy with its localisation, initialised for the form given.
std::shared_ptr<OutOfBirdsStrategy> CreateOutOfBirdsStrategy(bool selectBirds);

// Turns a card's sprite name into the one to show (a season's own card art).
class IOutOfBirdsCardSpriteOverrider {
public:
    virtual ~IOutOfBirdsCardSpriteOverrider() = default;
    virtual std::string Get(const std::string& spriteName) = 0;
};

// The card picture of a continue button.
class OutOfBirdsCardAmountView final : public KXBehaviour {
public:
    // Every card-back label reads "+{amount}".
    void SetAmount(int32_t amount);
    // An empty name leaves the bird as it is.
    void SetBird(const std::string& spriteName);
    // Through the service locator's overrider; none leaves the sprite.
    void OverrideCardSprite();
    // With the season pass's out-of-birds passive reward (the service locator's provider): the
    // card's own art and that amount; without one, nothing changes. Templates call it.
    void ReloadWithPassiveRewards();
    bool IsGoldenPigChallenge() const { return m_cardBirdView.Get() != nullptr; }

    void SetSpriteOverrider(std::shared_ptr<IOutOfBirdsCardSpriteOverrider> overrider) {
        m_overrider = std::move(overrider);
    }
    void Bind(Engine::Widgets::Sprite* cardSprite, OutOfBirdsCardBirdView* birdView,
              std::vector<Engine::Widgets::Label*> cardBackAmountLabels);
    Engine::Widgets::Sprite* CardSprite() const { return m_cardSprite.Get(); }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("cardSprite", s.m_cardSprite);
        v("cardBirdView", s.m_cardBirdView);
        v("cardBackAmountLabels", s.m_cardBackAmountLabels);
    }

protected:
    void Start() override;

private:
    Engine::Ref<Engine::Widgets::Sprite> m_cardSprite;
    Engine::Ref<OutOfBirdsCardBirdView> m_cardBirdView;
    std::vector<Engine::Ref<Engine::Widgets::Label>> m_cardBackAmountLabels;
    std::shared_ptr<IOutOfBirdsCardSpriteOverrider> m_overrider;
};

// A member left empty is a service that is not there: no confirmation asked (the purchase goes
// on), no shop, no balance animation, room 1 and nothing recorded without a run, keys as texts.
// Without the player the payment is refused.
struct OutOfBirdsContinueButtonServices {
    std::shared_ptr<Player::IPlayerTransactions> Player;
    std::shared_ptr<Player::IPlayerFreeBirdTokens> FreeBirdTokens;
    std::shared_ptr<GameStates::IEventManager> Events;
    std::shared_ptr<Shop::IGemShopFactory> GemShop;
    std::shared_ptr<Compliance::PaymentServicesAct::UI::ConfirmationHandler> Confirmation;
    std::shared_ptr<Run::ICurrentRunProvider> CurrentRun;
    std::function<std::shared_ptr<const OutOfBirdsConfiguration>()> Configuration;
    std::function<std::string(const std::string&, int32_t)> LocalizeFormat;

    static OutOfBirdsContinueButtonServices FromServiceLocator();
};

class OutOfBirdsContinueButton final : public KXBehaviour {
public:
    using ClickAsync = std::function<Runtime::Task<void>()>;

    // The out-of-birds popup's button: `onClick` runs at the start of every press.
    void Init(IOutOfBirdsPopupView* caller, std::shared_ptr<UI::UIInteractionLayer> layer,
              std::function<void()> onClick, Player::InventoryChangeType type);
    void Init(IOutOfBirdsPopupView* caller, std::shared_ptr<UI::UIInteractionLayer> layer,
              std::shared_ptr<UI::UICoordinator> coordinator, Player::InventoryChangeType type);
    // The confirmation popup's button: the click goes to `onClick`; the button takes no payment.
    void Init(std::shared_ptr<UI::UIInteractionLayer> layer, std::shared_ptr<UI::UICoordinator> coordinator,
              ClickAsync onClick, Player::InventoryChangeType type);

    void Show(int32_t numberOfCardsReceived, bool includeAdditionalChili, int32_t cost, CurrencyType currencyType,
              const std::string& birdId, bool selectBirds, int32_t purchaseCount);
    void ShowFree(int32_t cards, const std::string& birdId) {
        Show(cards, false, 0, CurrencyType::Gems, birdId, false, 0);
    }
    void ShowWithToken(int32_t cards, const std::string& birdId) {
        Show(cards, false, 1, CurrencyType::FreeBirdToken, birdId, false, 0);
    }
    void ShowWithGemCost(int32_t cards, bool chili, int32_t cost, const std::string& birdId, int32_t count) {
        Show(cards, chili, cost, CurrencyType::Gems, birdId, false, count);
    }
    void ShowWithSelectBirds(int32_t cards, bool chili, int32_t cost, const std::string& birdId, int32_t count) {
        Show(cards, chili, cost, CurrencyType::Gems, birdId, true, count);
    }

    // The text stays as written (the label's localising is switched off).
    void SetLabel(const std::string& text);
    void SetPriceLabel(int32_t cost, std::shared_ptr<Player::Wallet> wallet);
    std::shared_ptr<OutOfBirdsStrategy> GetOutOutOfBirdsStrategy() const {
        return CreateOutOfBirdsStrategy(m_selectBirds);
    }
    // ArenaRestart for a new-arena event run, else OutOfBirdsPopup.
    Shop::IAPScreenEntryPointType GetEntryPointForGemShop() const;

    // The button's own press (what its click runs in the out-of-birds popup).
    Runtime::Task<void> OnPressedAsync();

    int32_t NumberOfCardsReceived() const noexcept { return m_numberOfCardsReceived; }
    int32_t Cost() const noexcept { return m_cost; }
    CurrencyType Currency() const noexcept { return m_currencyType; }
    OutOfBirdsCurrencyType CurrencyUsed() const noexcept { return m_currencyUsed; }
    bool IncludesAdditionalChili() const noexcept { return m_includeAdditionalChili; }
    bool IsSelectBirds() const noexcept { return m_selectBirds; }
    int32_t PurchaseCount() const noexcept { return m_purchaseCount; }
    bool IsOperationInProgress() const noexcept { return m_isContinueButtonOperationInProgress; }
    UI::GUI::Button* ClickButton() const { return m_continueButton.Get(); }

    // Replace the service locator's before the first press (tests, buttons built in code).
    void SetServices(OutOfBirdsContinueButtonServices services) {
        m_services = std::move(services);
        m_servicesSet = true;
    }
    void Bind(UI::GUI::Button* button, Engine::Widgets::Label* label, Engine::GameObject* priceLabel,
              OutOfBirdsCardAmountView* cardAmountView, Engine::GameObject* plusSign, Engine::GameObject* chili,
              Engine::GameObject* freeBadge, Engine::GameObject* costBadge);

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("continueButton", s.m_continueButton);
        v("m_label", s.m_label);
        v("priceLabel", s.m_priceLabel);
        v("cardAmountView", s.m_cardAmountView);
        v("buyPlusSignSprite", s.m_buyPlusSignSprite);
        v("buyChiliSprite", s.m_buyChiliSprite);
        v("freeBadge", s.m_freeBadge);
        v("costBadge", s.m_costBadge);
    }

private:
    OutOfBirdsContinueButtonServices& Services();
    Run::IRun* CurrentRun();
    Shop::IPriceLabel* PriceLabel() const;
    void InitPriceLabel(int32_t cost, std::shared_ptr<Player::Wallet> wallet);
    // The withdrawal's outcome: hand-over and balance event, or the gem shop.
    Runtime::Task<void> Complete(bool success);
    Runtime::Task<void> PayWithGems();
    Runtime::Task<void> HandOver();

    Engine::Ref<UI::GUI::Button> m_continueButton;
    Engine::Ref<Engine::Widgets::Label> m_label;
    Engine::Ref<Engine::GameObject> m_priceLabel;
    Engine::Ref<OutOfBirdsCardAmountView> m_cardAmountView;
    Engine::Ref<Engine::GameObject> m_buyPlusSignSprite;
    Engine::Ref<Engine::GameObject> m_buyChiliSprite;
    Engine::Ref<Engine::GameObject> m_freeBadge;
    Engine::Ref<Engine::GameObject> m_costBadge;

    int32_t m_numberOfCardsReceived = 0;
    OutOfBirdsCurrencyType m_currencyUsed = OutOfBirdsCurrencyType::Free;
    CurrencyType m_currencyType = CurrencyType::Gems;
    // Not owned: the popup that placed the button outlives it.
    IOutOfBirdsPopupView* m_outOfBirdsPopup = nullptr;
    Player::InventoryChangeType m_inventoryChangeTypeOnPurchase = Player::InventoryChangeType::BuyMoreCardsInRun;
    bool m_includeAdditionalChili = false;
    bool m_selectBirds = false;
    std::vector<std::function<void()>> m_onButtonPress;
    int32_t m_cost = 0;
    int32_t m_purchaseCount = 0;
    bool m_isContinueButtonOperationInProgress = false;
    OutOfBirdsContinueButtonServices m_services;
    bool m_servicesSet = false;
};

// The plain record of a button on the confirmation popup's template.
struct ContinueButton {
    Engine::Ref<Engine::GameObject> Label;
    Engine::Ref<UI::GUI::Button> Button;
    Engine::Ref<Engine::GameObject> Container;
    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("Label", s.Label);
        v("Button", s.Button);
        v("Container", s.Container);
    }
};

// Loads a continue button's template from its path.
class ContinueButtonFactory final {
public:
    // The path by the run's context: the arena's, the golden-pig challenge's, else the default one
    // over `configuration`.
    ContinueButtonFactory(const Run::IRun* currentRun,
                          std::shared_ptr<::Brask::Frameworks::Assets::IAssetLoader> loader,
                          std::shared_ptr<const OutOfBirdsConfiguration> configuration);
    ContinueButtonFactory(std::shared_ptr<IAssetPathProvider> pathProvider,
                          std::shared_ptr<::Brask::Frameworks::Assets::IAssetLoader> loader);
    // The template; null (logged) when it cannot be loaded.
    std::shared_ptr<::Brask::Frameworks::Assets::TextAsset> Create();
    IAssetPathProvider& PathProvider() const { return *m_pathProvider; }

private:
    std::shared_ptr<IAssetPathProvider> m_pathProvider;
    std::shared_ptr<::Brask::Frameworks::Assets::IAssetLoader> m_loader;
};

// The button's and its card's components, for their templates.
void RegisterOutOfBirdsSceneComponents();

}  // namespace Brask::Tezra::RunScreens
