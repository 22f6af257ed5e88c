#pragma once
// A player's row of bird cards in fixed slots, with costumes, levels and bonus score multipliers,
// kept up to date on token, costume and pet changes. Card i is drawn at render queue
// m_renderQueueOnStart - i; a bird the shown player does not own is shown locked at the local
// player's maximum card level. The row never holds more cards than slots.
//
// Init registers the token, costume and pet handlers and disabling the row removes them (enabling
// it again does not bring them back: the next Init does). Another player's row never takes the
// local player's card data on a token change and ignores pet changes.
//
// The row is also the home screen's card row (IGUIFlock): that Init shows the local player's flock
// and the ids come from the source the home panel sets.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "bootstrap/ports/gamestates/EventManager.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "flock/cards/CardButton.h"
#include "runtime/Event.h"
#include "server/model/hatchlings/HatchlingRequests.h"
#include "ui/ports/profile/GUIFlock.h"

namespace Brask::Tezra::Cards {
class Card;
}
namespace Brask::Tezra::Player {
class TEZRAUser;
}
namespace Brask::Tezra::Hatchlings {
class IHatchlingVisualsHandler;
}

namespace Brask::Tezra::Profile {

using HatchlingStatusResponse = GameServer::Common::Http::Hatchlings::HatchlingStatusResponse;

// What a row reads; each left empty is taken from the service locator at Init.
struct FlockRowServices {
    std::shared_ptr<GameStates::IEventManager> Events;
    // The shown player's card of a bird (user null: the local player); null when not owned.
    std::function<std::shared_ptr<Cards::Card>(const std::shared_ptr<Player::TEZRAUser>& user,
                                               const std::string& birdId)>
        OwnedCard;
    // A card of the bird at the local player's maximum card level with no tokens.
    std::function<std::shared_ptr<Cards::Card>(const std::string& birdId)> LockedCard;
    // The bird ids of the shown player's selected deck, in deck order.
    std::function<std::vector<std::string>(const std::shared_ptr<Player::TEZRAUser>& user)> DeckBirdIds;
    // A visual context carrying the bird's costume customisations: the shown user's, or the local
    // player's owned ones without a user.
    std::function<std::unique_ptr<Flock::CardVisualContext>(const std::shared_ptr<Cards::Card>& card,
                                                            const std::shared_ptr<Player::TEZRAUser>& user)>
        CreateContext;
    std::function<int32_t(const std::shared_ptr<Cards::Card>& card, const std::shared_ptr<Player::TEZRAUser>& user,
                          const std::optional<HatchlingStatusResponse>& hatchling)>
        BonusScoreMultiplier;
    // The card, or its rule-breaking form with its timer (the local player's rows only).
    std::function<std::shared_ptr<Cards::Card>(std::shared_ptr<Cards::Card> card)> OverrideWithTimer;
    // Makes a card button under a slot.
    std::function<Flock::CardButton*(Engine::Transform* slot)> CreateButton;
    // The pet's score multiplier with the current fever multiplier.
    std::function<int32_t(const HatchlingStatusResponse& status)> HatchlingScoreMultiplier;
    std::function<bool()> IsGettingFeverMultiplier;
};

class GUIFlock : public KXBehaviour, public IGUIFlock {
public:
    static constexpr int32_t DEFAULT_RENDER_QUEUE_ON_START = 3040;

    void SetServices(FlockRowServices services) { m_services = std::move(services); }

    // The shown player (none: the local player) on `layer`; `isNotPlayerProfile` marks a row of
    // another player.
    virtual void Init(std::shared_ptr<UI::UIInteractionLayer> layer, std::shared_ptr<Player::TEZRAUser> user,
                      bool isNotPlayerProfile, std::optional<HatchlingStatusResponse> hatchling);
    // Destroys every card and creates them again; the cards in slot order.
    std::vector<Card> RecreateCards() override;
    void EnableCardInteraction() { m_isCardInteractionEnabled = true; }
    void DisableCardInteraction() { m_isCardInteractionEnabled = false; }
    void UpdateHatchling();

    virtual bool UseParticlesOnSlingshot() const = 0;

    // IGUIFlock: the local player's row.
    void Init(std::shared_ptr<UI::UIInteractionLayer> layer, HatchlingStatus hatchlingStatus) override;
    int32_t CardPlaceCount() const override { return static_cast<int32_t>(m_birdCardTransforms.size()); }
    void SetCardIdSource(std::function<std::vector<std::string>(int32_t places)> source) override {
        m_cardIdSource = std::move(source);
    }

    const std::vector<Engine::Ref<Flock::CardButton>>& CardButtons() const noexcept { return m_cardButtons; }
    bool IsCardInteractionEnabled() const noexcept { return m_isCardInteractionEnabled; }
    bool IsFriendProfile() const noexcept { return m_isFriendProfile; }
    const std::shared_ptr<UI::UIInteractionLayer>& Layer() const noexcept { return m_layer; }

    // Set in the editor.
    std::vector<Engine::Ref<Engine::Transform>> m_birdCardTransforms;
    int32_t m_renderQueueOnStart = DEFAULT_RENDER_QUEUE_ON_START;
    bool m_metersOnCards = false;
    Engine::Ref<Engine::GameObject> m_hatchlingObject;
    // The pet's visuals (a Hatchlings::IHatchlingVisualsHandler).
    Engine::Ref<Engine::Behaviour> m_hatchlingHandler;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_birdCardTransforms", s.m_birdCardTransforms);
        v("m_renderQueueOnStart", s.m_renderQueueOnStart);
        v("m_metersOnCards", s.m_metersOnCards);
        v("m_hatchlingObject", s.m_hatchlingObject);
        v("m_hatchlingHandler", s.m_hatchlingHandler);
    }

protected:
    // The bird ids in slot order.
    virtual std::vector<std::string> GetCardIds() = 0;
    virtual void InitContent() = 0;
    virtual Flock::CardButton* CreateCard(int32_t index, const std::string& birdId,
                                          std::shared_ptr<UI::UIInteractionLayer> layer, int32_t renderQueue);
    virtual void OnCardClicked(Flock::CardButton* button, Flock::CardButton::ButtonPressedEventArgs& eventArgs) = 0;
    virtual void OnHatchlingUpdated();
    void OnDisable() override;
    void OnDestroy() override;

    // The ids from the source the home panel set, else the row's own.
    std::vector<std::string> CardIds();
    void CreateAllCards();
    void DestroyAllCards();
    int32_t Bonus(const std::shared_ptr<Cards::Card>& card) const;
    // Tokens on a visual with a meter, else the level.
    void ShowLevel(Flock::CardButton& button, int32_t bonus) const;

    const FlockRowServices& Services() const noexcept { return m_services; }
    const std::shared_ptr<Player::TEZRAUser>& User() const noexcept { return m_user; }
    const std::optional<HatchlingStatusResponse>& Hatchling() const noexcept { return m_hatchling; }

    std::vector<Engine::Ref<Flock::CardButton>> m_cardButtons;
    bool m_isCardInteractionEnabled = false;
    bool m_cardsCreated = false;

private:
    void ResolveServices();
    void RegisterHandlers();
    void RemoveHandlers();
    void OnTokenChanged(const std::shared_ptr<const Cards::Card>& card);
    void OnCostumeChanged(const std::string& birdId);

    FlockRowServices m_services;
    std::optional<HatchlingStatusResponse> m_hatchling;
    std::shared_ptr<Player::TEZRAUser> m_user;
    std::shared_ptr<UI::UIInteractionLayer> m_layer;
    bool m_isFriendProfile = false;
    std::function<std::vector<std::string>(int32_t places)> m_cardIdSource;
    std::vector<std::function<void()>> m_removeHandlers;
    std::vector<Runtime::Connection> m_clickConnections;
};

}  // namespace Brask::Tezra::Profile
