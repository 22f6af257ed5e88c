#pragma once
// The spell selection before a run: one card per non-branded spell, in
// configuration order, with the number owned. The player taps the spells to
// take and presses ready (or the back key or the back button: both play);
// the popup reports the chosen cards and the one that goes straight into the
// starting hand, and spends the chosen spells. A spell owned none of opens
// the consumable shop instead; a spell under an active infinite offer is
// selected from the start, cannot be deselected, is never spent and is the
// only kind that may start in the hand.
//
// The popup needs an arrangement with as many places as there are spells;
// without one it shows no cards and ready reports an empty selection, so the
// run's selection step goes on.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "bootstrap/commons/system/GameState.h"
#include "bootstrap/commons/engine/KXBehaviour.h"
#include "engine/scene/Ref.h"
#include "engine/tween/PlayTween.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Sprite.h"
#include "game/deck/initialization/DeckSetupPorts.h"
#include "game/run/entry/PreRunPopups.h"
#include "game/screens/in_run/OutOfConsumablesPopup.h"
#include "runtime/Event.h"
#include "ui/core/Button.h"
#include "ui/components/TimeLabels.h"
#include "ui/core/GUIFullscreenPopup.h"
#include "ui/ports/shell/OutInput.h"

namespace Brask::Tezra::Saga {
class INewThingIntroPresenterFactory;
}

namespace Brask::Tezra::GameStates {
class IEventManager;
class Director;
}  // namespace Brask::Tezra::GameStates
namespace Brask::Tezra::StartScreen {
class GUITutorialScreen;
}
namespace Brask::Tezra::Saga {
class ISpellUnlocks;
}
namespace Brask::Tezra::Cards {
class Card;
}
namespace Brask::Tezra::Run {
class CardVisual;
}
namespace Brask::Tezra::UI {
class UICoordinator;
class UIInteractionLayer;
class UIOperation;
}  // namespace Brask::Tezra::UI

namespace Brask::Tezra::RunScreens {

// A spell card was selected or deselected (audio plays the matching sound).
struct SpellCardSelectedEventArgs {
    std::string Identifier;
    bool Selected = false;
};
// The spell selection started closing.
struct GUISpellSelectPopupClosed {};

struct SpellSelectServices {
    std::shared_ptr<GameStates::IEventManager> Events;
    // The non-branded spells, in configuration order.
    std::vector<std::string> Spells;
    // The player's spell cards with their counts.
    std::function<std::vector<std::pair<std::shared_ptr<Cards::Card>, int32_t>>()> OwnedSpells;
    // A card of the spell at the spell level.
    std::function<std::shared_ptr<Cards::Card>(const std::string&)> MakeCard;
    std::function<bool(const std::string&)> IsInfinite;
    // When a spell's active infinite offer ends (server time); none: no countdown.
    std::function<std::optional<Runtime::DateTime>(const std::string&)> InfiniteExpiry;
    std::function<bool(const std::string&)> IsUnlocked;
    // The level at which a spell unlocks; none when the level resources name none.
    std::function<std::optional<int32_t>(const std::string&)> UnlockLevel;
    // Takes the cards out of the player's collection.
    std::function<void(const std::vector<std::shared_ptr<Cards::Card>>&)> RemoveFromCollection;
    // A uniform pick in [0, count).
    std::function<int32_t(int32_t)> PickIndex;
    // Opens the consumable shop for the spell; the presenter hears back through OnConsumableBought.
    // None: the presenter's BuySpell event alone.
    std::function<void(const std::string&)> OpenShop;
    // Hands the level's pre-level action plan to the director.
    std::function<void(const std::string&)> RunPreLevelActions;
    // Turns the UI's user input back on (a loading screen before the run may have left it off).
    std::function<void()> EnableUserInput;
    ::Code::System::GameState GameState = ::Code::System::GameState::Run;
    std::function<std::string(const std::string&)> Localize;

    static SpellSelectServices FromServiceLocator();
};

// The consumable shop for a spell owned none of: headed by the card's name and
// description, with the spell's bundle message (none for a spell without one).
OutOfConsumablesPopupPresenter::Context SpellShopContext(const std::string& spell, const Cards::Card* card);

class SpellSelectPopupPresenter {
public:
    static constexpr float kInitialPressCooldown = 0.1f;
    static constexpr float kPressCooldown = 0.05f;
    // Real seconds from opening to the gamepad's first focus.
    static constexpr float kFirstFocusDelay = 0.5f;
    static constexpr float kDefaultInputDelay = 0.5f;

    struct Widget {
        std::string Identifier;
        std::shared_ptr<Cards::Card> Card;
        int32_t Amount = 0;
        bool Selected = false;
        bool Selectable = true;
        bool Infinite = false;
        bool Locked = false;
        float PressCooldown = kInitialPressCooldown;
        // The gamepad's confirmation, which sets the selection on its own.
        bool Ok = false;
        // The card's A-button hint.
        bool HintShown = false;
        // Greyed out by the spell tutorial.
        bool VisualDeactivated = false;
        // For a locked spell: the level that unlocks it.
        std::optional<int32_t> UnlockLevel;
        // For an infinite spell: when its offer ends.
        std::optional<Runtime::DateTime> InfiniteUntil;
    };

    // What the gamepad focus does to the popup's widgets.
    struct FocusHooks {
        // Plays the widget's selection tween: forward or backward.
        std::function<void(size_t, bool)> PlaySelectedTween;
        // Places the tutorial screen's pointer at the widget.
        std::function<void(size_t)> PointAt;
        // Gives the gamepad keys back to the popup below.
        std::function<void()> PopInputStack;
    };

    // `layoutSizes` are the places of each arrangement, in order.
    SpellSelectPopupPresenter(SpellSelectServices services, std::vector<int32_t> layoutSizes);

    void Open();
    // Counts the press cool-downs, the gamepad's input delay and its first
    // focus by real seconds.
    void Tick(float realSeconds);
    // A tap on the widget: select, deselect, or the shop when none is owned.
    void OnConsumableClicked(size_t index);
    // The ready button, the back key and the back button.
    std::shared_ptr<UI::UIOperation> PlayLevel();
    void UpdateConsumables();
    // The shop sold the spell: recount and select it.
    void OnConsumableBought(const std::string& identifier);
    // The widget's infinite offer ran out: it is deselected and counts as any other spell.
    void OnInfiniteOfferExpired(size_t index);
    // The tutorial's hooks.
    void DisableAllButSpell(const std::string& identifier);
    // Whether a tap on the spell's widget still selects or deselects it.
    void SetSelectable(const std::string& identifier, bool selectable);
    void SetSelected(size_t index, bool selected);
    // "Tutorial_Spell0" to "Tutorial_Spell4" focus that widget and preview it
    // with its hint when it is neither selected nor locked; any other name
    // keeps the focus.
    void SetSelectCard(const std::string& name);
    void SetTutorial(bool tutorial) noexcept { isTutorial = tutorial; }
    bool IsTutorial() const noexcept { return isTutorial; }

    // The gamepad. Keys count only once the input delay has passed and while
    // the popup owns the keys (`ownsKeys`); only short presses act.
    void SetFocusHooks(FocusHooks hooks) { m_hooks = std::move(hooks); }
    void SetInputDelay(float seconds) noexcept { m_inputDelay = seconds; }
    bool CanHandleInput() const noexcept { return canHandleInput; }
    void OnInputEvent(StartScreen::OutInputType input, bool ownsKeys);
    // The focus after the first-focus delay: the first spell owned, else the first.
    void FirstFocus();
    size_t CurrentSelectCard() const noexcept { return currentSelectCard; }
    // A preview of the tap on the focused widget: its tween only.
    void NewNewOnConsumableClicked(size_t index);
    // The gamepad's confirmation: flips the widget's confirmation and sets the selection to it.
    void OnClickOk(size_t index);

    Runtime::EventSource<Run::SpellSelection>& DoneChoosingSpells() noexcept { return m_doneChoosingSpells; }
    // A tap on a spell owned none of, with its identifier.
    Runtime::EventSource<std::string>& BuySpell() noexcept { return m_buySpell; }
    const std::vector<Widget>& Widgets() const noexcept { return m_widgets; }
    std::optional<size_t> UsedLayout() const noexcept { return m_usedLayout; }
    std::string TopMessage() const;
    // The localised text of a key; the key itself without a localisation.
    std::string Text(const std::string& key) const;
    bool ShowsBrandedContainer() const;
    bool HasReported() const noexcept { return m_doneSelectingSpellsEventSent; }

private:
    SpellSelectServices m_services;
    std::vector<int32_t> m_layoutSizes;
    std::optional<size_t> m_usedLayout;
    // Shows the hint on the focused widget and hides it on the others, up
    // to the first locked widget, which has no card to show it on.
    void ShowHint(size_t index);
    // Places the tutorial screen's pointer on the widget.
    void SetHandPoint(size_t index);
    void FocusOn(size_t index);
    void MoveFocus(int32_t step);

    std::vector<Widget> m_widgets;
    bool m_doneSelectingSpellsEventSent = false;
    Runtime::Event<Run::SpellSelection> m_doneChoosingSpells;
    Runtime::Event<std::string> m_buySpell;
    bool isTutorial = false;
    FocusHooks m_hooks;
    size_t currentSelectCard = 0;
    float m_inputDelay = kDefaultInputDelay;
    float inputTimer = 0.0f;
    bool canHandleInput = false;
    float m_firstFocusIn = kFirstFocusDelay;
    bool m_firstFocusDone = false;
};

// The card widget of one spell: its art, the number owned or the icon of its
// state, and the button covering it, which taps the spell.
class GUIConsumable : public KXBehaviour {
public:
    // A render queue of 0 keeps the template's. `onInfiniteExpired` runs when
    // the countdown of the spell's infinite offer ends.
    void Init(const std::string& identifier, std::shared_ptr<UI::UIInteractionLayer> layer,
              std::shared_ptr<UI::UICoordinator> coordinator, int32_t renderQueue, std::function<void()> onClicked,
              std::function<void()> onInfiniteExpired = nullptr);
    // Shows the widget's state: the selected icon while selected, the count
    // while neither selected nor infinite, the infinite icon and glow for an
    // infinite spell, the locked art and unlock level for a spell not
    // unlocked, and the card view (drawn 50 higher while selected) for one
    // that is.
    void Show(const SpellSelectPopupPresenter::Widget& state);
    // The card view, made on the first Show of an unlocked spell with a card.
    bool GetCardVisual() const noexcept { return m_cardVisual.Get() != nullptr; }
    const std::string& Identifier() const noexcept { return m_identifier; }
    // The widget's selection tween, forward or backward (none: nothing plays).
    void PlaySelectedTween(bool forward);
    // The locked art for a locked spell, the unlocked art otherwise.
    void SetLocked(bool locked);
    bool IsSelectable() const noexcept { return m_isSelectable; }
    // The draw order of the card: 50 higher while selected.
    int32_t CardRenderQueue() const noexcept { return m_selected ? m_renderQueue + 50 : m_renderQueue; }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_unlockedArt", s.m_unlockedArt);
        v("m_lockedArt", s.m_lockedArt);
        v("m_selectBuyButton", s.m_selectBuyButton);
        v("m_selectBuyButtonSprite", s.m_selectBuyButtonSprite);
        v("m_cardVisualParent", s.m_cardVisualParent);
        v("m_unlockLevelLabel", s.m_unlockLevelLabel);
        v("m_selectedIcon", s.m_selectedIcon);
        v("m_buyMoreIcon", s.m_buyMoreIcon);
        v("m_infiniteIcon", s.m_infiniteIcon);
        v("m_amountLabel", s.m_amountLabel);
        v("m_cardGlow", s.m_cardGlow);
        v("m_timeLabel", s.m_timeLabel);
        v("m_renderQueue", s.m_renderQueue);
    }

    Engine::Ref<Engine::GameObject> m_unlockedArt;
    Engine::Ref<Engine::GameObject> m_lockedArt;
    Engine::Ref<UI::GUI::Button> m_selectBuyButton;
    Engine::Ref<Engine::Widgets::Sprite> m_selectBuyButtonSprite;
    // Where the card view goes; none: the widget shows no card.
    Engine::Ref<Engine::Transform> m_cardVisualParent;
    Engine::Ref<Engine::Widgets::Label> m_unlockLevelLabel;
    Engine::Ref<Engine::GameObject> m_selectedIcon;
    Engine::Ref<Engine::GameObject> m_buyMoreIcon;
    Engine::Ref<Engine::GameObject> m_infiniteIcon;
    Engine::Ref<Engine::Widgets::Label> m_amountLabel;
    Engine::Ref<Engine::GameObject> m_cardGlow;
    // The countdown of an infinite offer.
    Engine::Ref<UI::Components::TimeLabelView> m_timeLabel;
    int32_t m_renderQueue = 3065;

private:
    std::string m_identifier;
    bool m_selected = false;
    bool m_isSelectable = true;
    // The first play-tween among the widget's children at Init.
    Engine::Ref<Engine::PlayTween> m_selectedTween;
    Engine::Ref<Run::CardVisual> m_cardVisual;
    bool m_cardVisualTried = false;
    int32_t m_appliedRenderQueue = -1;
    std::function<void()> m_onInfiniteExpired;
    std::shared_ptr<UI::Components::TimeLabelPresenter> m_timeLabelPresenter;
};

// One arrangement of card places for a given number of spells.
class GUISpellSelectLayout : public KXBehaviour {
public:
    int32_t Count() const noexcept { return static_cast<int32_t>(m_locators.size()); }
    // A card widget per spell under its place, named "{i}_{template}", the
    // i-th drawing from renderQueue + 10·i; a tap on it calls onClicked(i).
    void SpawnSpells(const std::vector<SpellSelectPopupPresenter::Widget>& spells,
                     std::shared_ptr<UI::UIInteractionLayer> layer, std::shared_ptr<UI::UICoordinator> coordinator,
                     int32_t renderQueue, const std::function<void(size_t)>& onClicked,
                     const std::function<void(size_t)>& onInfiniteExpired = nullptr);
    void Show(const std::vector<SpellSelectPopupPresenter::Widget>& spells);
    const std::vector<Engine::Ref<GUIConsumable>>& GetConsumableGuis() const noexcept { return m_consumableGuis; }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_consumableGuiTemplate", s.m_consumableGuiTemplate);
        v("m_locators", s.m_locators);
    }

    Engine::Ref<Engine::GameObject> m_consumableGuiTemplate;
    std::vector<Engine::Ref<Engine::Transform>> m_locators;

private:
    std::vector<Engine::Ref<GUIConsumable>> m_consumableGuis;
};

// The popup on the full-screen popup stack: its ready button, texts and arrangements.
class GUISpellSelectPopup : public UI::GUIFullscreenPopup, public StartScreen::IOutInput {
public:
    // The first card's draw order; each next card draws 10 higher.
    static constexpr int32_t kCardsRenderQueue = 3120;

    struct InitContext : InitContextBase {
        InitContext() : InitContextBase(nullptr, false, true) {}
        GameStates::SpellSelectPopupInitContext Popup;
        // None: built from the service locator.
        std::optional<SpellSelectServices> Services;
    };

    void Init(std::shared_ptr<InitContextBase> context, UI::FullScreenPopupStack& popupStack) override;
    using UI::GUIFullscreenPopup::Show;
    // Hands the level's pre-level actions to the director, once.
    void Show(std::function<void()> onDone) override;
    std::shared_ptr<UI::UIOperation> BackAfterTween() override;
    void TearDown() override;
    void OnAndroidBackButtonPressed(const GameStates::AndroidBackButtonPressedEventArgs& args) override;
    void OnInputEvent(const StartScreen::OnOutInputEvent& input) override;
    SpellSelectPopupPresenter* Presenter() const noexcept { return m_presenter.get(); }

    // The spell tutorial's hooks.
    void ReadyButtonEnabled(bool enabled);
    void DisableAllButSpell(const std::string& spell);
    void SetSpellSelectable(const std::string& spell, bool selectable);
    void UpdateConsumables();
    void SetSelectCard(const std::string& name);
    bool IsTutorial() const noexcept { return m_presenter && m_presenter->IsTutorial(); }
    void SetTutorial(bool tutorial);
    // Closes without playing (the selection step closes the popup once it has the result).
    std::shared_ptr<UI::UIOperation> CloseAfterResult();

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        UI::GUIFullscreenPopup::SceneFields(v, s);
        v("m_readyButton", s.m_readyButton);
        v("m_selectBoostersLabel", s.m_selectBoostersLabel);
        v("m_topMessage", s.m_topMessage);
        v("m_spellLayouts", s.m_spellLayouts);
        v("m_layoutSizes", s.m_layoutSizes);
        v("m_brandedContainer", s.m_brandedContainer);
        v("m_normalContainer", s.m_normalContainer);
        v("m_brandedVignette", s.m_brandedVignette);
        v("m_brandedBackgroundTexture", s.m_brandedBackgroundTexture);
        v("m_hardVisuals", s.m_hardVisuals);
        v("m_popupBackground", s.m_popupBackground);
        v("m_hardColor", s.m_hardColor);
        v("inputDelay", s.inputDelay);
    }

    Engine::Ref<UI::GUI::Button> m_readyButton;
    Engine::Ref<Engine::Widgets::Label> m_selectBoostersLabel;
    Engine::Ref<Engine::Widgets::Label> m_topMessage;
    // The card arrangements; without them, only the number of places of each.
    std::vector<Engine::Ref<GUISpellSelectLayout>> m_spellLayouts;
    std::vector<int32_t> m_layoutSizes;
    Engine::Ref<Engine::GameObject> m_brandedContainer;
    Engine::Ref<Engine::GameObject> m_normalContainer;
    Engine::Ref<Engine::GameObject> m_brandedVignette;
    Engine::Ref<Engine::GameObject> m_brandedBackgroundTexture;
    // Shown, and the background tinted, for a hard level.
    Engine::Ref<Engine::GameObject> m_hardVisuals;
    Engine::Ref<Engine::Widgets::Sprite> m_popupBackground;
    Engine::Color m_hardColor = Engine::Color(1.0f, 1.0f, 1.0f, 1.0f);
    // Real seconds before the gamepad's keys count.
    float inputDelay = SpellSelectPopupPresenter::kDefaultInputDelay;

protected:
    void Update() override;
    void OnDestroy() override;

private:
    // Shows the consumable shop for the spell on the popup stack; a purchase
    // selects the spell with its new count and closing the shop recounts.
    void OpenOutOfConsumablesPopup(const std::string& spell);

    GUISpellSelectLayout* UsedLayout() const;
    // A click of the ready button (a disabled one does nothing); without one, play.
    std::shared_ptr<UI::UIOperation> PressReady();

    // Difficulty, branded container, texts.
    void Dress(GameStates::PopupVisualDifficulty difficulty);
    void StartGamepadInput();
    void StopGamepadInput();

    std::unique_ptr<SpellSelectPopupPresenter> m_presenter;
    std::function<std::shared_ptr<Cards::Card>(const std::string&)> m_makeCard;
    Runtime::Connection m_shopBought;
    Runtime::Connection m_buySpell;
    bool m_closingAfterResult = false;
    std::string m_preLevelActions;
    bool m_hasExecutedActions = false;
    std::function<void(const std::string&)> m_runPreLevelActions;
    std::function<void()> m_enableUserInput;
    std::shared_ptr<StartScreen::GUITutorialScreen> m_screen;
    std::optional<uint64_t> m_inputHandler;
    std::weak_ptr<GameStates::IEventManager> m_inputEvents;
};

// The pre-run popups with the new-thing intro (when the saga map serves it) and the spell
// selection shown. The modifier, branded-spell, guest-bird and terms popups belong to the live
// events, whose EventPreRunPopupViews wraps these views and shows them; here they are not shown
// and their waits end at once.
class SpellSelectPreRunPopupViews final : public GameStates::IPreRunPopupViews {
public:
    // The director runs the level's pre-level actions once the selection shows; none: not run.
    // The spell unlocks name the level of each locked spell; none: no level is shown.
    // The new-thing intro shows when the saga map serves it; none: no intro.
    explicit SpellSelectPreRunPopupViews(std::shared_ptr<GameStates::Director> director = nullptr,
                                         std::shared_ptr<Saga::ISpellUnlocks> spellUnlocks = nullptr,
                                         std::shared_ptr<Saga::INewThingIntroPresenterFactory> newThings = nullptr)
        : m_director(std::move(director)), m_spellUnlocks(std::move(spellUnlocks)), m_newThings(std::move(newThings)) {}
    // An intro that fails is logged and the run goes on.
    Runtime::Task<void> ShowNewThingsAsync(int32_t totalLevelNumber) override;
    Runtime::Task<void> ShowGameplayModifiersAsync(std::shared_ptr<Run::StartRunInfo>) override;
    // Empty when the popup cannot be shown (logged).
    Runtime::Task<std::optional<Run::SpellSelection>> ChooseSpellsAsync(
        GameStates::SpellSelectPopupInitContext context) override;
    Runtime::Task<void> ShowPopupAndWaitForClose(GameStates::PreRunPopup) override;

private:
    std::shared_ptr<GameStates::Director> m_director;
    std::shared_ptr<Saga::ISpellUnlocks> m_spellUnlocks;
    std::shared_ptr<Saga::INewThingIntroPresenterFactory> m_newThings;
};

}  // namespace Brask::Tezra::RunScreens
