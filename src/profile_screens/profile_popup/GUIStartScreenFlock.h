#pragma once
// The start screen's flock row: the local player's birds, deck order first. A click on an owned
// card opens the deck-building popup, after which the row is rebuilt, the flock power redrawn and
// the deck change announced; a locked card's click shows how its bird is unlocked (never the deck
// popup); with card interaction off a click does nothing. Locked cards are caged at their render
// queue + 17. The deck indicator sits on the last card, tinted when that card is locked. The
// slingshot and pet buttons open the pet's screens while the pet is unlocked. A card whose view has
// a badge shows the bird card badge of its bird, worked out when the card is made.
//
// From the start screen's Init until it is destroyed the row serves the offers' start-screen flock
// (service locator).
//
// Main thread only.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "profile_screens/profile_popup/GUIFlock.h"
#include "runtime/tasks/Task.h"
#include "store/ports/profile/StartScreenFlock.h"
#include "ui/core/Button.h"

namespace Brask::Tezra::UI {
class INotificationBadgePresenter;
class INotificationBadgeView;
class UIOperation;
}

namespace Brask::Tezra::Profile {

class GUIPlayerProfile;

// What the start-screen row reads besides a row's services; each left empty is taken from the
// service locator at Init where one exists.
struct StartScreenFlockServices {
    // Whether the pet's feature is unlocked.
    std::function<bool()> IsHatchlingUnlocked;
    // The advisor explains on the right how the bird is unlocked.
    std::function<void(const std::string& birdId)> ShowUnlockInformation;
    // Completes when the deck-building popup has closed.
    std::function<Runtime::Task<void>()> ShowDeckPopup;
    // Opens the pet's screens from the row; completes when they have closed.
    std::function<Runtime::Task<void>(Engine::Transform* origin)> OpenHatchling;
    // Tints the deck indicator as locked.
    std::function<void(Engine::GameObject* indicator)> SetDeckIndicatorLocked;
    // The bird card badge's presenter over a card's badge view; null: the card shows no badge.
    std::function<std::shared_ptr<UI::INotificationBadgePresenter>(UI::INotificationBadgeView* view,
                                                                   const std::string& birdId)>
        CreateCardBadge;
};

class GUIStartScreenFlock : public GUIFlock {
public:
    static constexpr int32_t CAGE_EXTRA_RENDER_QUEUE = 17;
    static constexpr float CARD_PRESSED_SCALE = 0.9f;

    void SetStartScreenServices(StartScreenFlockServices services) { m_startScreen = std::move(services); }

    bool UseParticlesOnSlingshot() const override { return true; }

    using GUIFlock::Init;
    void Init(std::shared_ptr<UI::UIInteractionLayer> layer, std::shared_ptr<Player::TEZRAUser> user,
              bool isNotPlayerProfile, std::optional<HatchlingStatusResponse> hatchling) override;
    void Init(std::shared_ptr<UI::UIInteractionLayer> layer, std::shared_ptr<Player::TEZRAUser> user,
              bool isNotPlayerProfile, std::optional<HatchlingStatusResponse> hatchling,
              GUIPlayerProfile* flockPowerUpdater);
    // The start screen's form: the local player, the pet's status from the start-screen pet.
    void Init(std::shared_ptr<UI::UIInteractionLayer> layer, GUIPlayerProfile* flockPowerUpdater);

    std::vector<Card> RecreateCards() override;
    // Fire and forget.
    void ShowDeckPopup();
    Runtime::Task<void> ShowDeckPopupAsync();
    std::shared_ptr<UI::UIOperation> OpenHatchlingPopup();
    std::shared_ptr<UI::UIOperation> HandleHatchlingAnnouncementClick() { return OpenHatchlingPopup(); }

    Engine::GameObject* DeckIndicator() const { return m_deckIndicator.Get(); }
    // The badges of the current cards, in slot order (cards without a badge view have none).
    const std::vector<std::shared_ptr<UI::INotificationBadgePresenter>>& CardBadges() const noexcept {
        return m_cardBadges;
    }

    // Set in the editor.
    Engine::Ref<UI::GUI::Button> m_slingShotButton;
    Engine::Ref<UI::GUI::Button> m_hatchlingButton;
    // The pet's start-screen component (a Social::PetPorts::IHomeHatchling).
    Engine::Ref<Engine::Behaviour> m_startScreenHatchling;
    Engine::Ref<Engine::GameObject> m_deckIndicatorTemplate;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        GUIFlock::SceneFields(v, s);
        v("m_slingShotButton", s.m_slingShotButton);
        v("m_hatchlingButton", s.m_hatchlingButton);
        v("m_startScreenHatchling", s.m_startScreenHatchling);
        v("m_deckIndicatorTemplate", s.m_deckIndicatorTemplate);
    }

protected:
    std::vector<std::string> GetCardIds() override;
    void InitContent() override;
    Flock::CardButton* CreateCard(int32_t index, const std::string& birdId,
                                  std::shared_ptr<UI::UIInteractionLayer> layer, int32_t renderQueue) override;
    void OnCardClicked(Flock::CardButton* button, Flock::CardButton::ButtonPressedEventArgs& eventArgs) override;
    void OnDestroy() override;

private:
    void ResolveStartScreenServices();
    void SetHatchlingVisible(bool visible);

    StartScreenFlockServices m_startScreen;
    Engine::Ref<GUIPlayerProfile> m_flockPowerUpdater;
    Engine::Ref<Engine::GameObject> m_deckIndicator;
    std::vector<std::shared_ptr<UI::INotificationBadgePresenter>> m_cardBadges;
    std::shared_ptr<Offers::IStartScreenFlock> m_located;
};

void RegisterFlockRowComponents();

}  // namespace Brask::Tezra::Profile
