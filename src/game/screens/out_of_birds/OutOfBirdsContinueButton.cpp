/*
 * Runs the continue button of the out-of-birds popup, from showing the offer to paying for it and
 * handing it to the popup. One of the Init overloads wires the click, and Show stores the offer
 * that a later press charges and delivers, so Show has to come before the press. A press pays with
 * a token or with gems, the latter through a confirmation when a handler exists. Success goes
 * through HandOver to the popup and then updates the shown balance, while failure opens the gem
 * shop. The card amount view draws the refill, and ContinueButtonFactory loads the button asset
 * that suits the run.
 */
#include "game/screens/out_of_birds/OutOfBirdsContinueButton.h"

#include <exception>
#include <utility>

#include "backend/compliance/PaymentServicesAct.h"
#include "bootstrap/localization/ILocalizationAdapter.h"
#include "bootstrap/ports/gamestates/EventManager.h"
#include "commons/assets/Asset.h"
#include "commons/assets/IAssetLoader.h"
#include "commons/system/ServiceLocator.h"
#include "rewards/ports/season_pass/SeasonPassServices.h"
#include "engine/Debug.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/widgets/Localize.h"
#include "game/deck/ports/store/GemShop.h"
#include "game/orchestration/runs/StartEventRunInfo.h"
#include "game/ports/store/PriceLabel.h"
#include "game/run/IRun.h"
#include "game/run/setup/CurrentRunServices.h"
#include "game/screens/out_of_birds/PurchaseHandler.h"
#include "player/account/Wallets.h"
#include "player/controller/PlayerController.h"
#include "player/document/Wallet.h"
#include "rewards/ports/profile/InfoBarEvents.h"
#include "runtime/Exception.h"
#include "runtime/text/Format.h"

namespace Brask::Tezra::RunScreens {

namespace {
constexpr const char* kOutOfBirdsContinueButtonLogTag = "[OutOfBirdsContinueButton] ";
}

// Each call makes a new strategy and initialises it before returning, so callers do not receive
// one without its select-birds setting.
std::shared_ptr<OutOfBirdsStrategy> CreateOutOfBirdsStrategy(bool selectBirds) {
    auto strategy = Backend::Compliance::StrategyFactory::Create<OutOfBirdsStrategy>();
    strategy->Initialize(selectBirds);
    return strategy;
}

// The labels show the amount with a plus sign, so 3 becomes "+3". Labels that are no longer there
// are skipped.
void OutOfBirdsCardAmountView::SetAmount(int32_t amount) {
    const std::string text = "+" + std::to_string(amount);
    for (auto& label : m_cardBackAmountLabels) {
        if (auto* l = label.Get()) l->SetText(text);
    }
}

void OutOfBirdsCardAmountView::SetBird(const std::string& spriteName) {
    // An empty name means there is no bird to show, as from the empty bird id provider or an
    // unknown challenge bird; the current sprite then stays.
    if (spriteName.empty()) return;
    if (auto* bird = m_cardBirdView.Get()) bird->SetSprite(spriteName);
}

void OutOfBirdsCardAmountView::OverrideCardSprite() {
    // An overrider set on the view wins over the one in the service locator, which is looked up
    // again at each call.
    auto overrider = m_overrider ? m_overrider : ::ServiceLocator<IOutOfBirdsCardSpriteOverrider>::Service();
    Engine::Widgets::Sprite* sprite = m_cardSprite.Get();
    if (!overrider || sprite == nullptr) return;
    // The input is the name the sprite has now, so a repeated call passes in the result of the one
    // before, not the first name.
    sprite->SetSpriteName(overrider->Get(sprite->SpriteName()));
}

// Without the passive reward nothing changes. With it, only the display does: the number of cards
// handed over on a press is still the one the button got in Show.
void OutOfBirdsCardAmountView::ReloadWithPassiveRewards() {
    auto passive = ::ServiceLocator<SeasonPass::ISeasonPassPassiveRewardsProvider>::Service();
    if (!passive) return;
    const std::optional<int32_t> amount =
        passive->TryGetAmountForPassiveReward(SeasonPass::PassiveRewardTypes::OOBExtraCard);
    if (!amount) return;
    OverrideCardSprite();
    SetAmount(*amount);
}

void OutOfBirdsCardAmountView::Start() {
    // The golden-pig challenge keeps the card sprite it was set up with.
    if (!IsGoldenPigChallenge()) OverrideCardSprite();
}

void OutOfBirdsCardAmountView::Bind(Engine::Widgets::Sprite* cardSprite, OutOfBirdsCardBirdView* birdView,
                                    std::vector<Engine::Widgets::Label*> cardBackAmountLabels) {
    m_cardSprite = cardSprite;
    m_cardBirdView = birdView;
    // Clearing first makes a second Bind replace the labels instead of adding to them.
    m_cardBackAmountLabels.clear();
    for (auto* label : cardBackAmountLabels) m_cardBackAmountLabels.emplace_back(label);
}

// Services that are not registered stay null, and the button checks them where it uses them. The
// same player controller fills both the gem and the token role.
OutOfBirdsContinueButtonServices OutOfBirdsContinueButtonServices::FromServiceLocator() {
    OutOfBirdsContinueButtonServices services;
    auto player = ::ServiceLocator<Player::PlayerController>::Service();
    services.Player = player;
    services.FreeBirdTokens = player;
    services.Events = ::ServiceLocator<GameStates::IEventManager>::Service();
    services.GemShop = ::ServiceLocator<Shop::IGemShopFactory>::Service();
    // The composition root publishes the handler factory, not a handler.
    if (auto handlers = ::ServiceLocator<Compliance::PaymentServicesAct::UI::ConfirmationHandlerFactory>::Service()) {
        services.Confirmation = handlers->Create();
    }
    services.CurrentRun = ::ServiceLocator<Run::ICurrentRunProvider>::Service();
    // A callable rather than a value, so that each Show sees the configuration of that moment.
    services.Configuration = [] { return GlobalOutOfBirdsConfiguration(); };
    // Without a localization adapter the key itself is shown as the text.
    services.LocalizeFormat = [](const std::string& key, int32_t argument) {
        auto localization = ::ServiceLocator<Frameworks::Localization::ILocalizationAdapter>::Service();
        return localization ? localization->Format(key, {Runtime::FormatArg(argument)}) : key;
    };
    return services;
}

// The services are resolved on first use and then kept, so something registered in the locator
// later is not picked up, apart from what the two callables look up themselves.
OutOfBirdsContinueButtonServices& OutOfBirdsContinueButton::Services() {
    if (!m_servicesSet) {
        m_services = OutOfBirdsContinueButtonServices::FromServiceLocator();
        m_servicesSet = true;
    }
    return m_services;
}

// Null stands both for no provider and for no current run.
Run::IRun* OutOfBirdsContinueButton::CurrentRun() {
    auto& currentRun = Services().CurrentRun;
    return currentRun ? currentRun->GetCurrentRun() : nullptr;
}

// The callback is added to a list, so several Init calls with a callback make all of them run on a
// press. The popup is held as a plain pointer and not owned, and the click delegate captures
// `this`; both must outlive the clicks.
void OutOfBirdsContinueButton::Init(IOutOfBirdsPopupView* caller, std::shared_ptr<UI::UIInteractionLayer> layer,
                                    std::function<void()> onClick, Player::InventoryChangeType type) {
    if (onClick) m_onButtonPress.push_back(std::move(onClick));
    m_outOfBirdsPopup = caller;
    m_inventoryChangeTypeOnPurchase = type;
    if (auto* button = m_continueButton.Get()) {
        button->SetClickAsyncDelegate(std::move(layer), [this] { return OnPressedAsync(); });
    }
}

// Differs from the overload above in passing a coordinator and in adding no press callback.
void OutOfBirdsContinueButton::Init(IOutOfBirdsPopupView* caller, std::shared_ptr<UI::UIInteractionLayer> layer,
                                    std::shared_ptr<UI::UICoordinator> coordinator, Player::InventoryChangeType type) {
    m_outOfBirdsPopup = caller;
    m_inventoryChangeTypeOnPurchase = type;
    if (auto* button = m_continueButton.Get()) {
        button->SetClickAsyncDelegate(
            std::move(layer), [this] { return OnPressedAsync(); }, std::move(coordinator));
    }
}

// Here `onClick` takes the place of OnPressedAsync, so a press runs none of this class's payment
// or hand-over steps by itself, and the popup pointer is left as it was.
void OutOfBirdsContinueButton::Init(std::shared_ptr<UI::UIInteractionLayer> layer,
                                    std::shared_ptr<UI::UICoordinator> coordinator, ClickAsync onClick,
                                    Player::InventoryChangeType type) {
    m_inventoryChangeTypeOnPurchase = type;
    if (auto* button = m_continueButton.Get()) {
        button->SetClickAsyncDelegate(std::move(layer), std::move(onClick), std::move(coordinator));
    }
}

// Looked up at each call; null when the object is gone or carries no price label component.
Shop::IPriceLabel* OutOfBirdsContinueButton::PriceLabel() const {
    Engine::GameObject* object = m_priceLabel.Get();
    return object ? object->GetComponent<Shop::IPriceLabel>() : nullptr;
}

// The label takes its currency from m_currencyType, so that field must be set before this call, as
// Show does.
void OutOfBirdsContinueButton::InitPriceLabel(int32_t cost, std::shared_ptr<Player::Wallet> wallet) {
    if (Shop::IPriceLabel* label = PriceLabel()) label->Init(cost, std::move(wallet), m_currencyType, true, true);
}

void OutOfBirdsContinueButton::Show(int32_t numberOfCardsReceived, bool includeAdditionalChili, int32_t cost,
                                    CurrencyType currencyType, const std::string& birdId, bool selectBirds,
                                    int32_t purchaseCount) {
    // These fields are the offer that the next press charges, logs and hands over. Later calls
    // that only touch the widgets do not change it.
    m_numberOfCardsReceived = numberOfCardsReceived;
    m_includeAdditionalChili = includeAdditionalChili;
    m_currencyType = currencyType;
    m_selectBirds = selectBirds;
    m_cost = cost;
    m_purchaseCount = purchaseCount;

    auto& services = Services();
    auto configuration = services.Configuration ? services.Configuration() : nullptr;
    // Only the V2 layout gets a text with the card count; in other layouts the label keeps what it
    // had.
    if (configuration && OutOfBirdsConfigurationExtension::ShouldUseOutOfBirdsV2(*configuration)) {
        const std::string key = "NewOOB-PlusMoreBirdCards";
        SetLabel(services.LocalizeFormat ? services.LocalizeFormat(key, numberOfCardsReceived) : key);
    }
    auto wallet = services.Player ? services.Player->GetWallet() : nullptr;
    InitPriceLabel(cost, wallet);

    // The two conditions are exact opposites for whole numbers, so one badge shows at a time: cost
    // 0 shows the free badge, and cost 1, such as a single token, shows the cost badge.
    if (auto* badge = m_freeBadge.Get()) badge->SetActive(cost < 1);
    if (auto* badge = m_costBadge.Get()) badge->SetActive(cost > 0);
    if (auto* card = m_cardAmountView.Get()) card->SetAmount(numberOfCardsReceived);
    if (auto* plus = m_buyPlusSignSprite.Get()) plus->SetActive(includeAdditionalChili);
    if (auto* chili = m_buyChiliSprite.Get()) chili->SetActive(includeAdditionalChili);
    if (auto* card = m_cardAmountView.Get()) card->SetBird(birdId);
    if (cost > 0) InitPriceLabel(cost, wallet);
}

void OutOfBirdsContinueButton::SetLabel(const std::string& text) {
    Engine::Widgets::Label* label = m_label.Get();
    if (label == nullptr) return;
    // The label's Localize component is turned off before the text is set, so that it no longer
    // governs this label.
    if (auto* localize = label->GameObject()->GetComponent<Engine::Widgets::Localize>()) localize->SetEnabled(false);
    label->SetText(text);
}

// Changes the displayed price only; a press still charges the cost given to Show.
void OutOfBirdsContinueButton::SetPriceLabel(int32_t cost, std::shared_ptr<Player::Wallet> wallet) {
    InitPriceLabel(cost, std::move(wallet));
}

Shop::IAPScreenEntryPointType OutOfBirdsContinueButton::GetEntryPointForGemShop() const {
    // Services() may fill its cache on first use and so is not const, which is why this const
    // method needs the cast.
    auto& currentRun = const_cast<OutOfBirdsContinueButton*>(this)->Services().CurrentRun;
    Run::IRun* run = currentRun ? currentRun->GetCurrentRun() : nullptr;
    // Only event runs carry an event type. With no run, or a run of another kind, the cast gives
    // null and the entry point is the popup's.
    const auto* info = run ? dynamic_cast<const GameStates::StartEventRunInfo*>(run->StartRunInfo().get()) : nullptr;
    return info && info->EventType == GameStates::EventRunType::NewArena
               ? Shop::IAPScreenEntryPointType::ArenaRestart
               : Shop::IAPScreenEntryPointType::OutOfBirdsPopup;
}

Runtime::Task<void> OutOfBirdsContinueButton::OnPressedAsync() {
    // A press that arrives while an earlier one is still awaiting a payment, the shop or the popup
    // is dropped, so it cannot charge twice.
    if (m_isContinueButtonOperationInProgress) co_return;
    // Set before the callbacks and the first await, since another press could come in from either.
    m_isContinueButtonOperationInProgress = true;
    for (const auto& onPress : m_onButtonPress) onPress();

    // The card count decides this, not the price, so m_cost is not charged on this path.
    if (m_numberOfCardsReceived == 0) {
        // The first-time tutorial's refill: nothing to pay; the popup closes, the button stays locked.
        m_currencyUsed = OutOfBirdsCurrencyType::Free;
        Runtime::Task<void> handing = HandOver();
        co_await handing;
        co_return;
    }
    auto& services = Services();
    if (m_currencyType == CurrencyType::FreeBirdToken) {
        m_currencyUsed = OutOfBirdsCurrencyType::FreeBirdToken;
        // A token is withdrawn without a confirmation. A missing token service counts as a failed
        // payment and takes the same route as a refused one.
        const bool paid = services.FreeBirdTokens &&
                          services.FreeBirdTokens->RequestFreeBirdTokenWithdrawal(
                              m_cost, m_inventoryChangeTypeOnPurchase, "") == Player::PurchaseStatus::Success;
        Runtime::Task<void> completing = Complete(paid);
        co_await completing;
    } else if (services.Confirmation) {
        // The button's own strategy: the confirmation cannot show its texts without one.
        auto confirmation = services.Confirmation;
        // The withdrawal is passed as a callback, so nothing is charged before the confirmation
        // runs it. The lambda captures `this`, so the button must live until the confirmation
        // ends.
        std::function<Runtime::Task<void>()> pay = [this] { return PayWithGems(); };
        Runtime::Task<void> confirming =
            confirmation->ShowConfirmationAsync(GetOutOutOfBirdsStrategy(), m_cost, true, pay, 0);
        co_await confirming;
    } else {
        // With no confirmation handler the gems are withdrawn directly.
        Runtime::Task<void> paying = PayWithGems();
        co_await paying;
    }
    // Reached after a success as well as after a failed payment and a closed shop. The stored
    // offer is unchanged, so another press tries the same price until Show gives a new one.
    m_isContinueButtonOperationInProgress = false;
}

Runtime::Task<void> OutOfBirdsContinueButton::PayWithGems() {
    // Set before Complete, because HandOver passes it to the popup.
    m_currencyUsed = OutOfBirdsCurrencyType::Gems;
    auto& services = Services();
    Run::IRun* run = CurrentRun();
    // The details go along with the withdrawal request, so they are built first, from the purchase
    // count that Show was given.
    const std::string details =
        PurchaseHandler::GemPurchaseDetails(PurchaseHandler::RoomNumber(run), m_purchaseCount, m_selectBirds);
    const bool paid =
        services.Player && services.Player->RequestGemWithdrawal(m_cost, m_inventoryChangeTypeOnPurchase, details) ==
                               Player::PurchaseStatus::Success;
    // Gems are recorded as spent only after a successful withdrawal, and before the popup takes
    // over in Complete.
    if (paid) PurchaseHandler::RecordGemsSpent(run, m_inventoryChangeTypeOnPurchase, m_cost, m_selectBirds);
    Runtime::Task<void> completing = Complete(paid);
    co_await completing;
}

// Shared end of the token and gem payments; `success` tells whether the withdrawal went through.
Runtime::Task<void> OutOfBirdsContinueButton::Complete(bool success) {
    auto& services = Services();
    if (!success) {
        // The local copy makes sure that the popup told of the opening is also the one told of the
        // closing, even if Init sets another during the await.
        IOutOfBirdsPopupView* popup = m_outOfBirdsPopup;
        if (popup) popup->OnShopOpened();
        // Without a shop factory the popup still gets both notices, one straight after the other.
        if (auto shop = services.GemShop) {
            Runtime::Task<void> shopping = shop->CreateAndShowGemShopAsync(GetEntryPointForGemShop());
            co_await shopping;
        }
        if (popup) popup->OnShopClosed();
        // The purchase is not tried again after the shop closes; the player has to press once
        // more.
        co_return;
    }
    // The popup gets its cards first; the balance display follows once it has finished with them.
    Runtime::Task<void> handing = HandOver();
    co_await handing;
    auto wallet = services.Player ? services.Player->GetWallet() : nullptr;
    if (!services.Events || !wallet) co_return;
    // The wallet has already been charged, so adding the cost back gives the balance to count down
    // from. With 320 gems left after paying 180, the event carries 500 and 320; with 1 token left
    // after paying 1, it carries 2 and 1.
    if (m_currencyType == CurrencyType::FreeBirdToken) {
        services.Events->Send(
            Profile::UpdateFreeBirdTokenVisually{wallet->FreeBirdTokens + m_cost, wallet->FreeBirdTokens});
    } else {
        services.Events->Send(Core::Player::Wallets::UpdateGemsVisually{
            wallet->Gems + m_cost, wallet->Gems, Core::Player::Wallets::UpdateVisuallyMode::Absolute});
    }
}

Runtime::Task<void> OutOfBirdsContinueButton::HandOver() {
    // The popup is set by the first two Init overloads only. Without one the cards reach nobody,
    // so the error is logged; Complete then still updates the balance display.
    if (m_outOfBirdsPopup == nullptr) {
        Engine::Debug::LogError(std::string(kOutOfBirdsContinueButtonLogTag) +
                                "A continue was bought with no popup to hand it to.");
        co_return;
    }
    Runtime::Task<void> taking = m_outOfBirdsPopup->ContinueButtonPressed(
        m_cost, m_numberOfCardsReceived, m_includeAdditionalChili, m_selectBirds, m_currencyUsed);
    co_await taking;
}

// Parts may be null: the methods check each one before use, so a layout can leave out a badge or
// the chili sprites.
void OutOfBirdsContinueButton::Bind(UI::GUI::Button* button, Engine::Widgets::Label* label,
                                    Engine::GameObject* priceLabel, OutOfBirdsCardAmountView* cardAmountView,
                                    Engine::GameObject* plusSign, Engine::GameObject* chili,
                                    Engine::GameObject* freeBadge, Engine::GameObject* costBadge) {
    m_continueButton = button;
    m_label = label;
    m_priceLabel = priceLabel;
    m_cardAmountView = cardAmountView;
    m_buyPlusSignSprite = plusSign;
    m_buyChiliSprite = chili;
    m_freeBadge = freeBadge;
    m_costBadge = costBadge;
}

ContinueButtonFactory::ContinueButtonFactory(const Run::IRun* currentRun,
                                             std::shared_ptr<::Brask::Frameworks::Assets::IAssetLoader> loader,
                                             std::shared_ptr<const OutOfBirdsConfiguration> configuration)
    : m_loader(std::move(loader)) {
    // The first match wins: arena, then golden pig, then the default. The configuration matters
    // only to the default button, since the other two read the master data when asked for their
    // path.
    if (Run::RunContextResolver::IsInContext(Run::RunContext::Arena, currentRun)) {
        m_pathProvider = std::make_shared<ArenaContinueButtonPathProvider>();
    } else if (Run::RunContextResolver::IsInContext(Run::RunContext::GoldenPigChallenge, currentRun)) {
        m_pathProvider = std::make_shared<GoldenPigChallengeContinueButtonPathProvider>();
    } else {
        m_pathProvider = std::make_shared<DefaultContinueButtonPathProvider>(std::move(configuration));
    }
}

ContinueButtonFactory::ContinueButtonFactory(std::shared_ptr<IAssetPathProvider> pathProvider,
                                             std::shared_ptr<::Brask::Frameworks::Assets::IAssetLoader> loader)
    : m_pathProvider(std::move(pathProvider)), m_loader(std::move(loader)) {
    // Create uses the path provider unchecked, so null is refused here. A null loader is accepted
    // and ends in Create's "No continue button" log.
    if (!m_pathProvider) throw Runtime::ArgumentNullException("pathProvider");
}

// The path is asked for at each call, so a layout change in the master data can reach the next
// button. A load that throws and one that finds nothing both give null, which the caller must
// handle.
std::shared_ptr<::Brask::Frameworks::Assets::TextAsset> ContinueButtonFactory::Create() {
    const std::string path = m_pathProvider->Get();
    std::shared_ptr<::Brask::Frameworks::Assets::TextAsset> asset;
    try {
        if (m_loader) asset = m_loader->Load<::Brask::Frameworks::Assets::TextAsset>(path);
    } catch (const std::exception& error) {
        Engine::Debug::LogError(std::string(kOutOfBirdsContinueButtonLogTag) + "The button at " + path +
                                " cannot be loaded: " + error.what());
        return nullptr;
    }
    if (!asset) Engine::Debug::LogError(std::string(kOutOfBirdsContinueButtonLogTag) + "No continue button at " + path);
    return asset;
}

// The components are registered under these strings, so renaming a class does not by itself change
// the name it is registered by.
void RegisterOutOfBirdsSceneComponents() {
    Engine::ComponentRegistry::Register<OutOfBirdsContinueButton>("OutOfBirdsContinueButton");
    Engine::ComponentRegistry::Register<OutOfBirdsCardAmountView>("OutOfBirdsCardAmountView");
}

}  // namespace Brask::Tezra::RunScreens
