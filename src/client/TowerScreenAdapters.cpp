/*
 * Puts the tower's widgets behind the interfaces the screen drives, and fills the empty factory
 * members of the screen's service record. Each adapter holds its widget through an Engine::Ref and
 * fetches the pointer again at every call, so a widget that has gone turns the call into a no-op,
 * a null or a finished wait. The Make functions wrap one widget each. The two Bind functions store
 * lambdas that create a widget or show a popup when the screen calls them. What those lambdas take
 * from the record is copied at binding, so it must be filled in before.
 */
#include "client/TowerScreenAdapters.h"

#include <utility>

#include "commons/system/ServiceLocator.h"
#include "engine/Debug.h"
#include "engine/content/Templates.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "engine/ui/widgets/Grid.h"
#include "engine/ui/widgets/Label.h"
#include "flock/ports/costumes/CostumeTierServices.h"
#include "player/controller/PlayerController.h"
#include "rewards/ports/store/GemShop.h"
#include "runtime/tasks/FireAndForget.h"
#include "tower_of_fortune/glue/pig_detector/PigDetectorExitPopup.h"
#include "tower_of_fortune/model/RezidEdUrereruGameModel.h"
#include "rewards/core/IReward.h"
#include "tower_of_fortune/widgets/BadCardPopupComponent.h"
#include "tower_of_fortune/widgets/JackpotFloorHelper.h"
#include "tower_of_fortune/widgets/LootInfoTableComponents.h"
#include "tower_of_fortune/widgets/MadnessCardComponents.h"
#include "tower_of_fortune/widgets/TowerButtonComponents.h"
#include "ui/core/Button.h"
#include "ui/core/FullScreenPopupStack.h"
#include "ui/core/IUICore.h"
#include "ui/core/UI.h"
#include "ui/popups/ErrorPopupHandler.h"
#include "ui/tutorial/TutorialToolkit.h"

namespace Brask::Tezra::Wirework {

namespace {

namespace Tower = RezidEdUrereru;
using Tower::UI::BadCardPopup::GUICasinoBadCardPopup;

constexpr const char* LOOT_TABLE_TEMPLATE = "UI/TowerOfFortune/LootInfoTable";
// The rename in CreateLootTable and the lookups in LootTableViewAdapter both rely on this name;
// they must go on sharing it, or the switch is no longer found.
constexpr const char* LOOT_TABLE_AUTO_PLAY = "AutoPlay";
constexpr const char* AUTO_PLAY_TEMPLATE = "UI/TowerOfFortune/LootTableAutoPlay";

// Lets the screen question a popup that it does not own. The adapter looks after one exit handler,
// the one given to SetExited: it swaps it on a second call and takes it off when the adapter is
// destroyed.
class BadCardPromptAdapter final : public Tower::UI::IBadCardPrompt {
public:
    explicit BadCardPromptAdapter(GUICasinoBadCardPopup* popup) : m_popup(popup) {}
    // Takes the SetExited handler off, so that a popup outliving this adapter no longer calls into
    // state that went away with the adapter's holder. With no id stored there is nothing to
    // remove.
    ~BadCardPromptAdapter() override {
        if (GUICasinoBadCardPopup* popup = m_popup.Get(); popup != nullptr && m_exitedId != 0)
            popup->Exited.Remove(m_exitedId);
    }

    // The callbacks are moved on only while the popup exists. Otherwise they are dropped with the
    // parameters and none of them runs.
    void SetCallbacks(std::function<void()> onContinue, std::function<void()> onForfeit,
                      std::function<void()> onVideo) override {
        if (GUICasinoBadCardPopup* popup = m_popup.Get())
            popup->SetCallbacks(std::move(onContinue), std::move(onForfeit), std::move(onVideo));
    }
    // Keeps at most one handler of its own on the popup. With id 7 stored, a second call removes
    // handler 7, adds the new one and stores the new id; without the removal both handlers would
    // run on exit.
    void SetExited(std::function<void()> exited) override {
        GUICasinoBadCardPopup* popup = m_popup.Get();
        if (popup == nullptr) return;
        if (m_exitedId != 0) popup->Exited.Remove(m_exitedId);
        m_exitedId = popup->Exited.Add(std::move(exited));
    }
    // Adds a handler beside the one from SetExited. Its id is not kept, so neither a later
    // SetExited nor the destructor removes it; whatever it captures has to stay valid for as long
    // as the popup can raise Exited.
    void AddExited(std::function<void()> exited) override {
        if (GUICasinoBadCardPopup* popup = m_popup.Get()) popup->Exited.Add(std::move(exited));
    }
    std::shared_ptr<Tezra::UI::UIInteractionLayer> Layer() const override {
        GUICasinoBadCardPopup* popup = m_popup.Get();
        return popup != nullptr ? popup->GetInteractionLayer() : nullptr;
    }
    void Close() override {
        if (GUICasinoBadCardPopup* popup = m_popup.Get()) popup->BackAfterTween();
    }

private:
    Engine::Ref<GUICasinoBadCardPopup> m_popup;
    // The id Exited.Add returned for the SetExited handler; 0 means that none is set, and both
    // removals test for it.
    int32_t m_exitedId = 0;
};

using Tower::UI::Card::GUIMadnessCardComponent;
using Tower::UI::LootInfoTable::GUILootInfoTable;

// Drives one playing card. Most calls go to the card component itself, while the move and the
// spawning of reward art go through its presenter. The routine calls either hand on the card's own
// routine or, for Move, wait on a callback.
class TowerCardViewAdapter final : public Tower::UI::ITowerCardView {
public:
    explicit TowerCardViewAdapter(GUIMadnessCardComponent* card) : m_card(card) {}

    void SetShown(bool shown) override {
        if (GUIMadnessCardComponent* card = m_card.Get()) card->GameObject()->SetActive(shown);
    }
    void ResetAndShowBack() override {
        if (GUIMadnessCardComponent* card = m_card.Get()) card->ResetAndShowBack();
    }
    void SetRenderQueue(int32_t renderQueue) override {
        if (GUIMadnessCardComponent* card = m_card.Get()) card->SetRenderQueue(renderQueue);
    }
    // Turns the presenter's callback-style move into a routine the screen can wait on: the
    // callback sets a flag, and the routine yields until it sees the flag. It ends when the move
    // reports that it is done or when the card has gone, whichever comes first, so its end alone
    // does not prove that the move was completed.
    Engine::Routine Move(Engine::Transform* target, float duration, Tower::UI::CardFlip flip,
                         Tower::Cards::CardPtr content, bool inFocus) override {
        // This copy of the reference lives in the routine's own frame. The adapter may be
        // destroyed while the routine is suspended, so nothing after the first yield may go back
        // to m_card.
        Engine::Ref<GUIMadnessCardComponent> held = m_card;
        GUIMadnessCardComponent* card = held.Get();
        if (card == nullptr) co_return;
        // The flag is shared with the callback because the callback may still fire after this
        // routine has ended on a lost card. A plain local captured by reference would then be
        // written to after its frame had gone.
        auto done = std::make_shared<bool>(false);
        // Rarity 0: the card's own tier picks the reveal.
        card->Presenter().Move(target, duration, flip, inFocus, std::move(content), 0, [done] { *done = true; });
        // A move that finishes within the call above leaves here without yielding at all.
        // Otherwise the card is tested straight after each yield, because it can disappear in
        // between and its callback might then never come.
        while (!*done) {
            co_yield nullptr;
            if (held.Get() == nullptr) co_return;
        }
    }
    // This is a plain function and not a coroutine: the card is looked up once, at the call, and
    // its own routine is handed on. MoveRewardArtTo works the same way.
    Engine::Routine ShowAndAnimatePigDetection(float duration) override {
        GUIMadnessCardComponent* card = m_card.Get();
        return card != nullptr ? card->ShowAndAnimatePigDetection(duration) : Engine::Routine{};
    }
    void RemoveArt() override {
        if (GUIMadnessCardComponent* card = m_card.Get()) card->RemoveArt();
    }
    void ScrapeOffRewardArt() override {
        GUIMadnessCardComponent* card = m_card.Get();
        Engine::Transform* parent = card != nullptr ? card->RewardArtParent() : nullptr;
        if (parent == nullptr) return;
        // Counts down so that the indexes still to come stay right whether or not Destroy detaches
        // a child at once: three children go in the order 2, 1, 0. Counting up over a shrinking
        // list would skip children.
        for (int32_t i = parent->ChildCount() - 1; i >= 0; --i)
            Engine::Object::Destroy(parent->GetChild(i)->GameObject());
    }
    void SetDuplicateTextActive(bool active, const std::string& text) override {
        if (GUIMadnessCardComponent* card = m_card.Get()) card->SetDuplicateTextActive(active, text);
    }
    void SpawnRewardArt(const Rewards::RewardPtr& reward) override {
        if (GUIMadnessCardComponent* card = m_card.Get()) card->Presenter().SpawnCardFrontForReward(true, reward, 0);
    }
    Engine::Routine MoveRewardArtTo(Engine::Transform* target) override {
        GUIMadnessCardComponent* card = m_card.Get();
        return card != nullptr ? card->MoveRewardArtTo(target) : Engine::Routine{};
    }
    void SwapAnimatedPigForStatic() override {
        if (GUIMadnessCardComponent* card = m_card.Get()) card->SwapAnimatedPigForStatic();
    }
    // Goes from the card to its button object and on to the Button component, stopping at the
    // first missing link. A lost card and a card without a button therefore end in the same logged
    // error, with nothing bound and the press delegate dropped.
    void BindPress(std::shared_ptr<Tezra::UI::UIInteractionLayer> layer,
                   std::shared_ptr<Tezra::UI::UICoordinator> coordinator,
                   Tezra::UI::ClickAsyncDelegate press) override {
        GUIMadnessCardComponent* card = m_card.Get();
        Engine::GameObject* object = card != nullptr ? card->ButtonObject() : nullptr;
        Tezra::UI::GUI::Button* button = object != nullptr ? object->GetComponent<Tezra::UI::GUI::Button>() : nullptr;
        if (button == nullptr) {
            Engine::Debug::LogError("The tower card has no button to press.");
            return;
        }
        button->SetClickAsyncDelegate(std::move(layer), std::move(press), std::move(coordinator));
    }

private:
    Engine::Ref<GUIMadnessCardComponent> m_card;
};

// Drives the loot table and its autoplay switch. The switch is not held as a member but looked up
// by name at every use, so a table without one still works and the switch calls simply find
// nothing.
class LootTableViewAdapter final : public Tower::UI::ILootTableView {
public:
    explicit LootTableViewAdapter(GUILootInfoTable* table) : m_table(table) {}

    void UpdateFloorStates(int32_t floorNumber) override {
        if (GUILootInfoTable* table = m_table.Get()) table->UpdateFloorStates(floorNumber);
    }
    // Either the table or its grid may be missing, and both cases skip the repositioning.
    void RepositionGrid() override {
        GUILootInfoTable* table = m_table.Get();
        if (Engine::Widgets::Grid* grid = table != nullptr ? table->m_grid.Get() : nullptr) grid->Reposition();
    }
    // A frame for the rows to lay out, then the last row is centred (the floor entry scrolls on
    // to the floor's own row).
    Engine::Routine MoveScrollToInitialItem() override {
        // The reference is copied before the yield for the same reason as in the card's Move, and
        // the table is fetched again afterwards because it may have gone during that frame.
        Engine::Ref<GUILootInfoTable> held = m_table;
        if (held.Get() == nullptr) co_return;
        co_yield nullptr;
        GUILootInfoTable* table = held.Get();
        // An empty table has to leave here, as the index below would be -1. With 5 rows the index
        // is 4.
        if (table == nullptr || table->Rows().empty()) co_return;
        table->CenterOnRow(static_cast<int32_t>(table->Rows().size()) - 1);
    }
    // Null when the table, its switch or the switch's Button component is missing, so callers have
    // to test the result. The button belongs to the scene; fetch it again rather than storing it.
    Tezra::UI::GUI::Button* AutoPlayButton() const override {
        Engine::Transform* found = Find(LOOT_TABLE_AUTO_PLAY);
        return found != nullptr ? found->GameObject()->GetComponent<Tezra::UI::GUI::Button>() : nullptr;
    }
    // Shows one child and hides the other: while autoplay runs, "AutoPlay/On" is active and
    // "AutoPlay/Off" is not. Each child is looked up on its own, so a switch that has only one of
    // them still follows the state.
    void SetAutoPlayButtonState(bool autoPlaying) override {
        if (Engine::Transform* on = Find(std::string(LOOT_TABLE_AUTO_PLAY) + "/On"))
            on->GameObject()->SetActive(autoPlaying);
        if (Engine::Transform* off = Find(std::string(LOOT_TABLE_AUTO_PLAY) + "/Off"))
            off->GameObject()->SetActive(!autoPlaying);
    }

private:
    // Paths start below the table's own transform, with a slash between levels. A lost table gives
    // the same null as a child that is not there, so callers need one test for both.
    Engine::Transform* Find(const std::string& path) const {
        GUILootInfoTable* table = m_table.Get();
        return table != nullptr ? table->Transform()->Find(path) : nullptr;
    }

    Engine::Ref<GUILootInfoTable> m_table;
};

using Tezra::UI::Tutorial::ITutorialToolkit;
using Tezra::UI::Tutorial::Side;
using Tezra::UI::Tutorial::TutorialToolkit;

// The overlay for whoever holds it; disposed with the last holder.
class HeldTutorialToolkit final : public ITutorialToolkit {
public:
    explicit HeldTutorialToolkit(TutorialToolkit* toolkit) : m_toolkit(toolkit) {}
    // Releases the interaction lock before disposing of the overlay, so that a tutorial run
    // dropped halfway does not leave its lock behind. If the overlay has already gone by itself,
    // there is nothing left to undo.
    ~HeldTutorialToolkit() override {
        if (TutorialToolkit* toolkit = m_toolkit.Get()) {
            toolkit->UnlockInteraction();
            toolkit->Dispose();
        }
    }
    // Every copy would dispose of the same overlay in its destructor and take it away from the
    // remaining holders. Sharing goes through the shared_ptr that MakeTowerTutorialToolkit
    // returns.
    HeldTutorialToolkit(const HeldTutorialToolkit&) = delete;
    HeldTutorialToolkit& operator=(const HeldTutorialToolkit&) = delete;

    void UnlockInteraction() override {
        if (TutorialToolkit* toolkit = m_toolkit.Get()) toolkit->UnlockInteraction();
    }
    void LockInteraction() override {
        if (TutorialToolkit* toolkit = m_toolkit.Get()) toolkit->LockInteraction();
    }
    void ShowPointer(Engine::Transform* target, float pointerRotation) override {
        if (TutorialToolkit* toolkit = m_toolkit.Get()) toolkit->ShowPointer(target, pointerRotation);
    }
    void ShowPointer(Engine::Transform* target, float pointerRotation, Engine::Vector3 scale) override {
        if (TutorialToolkit* toolkit = m_toolkit.Get()) toolkit->ShowPointer(target, pointerRotation, scale);
    }
    void HidePointer() override {
        if (TutorialToolkit* toolkit = m_toolkit.Get()) toolkit->HidePointer();
    }
    void ShowMessage(const std::string& localizedText, Side side, float period) override {
        if (TutorialToolkit* toolkit = m_toolkit.Get()) toolkit->ShowMessage(localizedText, side, period);
    }
    void HideMessage() override {
        if (TutorialToolkit* toolkit = m_toolkit.Get()) toolkit->HideMessage();
    }
    // Once the overlay has gone, the caller gets an empty routine, so a tutorial step that waits
    // for a tap moves on and does not hang.
    Engine::Routine WaitForScreenTap(float timeoutInSeconds) override {
        TutorialToolkit* toolkit = m_toolkit.Get();
        return toolkit != nullptr ? toolkit->WaitForScreenTap(timeoutInSeconds) : Engine::Routine{};
    }
    // With the overlay gone, the caller gets an already completed task that holds false. The other
    // Task-returning calls of this class follow the same rule, so code awaiting them has to be
    // ready for false at any step of the tutorial.
    Runtime::Task<bool> WaitForInputAsync(std::vector<Tezra::UI::GUI::Button*> buttons) override {
        TutorialToolkit* toolkit = m_toolkit.Get();
        return toolkit != nullptr ? toolkit->WaitForInputAsync(std::move(buttons)) : Runtime::FromResult(false);
    }
    Runtime::Task<bool> WaitForScreenTapAsync(float timeoutInSeconds) override {
        TutorialToolkit* toolkit = m_toolkit.Get();
        return toolkit != nullptr ? toolkit->WaitForScreenTapAsync(timeoutInSeconds) : Runtime::FromResult(false);
    }
    Runtime::Task<bool> HighlightAndDimLightsAroundAsync(Engine::Widgets::Panel* panel, float paddingLeft,
                                                         float paddingTop, float paddingRight,
                                                         float paddingBottom) override {
        TutorialToolkit* toolkit = m_toolkit.Get();
        return toolkit != nullptr ? toolkit->HighlightAndDimLightsAroundAsync(panel, paddingLeft, paddingTop,
                                                                              paddingRight, paddingBottom)
                                  : Runtime::FromResult(false);
    }
    Runtime::Task<bool> HighlightAndDimLightsAroundAsync(Engine::Widgets::Widget* widget, float paddingLeft,
                                                         float paddingTop, float paddingRight,
                                                         float paddingBottom) override {
        TutorialToolkit* toolkit = m_toolkit.Get();
        return toolkit != nullptr ? toolkit->HighlightAndDimLightsAroundAsync(widget, paddingLeft, paddingTop,
                                                                              paddingRight, paddingBottom)
                                  : Runtime::FromResult(false);
    }
    Runtime::Task<bool> StopHighlightAndDimmingAsync() override {
        TutorialToolkit* toolkit = m_toolkit.Get();
        return toolkit != nullptr ? toolkit->StopHighlightAndDimmingAsync() : Runtime::FromResult(false);
    }
    Runtime::Task<bool> FocusOnTransformAsync(Engine::Transform* target, float fadeInEndValue) override {
        TutorialToolkit* toolkit = m_toolkit.Get();
        return toolkit != nullptr ? toolkit->FocusOnTransformAsync(target, fadeInEndValue) : Runtime::FromResult(false);
    }
    void ResetFocusedTransform() override {
        if (TutorialToolkit* toolkit = m_toolkit.Get()) toolkit->ResetFocusedTransform();
    }
    Runtime::Task<bool> FadeInDarkenatorAsync(float fadeInEndValue) override {
        TutorialToolkit* toolkit = m_toolkit.Get();
        return toolkit != nullptr ? toolkit->FadeInDarkenatorAsync(fadeInEndValue) : Runtime::FromResult(false);
    }
    Runtime::Task<bool> FadeOutDarkenatorAsync() override {
        TutorialToolkit* toolkit = m_toolkit.Get();
        return toolkit != nullptr ? toolkit->FadeOutDarkenatorAsync() : Runtime::FromResult(false);
    }
    Runtime::Task<bool> ShowMessageAndWait(const std::string& localizedText, Side side) override {
        TutorialToolkit* toolkit = m_toolkit.Get();
        return toolkit != nullptr ? toolkit->ShowMessageAndWait(localizedText, side) : Runtime::FromResult(false);
    }
    Runtime::Task<bool> HighlightAndDimLightsAroundWorldSpaceAsync(Engine::Widgets::Panel* panel) override {
        TutorialToolkit* toolkit = m_toolkit.Get();
        return toolkit != nullptr ? toolkit->HighlightAndDimLightsAroundWorldSpaceAsync(panel)
                                  : Runtime::FromResult(false);
    }

private:
    Engine::Ref<TutorialToolkit> m_toolkit;
};

// Tells costumes from other rewards by their runtime type; the pointer form of dynamic_cast gives
// null for anything else and does not throw. The result points into the reward passed in and is
// valid only as long as that reward.
const Rewards::ICostumeReward* AsCostume(const Rewards::IReward& reward) {
    return dynamic_cast<const Rewards::ICostumeReward*>(&reward);
}

// The UI core's popup stack at the time of the call; null (logged) without one.
Tezra::UI::IFullScreenPopupStack* PopupStack(const std::shared_ptr<Tezra::UI::IUICore>& core, const char* what) {
    // The given core comes first and the locator is asked only when it is null. As this happens at
    // each call, a core registered after the binding is still found. `what` completes the log
    // line, as in "There is no popup stack for the leave question."
    std::shared_ptr<Tezra::UI::IUICore> found = core ? core : ::ServiceLocator<Tezra::UI::IUICore>::Service();
    Tezra::UI::IFullScreenPopupStack* stack = found ? found->GetFullScreenPopupStack() : nullptr;
    if (stack == nullptr) Engine::Debug::LogError(std::string("There is no popup stack for ") + what + ".");
    return stack;
}

}  // namespace

// Null in gives null out, so a failed creation reaches the screen as a null view and not as an
// adapter over nothing. MakeLootTableView and MakeBadCardPrompt keep the same rule.
std::shared_ptr<Tower::UI::ITowerCardView> MakeTowerCardView(GUIMadnessCardComponent* card) {
    if (card == nullptr) return nullptr;
    return std::make_shared<TowerCardViewAdapter>(card);
}

std::shared_ptr<Tower::UI::ILootTableView> MakeLootTableView(GUILootInfoTable* table) {
    if (table == nullptr) return nullptr;
    return std::make_shared<LootTableViewAdapter>(table);
}

// Creation can fail by an exception or by a null pointer. Both are logged and turned into null,
// which leaves the caller a single test to make.
std::shared_ptr<ITutorialToolkit> MakeTowerTutorialToolkit() {
    TutorialToolkit* toolkit = nullptr;
    try {
        toolkit = TutorialToolkit::Create();
    } catch (const std::exception& error) {
        Engine::Debug::LogError(std::string("The tower's tutorial overlay could not be made: ") + error.what());
        return nullptr;
    }
    if (toolkit == nullptr) {
        Engine::Debug::LogError("The tower's tutorial overlay template has no toolkit.");
        return nullptr;
    }
    return std::make_shared<HeldTutorialToolkit>(toolkit);
}

// The services in `views` are captured by the stored lambdas, which keep them alive for as long as
// the record holds the lambdas. Null hats or tiers are dealt with inside the lambdas, when a
// reward is tested.
void BindTowerScreenViews(Tower::UI::EntryViewServices& services, TowerScreenViewServices views) {
    if (!services.CreateTutorialToolkit) services.CreateTutorialToolkit = [] { return MakeTowerTutorialToolkit(); };
    // Taken out once, as three of the lambdas below capture it.
    std::shared_ptr<Tower::ITowerCostumeEventHats> hats = views.EventHats;
    if (!services.CreateCardView) {
        Tower::UI::Card::MadnessCardComponentServices card;
        card.Card.Events = views.Events;
        // Finds a costume's rarity step by step: its set id gives a tier id, the tier id gives the
        // tier, and the tier gives the level to show. A reward that is no costume, or a missing
        // service, gives no value at all, which is not the same as level 0.
        card.Card.CostumeRarity =
            [hats, tiers = views.CostumeTiers](const Rewards::IReward& reward) -> std::optional<int32_t> {
            const Rewards::ICostumeReward* costume = AsCostume(reward);
            if (costume == nullptr || !hats || !tiers) return std::nullopt;
            return tiers->GetTier(hats->GetTierIdByCostumeName(costume->CostumePartId().SetId)).RarityLevelForVisual;
        };
        // Only the hat set of the tower costume event that runs now is highlighted.
        card.Card.IsRunningEventHat = [hats](const Rewards::IReward& reward) {
            const Rewards::ICostumeReward* costume = AsCostume(reward);
            return costume != nullptr && hats && hats->IsEventHat(costume->CostumePartId().SetId);
        };
        // Runs for each card that is made; the services record is built once, at binding, and
        // handed to all of them. The unnamed number in the signature is not used.
        services.CreateCardView = [card = std::move(card)](
                                      Engine::Transform* slot, int32_t,
                                      int32_t renderQueue) -> std::shared_ptr<Tower::UI::ITowerCardView> {
            GUIMadnessCardComponent* made = Tezra::UI::UI::Create<GUIMadnessCardComponent>(slot);
            if (made == nullptr) {
                Engine::Debug::LogError("The tower card could not be made from its template.");
                return nullptr;
            }
            // The services go in before Init, so that the card already has them while it sets
            // itself up.
            made->SetServices(card);
            made->Init(renderQueue, std::nullopt);
            return MakeTowerCardView(made);
        };
    }
    if (!services.CreateLootTable) {
        Tower::UI::LootInfoTable::LootCardServices loot;
        // This is the same condition as IsRunningEventHat above. Change the two together, or the
        // table and the cards will disagree about which hats belong to the event.
        loot.IsEventHat = [hats](const Rewards::IReward& reward) {
            const Rewards::ICostumeReward* costume = AsCostume(reward);
            return costume != nullptr && hats && hats->IsEventHat(costume->CostumePartId().SetId);
        };
        // The interaction layer handed in is not used. `loot` and `events` are captured by the
        // lambda, so each table made later gets the services known at binding.
        services.CreateLootTable =
            [loot = std::move(loot), events = views.Events](
                Engine::Transform* parent, std::shared_ptr<Tezra::UI::UIInteractionLayer>,
                const std::vector<Tower::FloorRewardInfo>& floorRewards) -> std::shared_ptr<Tower::UI::ILootTableView> {
            auto* table = Engine::Templates::InstantiateComponent<GUILootInfoTable>(LOOT_TABLE_TEMPLATE, parent);
            if (table == nullptr) {
                Engine::Debug::LogError("The tower's loot table could not be made from its template.");
                return nullptr;
            }
            table->Init(floorRewards, loot, events);
            // The switch comes from a template of its own and is optional: if it cannot be made,
            // the table is still returned without it.
            Engine::GameObject* autoPlay = Engine::Templates::Instantiate(AUTO_PLAY_TEMPLATE, table->Transform());
            // LootTableViewAdapter finds the switch by this name, so an instance with any other
            // name would be out of its reach.
            if (autoPlay != nullptr) autoPlay->SetName(LOOT_TABLE_AUTO_PLAY);
            return MakeLootTableView(table);
        };
    }
}

std::shared_ptr<Tower::UI::IBadCardPrompt> MakeBadCardPrompt(GUICasinoBadCardPopup* popup) {
    if (popup == nullptr) return nullptr;
    return std::make_shared<BadCardPromptAdapter>(popup);
}

void BindTowerScreenPopups(Tower::UI::EntryViewServices& services, TowerGameModelSource model) {
    // The core and the player are copied here, once. A Player or UICore put into the record after
    // this call does not reach the lambdas below, which then fall back on the service locator if
    // their copy is null.
    std::shared_ptr<Tezra::UI::IUICore> core = services.UICore;
    std::shared_ptr<Player::IPlayerTransactions> player = services.Player;
    if (!services.ShowBadCardPopup) {
        services.ShowBadCardPopup =
            [core, model = std::move(model)](
                const Tower::UI::BadCardPopup::InitContext& popup) -> std::shared_ptr<Tower::UI::IBadCardPrompt> {
            // The model is asked for at each showing, because the question concerns the run under
            // way at that moment and not the one at binding. A missing source and a source that
            // yields null are treated alike.
            std::shared_ptr<Tower::RezidEdUrereruGameModel> game = model ? model() : nullptr;
            if (!game) {
                Engine::Debug::LogError("The bad-card question has no running tower game.");
                return nullptr;
            }
            Tezra::UI::IFullScreenPopupStack* stack = PopupStack(core, "the bad-card question");
            if (stack == nullptr) return nullptr;
            auto context = std::make_shared<GUICasinoBadCardPopup::InitContext>();
            context->model = std::move(game);
            context->popup = popup;
            // Show may give null, which MakeBadCardPrompt passes on. The caller therefore sees
            // null alike for a missing game, a missing stack and a popup that was not shown.
            return MakeBadCardPrompt(stack->Show<GUICasinoBadCardPopup>(context));
        };
    }
    if (!services.ShowLeavePopup) {
        // The answer comes back through one of two callbacks on the popup's presenter, not as a
        // return value. On the early exits below neither callback has run.
        services.ShowLeavePopup = [core, player, events = services.Events](bool showPlayOnButton, int32_t continueCost,
                                                                           std::function<void()> onLeave,
                                                                           std::function<void()> onContinue) {
            Tezra::UI::IFullScreenPopupStack* stack = PopupStack(core, "the leave question");
            if (stack == nullptr) return;
            auto context = std::make_shared<Tower::UI::GUILeaveRezidEdUrereru::InitContext>();
            context->context.showPlayOnButton = showPlayOnButton;
            context->context.continueCost = continueCost;
            // The player captured at binding comes first and the locator's is the fallback, while
            // the gem shop factory is taken from the locator every time. These lookups happen at
            // the showing, so services registered after the binding count.
            context->context.playerController =
                player ? player : ::ServiceLocator<Player::IPlayerTransactions>::Service();
            context->context.gemShopFactory = ::ServiceLocator<Shop::IGemShopFactory>::Service();
            context->events = events;
            // The callbacks sit on the presenter, which is reached only through the shown popup,
            // so they have to be attached after Show.
            auto* leave = stack->Show<Tower::UI::GUILeaveRezidEdUrereru>(context);
            Tower::UI::LeaveTowerPresenter* presenter = leave != nullptr ? leave->Presenter() : nullptr;
            if (presenter == nullptr) {
                Engine::Debug::LogError("The leave question could not be shown.");
                return;
            }
            presenter->LeaveCallback = std::move(onLeave);
            presenter->ContinueCallback = std::move(onContinue);
        };
    }
    if (!services.ShowErrorPopup) {
        services.ShowErrorPopup = [core](std::function<void()> onClose) {
            // The core is resolved here and not left to PopupStack, because the handler below
            // needs the same object. The call that follows only tests for a stack.
            std::shared_ptr<Tezra::UI::IUICore> found = core ? core : ::ServiceLocator<Tezra::UI::IUICore>::Service();
            if (PopupStack(found, "the tower's error popup") == nullptr) {
                // Without a popup there will be no closing either, so the callback runs now; code
                // waiting for it would otherwise wait for ever.
                if (onClose) onClose();
                return;
            }
            // ShowAsync goes on after this lambda has returned, so the handler is held by a
            // shared_ptr and the continuation's copy keeps it alive. The local variable alone
            // would let it go too early.
            auto handler = std::make_shared<Tezra::UI::ErrorPopupHandler>(found, nullptr);
            // The handler lives until the popup has gone, however it goes.
            Runtime::Forget(handler->ShowAsync().ContinueWith([handler, onClose](Runtime::Task<void>) {
                if (onClose) onClose();
            }));
        };
    }
    if (!services.ShowPigDetectorExitView) {
        services.ShowPigDetectorExitView =
            [core](std::shared_ptr<Tower::PigDetector::UI::PigDetectorExitPresenter> presenter)
            -> Tower::PigDetector::UI::PigDetectorExitView* {
            // The view is returned as a bare pointer, with no adapter and no Engine::Ref around
            // it, so it gives no sign when the popup goes. The caller must not use it after the
            // closing.
            Tezra::UI::IFullScreenPopupStack* stack = PopupStack(core, "the pig-detector question");
            if (stack == nullptr) return nullptr;
            return stack->Show<Tower::PigDetector::UI::PigDetectorExitView>(
                std::make_shared<Tower::PigDetector::UI::PigDetectorExitView::InitContext>(std::move(presenter)));
        };
    }
}

}  // namespace Brask::Tezra::Wirework
