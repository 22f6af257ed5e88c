/*
 * Runs the hunt-party popup from dealing to leaving or buying another table, along with its cards
 * and the separate quest row. The popup listens on an event bus, then a coroutine deals cards that
 * are bound to the same bus, layer and coordinator. A tapped card sends an event before it turns
 * over, and the popup counts those events down until its buttons may be used again. Callbacks and
 * the coroutine hold a Ref instead of a bare pointer, because the object may be destroyed before
 * they run.
 */
#include "events/content/hunt_party/GUIHuntParty.h"

#include <utility>

#include "commons/system/ServiceLocator.h"
#include "engine/Debug.h"
#include "engine/routines/YieldInstruction.h"
#include "engine/scene/Transform.h"
#include "game/orchestration/events/EventManager.h"
#include "player/controller/PlayerController.h"
#include "ui/core/IUICore.h"
#include "ui/core/UIOperation.h"
#include "ui/popups/GUIAdvisorCharacter.h"

namespace Brask::Tezra::Events::HuntParty {

namespace {

// A bus that was set wins over the application's instance. Callers still check the result for
// null.
std::shared_ptr<GameStates::IEventManager> GUIHuntPartyBus(const std::shared_ptr<GameStates::IEventManager>& given) {
    if (given) return given;
    return GameStates::EventManager::Instance();
}

}  // namespace

PartyCardClickedEventArgs::PartyCardClickedEventArgs(GUIHuntItemCard* card)
    : GameBaseEventArgs(card ? card->GameObject() : nullptr), Card(card) {}

// The amount picks the face now, but the face is only created on a tap. The coordinator is read
// here, so it must be set before this call; the bus is looked up at tap time.
void GUIHuntItemCard::InitButton(std::shared_ptr<UI::UIInteractionLayer> layer, int32_t amount) {
    m_layer = std::move(layer);
    if (amount != 0) {
        m_contentObject = m_gemFaceTemplate;
        if (m_gemAmountLabel) m_gemAmountLabel->SetText("x" + std::to_string(amount));
    } else {
        m_contentObject = m_pigFaceTemplate;
        m_pigCard = true;
    }
    auto* button = GameObject()->GetComponent<UI::GUI::Button>();
    if (button == nullptr) return;
    // The button keeps this Ref, so a click that arrives after the card is gone returns a finished
    // operation instead of touching it.
    Engine::Ref<GUIHuntItemCard> self(this);
    std::shared_ptr<UI::UICoordinator> coordinator = m_coordinator;
    if (!coordinator) {
        if (auto core = ::ServiceLocator<UI::IUICore>::Service()) coordinator = core->Coordinator();
    }
    button->SetClickDelegate(
        m_layer,
        [self]() -> std::shared_ptr<UI::UIOperation> {
            if (!self) return std::make_shared<UI::FinishedOperation>();
            return self->IconClicked();
        },
        coordinator);
}

std::shared_ptr<UI::UIOperation> GUIHuntItemCard::IconClicked() {
    Engine::Ref<GUIHuntItemCard> self(this);
    if (auto events = GUIHuntPartyBus(m_events)) events->Send(PartyCardClickedEventArgs(this));
    // A handler of the event may have destroyed this card, so it is checked again before any
    // member is used.
    if (!self) return std::make_shared<UI::FinishedOperation>();
    if (m_contentObject) {
        Engine::GameObject* face = Engine::Object::Instantiate(m_contentObject.Get(), Transform());
        face->Transform()->SetLocalPosition(Engine::Vector3());
        face->Transform()->SetLocalScale(Engine::Vector3(1.0f, 1.0f, 1.0f));
        face->SetActive(true);
        if (auto* widget = face->GetComponent<Engine::Widgets::Widget>()) widget->SetDepth(FaceDepth);
    }
    if (m_huntItem) Engine::Object::Destroy(m_huntItem.Get());
    if (m_cardBack) m_cardBack->SetAlpha(0.0f);
    return std::make_shared<UI::FinishedOperation>();
}

float GUIHuntItemCard::GetWidth() const {
    auto* widget = GameObject()->GetComponent<Engine::Widgets::Widget>();
    return widget ? widget->LocalSize().x : 0.0f;
}

float GUIHuntItemCard::GetHeight() const {
    auto* widget = GameObject()->GetComponent<Engine::Widgets::Widget>();
    return widget ? widget->LocalSize().y : 0.0f;
}

void GUIHuntPartyPopup::Init(std::shared_ptr<InitContextBase> context, UI::FullScreenPopupStack& popupStack,
                             std::shared_ptr<UI::UICoordinator> coordinator) {
    // The coordinator is passed on as a copy because the hunt set-up below still needs it.
    UI::GUIPopup::Init(std::move(context), popupStack, coordinator);
    BeginHuntParty(GetInteractionLayer(), std::move(coordinator));
}

void GUIHuntPartyPopup::BeginHuntParty(std::shared_ptr<UI::UIInteractionLayer> layer,
                                       std::shared_ptr<UI::UICoordinator> coordinator) {
    m_huntLayer = std::move(layer);
    m_huntCoordinator = coordinator;
    m_events = GUIHuntPartyBus(m_events);
    // A second call must not register another handler, or each tap would be counted twice.
    if (m_events && !m_listening) {
        Engine::Ref<GUIHuntPartyPopup> self(this);
        m_cardClickedHandler =
            m_events->RegisterHandler<PartyCardClickedEventArgs>([self](const PartyCardClickedEventArgs& args) {
                if (self) self->OnCardClicked(args);
            });
        m_listening = true;
    }
    if (m_buyAgainButton) {
        ::Brask::Tezra::Shop::PurchaseForGemsButton::Purchase purchase;
        purchase.Price = BuyAgainPrice;
        auto player = ::ServiceLocator<Player::PlayerController>::Service();
        if (player) purchase.Wallet = player->GetWallet();
        purchase.Coordinator = std::move(coordinator);
        // Looks the player up when the gems are taken rather than keeping the one found above;
        // with no player the purchase fails.
        purchase.Withdraw = [](int32_t amount, Player::InventoryChangeType type, const std::string& details) {
            auto controller = ::ServiceLocator<Player::PlayerController>::Service();
            if (!controller) return Player::PurchaseStatus::Failed;
            return controller->RequestGemWithdrawal(amount, type, details);
        };
        purchase.InventoryChange = Player::InventoryChangeType::BuyMultipleGachasAgain;
        Engine::Ref<GUIHuntPartyPopup> self(this);
        purchase.OnSuccess = [self]() -> std::shared_ptr<UI::UIOperation> {
            if (!self) return std::make_shared<UI::FinishedOperation>();
            return self->PlayAgainSequence();
        };
        purchase.AutoUpdate = true;
        m_buyAgainButton->Init(m_huntLayer, std::move(purchase));
    }
    StartCoroutine(Deal(Engine::Ref<GUIHuntPartyPopup>(this)));
}

std::shared_ptr<UI::UIOperation> GUIHuntPartyPopup::PlayAgainSequence() {
    StartCoroutine(Deal(Engine::Ref<GUIHuntPartyPopup>(this)));
    return std::make_shared<UI::FinishedOperation>();
}

Engine::Vector3 GUIHuntPartyPopup::CardLocalPosition(int32_t row, int32_t column, int32_t rows, int32_t columns,
                                                     float width, float height) {
    // Integer halving puts the middle between two cards for even counts: with 8 columns of width
    // 100, column 0 lies at 100 × (0 − 4 + 0.5) = −350 and column 7 at 350.
    const float x = width * (static_cast<float>(column - columns / 2) + 0.5f);
    const float y = height * (static_cast<float>(row - rows / 2) + 0.5f);
    return Engine::Vector3(x, y, 0.0f);
}

// Static with the Ref passed by value, so the coroutine's frame owns it and can tell after each
// wait whether the popup still exists.
Engine::Routine GUIHuntPartyPopup::Deal(Engine::Ref<GUIHuntPartyPopup> self) {
    if (!self) co_return;
    self->SetButtonsEnabled(false);
    const int32_t rows = self->m_numberOfRows;
    const int32_t columns = self->m_numberOfCols;
    // Set in full before the first card appears, so taps made during the deal count too. A 2 by 8
    // table starts at 16, and a tap on the third card dealt leaves 15 with the buttons still off.
    self->m_numberOfCardsOnTheTable = rows * columns;
    for (int32_t row = 0; row < rows; ++row) {
        for (int32_t column = 0; column < columns; ++column) {
            // The wait comes before each card, the first included, so 16 cards take about 0.8
            // seconds at 0.05 each.
            co_yield Engine::WaitForSeconds(DealSeconds);
            if (!self) co_return;
            if (!self->m_cardTemplate) {
                Engine::Debug::LogError("GUIHuntPartyPopup: no card template to deal");
                co_return;
            }
            Engine::GameObject* made =
                Engine::Object::Instantiate(self->m_cardTemplate->GameObject(), self->Transform());
            made->SetActive(true);
            made->Transform()->SetLocalScale(Engine::Vector3(1.0f, 1.0f, 1.0f));
            auto* card = made->GetComponent<GUIHuntItemCard>();
            if (card == nullptr) continue;
            made->Transform()->SetLocalPosition(
                CardLocalPosition(row, column, rows, columns, card->GetWidth(), card->GetHeight()));
            // Bus and coordinator go in before InitButton, which binds the button with the
            // coordinator it finds. Sharing the popup's bus is what brings the taps back to
            // OnCardClicked.
            card->SetEventManager(self->m_events);
            card->SetCoordinator(self->m_huntCoordinator);
            // Row plus column is 0 only for the first card, which makes it the one pig. On a 2 by
            // 8 table the others hold 1 to 8 gems.
            card->InitButton(self->m_huntLayer, row + column);
        }
    }
}

void GUIHuntPartyPopup::OnCardClicked(const PartyCardClickedEventArgs&) {
    --m_numberOfCardsOnTheTable;
    if (m_numberOfCardsOnTheTable == 0) SetButtonsEnabled(true);
}

void GUIHuntPartyPopup::SetButtonsEnabled(bool enabled) {
    if (m_buyAgainButton) m_buyAgainButton->SetEnabled(enabled);
    if (m_doneButton) m_doneButton->SetEnabled(enabled);
}

void GUIHuntPartyPopup::SetupBackButton(bool, UI::ClickDelegate handler) {
    if (m_doneButton) m_doneButton->SetClickDelegate(GetInteractionLayer(), std::move(handler), GetUICoordinator());
}

void GUIHuntPartyPopup::TearDown() {
    // Clearing the flag keeps a repeated tear-down from removing the handler twice, and lets a
    // later BeginHuntParty register again.
    if (m_events && m_listening) m_events->RemoveHandler<PartyCardClickedEventArgs>(m_cardClickedHandler);
    m_listening = false;
    UI::GUIPopup::TearDown();
}

void HuntItem::LockClaimButton(bool locked) {
    if (m_claimRewardButton) m_claimRewardButton->SetEnabled(!locked);
}

std::shared_ptr<UI::UIOperation> HuntItem::OnClaimRewardButtonPressed() {
    m_claimed = true;
    // Hidden rather than destroyed, so GemsSender can still give its transform after the claim.
    if (m_claimRewardButton) m_claimRewardButton->GameObject()->SetActive(false);
    return std::make_shared<UI::FinishedOperation>();
}

std::shared_ptr<UI::UIOperation> HuntItem::InfoPressed() { return std::make_shared<UI::FinishedOperation>(); }

Engine::Transform* HuntItem::GemsSender() const {
    return m_claimRewardButton ? m_claimRewardButton->Transform() : nullptr;
}

void HuntItem::OnDestroy() {
    // A row can be destroyed when the UI core is no longer registered, so both the core and its
    // advisor may be missing.
    auto core = ::ServiceLocator<UI::IUICore>::Service();
    if (!core) return;
    if (auto* advisor = core->Advisor()) advisor->ManualHide(true);
}

}  // namespace Brask::Tezra::Events::HuntParty
