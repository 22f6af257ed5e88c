/*
 * Checks the rows of bird cards on the profile and the start screen: which cards fill the slots,
 * how they react to events and clicks, and who else can reach the row. The fixture registers a
 * recording visual factory in the global service locator and supplies services whose lambdas read
 * its own fields. A test therefore sets deck or owned first and then calls Init or RecreateCards
 * to see the effect. Events travel over the shared bus, visuals list the calls made on them, and
 * the log keeps popups and deck changes in order.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "commons/system/ServiceLocator.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/tests/EngineTestSupport.h"
#include "flock/deck/DeckChangedEvent.h"
#include "flock/tests/CardVisualFakes.h"
#include "flock/tests/FlockTestSupport.h"
#include "game/deck/views/CardVisual.h"
#include "player/sections/flock/cards/Card.h"
#include "player/sections/flock/cards/CardEvents.h"
#include "player/sections/flock/config/CardsConfiguration.h"
#include "backend/partners/ports/MilestoneEvents.h"
#include "profile_screens/profile_popup/GUIStartScreenFlock.h"
#include "profile_screens/profile_popup/PlayerProfileFlock.h"
#include "runtime/tasks/TaskCompletionSource.h"
#include "store/ports/profile/StartScreenFlock.h"
#include "ui/core/NotificationBadges.h"
#include "ui/core/UICoordinator.h"
#include "ui/core/UIOperation.h"
#include "ui/ports/costumes/CostumeController.h"

namespace Brask::Tezra::Profile {
namespace {

using Flock::Testing::RecordingVisual;

// Each call makes a new card object, so cards made for the same bird are equal by template
// identifier, not by pointer.
std::shared_ptr<Cards::Card> MakeCard(const std::string& id, int32_t maxLevel = 50) {
    auto cardTemplate = std::make_shared<Cards::CardTemplate>();
    cardTemplate->Identifier = id;
    return std::make_shared<Cards::Card>(cardTemplate, maxLevel, 0,
                                         std::make_shared<const Flock::CardsConfiguration>());
}

class FlockRowsTest : public EngineTests::EngineTest {
protected:
    // The member initialisers have run by now, so visuals and coordinator already exist when they
    // are registered.
    FlockRowsTest() {
        ::ServiceLocator<Flock::ICardButtonVisualFactory>::SetService(visuals);
        ::ServiceLocator<UI::UICoordinator>::SetService(coordinator);
    }
    // The locator is global, so an entry left in it would reach the next test. The start-screen
    // service is cleared as well, because a start-screen row registers itself there.
    ~FlockRowsTest() override {
        ::ServiceLocator<Flock::ICardButtonVisualFactory>::SetService(nullptr);
        ::ServiceLocator<UI::UICoordinator>::SetService(nullptr);
        ::ServiceLocator<Offers::IStartScreenFlock>::SetService(nullptr);
    }

    // The lambdas capture the fixture and read owned, deck, bonus and maxCardLevel at call time,
    // so a later change to a field takes effect the next time the row asks. They must not be
    // called once the fixture is gone.
    FlockRowServices Services() {
        FlockRowServices s;
        s.Events = bus;
        // A null result means the player lacks the bird; the row then turns to LockedCard.
        s.OwnedCard = [this](const std::shared_ptr<Player::TEZRAUser>&, const std::string& id) {
            auto found = std::find_if(owned.begin(), owned.end(),
                                      [&](const auto& card) { return card->CardTemplateIdentifier() == id; });
            return found != owned.end() ? *found : nullptr;
        };
        s.LockedCard = [this](const std::string& id) {
            // Noted so that a test can check which birds were asked for as locked, and that owned
            // ones were not.
            lockedAsked.push_back(id);
            return MakeCard(id, maxCardLevel);
        };
        s.DeckBirdIds = [this](const std::shared_ptr<Player::TEZRAUser>&) { return deck; };
        s.CreateContext = [](const std::shared_ptr<Cards::Card>&, const std::shared_ptr<Player::TEZRAUser>&) {
            return std::make_unique<Flock::CardVisualContext>();
        };
        // The same bonus for every card; it is the 12 that ends recorded calls such as
        // "SetVisualLevel 1 12".
        s.BonusScoreMultiplier = [this](const std::shared_ptr<Cards::Card>&, const std::shared_ptr<Player::TEZRAUser>&,
                                        const std::optional<HatchlingStatusResponse>&) { return bonus; };
        s.OverrideWithTimer = [](std::shared_ptr<Cards::Card> card) { return card; };
        // Button, animated button and card parent share one object under the slot, so the button's
        // parent transform tells which slot it fills.
        s.CreateButton = [](Engine::Transform* slot) {
            Engine::GameObject* object = Engine::GameObject::Create("CardButton");
            object->Transform()->SetParent(slot, false);
            auto* button = object->AddComponent<Flock::CardButton>();
            button->m_button = object->AddComponent<UI::GUI::AnimatedButton>();
            button->m_cardParent = object;
            return button;
        };
        s.HatchlingScoreMultiplier = [](const HatchlingStatusResponse& status) { return status.ScoreMultiplier; };
        s.IsGettingFeverMultiplier = [] { return false; };
        return s;
    }

    // Makes the slots as children in index order and sets the services, but leaves Init to the
    // test, which may first add backgrounds or replace services.
    template <class Row>
    Row* MakeRow(int slots) {
        auto* row = Engine::GameObject::Create("Flock")->AddComponent<Row>();
        for (int i = 0; i < slots; ++i) {
            auto* slot = Engine::GameObject::Create("Slot" + std::to_string(i));
            slot->Transform()->SetParent(row->Transform(), false);
            row->m_birdCardTransforms.emplace_back(slot->Transform());
        }
        row->SetServices(Services());
        return row;
    }

    // Adds what the start screen needs to a plain row: an inactive indicator template, services
    // that write to the log, and a handler that logs deck changes on the same bus.
    GUIStartScreenFlock* MakeStartScreenRow(int slots) {
        auto* row = MakeRow<GUIStartScreenFlock>(slots);
        row->m_deckIndicatorTemplate = Engine::GameObject::Create("DeckIndicator");
        row->m_deckIndicatorTemplate.Get()->SetActive(false);
        StartScreenFlockServices s;
        s.IsHatchlingUnlocked = [] { return false; };
        s.ShowUnlockInformation = [this](const std::string& id) { log.push_back("unlock info " + id); };
        s.ShowDeckPopup = [this] {
            log.push_back("deck popup");
            // A new source for each popup, since a completed one cannot be used again. The popup
            // counts as open until the test sets the result.
            deckClosed = Runtime::TaskCompletionSource<void>();
            return deckClosed.Task();
        };
        s.OpenHatchling = [](Engine::Transform*) { return Runtime::CompletedTask(); };
        s.SetDeckIndicatorLocked = [this](Engine::GameObject*) { log.push_back("indicator locked"); };
        row->SetStartScreenServices(std::move(s));
        bus->RegisterHandler<BuildYourDeck::DeckChangedEventArgs>(
            [this](const BuildYourDeck::DeckChangedEventArgs&) { log.push_back("deck changed"); });
        return row;
    }

    // The cast is unchecked. It holds because the fixture's factory supplies the visuals, so use
    // it just for buttons made by these rows.
    static RecordingVisual* Visual(Flock::CardButton* button) {
        return static_cast<RecordingVisual*>(button->CardVisual());
    }
    // Lists the birds in button order, which is also slot order.
    static std::vector<std::string> Ids(const GUIFlock& row) {
        std::vector<std::string> ids;
        for (const auto& button : row.CardButtons()) ids.push_back(button.Get()->CardData()->CardTemplateIdentifier());
        return ids;
    }

    std::shared_ptr<Flock::Testing::Visuals> visuals = std::make_shared<Flock::Testing::Visuals>();
    std::shared_ptr<UI::UICoordinator> coordinator = std::make_shared<UI::UICoordinator>();
    std::shared_ptr<Flock::Testing::TestBus> bus = std::make_shared<Flock::Testing::TestBus>();
    std::shared_ptr<UI::UIInteractionLayer> layer = std::make_shared<UI::UIInteractionLayer>("StartScreen");
    // "ash" is in the deck but not owned, which makes it the locked bird in these tests.
    std::vector<std::shared_ptr<Cards::Card>> owned = {MakeCard("fir"), MakeCard("elm"), MakeCard("oak")};
    // Four birds, so a row of three slots leaves out "oak".
    std::vector<std::string> deck = {"fir", "ash", "elm", "oak"};
    std::vector<std::string> lockedAsked;
    std::vector<std::string> log;
    // Differs from MakeCard's default of 50, so a test can tell that the local maximum was used.
    int32_t maxCardLevel = 7;
    int32_t bonus = 12;
    Runtime::TaskCompletionSource<void> deckClosed;
};

// Surplus birds are dropped and surplus slots show their background. With the deck of "elm" alone,
// slot 0 is filled and the backgrounds of slots 1 and 2 are active.
TEST_F(FlockRowsTest, CardsFillTheSlotsInOrderWithFallingRenderQueuesAndEmptySlotsShowTheirBackground) {
    struct Case {
        const char* name;
        std::vector<std::string> deck;
        std::vector<std::string> shown;
        std::vector<bool> backgrounds;
    };
    const std::vector<Case> cases = {
        {"more birds than slots", {"fir", "ash", "elm", "oak"}, {"fir", "ash", "elm"}, {false, false, false}},
        {"fewer birds than slots", {"elm"}, {"elm"}, {false, true, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Must be set before Init, which reads the deck through the services.
        deck = c.deck;
        auto* row = MakeRow<PlayerProfileFlock>(3);
        for (int i = 0; i < 3; ++i) row->m_emptyCardSlotBackground.emplace_back(Engine::GameObject::Create("Empty"));
        row->Init(layer, nullptr, true, std::nullopt);
        EXPECT_EQ(Ids(*row), c.shown);
        for (size_t i = 0; i < row->CardButtons().size(); ++i) {
            Flock::CardButton* button = row->CardButtons()[i].Get();
            // The queue falls by one per slot: 3040, 3039, 3038.
            EXPECT_EQ(Visual(button)->renderQueue, 3040 - static_cast<int32_t>(i));
            EXPECT_EQ(button->Transform()->Parent(), row->m_birdCardTransforms[i].Get());
            EXPECT_EQ(button->Id(), "button" + std::to_string(i));
            EXPECT_FALSE(Visual(button)->tokenAmountVisible) << "the profile row hides the meter";
        }
        std::vector<bool> backgrounds;
        for (const auto& background : row->m_emptyCardSlotBackground)
            backgrounds.push_back(background.Get()->ActiveSelf());
        EXPECT_EQ(backgrounds, c.backgrounds);
    }
}

// Four slots show the whole deck. Just "ash" goes through LockedCard, and its card carries the
// maximum level 7 from there, while the owned "fir" keeps its bonus.
TEST_F(FlockRowsTest, ABirdTheShownPlayerLacksIsLockedAtTheLocalMaximumLevel) {
    auto* row = MakeRow<PlayerProfileFlock>(4);
    row->Init(layer, nullptr, true, std::nullopt);
    EXPECT_EQ(lockedAsked, std::vector<std::string>{"ash"});
    Flock::CardButton* ash = row->CardButtons()[1].Get();
    EXPECT_TRUE(ash->Locked());
    EXPECT_TRUE(Visual(ash)->locked);
    EXPECT_EQ(ash->CardData()->MaxLevel(), maxCardLevel);
    EXPECT_FALSE(row->CardButtons()[0].Get()->Locked());
    EXPECT_EQ(Visual(row->CardButtons()[0].Get())->bonus, bonus);
}

// The third Init argument tells another player's row from the local one. Both redraw the level
// after a token change, but just the local row shows the card anew and follows the hatchling
// multiplier.
TEST_F(FlockRowsTest, AnotherPlayersRowOnlyRedrawsOnATokenChangeAndIgnoresThePet) {
    for (bool friendRow : {true, false}) {
        SCOPED_TRACE(friendRow ? "another player" : "local player");
        auto* row = MakeRow<PlayerProfileFlock>(3);
        row->Init(layer, nullptr, friendRow, std::nullopt);
        RecordingVisual* fir = Visual(row->CardButtons()[0].Get());
        // Drops the calls made during Init, so that what follows comes from the event alone.
        fir->calls.clear();
        // The event carries a different card object from the one on the button; the row matches it
        // by bird.
        bus->Send(Flock::TokenChangedEventArgs{5, MakeCard("fir")});
        const bool replaced = std::count(fir->calls.begin(), fir->calls.end(), "ShowCard") > 0;
        EXPECT_EQ(replaced, !friendRow);
        EXPECT_NE(std::find(fir->calls.begin(), fir->calls.end(), "SetVisualLevel 1 12"), fir->calls.end());
        fir->calls.clear();
        bus->Send(Hatchling::HatchlingScoreMultiplierUpdatedEvent{});
        EXPECT_EQ(fir->calls.empty(), friendRow);
        // Both passes use the same bus, so this row is gone before the next one is made.
        Engine::Object::DestroyImmediate(row->GameObject());
    }
}

// Events for "fir" and "ash" are sent and none for "elm". "fir" reloads once, "ash" is skipped
// because it is locked, and "elm" because it was not named.
TEST_F(FlockRowsTest, ACostumeChangeReloadsOnlyThatBirdsUnlockedCardWithTheLocalCostumes) {
    deck = {"fir", "ash", "elm"};
    auto* row = MakeRow<PlayerProfileFlock>(3);
    std::vector<bool> contextForAUser;
    FlockRowServices s = Services();
    // Notes for each context whether a user was passed. A null user is what the check below takes
    // to mean the local player.
    s.CreateContext = [&contextForAUser](const std::shared_ptr<Cards::Card>&,
                                         const std::shared_ptr<Player::TEZRAUser>& user) {
        contextForAUser.push_back(user != nullptr);
        return std::make_unique<Flock::CardVisualContext>();
    };
    // Replaces the services from MakeRow, and has to come before Init for the row to build its
    // contexts through the lambda above.
    row->SetServices(std::move(s));
    row->Init(layer, nullptr, true, std::nullopt);
    // Init has already drawn the cards and built their contexts, so both records are emptied
    // before the events go out.
    for (const auto& button : row->CardButtons()) Visual(button.Get())->calls.clear();
    contextForAUser.clear();

    for (const char* bird : {"fir", "ash"})
        bus->Send(Costumes::CostumeChangedEventArgs{Costumes::CostumePartId("set", bird)});
    RecordingVisual* fir = Visual(row->CardButtons()[0].Get());
    EXPECT_EQ(std::count(fir->calls.begin(), fir->calls.end(), "UpdateCardData"), 1);
    EXPECT_NE(std::find(fir->calls.begin(), fir->calls.end(), "UpdateBackgroundLevelNumber 1 12"), fir->calls.end());
    EXPECT_EQ(fir->renderQueue, 3040);
    // One entry, false: a single context was built in answer to both events, and without a user.
    EXPECT_EQ(contextForAUser, std::vector<bool>{false}) << "reloaded from the local player's costumes";
    EXPECT_TRUE(Visual(row->CardButtons()[1].Get())->calls.empty()) << "a locked card is not reloaded";
    EXPECT_TRUE(Visual(row->CardButtons()[2].Get())->calls.empty()) << "another bird's card is not reloaded";
}

// Disabling ends the row's subscriptions, and enabling it again does not bring them back; that
// takes another Init.
TEST_F(FlockRowsTest, ADisabledRowHearsNoEventsUntilItsNextInit) {
    auto* row = MakeRow<PlayerProfileFlock>(3);
    row->Init(layer, nullptr, false, std::nullopt);
    row->SetEnabled(false);
    row->SetEnabled(true);
    RecordingVisual* fir = Visual(row->CardButtons()[0].Get());
    fir->calls.clear();
    bus->Send(Flock::TokenChangedEventArgs{5, MakeCard("fir")});
    bus->Send(Hatchling::HatchlingScoreMultiplierUpdatedEvent{});
    EXPECT_TRUE(fir->calls.empty());

    row->Init(layer, nullptr, false, std::nullopt);
    // Looked up again because Init fills the row anew, so the earlier pointer may no longer be the
    // visual on show.
    fir = Visual(row->CardButtons()[0].Get());
    fir->calls.clear();
    bus->Send(Hatchling::HatchlingScoreMultiplierUpdatedEvent{});
    // Compares the whole list, so a row that had subscribed twice would fail here with two
    // entries.
    EXPECT_EQ(fir->calls, std::vector<std::string>{"UpdateBackgroundLevelNumber 1 12"});
}

TEST_F(FlockRowsTest, AStartScreenCardsClickOpensTheDeckOrExplainsALockedBirdAndNothingWhileInteractionIsOff) {
    auto* row = MakeStartScreenRow(3);
    row->Init(layer, nullptr, false, std::nullopt, nullptr);
    ASSERT_EQ(Ids(*row), (std::vector<std::string>{"fir", "ash", "elm"}));
    Flock::CardButton* ash = row->CardButtons()[1].Get();
    ASSERT_TRUE(Visual(ash)->cage);
    // "ash" is in slot 1 and draws at 3039, so its cage draws at 3056, 17 above the card. An owned
    // card has no cage.
    EXPECT_EQ(Visual(ash)->cage.Get()->RenderQueue(), 3039 + 17);
    EXPECT_FALSE(Visual(row->CardButtons()[0].Get())->cage);

    ash->OnClicked();
    EXPECT_TRUE(log.empty()) << "card interaction is off until the start screen turns it on";
    row->EnableCardInteraction();
    ash->OnClicked();
    EXPECT_EQ(log, std::vector<std::string>{"unlock info ash"});

    // The press on an owned card stays unfinished while the popup is open. Closing it sends the
    // deck change and then ends the press, without any engine frame being run.
    log.clear();
    std::shared_ptr<UI::UIOperation> press = row->CardButtons()[0].Get()->OnClicked();
    EXPECT_EQ(log, std::vector<std::string>{"deck popup"});
    EXPECT_FALSE(press->HasFinished());
    // Ownership changes while the popup is open, so the unlocked "ash" at the end shows that the
    // row asked for its cards again after the close.
    owned.push_back(MakeCard("ash"));
    deckClosed.TrySetResult();
    EXPECT_TRUE(press->HasFinished());
    EXPECT_EQ(log, (std::vector<std::string>{"deck popup", "deck changed"}));
    // Read through the row again, since the ash pointer from above belongs to a button made before
    // the rebuild.
    EXPECT_FALSE(row->CardButtons()[1].Get()->Locked()) << "the cards were made again";
}

// Counts the updates and keeps the flag of the latest one; it reports itself visible after the
// first update.
class CountingBadge final : public UI::INotificationBadgePresenter {
public:
    void UpdateVisibility(bool updateVisibilityTracker) override {
        updates++;
        trackerUpdated = updateVisibilityTracker;
    }
    Runtime::Task<void> UpdateVisibilityAsync(bool) override { return Runtime::CompletedTask(); }
    void HideNotification() override {}
    bool GetVisibility() override { return updates > 0; }
    int updates = 0;
    bool trackerUpdated = false;
};

// A card whose view carries a badge gets its bird's badge, worked out at once; rebuilding the row
// lets the old badges go and makes new ones.
TEST_F(FlockRowsTest, EachStartScreenCardWithABadgeViewShowsItsBirdsBadge) {
    // Runs on across rebuilds: with three cards a row, the counts 1 and 4 are the second cards of
    // the first and second row.
    int made = 0;
    std::vector<UI::NotificationBadgeView*> views;
    // Set before Init, because the hook runs as each visual is made and the badge view must be
    // there when the row looks for it.
    visuals->onMade = [&made, &views](RecordingVisual& visual) {
        if (made++ % 3 == 1) {  // the second card of each row has no badge
            views.push_back(nullptr);
            return;
        }
        auto* card = visual.object->AddComponent<Run::CardVisual>();
        Engine::GameObject* badge = Engine::GameObject::Create("Badge");
        badge->Transform()->SetParent(visual.object->Transform(), false);
        card->m_notificationBadge = badge->AddComponent<UI::NotificationBadgeView>();
        views.push_back(card->m_notificationBadge.Get());
    };
    auto* row = MakeStartScreenRow(3);
    std::vector<std::pair<UI::INotificationBadgeView*, std::string>> asked;
    // Weak pointers, so that the test itself does not keep a badge alive and expired() shows
    // whether the row let it go.
    std::vector<std::weak_ptr<CountingBadge>> badges;
    StartScreenFlockServices s;
    s.IsHatchlingUnlocked = [] { return false; };
    s.CreateCardBadge = [&](UI::INotificationBadgeView* view, const std::string& birdId) {
        asked.emplace_back(view, birdId);
        auto badge = std::make_shared<CountingBadge>();
        badges.push_back(badge);
        return std::shared_ptr<UI::INotificationBadgePresenter>(badge);
    };
    // Replaces the services that MakeStartScreenRow set, so nothing in this test writes to the log
    // through them.
    row->SetStartScreenServices(std::move(s));
    row->Init(layer, nullptr, false, std::nullopt, nullptr);
    ASSERT_EQ(Ids(*row), (std::vector<std::string>{"fir", "ash", "elm"}));
    ASSERT_EQ(asked.size(), 2u);
    // views has an entry per card, with null for the second, so the two requests match entries 0
    // and 2.
    EXPECT_EQ(asked[0], std::make_pair(static_cast<UI::INotificationBadgeView*>(views[0]), std::string("fir")));
    EXPECT_EQ(asked[1], std::make_pair(static_cast<UI::INotificationBadgeView*>(views[2]), std::string("elm")));
    ASSERT_EQ(row->CardBadges().size(), 2u);
    for (const auto& weak : badges) {
        // The lock lasts for one pass of the loop, so no strong reference is left when expiry is
        // checked further down.
        auto badge = weak.lock();
        ASSERT_NE(badge, nullptr);
        EXPECT_EQ(badge->updates, 1);
        EXPECT_TRUE(badge->trackerUpdated);
    }

    // Two more badges are made, four in all. The first two have expired, and the row holds just
    // the new pair.
    row->RecreateCards();
    ASSERT_EQ(badges.size(), 4u);
    EXPECT_TRUE(badges[0].expired() && badges[1].expired()) << "the old cards' badges are let go";
    EXPECT_EQ(row->CardBadges().size(), 2u);
    // Destroying the row has to release its current badges too.
    Engine::Object::DestroyImmediate(row->GameObject());
    EXPECT_TRUE(badges[2].expired() && badges[3].expired());
}

// Two birds in three slots, so the last card is in slot 1 and the indicator must follow the last
// card, not the last slot. The order of the deck decides whether that card is the locked "ash" or
// the owned "fir".
TEST_F(FlockRowsTest, TheDeckIndicatorSitsOnTheLastCardTintedWhenThatCardIsLocked) {
    for (bool lastLocked : {true, false}) {
        SCOPED_TRACE(lastLocked ? "last locked" : "last owned");
        log.clear();
        deck = lastLocked ? std::vector<std::string>{"fir", "ash"} : std::vector<std::string>{"ash", "fir"};
        auto* row = MakeStartScreenRow(3);
        row->Init(layer, nullptr, false, std::nullopt, nullptr);
        ASSERT_NE(row->DeckIndicator(), nullptr);
        EXPECT_EQ(row->DeckIndicator()->Transform()->Parent(),
                  Visual(row->CardButtons().back().Get())->PanelTransform());
        // The one entry is the call that marks the indicator as locked; an owned last card makes
        // no such call.
        EXPECT_EQ(log.size(), lastLocked ? 1u : 0u);
        Engine::Object::DestroyImmediate(row->GameObject());
    }
}

TEST_F(FlockRowsTest, AStartScreenRowInitialisedThroughTheHomePanelsPortIsSetUpAsOnTheStartScreen) {
    auto* row = MakeStartScreenRow(3);
    // Through the base reference, Init resolves to the interface's overload with a hatchling
    // status. That route must still make the cages and register the row in the locator.
    IGUIFlock& home = *row;
    home.Init(layer, IGUIFlock::HatchlingStatus{});
    ASSERT_EQ(Ids(*row), (std::vector<std::string>{"fir", "ash", "elm"}));
    EXPECT_TRUE(Visual(row->CardButtons()[1].Get())->cage);
    auto located = ::ServiceLocator<Offers::IStartScreenFlock>::Service();
    ASSERT_TRUE(located);
    located->ShowDeckPopup();
    EXPECT_EQ(log, std::vector<std::string>{"deck popup"});
    // Completes the popup's task, so nothing is left waiting on it when the test ends.
    deckClosed.TrySetResult();
}

// Follows the registration over the row's life: Init puts it in the locator for the offers, and
// destroying the row takes it out again.
TEST_F(FlockRowsTest, TheStartScreenRowServesTheOffersWhileItLivesAndTheHomePanelThroughItsIdSource) {
    auto* row = MakeStartScreenRow(3);
    row->Init(layer, nullptr);
    auto located = ::ServiceLocator<Offers::IStartScreenFlock>::Service();
    ASSERT_TRUE(located);
    located->ShowDeckPopup();
    EXPECT_EQ(log, std::vector<std::string>{"deck popup"});
    deckClosed.TrySetResult();

    IGUIFlock& home = *row;
    // The source takes the place of the deck. It is asked for as many ids as there are slots, so 3
    // cuts "ash" off the four; a number above four would pad the list with empty ids.
    home.SetCardIdSource([](int32_t places) {
        std::vector<std::string> ids = {"oak", "elm", "fir", "ash"};
        ids.resize(static_cast<size_t>(places));
        return ids;
    });
    // Setting the source is followed by a rebuild, which returns one entry per card made, each
    // with the transform of its button.
    const std::vector<IGUIFlock::Card> cards = home.RecreateCards();
    ASSERT_EQ(cards.size(), 3u);
    EXPECT_EQ(Ids(*row), (std::vector<std::string>{"oak", "elm", "fir"}));
    EXPECT_EQ(cards[0].Transform, row->CardButtons()[0].Get()->Transform());

    Engine::Object::DestroyImmediate(row->GameObject());
    EXPECT_FALSE(::ServiceLocator<Offers::IStartScreenFlock>::Service());
}

}  // namespace
}  // namespace Brask::Tezra::Profile
