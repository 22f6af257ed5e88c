// The spell selection: infinite offers, the one report and spend, the shop for a spell owned
// none of, the texts of the game state and a missing arrangement.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "bootstrap/ports/analytics/IAnalyticsLogger.h"
#include "bootstrap/ports/gamestates/GameStateEvents.h"
#include "commons/system/ServiceLocator.h"
#include "engine/EngineLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/widgets/Label.h"
#include "game/deck/tests/DeckTestSupport.h"
#include "game/orchestration/events/EventManager.h"
#include "game/screens/in_run/SpellSelectPopup.h"
#include "player/sections/flock/cards/Card.h"
#include "rewards/timed/TimedRewards.h"
#include "testing/ExpectLoggedErrors.h"
#include "engine/scene/Transform.h"
#include "ui/core/Button.h"
#include "ui/core/FullScreenPopupStack.h"
#include "ui/core/UICoordinator.h"

namespace Brask::Tezra::RunScreens {
namespace {

using Cardgame::Testing::MakeCard;

// Reduces cards to their template identifiers. MakeCard is called anew for each list, so comparing
// the card pointers would tell nothing about which spell was meant.
std::vector<std::string> SpellSelectPopupTestsIds(const std::vector<std::shared_ptr<Cards::Card>>& cards) {
    std::vector<std::string> ids;
    for (const auto& card : cards) ids.push_back(card->CardTemplateIdentifier());
    return ids;
}

// Connects the popup's services to plain fields. The lambdas read those fields at each call, so a
// test can change what the player owns while a popup is open, and calls out of the popup end up in
// lists that record both their number and their content.
class SpellSelectPopupTests : public ::testing::Test {
protected:
    SpellSelectPopupTests() {
        services.Events = events;
        // A spell's place here is its widget index in the tests: 0 MagicDuck, 1 Blizzard, 2 Chili,
        // 3 PigInflater, 4 AquilorCaller. Reordering the list would break nearly every check
        // below.
        services.Spells = {"MagicDuck", "Blizzard", "Chili", "PigInflater", "AquilorCaller"};
        services.OwnedSpells = [this] {
            std::vector<std::pair<std::shared_ptr<Cards::Card>, int32_t>> owned;
            for (const auto& [id, count] : counts) owned.emplace_back(MakeCard(id), count);
            return owned;
        };
        services.MakeCard = [](const std::string& id) { return MakeCard(id); };
        services.IsInfinite = [this](const std::string& id) { return id == infinite || id == secondInfinite; };
        // Each call adds one inner list, so spending two spells in one call looks different from
        // spending them in two.
        services.RemoveFromCollection = [this](const std::vector<std::shared_ptr<Cards::Card>>& cards) {
            removed.push_back(SpellSelectPopupTestsIds(cards));
        };
        // Replaces chance with the last candidate and notes how many there were, so that the
        // result of a pick can be foretold: of 2 candidates it takes index 1.
        services.PickIndex = [this](int32_t count) {
            picks.push_back(count);
            return count - 1;
        };
        services.OpenShop = [this](const std::string& id) { shops.push_back(id); };
    }
    // layouts holds the number of cards each arrangement has room for. Five spells match the
    // second entry of the default, so UsedLayout is 1. The subscription is made before Open so
    // that no report can be missed.
    std::unique_ptr<SpellSelectPopupPresenter> Open(std::vector<int32_t> layouts = {3, 5}) {
        auto presenter = std::make_unique<SpellSelectPopupPresenter>(services, std::move(layouts));
        done = presenter->DoneChoosingSpells().Subscribe([this](Run::SpellSelection s) { reports.push_back(s); });
        presenter->Open();
        presenter->Tick(0.1f);
        return presenter;
    }
    // Clicks and then lets time pass. A second click on the same card with no tick in between is
    // ignored, so tests that tap in a row need this step.
    void Tap(SpellSelectPopupPresenter& presenter, size_t index) {
        presenter.OnConsumableClicked(index);
        presenter.Tick(0.05f);
    }

    std::shared_ptr<GameStates::EventManager> events = std::make_shared<GameStates::EventManager>();
    SpellSelectServices services;
    std::vector<std::pair<std::string, int32_t>> counts{{"MagicDuck", 2}, {"Blizzard", 1}, {"Chili", 0}};
    std::string infinite;
    std::string secondInfinite;
    std::vector<std::vector<std::string>> removed;
    std::vector<int32_t> picks;
    std::vector<std::string> shops;
    std::vector<Run::SpellSelection> reports;
    Runtime::Connection done;
};

TEST_F(SpellSelectPopupTests, AnInfiniteSpellIsPreselectedKeptNeverSpentAndTheOnlyOneInTheStartingHand) {
    // Has to be set before Open, which makes the first selection. PigInflater is not in counts at
    // all, so it is the offer and not ownership that makes it available.
    infinite = "PigInflater";
    auto presenter = Open();
    ASSERT_EQ(presenter->UsedLayout(), std::optional<size_t>(1));
    EXPECT_TRUE(presenter->Widgets()[3].Selected);
    Tap(*presenter, 3);
    EXPECT_TRUE(presenter->Widgets()[3].Selected) << "a tap does not deselect it";
    Tap(*presenter, 0);
    Tap(*presenter, 1);
    presenter->PlayLevel();
    ASSERT_EQ(reports.size(), 1u);
    // The report follows the order of the spell list, not the order of selection: PigInflater was
    // selected first, at opening, yet comes last.
    EXPECT_EQ(SpellSelectPopupTestsIds(reports[0].SelectedSpells),
              (std::vector<std::string>{"MagicDuck", "Blizzard", "PigInflater"}));
    EXPECT_EQ(SpellSelectPopupTestsIds(reports[0].SpellsInStartingHand), std::vector<std::string>{"PigInflater"});
    // Two selected spells are spent in a single call, and the infinite one is left out of it.
    EXPECT_EQ(removed, (std::vector<std::vector<std::string>>{{"MagicDuck", "Blizzard"}}));
}

// When an infinite offer runs out while the popup is open, the spell is deselected and, like any
// other spell, taken only when tapped and then spent.
TEST_F(SpellSelectPopupTests, AnExpiredInfiniteOfferDeselectsTheSpellWhichIsThenSpentLikeAnyOther) {
    infinite = "Blizzard";
    services.InfiniteExpiry = [](const std::string&) { return Runtime::DateTime(2026, 12, 30, 6, 0, 0); };
    auto presenter = Open();
    EXPECT_EQ(presenter->Widgets()[1].InfiniteUntil, Runtime::DateTime(2026, 12, 30, 6, 0, 0));
    // The infinite field still names Blizzard here, so IsInfinite would go on saying yes. The
    // expiry must therefore be kept in the widget's own state, and the spending must follow that
    // state.
    presenter->OnInfiniteOfferExpired(1);
    EXPECT_FALSE(presenter->Widgets()[1].Selected);
    EXPECT_FALSE(presenter->Widgets()[1].Infinite);
    Tap(*presenter, 1);
    presenter->PlayLevel();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_TRUE(reports[0].SpellsInStartingHand.empty());
    EXPECT_EQ(removed, std::vector<std::vector<std::string>>{{"Blizzard"}});
}

TEST_F(SpellSelectPopupTests, TwoInfiniteSpellsPutOneOfThemPickedAtRandomInTheHand) {
    infinite = "MagicDuck";
    secondInfinite = "Chili";
    auto presenter = Open();
    // No tap is needed, as both infinite spells were selected at opening.
    presenter->PlayLevel();
    // One pick among two candidates. The service answers index 1, which is Chili, the later of the
    // two in the spell list. Chili has a count of 0, which does not matter for an infinite spell.
    EXPECT_EQ(picks, std::vector<int32_t>{2});
    EXPECT_EQ(SpellSelectPopupTestsIds(reports.at(0).SpellsInStartingHand), std::vector<std::string>{"Chili"});
    // With nothing to spend, the collection is not called at all, not even with an empty list.
    EXPECT_TRUE(removed.empty());
}

TEST_F(SpellSelectPopupTests, ReadyPressedTwiceReportsAndSpendsOnce) {
    auto presenter = Open();
    Tap(*presenter, 0);
    presenter->PlayLevel();
    // A double press must not end the selection twice, or the same spell would be taken from the
    // collection a second time.
    presenter->PlayLevel();
    EXPECT_EQ(reports.size(), 1u);
    EXPECT_EQ(removed.size(), 1u);
}

TEST_F(SpellSelectPopupTests, ASpellOwnedNoneOfOpensTheShopAndABuySelectsIt) {
    auto presenter = Open();
    // Clicks directly instead of through Tap, because Tap would let the cool-down run out between
    // the two clicks.
    presenter->OnConsumableClicked(0);
    presenter->OnConsumableClicked(0);  // within the cool-down: ignored
    EXPECT_TRUE(presenter->Widgets()[0].Selected);
    Tap(*presenter, 2);
    EXPECT_EQ(shops, std::vector<std::string>{"Chili"});
    EXPECT_FALSE(presenter->Widgets()[2].Selected);
    // The new count must be in place before the next call, which is told only the spell's name.
    // The widget then shows 9, so the amount comes from OwnedSpells and not from the purchase
    // message.
    counts[2].second = 9;
    presenter->OnConsumableBought("Chili");
    EXPECT_TRUE(presenter->Widgets()[2].Selected);
    EXPECT_EQ(presenter->Widgets()[2].Amount, 9);
}

TEST_F(SpellSelectPopupTests, TheArenaShowsThePvPMessageAndADailyRunTheBrandedContainer) {
    // Each check opens a new popup, so the game state set just before it is the one that counts.
    EXPECT_EQ(Open()->TopMessage(), "Select-Spell-Message");
    services.GameState = Code::System::GameState::Arena;
    EXPECT_EQ(Open()->TopMessage(), "Select-Spell-Message-PvP");
    EXPECT_FALSE(Open()->ShowsBrandedContainer());
    services.GameState = Code::System::GameState::DailyRun;
    EXPECT_TRUE(Open()->ShowsBrandedContainer());
}

TEST_F(SpellSelectPopupTests, WithoutAnArrangementForTheSpellsReadyReportsAnEmptySelection) {
    // Set up before opening so that it covers the whole life of the popup: the error is expected
    // exactly once, not again when ready is pressed.
    TestSupport::ExpectLoggedErrors errors("No arrangement");
    // Five spells fit neither 3 nor 4, so no arrangement is chosen and no widgets are made.
    auto presenter = Open({3, 4});
    EXPECT_FALSE(presenter->UsedLayout().has_value());
    EXPECT_TRUE(presenter->Widgets().empty());
    // Even without cards a report is sent, so whoever waits for the selection still gets an
    // answer.
    presenter->PlayLevel();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_TRUE(reports[0].SelectedSpells.empty());
    EXPECT_TRUE(reports[0].SpellsInStartingHand.empty());
    EXPECT_EQ(errors.Count(), 1u);
}

// Collects every card whose hint is shown, so that comparing with a list of one also proves that
// the hint has left the card focused before.
std::vector<size_t> Hints(const SpellSelectPopupPresenter& presenter) {
    std::vector<size_t> shown;
    for (size_t i = 0; i < presenter.Widgets().size(); ++i)
        if (presenter.Widgets()[i].HintShown) shown.push_back(i);
    return shown;
}

// The gamepad: keys wait for the input delay and the popup owning them; the first focus goes to the
// first spell owned; left and right move the focus and its hint but never onto a locked spell; A
// confirms an owned spell; B plays.
TEST_F(SpellSelectPopupTests, TheGamepadFocusesConfirmsAndPlays) {
    using StartScreen::OutInputType;
    // Makes MagicDuck owned none of, so that the first owned spell is card 1. With the usual
    // counts, the first owned spell and the first card would be the same.
    counts[0].second = 0;
    counts.emplace_back("PigInflater", 3);
    services.IsUnlocked = [](const std::string& id) { return id != "AquilorCaller"; };
    std::vector<std::pair<size_t, bool>> previews;
    std::vector<size_t> pointer;
    int popped = 0;
    // Built by hand because the hooks have to be set before opening, and the fixture's Open would
    // already tick the clock by 0.1 s.
    auto presenter = std::make_unique<SpellSelectPopupPresenter>(services, std::vector<int32_t>{5});
    done = presenter->DoneChoosingSpells().Subscribe([this](Run::SpellSelection s) { reports.push_back(s); });
    presenter->SetFocusHooks({[&](size_t i, bool forward) { previews.emplace_back(i, forward); },
                              [&](size_t i) { pointer.push_back(i); }, [&] { ++popped; }});
    presenter->Open();
    presenter->Tick(0.4f);
    // Pressed at 0.4 s, before input is taken. The press is dropped and not kept for later: once
    // the delay is over the focus is on card 1, not on 2.
    presenter->OnInputEvent(OutInputType::InputShortPressRight, true);
    EXPECT_FALSE(presenter->CanHandleInput());
    EXPECT_TRUE(pointer.empty()) << "no focus before its delay";

    // Reaches 0.5 s in all, when keys are accepted and the first focus is made.
    presenter->Tick(0.1f);
    ASSERT_TRUE(presenter->CanHandleInput());
    EXPECT_EQ(presenter->CurrentSelectCard(), 1u) << "the first spell owned";
    EXPECT_EQ(Hints(*presenter), std::vector<size_t>{1});
    EXPECT_EQ(previews, (std::vector<std::pair<size_t, bool>>{{1, false}}));

    // The second argument tells whether this popup owns the keys. With false the press has no
    // effect, and the same press with true selects the card.
    presenter->OnInputEvent(OutInputType::InputShortPressA, false);
    EXPECT_FALSE(presenter->Widgets()[1].Selected) << "keys owned by another popup";
    presenter->OnInputEvent(OutInputType::InputShortPressA, true);
    EXPECT_TRUE(presenter->Widgets()[1].Selected);
    EXPECT_TRUE(presenter->Widgets()[1].Ok);

    presenter->Tick(0.05f);
    // Starting from card 1 the presses lead to 2, then 3, and the third changes nothing because
    // card 4 is locked. Card 2 can be focused although it is owned none of; only a lock bars the
    // way.
    for (int i = 0; i < 3; ++i) presenter->OnInputEvent(OutInputType::InputShortPressRight, true);
    EXPECT_EQ(presenter->CurrentSelectCard(), 3u) << "the locked last spell is not reached";
    EXPECT_EQ(Hints(*presenter), std::vector<size_t>{3});
    // The pointer hook is called once per real change of focus, so the press stopped by the locked
    // card adds no entry.
    EXPECT_EQ(pointer, (std::vector<size_t>{1, 2, 3}));
    // Selects card 3, then the focus goes back to Chili, where confirming has no effect on the
    // selection.
    presenter->OnInputEvent(OutInputType::InputShortPressA, true);
    presenter->OnInputEvent(OutInputType::InputShortPressLeft, true);
    EXPECT_EQ(Hints(*presenter), std::vector<size_t>{2});
    presenter->OnInputEvent(OutInputType::InputShortPressA, true);
    EXPECT_FALSE(presenter->Widgets()[2].Selected) << "Chili is owned none of";

    presenter->OnInputEvent(OutInputType::InputShortPressB, true);
    EXPECT_EQ(popped, 1);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(SpellSelectPopupTestsIds(reports[0].SelectedSpells),
              (std::vector<std::string>{"Blizzard", "PigInflater"}));
}

// A locked spell shows the level that unlocks it; the tutorial's DisableAllButSpell greys out and
// blocks every other card.
TEST_F(SpellSelectPopupTests, LockedSpellsShowTheirUnlockLevelAndTheTutorialGreysOutTheOthers) {
    // Two locked spells, of which only AquilorCaller has a level to show. Chili covers the lock
    // without a known level, which must leave the widget's level empty instead of giving a number.
    services.IsUnlocked = [](const std::string& id) { return id != "AquilorCaller" && id != "Chili"; };
    services.UnlockLevel = [](const std::string& id) -> std::optional<int32_t> {
        if (id == "AquilorCaller") return 40;
        return std::nullopt;
    };
    auto presenter = Open();
    EXPECT_EQ(presenter->Widgets()[4].UnlockLevel, std::optional<int32_t>(40));
    EXPECT_FALSE(presenter->Widgets()[2].UnlockLevel.has_value()) << "no unlock named";
    EXPECT_FALSE(presenter->Widgets()[0].UnlockLevel.has_value()) << "unlocked";

    presenter->DisableAllButSpell("Blizzard");
    for (size_t i = 0; i < presenter->Widgets().size(); ++i) {
        EXPECT_EQ(presenter->Widgets()[i].VisualDeactivated, i != 1) << i;
        EXPECT_EQ(presenter->Widgets()[i].Selectable, i == 1) << i;
    }
    // MagicDuck is unlocked and owned twice, so only the tutorial's block can keep this tap from
    // selecting it.
    Tap(*presenter, 0);
    EXPECT_FALSE(presenter->Widgets()[0].Selected);
}

// The spell tutorial focuses a card by name; A taps it and B plays only once the focused card is selected.
TEST_F(SpellSelectPopupTests, TheTutorialFocusesByNameAndPlaysOnlyWithTheFocusedSpellSelected) {
    using StartScreen::OutInputType;
    auto presenter = Open();
    // Set while only the 0.1 s of Open has passed. After the first focus at 0.5 s it would be too
    // late, and the hint would already be on a card.
    presenter->SetTutorial(true);
    presenter->Tick(0.5f);
    EXPECT_TRUE(Hints(*presenter).empty()) << "no first focus in the tutorial";
    // The number at the end of the name is the card's index. A name beyond the five cards, like
    // the 9 below, is ignored and leaves the focus where it was.
    presenter->SetSelectCard("Tutorial_Spell1");
    EXPECT_EQ(presenter->CurrentSelectCard(), 1u);
    EXPECT_EQ(Hints(*presenter), std::vector<size_t>{1});
    presenter->SetSelectCard("Tutorial_Spell9");
    EXPECT_EQ(presenter->CurrentSelectCard(), 1u);
    presenter->Tick(0.05f);
    presenter->OnInputEvent(OutInputType::InputShortPressRight, true);
    EXPECT_EQ(presenter->CurrentSelectCard(), 1u) << "the tutorial moves the focus itself";
    // Blizzard has the focus but is not selected yet, so B does not play. After A has selected it
    // the same key does.
    presenter->OnInputEvent(OutInputType::InputShortPressB, true);
    EXPECT_TRUE(reports.empty());
    presenter->OnInputEvent(OutInputType::InputShortPressA, true);
    EXPECT_TRUE(presenter->Widgets()[1].Selected);
    // The hint asks for a tap, so it goes away once the card is selected.
    EXPECT_FALSE(presenter->Widgets()[1].HintShown);
    presenter->OnInputEvent(OutInputType::InputShortPressB, true);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(SpellSelectPopupTestsIds(reports[0].SelectedSpells), std::vector<std::string>{"Blizzard"});
}

// The shop for a spell owned none of is headed by the card's texts and carries the spell's bundle message.
TEST(SpellShopContextTests, TheShopShowsTheCardsTextsAndTheSpellsBundleMessage) {
    auto spellTemplate = Cardgame::Testing::MakeTemplate("MagicDuck", Cardgame::Testing::Kind::Spell);
    spellTemplate->NameKey = "Card-MagicDuck-Name";
    spellTemplate->DescriptionKey = "Card-MagicDuck-Description";
    const Cards::Card duck(spellTemplate, 1, 0, &Cardgame::Testing::Configuration());
    // The header and top message come from the card's keys, so they need a card. The bundle
    // message depends on the identifier alone, and the loop below asks for it with a null card.
    const auto context = SpellShopContext("MagicDuck", &duck);
    EXPECT_EQ(context.ConsumableIdentifier, "MagicDuck");
    EXPECT_EQ(context.HeaderText, "Card-MagicDuck-Name");
    EXPECT_EQ(context.TopMessage, "Card-MagicDuck-Description");
    EXPECT_EQ(context.ConsumableType, Player::InventoryChangeType::BuySpells);

    // The message keys cannot be built from the identifiers: MagicDuck becomes Golden-Duck,
    // PigInflater becomes Pig-Inflator and AquilorCaller becomes Aquilor. Each pair is therefore
    // listed.
    const std::pair<const char*, const char*> messages[] = {
        {"MagicDuck", "Spell-Bundle-Message-Golden-Duck"}, {"Chili", "Spell-Bundle-Message-Chili"},
        {"Blizzard", "Spell-Bundle-Message-Blizzard"},     {"PigInflater", "Spell-Bundle-Message-Pig-Inflator"},
        {"AquilorCaller", "Spell-Bundle-Message-Aquilor"}, {"Lightning", ""},
    };
    for (const auto& [spell, message] : messages) EXPECT_EQ(SpellShopContext(spell, nullptr).BottomMessage, message);
}

// Timers reduced to a set of type names: a reward is active as long as its name is in the set. The
// times returned are empty values, so this serves only tests that ask whether an offer is active.
struct ActiveTimers final : Rewards::Timed::ITimedRewardController {
    void Activate(const Rewards::TimedRewardType& type, Runtime::TimeSpan) override { active.insert(type.Value()); }
    void ResetTime(const Rewards::TimedRewardType& type) override { active.erase(type.Value()); }
    bool IsActive(const Rewards::TimedRewardType& type) override { return active.contains(type.Value()); }
    Runtime::TimeSpan GetTimeLeft(const Rewards::TimedRewardType&) override { return {}; }
    Runtime::DateTime GetExpirationTime(const Rewards::TimedRewardType&) override { return {}; }
    void SetRewardTime(const Rewards::TimedRewardType&, Runtime::DateTime) override {}
    std::set<std::string> active;
};

struct SpellSelectPopupTestsSilentAnalytics final : Analytics::IAnalyticsLogger {
    void LogPostInstall(const std::string&) override {}
    void LogEvent(const std::string&, const Analytics::AnalyticsFields&) override {}
};

// The services the game puts together: an active infinite offer is what keeps a spell pre-selected and unspent.
TEST(SpellSelectServicesTests, TheInfiniteOffersComeFromTheInfiniteSpellTimers) {
    auto timers = std::make_shared<ActiveTimers>();
    // The name of the timer is taken from the controller itself, so the test does not depend on
    // how that name is put together.
    timers->active.insert(Rewards::Timed::InfiniteSpellController::GetTimedRewardType("Blizzard").Value());
    ::ServiceLocator<Rewards::Timed::InfiniteSpellController>::SetService(
        std::make_shared<Rewards::Timed::InfiniteSpellController>(
            timers, std::make_shared<SpellSelectPopupTestsSilentAnalytics>()));
    // Made while the controller is registered. The registration is then cleared before IsInfinite
    // is called, so the services must hold on to the controller and not look it up at each call.
    const SpellSelectServices services = SpellSelectServices::FromServiceLocator();
    ::ServiceLocator<Rewards::Timed::InfiniteSpellController>::SetService(nullptr);
    // Calling an empty std::function throws, so the test stops here if the hook was not filled in.
    ASSERT_TRUE(services.IsInfinite);
    EXPECT_TRUE(services.IsInfinite("Blizzard"));
    EXPECT_FALSE(services.IsInfinite("Chili"));
}

// The popup component writes its texts localised.
TEST_F(SpellSelectPopupTests, ThePopupsTextsAreLocalised) {
    Engine::EngineLoop loop;
    auto coordinator = std::make_shared<UI::UICoordinator>();
    auto stack =
        std::make_shared<UI::FullScreenPopupStack>([]() -> Engine::Transform* { return nullptr; }, coordinator);
    // The brackets mark a text that went through the localiser; a label that was given the bare
    // key would lack them.
    services.Localize = [](const std::string& key) { return "<" + key + ">"; };
    auto* popup = Engine::GameObject::Create("GUISpellSelectPopup")->AddComponent<GUISpellSelectPopup>();
    popup->m_selectBoostersLabel = Engine::GameObject::Create("boosters")->AddComponent<Engine::Widgets::Label>();
    popup->m_topMessage = Engine::GameObject::Create("top")->AddComponent<Engine::Widgets::Label>();
    // Sizes alone are enough to choose an arrangement, so no layout objects or cards are needed
    // here. The test of the cards sets m_spellLayouts instead.
    popup->m_layoutSizes = {5};
    popup->SetUICoordinator(coordinator);
    auto context = std::make_shared<GUISpellSelectPopup::InitContext>();
    // The hooks are handed over at this point, so Localize has to be set before.
    context->Services = services;
    popup->Init(context, *stack);
    EXPECT_EQ(popup->m_selectBoostersLabel->Text(), "<Pre-Level-Popup-Screen-Select-spells-Message>");
    EXPECT_EQ(popup->m_topMessage->Text(), "<Select-Spell-Message>");
}

// The popup component: a hard level's dressing, the pre-level actions handed on once when shown, the
// UI's user input turned on at opening and at showing, and the gamepad's B key through the event bus,
// which plays and gives the keys back.
TEST_F(SpellSelectPopupTests, ThePopupDressesAHardLevelHandsOnItsActionsOnceAndTakesTheGamepad) {
    Engine::EngineLoop loop;
    // The gamepad state and the service locator are both static. The state is reset before the
    // popup uses it, and the locator is emptied at the end so that it does not keep this test's
    // event manager for the next one.
    StartScreen::OutInput::ResetForTests();
    ::ServiceLocator<GameStates::IEventManager>::SetService(events);
    auto coordinator = std::make_shared<UI::UICoordinator>();
    auto stack =
        std::make_shared<UI::FullScreenPopupStack>([]() -> Engine::Transform* { return nullptr; }, coordinator);
    std::vector<std::string> handedOn;
    services.RunPreLevelActions = [&](const std::string& actions) { handedOn.push_back(actions); };
    int inputEnabled = 0;
    services.EnableUserInput = [&] { ++inputEnabled; };
    auto* popup = Engine::GameObject::Create("GUISpellSelectPopup")->AddComponent<GUISpellSelectPopup>();
    popup->m_layoutSizes = {5};
    popup->m_hardVisuals = Engine::GameObject::Create("hard");
    // Starts hidden, so that finding it active after Init proves that the hard difficulty switched
    // it on.
    popup->m_hardVisuals->SetActive(false);
    popup->m_popupBackground = Engine::GameObject::Create("background")->AddComponent<Engine::Widgets::Sprite>();
    popup->m_hardColor = Engine::Color(1.0f, 0.2f, 0.2f, 1.0f);
    popup->SetUICoordinator(coordinator);
    auto context = std::make_shared<GUISpellSelectPopup::InitContext>();
    context->Services = services;
    context->Popup.PreLevelActions = "ShowSpellTutorial";
    context->Popup.VisualDifficulty = GameStates::PopupVisualDifficulty::Hard;
    popup->Init(context, *stack);
    // Only possible after Init, which gives the popup its presenter.
    auto reported =
        popup->Presenter()->DoneChoosingSpells().Subscribe([this](Run::SpellSelection s) { reports.push_back(s); });
    EXPECT_TRUE(popup->m_hardVisuals->ActiveSelf());
    EXPECT_FLOAT_EQ(popup->m_popupBackground->Color().g, 0.2f);
    EXPECT_EQ(inputEnabled, 1);
    popup->Show(std::function<void()>());
    // The second Show must neither hand on the actions again nor turn the input on again: the
    // count goes from 1 after Init to 2, not to 3.
    popup->Show(std::function<void()>());
    EXPECT_EQ(handedOn, std::vector<std::string>{"ShowSpellTutorial"});
    EXPECT_EQ(inputEnabled, 2);
    EXPECT_TRUE(StartScreen::OutInput::GetIsPop(popup->GameObject()));

    // Six frames of 0.1 s carry the popup past its 0.5 s input delay; an earlier press would be
    // dropped.
    loop.RunFrames(6, 0.1);
    events->Send(StartScreen::OnOutInputEvent::CreatePressEvent(StartScreen::OutInputType::InputShortPressB));
    EXPECT_EQ(reports.size(), 1u);
    // Playing must also release the keys, or the closed popup would go on owning the gamepad.
    EXPECT_FALSE(StartScreen::OutInput::GetHasOpenedPanel());
    ::ServiceLocator<GameStates::IEventManager>::SetService(nullptr);
}

// The back button and the back key both press ready: they play while ready may be pressed and do
// nothing while the spell tutorial holds it disabled.
TEST_F(SpellSelectPopupTests, TheBackButtonAndTheBackKeyPlayOnlyThroughAnEnabledReadyButton) {
    Engine::EngineLoop loop;
    ::ServiceLocator<GameStates::IEventManager>::SetService(events);
    auto coordinator = std::make_shared<UI::UICoordinator>();
    auto stack =
        std::make_shared<UI::FullScreenPopupStack>([]() -> Engine::Transform* { return nullptr; }, coordinator);
    // Pass 0 clicks the back button and pass 1 sends the back key as an event. Each pass builds
    // its own popup and starts with no reports, so the two ways are judged apart.
    for (int path = 0; path < 2; ++path) {
        reports.clear();
        auto* object = Engine::GameObject::Create("GUISpellSelectPopup");
        auto* popup = object->AddComponent<GUISpellSelectPopup>();
        auto button = [object](const char* name) {
            auto* made = Engine::GameObject::Create(name)->AddComponent<UI::GUI::Button>();
            made->Transform()->SetParent(object->Transform(), false);
            return made;
        };
        popup->SetBackButton(button("back"));
        popup->m_readyButton = button("ready");
        popup->m_layoutSizes = {5};
        popup->SetUICoordinator(coordinator);
        auto context = std::make_shared<GUISpellSelectPopup::InitContext>();
        context->Services = services;
        popup->Init(context, *stack);
        auto reported =
            popup->Presenter()->DoneChoosingSpells().Subscribe([this](Run::SpellSelection s) { reports.push_back(s); });
        popup->Show(std::function<void()>());
        loop.RunFrames(2, 0.1);
        auto back = [&] {
            if (path == 0) {
                popup->BackButton()->PerformClick();
            } else {
                events->Send(GameStates::AndroidBackButtonPressedEventArgs{});
            }
            loop.RunFrames(2, 0.1);
        };
        // The first back press must have no effect, and the second, with ready enabled again, must
        // report once. As nothing else changes between them, the state of the ready button alone
        // decides.
        popup->ReadyButtonEnabled(false);
        back();
        EXPECT_TRUE(reports.empty()) << path;
        popup->ReadyButtonEnabled(true);
        back();
        EXPECT_EQ(reports.size(), 1u) << path;
        // Closes this popup before the next pass opens another on the same stack, coordinator and
        // event bus.
        popup->CloseAfterResult();
        loop.RunFrames(2, 0.1);
    }
    ::ServiceLocator<GameStates::IEventManager>::SetService(nullptr);
}

// The popup component lays out one card widget per spell in the arrangement of their number; the cards
// show the counts and states and a tap on a card selects its spell.
TEST_F(SpellSelectPopupTests, TheMatchingArrangementShowsACardPerSpellAndATapSelectsIt) {
    Engine::EngineLoop loop;
    auto coordinator = std::make_shared<UI::UICoordinator>();
    auto stack =
        std::make_shared<UI::FullScreenPopupStack>([]() -> Engine::Transform* { return nullptr; }, coordinator);
    infinite = "PigInflater";
    auto child = [](Engine::GameObject* parent, const char* name) {
        Engine::GameObject* object = Engine::GameObject::Create(name);
        object->Transform()->SetParent(parent->Transform(), false);
        return object;
    };
    // The template that each place copies. Its button, label and icons are its children, so every
    // copy has parts of its own: cards 0 and 1 show 2 and 1 at the same time.
    Engine::GameObject* card = Engine::GameObject::Create("consumable");
    auto* cardWidget = card->AddComponent<GUIConsumable>();
    cardWidget->m_selectBuyButton = child(card, "button")->AddComponent<UI::GUI::Button>();
    cardWidget->m_amountLabel = child(card, "amount")->AddComponent<Engine::Widgets::Label>();
    cardWidget->m_selectedIcon = child(card, "selected");
    cardWidget->m_infiniteIcon = child(card, "infinite");
    // An arrangement has as many places as it has locators, and that number is matched against the
    // number of spells.
    auto layout = [&](int places) {
        auto* arrangement = Engine::GameObject::Create("layout")->AddComponent<GUISpellSelectLayout>();
        arrangement->m_consumableGuiTemplate = card;
        for (int i = 0; i < places; ++i)
            arrangement->m_locators.emplace_back(child(arrangement->GameObject(), "place")->Transform());
        return arrangement;
    };
    GUISpellSelectLayout* three = layout(3);
    GUISpellSelectLayout* five = layout(5);
    auto* popup = Engine::GameObject::Create("GUISpellSelectPopup")->AddComponent<GUISpellSelectPopup>();
    popup->m_spellLayouts = {Engine::Ref<GUISpellSelectLayout>(three), Engine::Ref<GUISpellSelectLayout>(five)};
    popup->SetUICoordinator(coordinator);
    auto context = std::make_shared<GUISpellSelectPopup::InitContext>();
    context->Services = services;
    popup->Init(context, *stack);
    popup->Show(std::function<void()>());
    loop.RunFrames(3, 0.1);

    // Only the chosen arrangement is filled; the one for three cards stays empty.
    EXPECT_TRUE(three->GetConsumableGuis().empty());
    const auto& cards = five->GetConsumableGuis();
    ASSERT_EQ(cards.size(), 5u);
    // The name is the card's index, an underscore and the template's name, which keeps the copies
    // apart.
    EXPECT_EQ(cards[1]->GameObject()->Name(), "1_consumable");
    EXPECT_EQ(cards[1]->Transform()->Parent(), five->m_locators[1].Get());
    EXPECT_EQ(cards[1]->CardRenderQueue(), 3130);
    EXPECT_EQ(cards[0]->m_amountLabel->Text(), "2");
    EXPECT_EQ(cards[1]->m_amountLabel->Text(), "1");
    EXPECT_TRUE(cards[3]->m_infiniteIcon->ActiveSelf()) << "PigInflater is infinite";
    // An infinite spell shows its icon in place of a count, so exactly one of the two is visible.
    EXPECT_FALSE(cards[3]->m_amountLabel->GameObject()->ActiveSelf());
    EXPECT_FALSE(cards[0]->m_infiniteIcon->ActiveSelf());

    // Goes the whole way round: the click on the card reaches the presenter, which selects the
    // spell, and the frames that follow let the card show the new state.
    cards[0]->m_selectBuyButton->PerformClick();
    loop.RunFrames(2, 0.1);
    EXPECT_TRUE(popup->Presenter()->Widgets()[0].Selected);
    EXPECT_TRUE(cards[0]->m_selectedIcon->ActiveSelf());
    EXPECT_FALSE(cards[0]->m_amountLabel->GameObject()->ActiveSelf());
    // Selecting raises the card's render queue: 3170 here against the 3130 read above from a card
    // that was not selected.
    EXPECT_EQ(cards[0]->CardRenderQueue(), 3170);
    EXPECT_FALSE(cards[1]->m_selectedIcon->ActiveSelf());
    EXPECT_FALSE(cards[0]->GetCardVisual()) << "the template has no place for a card view";
}

}  // namespace
}  // namespace Brask::Tezra::RunScreens
