/*
 * Keeps a whole tower visit in one popup object: layout parts, services, configurations, the run's
 * model and the routines that animate it. Services may be handed over first, then `Init` sets the
 * screen up, a press handler leads into the start of play, and the floor and pick members work on
 * the model through the card views. Code holding the screen as an `IEntryView` reaches a few
 * flags, helpers, commands and two handler lists. Frame-bound work is written as
 * `Engine::Routine`, and `RunAsTask` turns such a routine into a task that can be awaited. The
 * flags at the end of the class carry the visit's state from frame to frame.
 */
#pragma once
// The Tower of Fortune screen: one full-screen popup that shows the tower's intro, lets the player
// enter a run (free, gems, entry ticket or express ticket) and plays the run on screen. The
// launcher shows it on the popup stack and attaches the entry presenter, which sees it only as an
// IEntryView. The screen makes the run's game model at set-up and owns it while it is open.
//
// One class over the screen's concerns, one source each: EntryViewSetup.cpp (set-up, back key,
// closing), EntryViewFloors.cpp (floors, cards, express ride), EntryViewEntry.cpp (the ways into a
// run and the start of play), EntryViewButtons.cpp (the entry buttons), and the intro and resume,
// the picks and the pig, leaving with the loot, and autoplay in their own sources.
//
// Main thread only. Frame times: the button refresh runs on unscaled time; waits of the floor flow
// on game time unless said otherwise.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/animation/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Ref.h"
#include "player/config/TweakDataConfiguration.h"
#include "player/sections/tower_of_fortune/config/PigDetectorConfiguration.h"
#include "player/sections/tower_of_fortune/config/RezidEdUrereruConfiguration.h"
#include "player/sections/tower_of_fortune/config/ToFFloorConfiguration.h"
#include "rewards/ports/events/EventServices.h"
#include "runtime/tasks/Task.h"
#include "tower_of_fortune/glue/entry/EntryPresenter.h"
#include "tower_of_fortune/glue/intro/TowerIntroPieces.h"
#include "tower_of_fortune/model/FloorRewardInfo.h"
#include "tower_of_fortune/screen/EntryViewServices.h"
#include "ui/core/GUIPopup.h"
#include "ui/widgets/CounterLabels.h"

namespace Engine {
// Forward declarations are enough here because the class uses these types through pointers,
// references and signatures. A source that calls into one of them has to include its header
// itself.
class Animator;
class GameObject;
class Transform;
}  // namespace Engine
namespace Engine::Widgets {
class Label;
}
namespace Brask::Tezra::GameStates {
struct AndroidBackButtonPressedEventArgs;
}
namespace Brask::Tezra::GameServer::Common::Models::Events {
struct HatDropInfo;
}
namespace Brask::Tezra::Player {
class Wallet;
}
namespace Brask::Tezra::UI {
class AsyncOperation;
class UIInteractionLayer;
class UIOperation;
namespace GUI {
class AnimatedButton;
class Button;
}  // namespace GUI
}  // namespace Brask::Tezra::UI
namespace Brask::Tezra::RezidEdUrereru {
class ElevatorFloorIndicator;
class DoorPanel;
class RezidEdUrereruGameModel;
namespace Analytics {
class AnalyticsTracker;
}
namespace Ports {
class PlayPayButton;
}
}  // namespace Brask::Tezra::RezidEdUrereru

// The popup base gives the screen its life on the popup stack, and the second base is the narrow
// view the presenter works with. Names from the tower's namespaces are written out in full because
// the class itself sits outside them.
class EntryView : public Brask::Tezra::UI::GUIPopup, public Brask::Tezra::RezidEdUrereru::UI::IEntryView {
public:
    using Services = Brask::Tezra::RezidEdUrereru::UI::EntryViewServices;
    using GameModelPtr = std::shared_ptr<Brask::Tezra::RezidEdUrereru::RezidEdUrereruGameModel>;

    static constexpr int32_t ENTRY_TICKETS_NEEDED = 1;
    static constexpr int32_t CARD_ON_TOP_RENDER_QUEUE = 3250;
    static constexpr const char* AUTOPLAY_LAYER_NAME = "ToF+1";

    EntryView();
    // Declared here and defined in a source: destroying the `unique_ptr` member needs the full
    // type of what it owns at the place where the destructor is compiled.
    ~EntryView() override;

    // The services the set-up takes; those of the service locator when none were set.
    void SetServices(Services services);

    // --- set-up and closing -------------------------------------------------------------------
    using Brask::Tezra::UI::GUIPopup::Init;
    // Declaring `Init` in this class would hide any other overloads of the base; the
    // using-declaration above keeps them callable. The popup stack comes as a reference and is not
    // owned, while the context and the coordinator are shared.
    void Init(std::shared_ptr<InitContextBase> context, Brask::Tezra::UI::FullScreenPopupStack& popupStack,
              std::shared_ptr<Brask::Tezra::UI::UICoordinator> coordinator) override;
    void OnAndroidBackButtonPressed(const Brask::Tezra::GameStates::AndroidBackButtonPressedEventArgs& args) override;
    std::shared_ptr<Brask::Tezra::UI::UIOperation> BackAfterTween() override;
    void Back() override;
    // Counterpart of `RemoveDependencies`. `m_gemDependencyAdded` starts false and is the class's
    // memory of whether the gem dependency is in place, so changes to either method have to keep
    // the flag in step.
    void AddGemDependency();
    void RemoveDependencies();
    Runtime::Task<void> GoToStartScreenByExiting();
    // Returns the press's operation to the caller. The members that leave with the loot receive an
    // `AsyncOperation` and must finish it on failure as well, or whoever waits for the press would
    // wait on.
    std::shared_ptr<Brask::Tezra::UI::UIOperation> CollectPressed();

    // The frame refresh of the entry buttons.
    void Update() override;

    // --- IEntryView ---------------------------------------------------------------------------
    bool CanAutoPlay() const override { return m_canAutoPlay; }
    // Stores the permission and nothing more: autoplay is neither started nor stopped here.
    // Whether it is running is kept apart, in `m_autoPlaying`.
    void SetCanAutoPlay(bool value) override { m_canAutoPlay = value; }
    // The interface can read this flag but gets no setter for it here; it is false until the
    // screen's own code raises it.
    bool ShouldRatchetUpJackpotEgg() const override { return m_shouldRatchetUpJackpotEgg; }
    // Null until the helper has been made. The method has the same name as its type, so inside
    // this class the bare name means the method, and the type has to be written with its
    // namespace.
    std::shared_ptr<Brask::Tezra::RezidEdUrereru::JackpotFloorHelper> JackpotFloorHelper() const override {
        return m_jackpotFloorHelper;
    }
    // Also null as long as no facade is held, so callers have to check before they use it.
    std::shared_ptr<Brask::Tezra::Events::TowerMania::ITowerManiaFacade> TowerManiaFacade() const override {
        return m_towerManiaFacade;
    }
    // Defined in a source and not inline, because turning the concrete model pointer into one to
    // the interface needs the model's full type, which is just forward-declared in this header.
    std::shared_ptr<Brask::Tezra::RezidEdUrereru::IRezidEdUrereruGameModel> GameModel() const override;
    // Gives out the list itself and not a copy, so handlers added by the presenter land in the
    // screen's own list. The reference is good for as long as the screen exists.
    Brask::Tezra::RezidEdUrereru::UI::AsyncHandlerList& ForfeitingAsync() override { return m_forfeitingAsync; }
    Brask::Tezra::RezidEdUrereru::UI::AsyncHandlerList& RewardsCollectingAsync() override {
        return m_rewardsCollectingAsync;
    }
    // The awaitable form for holders of the interface; the private `MakeAllCardsDisappear` is the
    // routine form of the same step.
    Runtime::Task<void> MakeAllCardsDisappearAsync() override;
    void SetAutoPlayActive(bool active) override;
    void RemoveReward(const Brask::Tezra::Rewards::RewardPtr& reward) override;
    // Returns a reference to the member without touching the use count. Copy the pointer if it has
    // to outlive the screen or a later change of `m_gameModel`, and expect null before the set-up
    // has made a model.
    const GameModelPtr& Model() const noexcept { return m_gameModel; }

    // --- the ways into a run and the start of play --------------------------------------------
    Runtime::Task<void> OnPlayButtonPressed();
    Runtime::Task<void> OnBuyButtonPressed();
    Runtime::Task<void> OnBuyButtonEntryTicketPressed();
    Runtime::Task<void> OnBuyButtonExpressTicketPressed();
    std::shared_ptr<Brask::Tezra::UI::UIOperation> OnDisabledInfoButtonPressed();
    // The result is a decision the caller must await before it goes on. The flag lets a caller ask
    // quietly, without the connection popup.
    Runtime::Task<bool> EnsureIsAllowedToPlayAsync(bool showConnectionPopup);
    // One start for both cases: true continues from a saved run, false begins a new one.
    // `CheckAndStartWithSavedStateAsync` is the member that looks for a saved run.
    Runtime::Task<void> StartAsync(bool loadingSavedState);
    // False from construction on, so it also tells a screen that still shows its intro from one
    // with a run in play.
    bool TowerStarted() const noexcept { return m_towerStarted; }

    // The text the disabled play button's press shows after "Tower-Of-Fortune-Information-Message4";
    // none when the tower opens within a minute (the advisor says "No-Connection-Window-Title").
    static std::optional<std::string> OpeningTimeSuffix(Runtime::TimeSpan untilOpen,
                                                        const std::function<std::string(const std::string&)>& localize);
    // "{0:0}:{1:00}:{2:00}" of the hours, minutes and seconds components.
    static std::string FreeEntryCountdown(Runtime::TimeSpan untilOpen);

    // --- scene-bound parts --------------------------------------------------------------------
    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        // The base's parts are visited first; without this call they would stay unbound. `Self` is
        // a template parameter, so the same list serves a constant screen as well as a mutable
        // one, and the visitor decides what is done with each field.
        Brask::Tezra::UI::GUIPopup::SceneFields(v, s);
        // The key is a plain string and isn't derived from the member. Renaming the member leaves
        // the key as it is, and changing the key breaks the tie to layouts that use the old one.
        v("m_cardTweenTargetMiddle", s.m_cardTweenTargetMiddle);
        v("m_cardTweenTargetLoot", s.m_cardTweenTargetLoot);
        v("m_cardTweenTargetElevator", s.m_cardTweenTargetElevator);
        v("m_normalCardTransforms", s.m_normalCardTransforms);
        v("m_loweredCardTransforms", s.m_loweredCardTransforms);
        v("m_collectButton", s.m_collectButton);
        v("m_animatedPig", s.m_animatedPig);
        v("m_jackpotTextLabel", s.m_jackpotTextLabel);
        v("m_jackpotNumberLabel", s.m_jackpotNumberLabel);
        v("m_elevatorFloorIndicator", s.m_elevatorFloorIndicator);
        v("m_gameContainer", s.m_gameContainer);
        v("m_introPopup", s.m_introPopup);
        v("m_infoAnimator", s.m_infoAnimator);
        v("m_introAnimator", s.m_introAnimator);
        v("m_introButtonAnimator", s.m_introButtonAnimator);
        v("m_outIntroTime", s.m_outIntroTime);
        v("m_hatEventContent", s.m_hatEventContent);
        v("m_introMannequins", s.m_introMannequins);
        v("m_featherObjectsParent", s.m_featherObjectsParent);
        v("m_rainbowFeatherObjectsParent", s.m_rainbowFeatherObjectsParent);
        v("m_ftueObjects", s.m_ftueObjects);
        v("m_jackpotEggObjects", s.m_jackpotEggObjects);
        v("m_jackpotEggRewardsLayoutWidget", s.m_jackpotEggRewardsLayoutWidget);
        v("m_jackpotFloorInfoText", s.m_jackpotFloorInfoText);
        v("m_jackpotFloorInfoNumber", s.m_jackpotFloorInfoNumber);
        v("m_introFloorDecoration", s.m_introFloorDecoration);
        v("m_duplicateHatEventInfoButton", s.m_duplicateHatEventInfoButton);
        v("m_playButton", s.m_playButton);
        // This position, the middle one, `m_updateFrequence` and the express-ride values have no
        // entry in `Parts`. A screen filled through `SetParts` gets them from the members'
        // initializers unless they are bound here.
        v("m_playButtonRightPosition", s.m_playButtonRightPosition);
        v("m_playButtonMiddlePosition", s.m_playButtonMiddlePosition);
        v("m_freeEntryLabel", s.m_freeEntryLabel);
        v("m_expressButton", s.m_expressButton);
        v("m_playNotificationBadge", s.m_playNotificationBadge);
        v("m_updateFrequence", s.m_updateFrequence);
        v("m_lootTableInfoParent", s.m_lootTableInfoParent);
        v("m_pigDetectorUiContainer", s.m_pigDetectorUiContainer);
        v("m_practiceBanner", s.m_practiceBanner);
        v("m_autoPlayButton", s.m_autoPlayButton);
        v("m_rewardExitButton", s.m_rewardExitButton);
        v("m_pigDetectorChargesLabel", s.m_pigDetectorChargesLabel);
        v("m_pigDisappearEffect", s.m_pigDisappearEffect);
        v("m_rewardExitBanner", s.m_rewardExitBanner);
        v("m_infoTopMessage", s.m_infoTopMessage);
        v("m_infoEventFloorInfoLabels", s.m_infoEventFloorInfoLabels);
        v("m_infoEventFloorLabelSeparators", s.m_infoEventFloorLabelSeparators);
        v("m_infoEventAdventureLabelColor", s.m_infoEventAdventureLabelColor);
        v("m_infoEventFloorBirdInfoLabels", s.m_infoEventFloorBirdInfoLabels);
        v("m_infoEventHatPowerLabelsHolder", s.m_infoEventHatPowerLabelsHolder);
        v("m_infoEventHatPowerLabels", s.m_infoEventHatPowerLabels);
        v("m_hatDropGuaranteedLabels", s.m_hatDropGuaranteedLabels);
        v("m_infoEventOwnedArts", s.m_infoEventOwnedArts);
        v("m_expressFloorIndicatorAnimationRotations", s.m_expressFloorIndicatorAnimationRotations);
        v("m_express_delay_inventoryInfo", s.m_express_delay_inventoryInfo);
        v("m_express_delay_cardAppear", s.m_express_delay_cardAppear);
        v("m_express_delay_lootTableAppear", s.m_express_delay_lootTableAppear);
        v("m_expressTicketFloorNumberCurve", s.m_expressTicketFloorNumberCurve);
    }

    // The scene-bound parts a builder hands over (the same fields as the layout's).
    struct Parts {
        // `Parts` has to be kept in step with the members by hand: a new scene part that a builder
        // should supply needs a member, a line in `SceneFields`, an entry here and its transfer in
        // `SetParts`.
        Engine::Ref<Brask::Tezra::UI::GUI::AnimatedButton> CollectButton;
        Engine::Ref<Engine::GameObject> AnimatedPig;
        Engine::Ref<Engine::Widgets::Label> JackpotTextLabel;
        Engine::Ref<Engine::Widgets::Label> JackpotNumberLabel;
        Engine::Ref<Brask::Tezra::RezidEdUrereru::ElevatorFloorIndicator> ElevatorFloorIndicator;
        Engine::Ref<Engine::GameObject> GameContainer;
        Engine::Ref<Engine::GameObject> IntroPopup;
        Engine::Ref<Engine::Animator> InfoAnimator;
        Engine::Ref<Engine::Animator> IntroAnimator;
        Engine::Ref<Engine::Animator> IntroButtonAnimator;
        // Same starting value as the member it fills, so a builder that leaves it out changes
        // nothing; the label colour further down, white in both places, works alike.
        float OutIntroTime = 0.0f;
        std::vector<Engine::Ref<Engine::GameObject>> HatEventContent;
        std::vector<Brask::Tezra::RezidEdUrereru::RezidEdUrereruIntroMannequinData> IntroMannequins;
        Engine::Ref<Engine::GameObject> FeatherObjectsParent;
        Engine::Ref<Engine::GameObject> RainbowFeatherObjectsParent;
        std::vector<Engine::Ref<Engine::GameObject>> FtueObjects;
        std::vector<Engine::Ref<Engine::GameObject>> JackpotEggObjects;
        Engine::Ref<Brask::Tezra::RezidEdUrereru::JackpotEggRewardsLayoutWidget> JackpotEggRewardsLayoutWidget;
        Engine::Ref<Engine::Widgets::Label> JackpotFloorInfoText;
        Engine::Ref<Engine::Widgets::Label> JackpotFloorInfoNumber;
        Engine::Ref<Brask::Tezra::RezidEdUrereru::TofIntroFloorDecoration> IntroFloorDecoration;
        Engine::Ref<Brask::Tezra::UI::GUI::Button> DuplicateHatEventInfoButton;
        Engine::Ref<Brask::Tezra::RezidEdUrereru::Ports::PlayPayButton> PlayButton;
        Engine::Ref<Engine::Widgets::Label> FreeEntryLabel;
        Engine::Ref<Brask::Tezra::UI::GUI::Button> ExpressButton;
        Engine::Ref<Brask::Tezra::UI::NotificationBadgeView> PlayNotificationBadge;
        Engine::Ref<Engine::Transform> LootTableInfoParent;
        Engine::Ref<Engine::GameObject> PigDetectorUiContainer;
        Engine::Ref<Engine::GameObject> PracticeBanner;
        Engine::Ref<Brask::Tezra::UI::GUI::Button> AutoPlayButton;
        Engine::Ref<Engine::GameObject> RewardExitButton;
        Engine::Ref<Brask::Tezra::UI::AnimatedCounterLabel> PigDetectorChargesLabel;
        Engine::Ref<Engine::ParticleSystem> PigDisappearEffect;
        Engine::Ref<Engine::GameObject> RewardExitBanner;
        Engine::Ref<Engine::Widgets::Label> InfoTopMessage;
        // The hat event's rows: where each hat is won, its bird, its hat power and marks.
        std::vector<Engine::Ref<Engine::Widgets::Label>> InfoEventFloorInfoLabels;
        // The lists of the hat rows run in parallel. One index stands for one row, as in
        // `SetInfoRowLabel`, so their entries have to be given in the same order.
        std::vector<Engine::Ref<Engine::Widgets::Label>> InfoEventFloorLabelSeparators;
        Engine::Color InfoEventAdventureLabelColor{1.0f, 1.0f, 1.0f, 1.0f};
        std::vector<Engine::Ref<Engine::Widgets::Label>> InfoEventFloorBirdInfoLabels;
        std::vector<Engine::Ref<Engine::GameObject>> InfoEventHatPowerLabelsHolder;
        std::vector<Engine::Ref<Engine::Widgets::Label>> InfoEventHatPowerLabels;
        std::vector<Engine::Ref<Engine::GameObject>> HatDropGuaranteedLabels;
        std::vector<Engine::Ref<Engine::GameObject>> InfoEventOwnedArts;
        Engine::Ref<Engine::Transform> CardTweenTargetLoot;
        std::vector<Engine::Ref<Engine::Transform>> LoweredCardTransforms;
        Engine::Ref<Engine::Transform> CardTweenTargetMiddle;
        Engine::Ref<Engine::Transform> CardTweenTargetElevator;
        std::vector<Engine::Ref<Engine::Transform>> NormalCardTransforms;
    };
    // Taken by value, so a builder can move its whole set of lists in instead of copying them.
    void SetParts(Parts parts);

private:
    // set-up
    std::shared_ptr<Brask::Tezra::RezidEdUrereru::Cards::ICardDealer> CreateDeckBuilder();
    bool IsTutorialActive() const;
    void DecideFtueEligibility();
    void SendAudio(const std::string& name, bool entering, float delay);
    void CreateTowerManiaPresenter();

    // entry buttons
    void InitButtons();
    void UpdateButtons();
    void CreateBadgePresenter();
    void UpdateFreePlayNotificationBadge();
    // Takes a pointer to a member without parameters that returns `Task<void>`. The play, gem,
    // entry-ticket and express-ticket handlers all fit, so one button can be given whichever way
    // in applies. `OnDisabledInfoButtonPressed` returns a `UIOperation` and can't be passed.
    void BindPlayPress(Runtime::Task<void> (EntryView::*handler)());
    // As with the helper above, the method hides the type of the same name inside the class, which
    // is why the return type is qualified.
    std::shared_ptr<Brask::Tezra::Player::Wallet> Wallet() const;

    // entry and start of play
    Runtime::Task<void> BuyAsync(int32_t gemCost);
    void ActivateExpressFlow();
    Runtime::Task<void> StartTowerPlayAsync(bool skipAnimations);
    // Takes a key, while `SayLocalized` takes finished text. Both accept any string, so the
    // compiler won't notice when a key goes to the wrong one.
    void Say(const std::string& key, float seconds);
    void SayLocalized(const std::string& text, float seconds);
    std::string Localize(const std::string& key) const;

    // floors (EntryViewFloors.cpp)
    void CreateCards();
    void CreateLootInfoTable();
    // The loot list among the screen's children (inactive ones included), unless one was given.
    void FindRewardList();
    // Task and routine forms of the floor set-up share one operation. It is passed by value, so
    // each form keeps it alive for as long as it is suspended.
    Runtime::Task<void> FloorSetupRoutineAsync(std::shared_ptr<Brask::Tezra::UI::AsyncOperation> operation);
    Engine::Routine FloorSetupRoutine(std::shared_ptr<Brask::Tezra::UI::AsyncOperation> operation);
    // The loot table's scroll to its first row; done at once without a table.
    Runtime::Task<void> MoveLootTableToInitialItemAsync();
    Engine::Routine GoToNextFloorRoutine();
    Engine::Routine EnterCurrentFloorRoutine();
    Engine::Routine EnterExpressFloorRoutine();
    Engine::Routine ShowLootTable();
    Engine::Routine ShowInventoryInfo();
    Engine::Routine LineUpCardsRoutine();
    Engine::Routine LineUpCardsWithoutShowingContentsRoutine();
    Engine::Routine ShowCardContentsAndLineUpRoutine();
    Engine::Routine MoveToMiddleAndShowBackAndLineUpRoutine();
    Engine::Routine MakeAllCardsDisappear();
    // The trigger is taken by value on purpose of lifetime: a coroutine keeps its own parameters
    // across frames, whereas a reference to a caller's temporary string would dangle after the
    // first wait.
    Engine::Routine PigAnimationTrigger(std::string trigger);
    Engine::Routine RemovePigsUsingPigDetector();
    // Waits for the model's deal of the floor; false (and the run handed back) when it failed.
    Engine::Routine AwaitDeal(std::shared_ptr<bool> dealt);
    // The number of slots in the layout is fixed, but the number of cards in a hand is not, so the
    // count is handed in for each arrangement.
    void RepositionNormalCardTransforms(int32_t count);
    void MakeAdvisorBirdCommentOnJackpotFloor();
    void FloorFailed(const std::string& reason);
    // A routine of the screen run to its end as a task; cancelled when the screen goes first.
    Runtime::Task<void> RunAsTask(Engine::Routine routine);
    // Wraps a routine so that its end is reported to `done`. This is what lets `RunAsTask` give an
    // awaitable result for work the engine steps frame by frame.
    Engine::Routine CompleteWhenDone(Engine::Routine routine,
                                     std::shared_ptr<Runtime::TaskCompletionSource<void>> done);
    // Routines stop with their screen, so a task waiting for one would otherwise stay open. The
    // sources kept in `m_routineTasks` are what makes the cancelling promised by `RunAsTask`
    // possible.
    void OnDestroy() override;
    // 1, or 1 / AutoPlayToFSpeed while autoplay runs.
    float SpeedMultiplier() const;
    int32_t HandSize() const;
    int32_t VisibleCardCount() const;
    // The index is the position in the hand and goes with the one `CardView` takes. The model's
    // card and its picture are looked up separately, so a change of the hand's order must reach
    // both.
    Brask::Tezra::RezidEdUrereru::Cards::CardPtr HandCard(int32_t index) const;
    // The target is a raw pointer and not owned, so the slot has to outlive the move. The content
    // is a shared pointer and stays alive even when the card leaves the hand meanwhile.
    void StartCardMove(int32_t index, Engine::Transform* target, float duration,
                       Brask::Tezra::RezidEdUrereru::UI::CardFlip flip,
                       Brask::Tezra::RezidEdUrereru::Cards::CardPtr content, bool inFocus = true);

    // intro, resume and tutorial
    void AdvisoryBirdMessage(const std::string& localizedText);
    void SetToFTutorialAsPlayed();
    Engine::Routine EnableAutoPlayRoutine();
    Engine::Routine EndTutorialRoutine();
    void MigrateTutorialSaveStateToPlayerState();
    bool HasPlayedToFTutorial() const;
    Engine::Routine IntroRoutine();
    Runtime::Task<void> CheckAndStartWithSavedStateAsync();
    void ShowPlainIntro();
    void ShowTowerManiaPanel();
    // The hat-event intro's pieces that need no costume services: the headline, the duplicate-hat
    // information, the egg and newcomer content hidden, the floor decoration and the figures.
    void SetupEventLabels(const Brask::Tezra::Events::LiveEventPtr& costumeEvent,
                          const Brask::Tezra::Events::LiveEventPtr& currencyEvent);
    // Fills the rows from the list of drops, while `SetInfoRowLabel` handles the label of a single
    // one. The event pointer is shared and may be null when no such event runs, as with other
    // live-event pointers here.
    void SetupEventRows(const Brask::Tezra::Events::LiveEventPtr& currencyEvent, const std::string& hatSetId,
                        const std::vector<Brask::Tezra::GameServer::Common::Models::Events::HatDropInfo>& info);
    void SetInfoRowLabel(size_t index, const Brask::Tezra::GameServer::Common::Models::Events::HatDropInfo& drop);
    void SetupJackpotEggIntro();
    void HideFtueObjects();
    bool AFloorHoldsAJackpot() const;
    Runtime::Task<void> PracticeTowerIntroRoutineAsync(std::shared_ptr<Brask::Tezra::UI::AsyncOperation> operation);
    Engine::Routine PracticeTowerIntroRoutine(std::shared_ptr<Brask::Tezra::UI::AsyncOperation> operation);
    std::shared_ptr<Brask::Tezra::UI::Tutorial::ITutorialToolkit> CreateTutorialToolkit();

    // picks and the pig (EntryViewPicks.cpp)
    Runtime::Task<void> HandleCardPressedAsync(int32_t index);
    // The selection is copied, but its card list is a shared pointer to the run's own list.
    // Reordering cards through the copy therefore changes the run's hand too.
    Runtime::Task<void> HandleGoodCardAsync(int32_t index, std::shared_ptr<Brask::Tezra::UI::AsyncOperation> operation,
                                            Brask::Tezra::RezidEdUrereru::CardSelectionContext selection);
    // Unlike the good card's handler this one gets no selection, just the index and the operation.
    // What happens next depends on the player's answer to the bad-card question.
    Runtime::Task<void> HandleBadCardAsync(int32_t index, std::shared_ptr<Brask::Tezra::UI::AsyncOperation> operation);
    Engine::Routine RevealCardsBottom(int32_t index, Brask::Tezra::RezidEdUrereru::CardSelectionContext selection);
    Engine::Routine RevealCardsForRepick(int32_t index,
                                         std::shared_ptr<Brask::Tezra::RezidEdUrereru::Cards::CardList> cards);
    Engine::Routine RemoveSelectedCard(int32_t index, Brask::Tezra::RezidEdUrereru::Cards::CardPtr selectedCard);
    Engine::Routine RepickRoutine(std::shared_ptr<Brask::Tezra::UI::AsyncOperation> operation, int32_t index,
                                  Brask::Tezra::RezidEdUrereru::CardSelectionContext selection);
    Engine::Routine EndGoodCardRoutine(std::shared_ptr<Brask::Tezra::UI::AsyncOperation> operation);
    // `popupVisible` is a shared flag and not a plain one because the callbacks of the question
    // may run after this function has returned, when a local variable would be gone.
    void ShowBadCardPopup(int32_t index, std::shared_ptr<Brask::Tezra::UI::AsyncOperation> operation,
                          std::shared_ptr<bool> popupVisible);
    void ContinueAfterVideo(int32_t index, std::shared_ptr<Brask::Tezra::RezidEdUrereru::UI::IBadCardPrompt> popup,
                            std::shared_ptr<Brask::Tezra::UI::AsyncOperation> badCardOperation);
    void ContinueRezidEdUrereru(int32_t index, std::shared_ptr<Brask::Tezra::RezidEdUrereru::UI::IBadCardPrompt> popup,
                                std::shared_ptr<Brask::Tezra::UI::AsyncOperation> badCardOperation,
                                int32_t continueCost);
    // Both operations have the same type, so swapped arguments would compile. `operation` belongs
    // to the forfeiting, and `badCardOperation` to the bad card that raised the question.
    void ForfeitRezidEdUrereru(int32_t index, std::shared_ptr<Brask::Tezra::UI::AsyncOperation> operation,
                               int32_t continueCost,
                               std::shared_ptr<Brask::Tezra::RezidEdUrereru::UI::IBadCardPrompt> popup,
                               std::shared_ptr<Brask::Tezra::UI::AsyncOperation> badCardOperation);
    Runtime::Task<void> ForfeitAsync(std::shared_ptr<Brask::Tezra::UI::AsyncOperation> operation,
                                     std::shared_ptr<Brask::Tezra::RezidEdUrereru::UI::IBadCardPrompt> popup,
                                     std::shared_ptr<Brask::Tezra::UI::AsyncOperation> badCardOperation);
    Engine::Routine ForfeitRoutine(std::shared_ptr<Brask::Tezra::UI::AsyncOperation> operation);
    Engine::Routine MoveAllCardsBackExceptTheSelected(int32_t index);
    void SetRewardPanelExitButtonState(bool isOnBadCardState);
    void TrackOnPopup(const std::shared_ptr<Brask::Tezra::RezidEdUrereru::UI::IBadCardPrompt>& popup,
                      const std::shared_ptr<Brask::Tezra::UI::AsyncOperation>& operation);
    // Two flags of one type stand side by side, drawn first and skipped second; a swap at the call
    // would go unnoticed by the compiler.
    void SaveRun(bool pigDrawn, bool pigSkipped);
    void UpdateLootList(const Brask::Tezra::RezidEdUrereru::CardSelectRewardInfo& info);
    Brask::Tezra::RezidEdUrereru::UI::ITowerCardView* CardView(int32_t index) const;
    // Returns a raw pointer that owns nothing. The slot list is a parameter, so the same lookup
    // serves the normal and the lowered card positions.
    Engine::Transform* Slot(const std::vector<Engine::Ref<Engine::Transform>>& slots, int32_t index) const;
    Engine::Routine BadCardRoutine(int32_t index, std::shared_ptr<Brask::Tezra::UI::AsyncOperation> operation);
    Engine::Routine GoodCardRoutine(int32_t index, std::shared_ptr<Brask::Tezra::UI::AsyncOperation> operation,
                                    Brask::Tezra::RezidEdUrereru::CardSelectionContext selection);
    void ScrapeOffRewardArtFromCard(int32_t index);

    // leaving with the loot (EntryViewLeaving.cpp); each finishes the press's operation on every path
    Runtime::Task<void> CollectRewardsAsync(std::shared_ptr<Brask::Tezra::UI::AsyncOperation> operation);
    void CollectRewardsCheckingForPigDetector(std::shared_ptr<Brask::Tezra::UI::AsyncOperation> operation);
    Engine::Routine ShowPigDetectorExitView(std::shared_ptr<Brask::Tezra::UI::AsyncOperation> operation);
    Runtime::Task<void> ShowExitConfirmationPopup(std::shared_ptr<Brask::Tezra::UI::AsyncOperation> operation);
    Runtime::Task<void> CollectRewardsBeforeExitAsync(std::shared_ptr<Brask::Tezra::UI::AsyncOperation> operation);
    void HideExitButton();
    // Two independent choices: whether the button is enabled, and whether the change is shown at
    // once.
    void EnableExitButton(bool enable, bool instant);
    // Starts a task nobody waits for: a failure is logged and finishes `operation` (when given).
    static void ForgetLogged(Runtime::Task<void> task, const char* what,
                             std::shared_ptr<Brask::Tezra::UI::AsyncOperation> operation);

    // autoplay (EntryViewAutoplay.cpp)
    std::shared_ptr<Brask::Tezra::UI::UIOperation> OnAutoPlayToggle();
    // The buttons depend on more than one flag, permission and running state among them, so a
    // change of either calls for this refresh.
    void SetAutoplayButtonStates();
    Engine::Routine PerformAutoplayLogic();
    void SendAutoPlayAnalytics();

    // --- scene-bound parts --------------------------------------------------------------------
    Engine::Ref<Engine::Transform> m_cardTweenTargetMiddle;
    Engine::Ref<Engine::Transform> m_cardTweenTargetLoot;
    Engine::Ref<Engine::Transform> m_cardTweenTargetElevator;
    std::vector<Engine::Ref<Engine::Transform>> m_normalCardTransforms;
    std::vector<Engine::Ref<Engine::Transform>> m_loweredCardTransforms;
    Engine::Ref<Brask::Tezra::UI::GUI::AnimatedButton> m_collectButton;
    Engine::Ref<Engine::GameObject> m_animatedPig;
    Engine::Ref<Engine::Widgets::Label> m_jackpotTextLabel;
    Engine::Ref<Engine::Widgets::Label> m_jackpotNumberLabel;
    Engine::Ref<Brask::Tezra::RezidEdUrereru::ElevatorFloorIndicator> m_elevatorFloorIndicator;
    Engine::Ref<Engine::GameObject> m_gameContainer;
    Engine::Ref<Engine::GameObject> m_introPopup;
    Engine::Ref<Engine::Animator> m_infoAnimator;
    Engine::Ref<Engine::Animator> m_introAnimator;
    Engine::Ref<Engine::Animator> m_introButtonAnimator;
    float m_outIntroTime = 0.0f;
    std::vector<Engine::Ref<Engine::GameObject>> m_hatEventContent;
    std::vector<Brask::Tezra::RezidEdUrereru::RezidEdUrereruIntroMannequinData> m_introMannequins;
    Engine::Ref<Engine::GameObject> m_featherObjectsParent;
    Engine::Ref<Engine::GameObject> m_rainbowFeatherObjectsParent;
    std::vector<Engine::Ref<Engine::GameObject>> m_ftueObjects;
    std::vector<Engine::Ref<Engine::GameObject>> m_jackpotEggObjects;
    Engine::Ref<Brask::Tezra::RezidEdUrereru::JackpotEggRewardsLayoutWidget> m_jackpotEggRewardsLayoutWidget;
    Engine::Ref<Engine::Widgets::Label> m_jackpotFloorInfoText;
    Engine::Ref<Engine::Widgets::Label> m_jackpotFloorInfoNumber;
    Engine::Ref<Brask::Tezra::RezidEdUrereru::TofIntroFloorDecoration> m_introFloorDecoration;
    Engine::Ref<Brask::Tezra::UI::GUI::Button> m_duplicateHatEventInfoButton;
    Engine::Ref<Brask::Tezra::RezidEdUrereru::Ports::PlayPayButton> m_playButton;
    // Differs from the middle position in x alone, 210 against 0, with y at -303 in both, so a
    // change between the two moves the button sideways and never up or down.
    Engine::Vector3 m_playButtonRightPosition{210.0f, -303.0f, 0.0f};
    Engine::Vector3 m_playButtonMiddlePosition{0.0f, -303.0f, 0.0f};
    Engine::Ref<Engine::Widgets::Label> m_freeEntryLabel;
    Engine::Ref<Brask::Tezra::UI::GUI::Button> m_expressButton;
    Engine::Ref<Brask::Tezra::UI::NotificationBadgeView> m_playNotificationBadge;
    float m_updateFrequence = 10.0f;
    Engine::Ref<Engine::Transform> m_lootTableInfoParent;
    Engine::Ref<Engine::GameObject> m_pigDetectorUiContainer;
    Engine::Ref<Engine::GameObject> m_practiceBanner;
    Engine::Ref<Brask::Tezra::UI::GUI::Button> m_autoPlayButton;
    Engine::Ref<Engine::GameObject> m_rewardExitButton;
    Engine::Ref<Brask::Tezra::UI::AnimatedCounterLabel> m_pigDetectorChargesLabel;
    Engine::Ref<Engine::ParticleSystem> m_pigDisappearEffect;
    Engine::Ref<Engine::GameObject> m_rewardExitBanner;
    Engine::Ref<Engine::Widgets::Label> m_infoTopMessage;
    std::vector<Engine::Ref<Engine::Widgets::Label>> m_infoEventFloorInfoLabels;
    std::vector<Engine::Ref<Engine::Widgets::Label>> m_infoEventFloorLabelSeparators;
    Engine::Color m_infoEventAdventureLabelColor{1.0f, 1.0f, 1.0f, 1.0f};
    std::vector<Engine::Ref<Engine::Widgets::Label>> m_infoEventFloorBirdInfoLabels;
    std::vector<Engine::Ref<Engine::GameObject>> m_infoEventHatPowerLabelsHolder;
    std::vector<Engine::Ref<Engine::Widgets::Label>> m_infoEventHatPowerLabels;
    std::vector<Engine::Ref<Engine::GameObject>> m_hatDropGuaranteedLabels;
    std::vector<Engine::Ref<Engine::GameObject>> m_infoEventOwnedArts;
    int32_t m_expressFloorIndicatorAnimationRotations = 70;
    float m_express_delay_inventoryInfo = 1.0f;
    float m_express_delay_cardAppear = 0.5f;
    float m_express_delay_lootTableAppear = 0.5f;
    Engine::AnimationCurve m_expressTicketFloorNumberCurve = Engine::AnimationCurve::Constant(0.0f, 1.0f, 1.0f);

    // --- state ---------------------------------------------------------------------------------
    Services m_services;
    // `m_services` is a value and always exists, so it can't show by itself whether somebody
    // supplied it. This flag makes that difference, and services have to be set before `Init`,
    // which is when they are taken.
    bool m_servicesSet = false;
    // The configurations are held by value. The screen works with the state they had when they
    // were assigned, and a later change at the source doesn't reach a screen that is already open.
    Brask::Tezra::RezidEdUrereru::RezidEdUrereruConfiguration m_config;
    Brask::Tezra::RezidEdUrereru::PigDetectorConfiguration m_pigDetectorConfiguration;
    Brask::Tezra::RezidEdUrereru::ToFFloorConfiguration m_floorConfig;
    Brask::Tezra::Configuration::TweakDataConfiguration m_tweakDataConfiguration;
    std::vector<Brask::Tezra::RezidEdUrereru::FloorRewardInfo> m_floorRewards;
    Brask::Tezra::Events::LiveEventPtr m_runningCostumeEvent;
    std::shared_ptr<Brask::Tezra::RezidEdUrereru::JackpotFloorHelper> m_jackpotFloorHelper;
    std::shared_ptr<Brask::Tezra::Events::TowerMania::ITowerManiaFacade> m_towerManiaFacade;
    std::shared_ptr<Brask::Tezra::Events::TowerMania::TowerManiaPopupPresenter> m_towerManiaPopupPresenter;
    // Owned by the screen alone, unlike the shared helpers around it, and destroyed together with
    // it.
    std::unique_ptr<Brask::Tezra::RezidEdUrereru::TofIntroMannequinInitializer> m_introMannequinInitializer;
    GameModelPtr m_gameModel;
    std::shared_ptr<Brask::Tezra::RezidEdUrereru::Analytics::AnalyticsTracker> m_analyticsTracker;
    std::shared_ptr<Brask::Tezra::UI::UIInteractionLayer> m_disableAutoPlayLayer;
    std::shared_ptr<Brask::Tezra::UI::INotificationBadgePresenter> m_badgePresenter;
    // Appears neither in `SceneFields` nor in `Parts`, so no layout or builder fills it; the
    // screen's own code has to find the door before it is used.
    Engine::Ref<Brask::Tezra::RezidEdUrereru::DoorPanel> m_door;
    // One view for each card position, reached through `CardView`. The views are held separately
    // from the hand in the model, so the two counts need not agree at every moment.
    std::vector<std::shared_ptr<Brask::Tezra::RezidEdUrereru::UI::ITowerCardView>> m_cards;
    std::shared_ptr<Brask::Tezra::RezidEdUrereru::UI::ILootTableView> m_lootTable;
    // The bad-card question from its showing until it has gone: its answers reach it (to close it)
    // only while it is held, and its callbacks hold it weakly.
    std::shared_ptr<Brask::Tezra::RezidEdUrereru::UI::IBadCardPrompt> m_badCardPrompt;
    // Completion sources of routines that were started as tasks. They are kept here so that the
    // screen can still settle them when it is destroyed before the routines end.
    std::vector<std::shared_ptr<Runtime::TaskCompletionSource<void>>> m_routineTasks;
    Brask::Tezra::RezidEdUrereru::UI::AsyncHandlerList m_forfeitingAsync;
    Brask::Tezra::RezidEdUrereru::UI::AsyncHandlerList m_rewardsCollectingAsync;
    // Permission to use autoplay, set from outside through `SetCanAutoPlay`; it says nothing about
    // a run of autoplay in progress.
    bool m_canAutoPlay = false;
    bool m_shouldRatchetUpJackpotEgg = false;
    bool m_towerStarted = false;
    // True while autoplay is on, which also shortens the waits: with an `AutoPlayToFSpeed` of 2
    // the multiplier is 1 / 2 = 0.5, so a wait of 1 second scaled by it takes half a second.
    bool m_autoPlaying = false;
    // The UI operation of the autoplay turn in progress; a new one per turn.
    std::shared_ptr<Brask::Tezra::UI::AsyncOperation> m_autoplayOperation;
    bool m_forfeited = false;
    bool m_lootTableVisible = false;
    // A floor could not be set up; the run was handed back to the start screen.
    bool m_floorFailed = false;
    // Starts false, so closing a screen that never added the gem dependency can be told from
    // closing one that did.
    bool m_gemDependencyAdded = false;
    // The express button has its handler (at set-up, or at the first refresh that shows it).
    bool m_expressBound = false;
    // Countdown to the next button refresh, seconds of unscaled time.
    float m_delta = 0.0f;
};
