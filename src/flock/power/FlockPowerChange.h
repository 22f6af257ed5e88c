#pragma once
// The flock power change animation: when every bird's power rises or falls at once, the cards of the
// selected deck rise onto the screen showing each bird's power before the change, each number is
// punched to the power now while a label with the change floats up from the card, a counter stands
// for the owned birds outside the deck, and the row leaves again. GUIFlockpowerChangeFlock builds the
// row (display copies of the cards: nothing here changes the player's data);
// GUIFlockpowerChangeAnimator is the base of the pet bird and slingshot animators and runs the
// label sequences.
//
// A bird under a running bird fever changes by the change times the fever's bird multiplier.
// Routines run on the animator's object, on game time, and stop with it.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <map>
#include <utility>
#include <vector>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Ref.h"
#include "engine/tween/PlayTween.h"
#include "engine/ui/widgets/Label.h"

namespace Engine {
class GameObject;
class Transform;
}  // namespace Engine
namespace Brask::Tezra::Cards {
class Card;
}
namespace Brask::Tezra::Events {
class IBirdFeverMultipliers;
}
namespace Brask::Tezra::Frameworks::Localization {
class ILocalizationAdapter;
}
namespace Brask::Tezra::GameStates {
class IEventManager;
}
namespace Brask::Tezra::Hatchlings {
class IHatchlingScoreMultiplierProvider;
}
namespace Brask::Tezra::Player {
class ISlingshotController;
}
namespace Brask::Tezra::UI {
class UIInteractionLayer;
}
namespace Brask::Tezra::Flock {
class CardButton;
class ICardButtonVisual;
class IFlockPowerChangeCards;
class ITotalFlockPowerCalculator;
}  // namespace Brask::Tezra::Flock

namespace Brask::Tezra::BuildYourDeck {

class IReadOnlyDeckRepository;

// A cue for the interface's audio, by name: "CardLevelNumberIncrease", "CardLevelNumberDecrease",
// and the pet bird's "Confetti", "Decrease" and "WhooshMid".
struct FlockPowerChangeAudioEventArgs {
    std::string EventName;
};

// One card of the row.
class FlockpowerChangeBirdCard {
public:
    FlockpowerChangeBirdCard(Engine::Ref<Flock::CardButton> visual, int32_t power, bool isLocked)
        : m_visual(std::move(visual)), m_power(power), m_isLocked(isLocked) {}
    Flock::CardButton* Visual() const { return m_visual.Get(); }
    // The bird's total power now.
    int32_t Power() const noexcept { return m_power; }
    bool IsLocked() const noexcept { return m_isLocked; }
    int32_t PowerChange() const noexcept { return m_powerChange; }
    void SetPowerChange(int32_t change) noexcept { m_powerChange = change; }

private:
    Engine::Ref<Flock::CardButton> m_visual;
    int32_t m_power = 0;
    bool m_isLocked = false;
    int32_t m_powerChange = 0;
};

// What the row and the animators read; each left empty is the service locator's when the row is
// built (the deck and calculator those of the flock power calculator factory).
struct FlockpowerChangeServices {
    std::shared_ptr<Flock::IFlockPowerChangeCards> Cards;
    std::shared_ptr<IReadOnlyDeckRepository> Deck;
    std::shared_ptr<Flock::ITotalFlockPowerCalculator> Calculator;
    std::shared_ptr<Events::IBirdFeverMultipliers> Fever;
    std::shared_ptr<GameStates::IEventManager> Events;
    // Makes a card button under a parent; the default builds its UI template.
    std::function<Flock::CardButton*(Engine::Transform*)> CreateButton;
    // Read by the pet bird and slingshot animators.
    std::shared_ptr<Hatchlings::IHatchlingScoreMultiplierProvider> Hatchling;
    std::shared_ptr<Player::ISlingshotController> Slingshot;
    std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> Localization;
};

// The bird fever's multiplier of the bird while a running fever lists it, else 1.
int32_t FeverFactor(Events::IBirdFeverMultipliers* fever, const std::string& birdId);

class GUIFlockpowerChangeFlock : public KXBehaviour {
public:
    static constexpr float kSlotWidth = 60.0f;
    static constexpr int32_t kRenderQueueBase = 6000;
    static constexpr int32_t kRenderQueueStep = 5;
    static constexpr int32_t kCageRenderQueueOffset = 3;

    ~GUIFlockpowerChangeFlock() override;

    void SetServices(FlockpowerChangeServices services) { m_services = std::move(services); }
    // Builds the row for a change of every bird's power, from the pet bird or not, and centres it.
    void Init(int32_t change, bool fromPetBird);

    Engine::PlayTween* FlockTween() const { return m_flockInTween.Get(); }
    const std::vector<Engine::Ref<Engine::Transform>>& BirdCardTransforms() const noexcept {
        return m_birdCardTransforms;
    }
    const std::vector<Engine::Ref<Engine::Widgets::Label>>& ChangeLabels() const noexcept { return m_changeLabels; }
    // By slot index.
    const std::map<int32_t, FlockpowerChangeBirdCard>& BirdCards() const noexcept { return m_birdCards; }
    bool IsShowingRemainingCards() const noexcept { return m_isFlippedCardShowing; }
    // The owned birds outside the deck with their changes, in the order of the achievable birds.
    const std::vector<std::pair<std::string, int32_t>>& RemainingCardChanges() const noexcept {
        return m_remainingCardChanges;
    }
    Engine::Transform* RemainingCardsLabelParent() const;
    int32_t CardsOnScreen() const noexcept { return m_cardsOnScreen; }
    // The level number label of a card's visual; null without one.
    Engine::Widgets::Label* LevelNumberLabel(const FlockpowerChangeBirdCard& card) const;
    const FlockpowerChangeServices& Services() const noexcept { return m_services; }

    // Set in the editor.
    Engine::Ref<Engine::PlayTween> m_flockInTween;
    std::vector<Engine::Ref<Engine::Transform>> m_birdCardTransforms;
    Engine::Ref<Engine::Transform> m_changeLabelParent;
    Engine::Ref<Engine::GameObject> m_remainingCardsParent;
    Engine::Ref<Engine::Widgets::Label> m_remainingCardsLabel;
    Engine::Ref<Engine::Widgets::Label> m_ChangeDescriptionLabel;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_flockInTween", s.m_flockInTween);
        v("m_birdCardTransforms", s.m_birdCardTransforms);
        v("m_changeLabelParent", s.m_changeLabelParent);
        v("m_remainingCardsParent", s.m_remainingCardsParent);
        v("m_remainingCardsLabel", s.m_remainingCardsLabel);
        v("m_ChangeDescriptionLabel", s.m_ChangeDescriptionLabel);
    }

private:
    void Resolve();
    void CreateCards(int32_t change, bool fromPetBird);
    Engine::Ref<Flock::CardButton> CreateCardVisual(int32_t index, const std::shared_ptr<Cards::Card>& card,
                                                    bool locked, int32_t renderQueue, int32_t& power);
    void SetCardLevelLabels(int32_t change);
    void CenterFlock();
    int32_t SlotCount() const noexcept { return static_cast<int32_t>(m_birdCardTransforms.size()); }

    FlockpowerChangeServices m_services;
    std::map<int32_t, FlockpowerChangeBirdCard> m_birdCards;
    std::vector<Engine::Ref<Engine::Widgets::Label>> m_changeLabels;
    std::shared_ptr<UI::UIInteractionLayer> m_layer;
    int32_t m_cardsOnScreen = 0;
    bool m_isFlippedCardShowing = false;
    std::vector<std::pair<std::string, int32_t>> m_remainingCardChanges;
};

class GUIFlockpowerChangeAnimator : public KXBehaviour {
public:
    static constexpr float REMAINING_CARDS_POSITION_RATIO = 0.2f;
    static constexpr float REMAINING_CARDS_LABEL_OFFSET = 0.75f;
    static constexpr float kLabelScaleInSeconds = 0.25f;
    static constexpr float kLabelScaleOutSeconds = 0.33f;
    static constexpr float kPunchElasticity = 0.5f;
    static constexpr const char* kIncreaseAudio = "CardLevelNumberIncrease";
    static constexpr const char* kDecreaseAudio = "CardLevelNumberDecrease";

    ~GUIFlockpowerChangeAnimator() override;

    // Handed to every row this animator builds.
    void SetServices(FlockpowerChangeServices services) { m_services = std::move(services); }
    const FlockpowerChangeServices& Services() const noexcept { return m_services; }
    // The row of the last PrepareFlock; null before one.
    GUIFlockpowerChangeFlock* Flock() const { return m_flock.Get(); }
    bool LastChangeWasIncrease() const noexcept { return m_increase; }

    // Set in the editor.
    Engine::Ref<Engine::PlayTween> m_darkenatorFade;
    Engine::Ref<Engine::Widgets::Label> m_levelNumber;
    Engine::Ref<Engine::Widgets::Label> m_changeLabel;
    Engine::Ref<Engine::GameObject> m_flockPrefab;
    Engine::Ref<Engine::GameObject> m_cracksParticle;
    Engine::Ref<Engine::GameObject> m_cracksParticleBig;
    float m_flockInDuration = 1.0f;
    float m_punchDuration = 0.5f;
    float m_afterPunchWait = 0.5f;
    float m_punchScale = 0.25f;
    float m_labelPunchMultiplier = 10.0f;
    float m_changeLabelDuration = 0.5f;
    float m_changeLabelTravelUpDistance = 80.0f;
    Engine::Color m_decreaseTextColor{0.913f, 0.301f, 0.29f, 1.0f};

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_darkenatorFade", s.m_darkenatorFade);
        v("m_levelNumber", s.m_levelNumber);
        v("m_changeLabel", s.m_changeLabel);
        v("m_flockPrefab", s.m_flockPrefab);
        v("m_cracksParticle", s.m_cracksParticle);
        v("m_cracksParticleBig", s.m_cracksParticleBig);
        v("m_flockInDuration", s.m_flockInDuration);
        v("m_punchDuration", s.m_punchDuration);
        v("m_afterPunchWait", s.m_afterPunchWait);
        v("m_punchScale", s.m_punchScale);
        v("m_labelPunchMultiplier", s.m_labelPunchMultiplier);
        v("m_changeLabelDuration", s.m_changeLabelDuration);
        v("m_changeLabelTravelUpDistance", s.m_changeLabelTravelUpDistance);
        v("m_decreaseTextColor", s.m_decreaseTextColor);
    }

    // Destroys the previous row and makes a new, inactive one from the template.
    void PrepareFlock();
    void BringUpTheFlock(int32_t change, bool fromPetBird);
    // One card audio cue per card, indices 0 to amount - 1.
    void PlayCardSounds(int32_t birdCardsAmount);
    Engine::Routine FlockpowerChangeSequence();
    void PunchCardLevelNumber(int32_t index, float punch, float duration);
    Engine::Routine ChangeLabelSequenceFlock(Engine::Ref<Engine::Widgets::Label> label, Engine::Vector3 position,
                                             int32_t flockIndex, bool biggerCracks);
    Engine::Routine ChangeLabelSequence(Engine::Ref<Engine::Widgets::Label> label, Engine::Vector3 position,
                                        int32_t change, bool biggerCracks, float scaleTarget, float labelAlpha,
                                        bool showCrack);
    // The placement of the k-th counter label around the counter (index k, s the row step).
    static Engine::Vector3 ShiftLabelPositionVertically(Engine::Vector3 position, int32_t index, int32_t ySteps);
    static Engine::Vector3 ShiftLabelPositionHorizontally(Engine::Vector3 position, int32_t index, int32_t ySteps);
    void DeactivateFlock();
    // "+n" for a change of 1 or more, else the number alone.
    static std::string ChangeText(int32_t change);

protected:
    void SendAudio(const std::string& eventName);
    static void PunchScale(Engine::Transform* transform, float factor, float duration);

    FlockpowerChangeServices m_services;
    Engine::Ref<GUIFlockpowerChangeFlock> m_flock;
    bool m_increase = false;
};

// Registers the row and the animators with the component registry.
void RegisterFlockPowerChangeSceneComponents();

}  // namespace Brask::Tezra::BuildYourDeck
