/*
 * Lists the birds for the rainbow feather pick, lays them out as buttons and feeds feathers to a
 * chosen card. LayOut wraps each button it gets in a RainbowCardButton, and the feeder needs that
 * same wrapper back to reach the card's visual and drive its level meter. Both wrappers hold their
 * scene objects by Engine::Ref and look them up on every call, so they can outlive the screen's
 * objects and then answer with neutral values. The services are fetched again in each call that
 * needs them.
 */
#include "game/deck/screens/RainbowFeatherFlock.h"

#include <algorithm>
#include <charconv>
#include <utility>

#include "commons/system/ServiceLocator.h"
#include "engine/Debug.h"
#include "engine/animation/Animator.h"
#include "engine/scene/GameObject.h"
#include "flock/birds/BirdUnlockPopup.h"
#include "flock/birds/BirdVisuals.h"
#include "flock/cards/CardButton.h"
#include "flock/cards/CardLevellingUp.h"
#include "flock/ports/game/BirdUnlockGame.h"
#include "game/deck/advice/LockedBirdAdvice.h"
#include "game/deck/cards/CardProvider.h"
#include "game/deck/ports/costumes/DeckCostumeServices.h"
#include "game/deck/repositories/GameplayCardInitializer.h"
#include "game/deck/rulebreaking/RuleBreakingBirds.h"
#include "game/deck/screens/CardButtonVisuals.h"
#include "game/deck/screens/CardMeterVisuals.h"
#include "game/deck/views/CardVisual.h"
#include "player/controller/IGameDataProvider.h"
#include "player/controller/PlayerController.h"
#include "player/sections/flock/cards/Card.h"
#include "player/sections/flock/cards/GameCardRepository.h"
#include "runtime/Event.h"
#include "ui/core/UI.h"
#include "ui/core/UICoordinator.h"

namespace Brask::Tezra::GameCard {

namespace {

// The hand-out's layer, lent for the calls that take a shared one; the screen outlives them.
std::shared_ptr<UI::UIInteractionLayer> Borrowed(UI::UIInteractionLayer* layer) {
    // The aliasing constructor with an empty owner gives a pointer that has no control block: it
    // never deletes the layer, its use count is 0, and a weak_ptr made from it is already expired.
    // Code that keeps it past the layer's life would hold a dangling pointer.
    return std::shared_ptr<UI::UIInteractionLayer>(std::shared_ptr<void>(), layer);
}

// Does not own its button. Each method fetches it anew and handles null, because the button can be
// destroyed while the caller still holds this wrapper.
class RainbowCardButton final : public Flock::IRainbowCardButton {
public:
    explicit RainbowCardButton(Flock::CardButton* button) : m_button(button) {}

    Flock::CardButton* Button() const { return m_button.Get(); }

    int32_t ID() const override {
        Flock::CardButton* button = m_button.Get();
        if (button == nullptr) return -1;
        int32_t id = -1;
        const std::string& text = button->ID();
        // On failure from_chars leaves id untouched, so text that does not start with a number, or
        // a number too large for int32_t, yields -1. It stops at the first non-digit: "12" and
        // "12a" both give 12.
        std::from_chars(text.data(), text.data() + text.size(), id);
        return id;
    }
    std::string CardTemplateIdentifier() const override {
        Flock::CardButton* button = m_button.Get();
        std::shared_ptr<Cards::Card> card = button != nullptr ? button->CardData() : nullptr;
        return card ? card->CardTemplateIdentifier() : std::string();
    }
    Engine::Transform* CardTransform() const override {
        Flock::CardButton* button = m_button.Get();
        return button != nullptr ? button->Transform() : nullptr;
    }
    int32_t RenderQueue() const override {
        Tezra::Run::CardVisual* visual = View();
        return visual != nullptr ? visual->GetRenderQueue() : 0;
    }
    void SetRenderQueue(int32_t renderQueue) override {
        if (Tezra::Run::CardVisual* visual = View()) visual->SetRenderQueue(renderQueue);
    }
    void SetClickHandler(std::function<void()> onClicked) override {
        Flock::CardButton* button = m_button.Get();
        if (button == nullptr) return;
        // Earlier handlers are cleared before subscribing, so a second call replaces the first
        // callback instead of adding to it. This also drops handlers that others put on the
        // button.
        button->ResetClickHandlers();
        m_click = button->Click().Subscribe(
            [onClicked = std::move(onClicked)](Flock::CardButton*, Flock::CardButton::ButtonPressedEventArgs&) {
                // An empty callback is accepted; the click then does nothing, where calling it
                // would throw.
                if (onClicked) onClicked();
            });
    }
    void PlayLocked() override {
        Tezra::Run::CardVisual* visual = View();
        if (Engine::Animator* front = visual != nullptr ? visual->CardfrontAnimator() : nullptr)
            front->SetTrigger("Locked");
    }

    // Null both when the button is gone and when it has no card visual, so callers need one check
    // for the two cases.
    Tezra::Run::CardVisual* View() const {
        Flock::CardButton* button = m_button.Get();
        return button != nullptr ? CardVisualOf(*button) : nullptr;
    }

private:
    Engine::Ref<Flock::CardButton> m_button;
    Runtime::Connection m_click;
};

class RainbowCardFeeder final : public Flock::IRainbowCardFeeder {
public:
    explicit RainbowCardFeeder(Flock::CardLevellingUp* levelling) : m_levelling(levelling) {}

    void Setup(Flock::IRainbowCardButton& card, int32_t tokens, UI::UIInteractionLayer* layer) override {
        Flock::CardLevellingUp* levelling = m_levelling.Get();
        // Only wrappers made by LayOut carry a view, so another IRainbowCardButton implementation
        // fails the cast and ends in the error below, with no tokens added.
        auto* laidOut = dynamic_cast<RainbowCardButton*>(&card);
        Tezra::Run::CardVisual* visual = laidOut != nullptr ? laidOut->View() : nullptr;
        if (levelling == nullptr || visual == nullptr) {
            Engine::Debug::LogError("The rainbow feathers cannot feed a card without its visual and feeder.");
            return;
        }
        // The meter over this card's visual is set before the tokens go in, so that they are
        // counted on this card and not on one set earlier.
        levelling->Setup(std::make_shared<CardMeterVisual>(visual));
        levelling->AddTokens(tokens, Borrowed(layer));
    }
    bool IsLevellingUp() const override {
        Flock::CardLevellingUp* levelling = m_levelling.Get();
        // A destroyed feeder reads as finished, so a caller polling this does not wait on it
        // forever.
        return levelling != nullptr && levelling->CardIsLevellingUp();
    }
    void ShutDown() override {
        if (Flock::CardLevellingUp* levelling = m_levelling.Get()) {
            // The levelling is shut down before its visuals are destroyed, so it is no longer
            // running when they go.
            levelling->Shutdown();
            levelling->DestroyVisuals();
        }
    }

private:
    Engine::Ref<Flock::CardLevellingUp> m_levelling;
};

}  // namespace

std::vector<std::shared_ptr<Cards::Card>> RainbowFeatherFlock::ObtainableBirdCards() {
    auto gameData = ::ServiceLocator<Player::IGameDataProvider>::Service();
    // The provider comes from the game data rather than straight from the locator, and must be the
    // concrete CardProvider, which has the listing call.
    auto provider = gameData ? std::dynamic_pointer_cast<Cards::CardProvider>(gameData->CardProvider()) : nullptr;
    auto player = ::ServiceLocator<Player::PlayerController>::Service();
    if (!provider || !player) {
        Engine::Debug::LogError("The rainbow feather pick finds no card provider or player to list the birds.");
        return {};
    }
    // Starts with a card at the maximum level for each achievable bird; the loop below then swaps
    // in the player's own cards.
    std::vector<std::shared_ptr<Cards::Card>> cards =
        provider->GetAllAchievableBirdCards(player->GetMaxCardLevel(), true);
    auto overrider = ::ServiceLocator<Cards::RuleBreaking::RuleBreakingBirdCardOverrider>::Service();
    for (const std::shared_ptr<Cards::Card>& owned : player->GetCards(Cards::CardTypes::AllBirds)) {
        if (!owned) continue;
        auto place = std::find_if(cards.begin(), cards.end(), [&owned](const std::shared_ptr<Cards::Card>& card) {
            return card && card->CardTemplateIdentifier() == owned->CardTemplateIdentifier();
        });
        // Replacing in place keeps the provider's order: a list A, B, C with B owned becomes A,
        // the player's B, C. An owned bird that is not in the list is left out. Only owned cards
        // go through the override here; the others stay as the provider made them.
        if (place != cards.end()) *place = overrider ? overrider->Override(owned) : owned;
    }
    return cards;
}

bool RainbowFeatherFlock::HasCard(const std::string& birdIdentifier) {
    auto player = ::ServiceLocator<Player::PlayerController>::Service();
    return player && player->HasCard(birdIdentifier);
}

std::vector<Engine::Transform*> RainbowFeatherFlock::BirdCardParents(Engine::GameObject* layoutObject) {
    auto* transforms =
        layoutObject != nullptr ? layoutObject->GetComponent<Flock::Birds::BirdCardTransforms>() : nullptr;
    std::vector<Engine::Transform*> parents;
    if (transforms == nullptr) return parents;
    // One entry is added per layout slot, in order, and a slot whose transform is gone adds null
    // instead of being skipped, so indexes still match the layout's.
    for (const Flock::Birds::BirdTransformData& entry : transforms->birdCardTransforms)
        parents.push_back(entry.BirdTransform.Get());
    return parents;
}

std::vector<std::shared_ptr<Flock::IRainbowCardButton>> RainbowFeatherFlock::LayOut(
    Engine::GameObject* layoutObject, const std::vector<std::shared_ptr<Cards::Card>>& cards,
    const std::vector<Engine::Transform*>& positions, const std::vector<Engine::Transform*>& parents,
    UI::UIInteractionLayer* layer, int32_t renderQueue) {
    auto* layout = layoutObject != nullptr ? layoutObject->GetComponent<Flock::GUIBirdSelectLayout>() : nullptr;
    if (layout == nullptr) {
        Engine::Debug::LogError("The rainbow feather pick has no bird-select layout to lay the cards out.");
        return {};
    }
    auto player = ::ServiceLocator<Player::PlayerController>::Service();
    const Flock::GUIBirdSelectLayout::BirdFilterFunction filter = [player](const std::shared_ptr<Cards::Card>& card) {
        // Exactly one of the two flags is true: an owned bird gives {true, false}, and a bird not
        // owned, a null card or a missing player gives {false, true}.
        const bool owned = player && card && player->HasCard(card->CardTemplateIdentifier());
        return std::pair{owned, !owned};
    };
    Flock::GUIBirdSelectLayout::CardContext context;
    context.Game = ::ServiceLocator<Flock::IBirdUnlockGame>::Service();
    // The player is captured by value, so the shared pointer stays alive for as long as the layout
    // keeps this callback.
    context.BonusScoreMultiplier = [player](const std::shared_ptr<Cards::Card>& card) {
        return player ? Cards::PlayerCardBonusMultipliers(player).TotalBonusScoreMultiplier(card) : 0;
    };
    context.CreateButton = [](Engine::Transform* parent) { return UI::UI::Create<Flock::CardButton>(parent); };
    const std::vector<Flock::CardButton*> buttons = layout->CreateAndLayoutCards(
        cards, positions, parents, Borrowed(layer), renderQueue, filter, {}, false, context);
    auto costumes = ::ServiceLocator<Costumes::IDeckCostumeController>::Service();
    std::vector<std::shared_ptr<Flock::IRainbowCardButton>> laidOut;
    for (Flock::CardButton* button : buttons) {
        // The wrappers keep the order and number of the layout's buttons. A null button is wrapped
        // too and answers with neutral values.
        auto card = std::make_shared<RainbowCardButton>(button);
        // The power icon is set after the layout call, as the visual is reached through the button
        // created there.
        if (Tezra::Run::CardVisual* visual = card->View())
            visual->UpdateFlockPowerSprite(costumes ? costumes->GetBestOwnedHatSet(card->CardTemplateIdentifier(), true)
                                                    : std::string());
        laidOut.push_back(std::move(card));
    }
    return laidOut;
}

std::shared_ptr<Flock::IRainbowCardFeeder> RainbowFeatherFlock::Feeder(Engine::GameObject* feederObject) {
    auto* levelling = feederObject != nullptr ? feederObject->GetComponent<Flock::CardLevellingUp>() : nullptr;
    // Null when the object is missing or has no CardLevellingUp; nothing is logged, so the caller
    // has to check.
    return levelling != nullptr ? std::make_shared<RainbowCardFeeder>(levelling) : nullptr;
}

// A card whose button is already gone passes an empty identifier on to the advice.
void RainbowFeatherFlock::ShowUnlockInformation(Flock::IRainbowCardButton& card) {
    Cards::Advice::LockedBirdAdvisorHelper::ShowUnlockInformation(card.CardTemplateIdentifier(),
                                                                  Cards::Advice::AdvisorSide::Right);
}

}  // namespace Brask::Tezra::GameCard
