#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "flock/deck/BirdInfoPopup.h"
#include "flock/deck/DeckRepositories.h"
#include "flock/ports/game/FlockPowerSources.h"
#include "flock/tests/DeckPresentationTestSupport.h"
#include "runtime/Exception.h"
#include "runtime/tasks/TaskCompletionSource.h"
#include "ui/components/MappedItemList.h"

namespace Brask::Tezra::Flock {
namespace {

using namespace Testing;
using BuildYourDeck::Card;
using BuildYourDeck::CardType;

// Keeps the last value of each text and button, and the handlers through which tests press the
// buttons. Show and BackAfterTween finish at once, which lets the tests run without a loop.
struct InfoView final : IBirdInfoPopupView {
    Runtime::Task<void> Show() override { return Runtime::CompletedTask(); }
    Runtime::Task<void> BackAfterTween() override { return Runtime::CompletedTask(); }
    void SetHeader(const std::string& text) override { header = text; }
    void SetTopMessage(const std::string& text) override { top = text; }
    void SetBottomMessage(const std::string& text) override { bottom = text; }
    void SetNextButtonVisible(bool visible) override { next = visible; }
    void SetPreviousButtonVisible(bool visible) override { previous = visible; }
    void SetHandlers(Handlers h) override { handlers = std::move(h); }
    std::string header, top, bottom;
    bool next = false, previous = false;
    Handlers handlers;
};

// Keeps every card shown, in order, so back() is the current one and the whole list shows that
// nothing was set twice. The checks inside SetCard apply to each card in each test: the power
// stays visible and the rotation is reset.
struct ShownCards final : GameCard::ICardVisual {
    void SetCard(const Card& card, int32_t rq, bool hidePower, bool resetRotation) override {
        shown.push_back(card.Id);
        renderQueue = rq;
        EXPECT_FALSE(hidePower);
        EXPECT_TRUE(resetRotation);
    }
    void ApplyDarkenedColor(float) override {}
    void SetRenderQueue(int32_t) override {}
    Runtime::Task<void> PlayJoyAnimation() override { return Runtime::CompletedTask(); }
    std::vector<std::string> shown;
    int32_t renderQueue = 0;
};

// Knows any id and calls it a bird, so a test can use a bird without registering it first.
struct Typing final : BuildYourDeck::ICardRepository {
    Card Get(const std::string& id) override { return Card{id, CardType::Bird}; }
};

struct Art final : UI::Components::IMappedItemListPresenter {
    // The parameter hides the member of the same name, so the map has to be reached through
    // `this`.
    void SetVisibility(const std::string& id, bool visible) override { this->visible[id] = visible; }
    std::map<std::string, bool> visible;
};

// Each event waits until the test lets it come.
struct HeldAnimator final : IBirdInfoPopupAnimator {
    void PlayBirdInfoChangeAnimation() override { ++played; }
    Runtime::Task<void> WaitUntilBirdCardChangeEvent() override { return card.Task(); }
    Runtime::Task<void> WaitUntilBirdArtChangeEvent() override { return art.Task(); }
    Runtime::Task<void> WaitUntilMultipliersChangeEvent() override { return multipliers.Task(); }
    // A source can be completed only once, so each step needs new ones. Call it before the step
    // starts, because a step already under way holds tasks of the old sources and would never see
    // the new ones complete.
    void Reset() { card = {}, art = {}, multipliers = {}; }
    int played = 0;
    Runtime::TaskCompletionSource<void> card, art, multipliers;
};

// Starts with the normal background on and the boosted one off, the state of a bird without a
// boost.
struct LabelView final : IBirdPowerLabelView {
    void SetPower(int32_t p) override { power = p; }
    void SetBackgroundNormalVisible(bool v) override { normal = v; }
    void SetBackgroundBoostedVisible(bool v) override { boosted = v; }
    int32_t power = 0;
    bool normal = true, boosted = false;
};

// Hands out references to its own labels, so what a presenter writes is what the test reads. The
// object must therefore outlive the presenter.
struct LabelsView final : IBirdPowerLabelsView {
    IBirdPowerLabelView& CardPowerView() override { return card; }
    IBirdPowerLabelView& HatPowerView() override { return hat; }
    IBirdPowerLabelView& SlingshotPowerView() override { return slingshot; }
    IBirdPowerLabelView& HatchlingPowerView() override { return hatchling; }
    LabelView card, hat, slingshot, hatchling;
};

struct PanelView final : IBirdPowerInfoPanelView {
    IBirdPowerLabelsView& BirdPowerLabelsView() override { return labels; }
    void Toggle(bool v) override { visible.push_back(v); }
    void SetButtonHandler(std::function<Runtime::Task<void>()> h) override { button = std::move(h); }
    LabelsView labels;
    // A history and not just the last state, so that a test can prove the panel was toggled
    // exactly once.
    std::vector<bool> visible;
    std::function<Runtime::Task<void>()> button;
};

// The power of a bird is its base times the fever while the bird has a fever.
struct Provider final : BuildYourDeck::IBirdPowerProvider {
    Provider(int32_t base, std::map<std::string, int32_t>* fever) : base(base), fever(fever) {}
    // With a base of 10 and a fever of 3 the power is 30, and with no entry it stays 10. Reading
    // through count and at adds nothing to the map; operator[] would insert the bird, and
    // IsBoosted would then report a boost that no test had set.
    int32_t GetPower(const std::string& id) override { return base * (fever->count(id) ? fever->at(id) : 1); }
    bool IsBoosted(const std::string& id) override { return fever->count(id) > 0; }
    int32_t base;
    // Not owned: it points into Providers, which must outlive each provider made from it. Because
    // the map is shared, an edit counts from the next GetPower without anything being rebuilt.
    std::map<std::string, int32_t>* fever;
};

// The four bases differ, so a label fed by the wrong provider shows a wrong number. Card,
// slingshot and hatchling share the fever map while the costume has its own, which lets a test
// boost the hat alone.
struct Providers final : BuildYourDeck::IBirdPowerProviderFactory {
    std::shared_ptr<BuildYourDeck::IBirdPowerProvider> CreateCardPowerProvider() override {
        return std::make_shared<Provider>(10, &fever);
    }
    std::shared_ptr<BuildYourDeck::IBirdPowerProvider> CreateCostumePowerProvider() override {
        return std::make_shared<Provider>(20, &hatBoost);
    }
    std::shared_ptr<BuildYourDeck::IBirdPowerProvider> CreateSlingshotPowerProvider() override {
        return std::make_shared<Provider>(30, &fever);
    }
    std::shared_ptr<BuildYourDeck::IBirdPowerProvider> CreateHatchlingPowerProvider() override {
        return std::make_shared<Provider>(40, &fever);
    }
    BuildYourDeck::BirdPowerProviders CreateHiddenPowerProviders() override { return {}; }
    BuildYourDeck::BirdPowerProviders CreateTotalPowerProviders() override { return {}; }
    std::map<std::string, int32_t> fever;
    std::map<std::string, int32_t> hatBoost;
};

struct PowerPopupView final : IBirdPowerInfoPopupView {
    IBirdPowerLabelsView& LabelsView() override { return labels; }
    Runtime::Task<void> Show() override { return Runtime::CompletedTask(); }
    Runtime::Task<void> BackAfterTween() override { return Runtime::CompletedTask(); }
    void SetBackHandler(std::function<Runtime::Task<void>()> h) override { back = std::move(h); }
    // The `struct` keyword is needed because the method LabelsView hides the type of the same name
    // inside this class.
    struct LabelsView labels;
    std::function<Runtime::Task<void>()> back;
};

// Puts a real presenter over each recording view and keeps the view, so the number of views tells
// how often the popup was opened and a test can close one through its back handler.
struct PowerPopups final : IBirdPowerInfoPopupFactory {
    explicit PowerPopups(std::shared_ptr<Providers> providers) : providers(std::move(providers)) {}
    std::shared_ptr<IBirdPowerInfoPopupPresenter> Create() override {
        views.push_back(std::make_shared<PowerPopupView>());
        return std::make_shared<BirdPowerInfoPopupPresenter>(
            views.back(), BirdPowerLabelsPresenterFactory(providers).Create(views.back()->labels));
    }
    std::shared_ptr<Providers> providers;
    std::vector<std::shared_ptr<PowerPopupView>> views;
};

// Derives the texts from the id, as in "DarEzid-Top", so a text on screen tells which bird it
// belongs to.
std::vector<BirdInfoMappedItem> Items(const std::vector<std::string>& ids) {
    std::vector<BirdInfoMappedItem> items;
    for (const auto& id : ids) items.push_back({id, id + "-Header", id + "-Top", id + "-Bottom"});
    return items;
}

struct Popup {
    // Leaves the popup already shown at `initial`, which should be one of `ids`. The ids are used
    // twice, for the list and for the texts, so they are copied and not moved.
    Popup(std::vector<std::string> ids, std::string initial, std::vector<std::string> locked = {})
        : lockedCards(std::make_shared<LockedIds>(std::move(locked))) {
        auto panel = std::make_shared<BirdPowerInfoPanelPresenter>(
            panelView, BirdPowerLabelsPresenterFactory(providers).Create(panelView->labels), powerPopups);
        // Comes before the panel is handed over, so the popup presenter receives it ready to use.
        panel->Init();
        BirdInfoPopupPresenter::Parts parts;
        parts.View = view;
        parts.CardVisual = cards;
        parts.CardRepository = std::make_shared<Typing>();
        parts.BirdArt = art;
        parts.Birds = std::make_shared<Commons::Collections::CircularList<std::string>>(ids, initial);
        parts.PowerPanel = panel;
        // With null as the second argument the texts are shown as written in the items, so
        // "DarEzid-Header" can be compared directly.
        parts.Texts = std::make_shared<BirdInfoLocaProvider>(Items(ids), nullptr);
        parts.Animator = animator;
        parts.LockedCards = lockedCards;
        presenter = std::make_shared<BirdInfoPopupPresenter>(std::move(parts));
        presenter->Bind();
        // Can be complete on return because the recording view finishes its own Show at once.
        EXPECT_TRUE(presenter->Show().IsCompletedSuccessfully());
    }
    // A whole step, every event coming at once.
    void Step(bool forward) {
        // The three sources are renewed and completed before the handler runs, so the step never
        // has to wait and is finished when the call returns.
        animator->Reset();
        animator->card.SetResult();
        animator->art.SetResult();
        animator->multipliers.SetResult();
        auto stepped = forward ? view->handlers.Next() : view->handlers.Previous();
        // ASSERT_TRUE leaves only this function when it fails, and it needs a void return type to
        // compile.
        ASSERT_TRUE(stepped.IsCompletedSuccessfully());
    }
    std::shared_ptr<InfoView> view = std::make_shared<InfoView>();
    std::shared_ptr<ShownCards> cards = std::make_shared<ShownCards>();
    std::shared_ptr<Art> art = std::make_shared<Art>();
    std::shared_ptr<HeldAnimator> animator = std::make_shared<HeldAnimator>();
    std::shared_ptr<PanelView> panelView = std::make_shared<PanelView>();
    std::shared_ptr<Providers> providers = std::make_shared<Providers>();
    // Takes the providers declared just above, so the two must keep this order. Sharing them makes
    // the panel and the power popup show the same powers.
    std::shared_ptr<PowerPopups> powerPopups = std::make_shared<PowerPopups>(providers);
    std::shared_ptr<LockedIds> lockedCards;
    std::shared_ptr<BirdInfoPopupPresenter> presenter;
};

TEST(BirdInfoPopupTest, ShowsTheInitialBirdAndOffersStepsOnlyForSeveralBirds) {
    Popup one({"DarEzid"}, "DarEzid");
    // With a single bird there is nowhere to step to, so both buttons are hidden.
    EXPECT_FALSE(one.view->next);
    EXPECT_FALSE(one.view->previous);
    EXPECT_EQ(one.cards->shown, std::vector<std::string>{"DarEzid"});
    EXPECT_EQ(one.cards->renderQueue, 8100);
    EXPECT_TRUE(one.art->visible["DarEzid"]);
    EXPECT_EQ(one.view->header, "DarEzid-Header");
    EXPECT_EQ(one.view->bottom, "DarEzid-Bottom");

    Popup several({"DarEzid", "ZoruDevu"}, "ZoruDevu");
    EXPECT_TRUE(several.view->next);
    EXPECT_TRUE(several.view->previous);
}

TEST(BirdInfoPopupTest, StepsWrapAtBothEndsAndChangeEachPartAtItsEvent) {
    Popup popup({"DarEzid", "ZoruDevu", "VudariZizu"}, "VudariZizu");
    popup.animator->Reset();
    // Starts the step but leaves it waiting at its first event, so the checks between the events
    // see the popup half changed.
    auto step = popup.view->handlers.Next();
    EXPECT_EQ(popup.animator->played, 1);
    EXPECT_EQ(popup.cards->shown.back(), "VudariZizu") << "the card waits for SwapBirdCard";
    // Completing the source continues the step inside this call, so the result can be checked on
    // the next line.
    popup.animator->card.SetResult();
    EXPECT_EQ(popup.cards->shown.back(), "DarEzid") << "after the last comes the first";
    // The texts do not follow the card. They change together with the art at the next event, as
    // the check of the top message shows.
    EXPECT_EQ(popup.view->header, "VudariZizu-Header");
    popup.animator->art.SetResult();
    EXPECT_FALSE(popup.art->visible["VudariZizu"]);
    EXPECT_TRUE(popup.art->visible["DarEzid"]);
    EXPECT_EQ(popup.view->top, "DarEzid-Top");
    EXPECT_EQ(popup.panelView->labels.card.power, 10);
    // Without a fever both birds have a card power of 10, and a missing update would go unnoticed.
    // Doubling the new bird's power makes the change at the last event visible, from 10 to 20.
    popup.providers->fever["DarEzid"] = 2;
    popup.animator->multipliers.SetResult();
    ASSERT_TRUE(step.IsCompletedSuccessfully());
    EXPECT_EQ(popup.panelView->labels.card.power, 20) << "the power follows at UpdateMultipliers";

    popup.Step(false);
    EXPECT_EQ(popup.cards->shown.back(), "VudariZizu") << "before the first comes the last";
    popup.Step(false);
    EXPECT_EQ(popup.cards->shown.back(), "ZoruDevu");
}

TEST(BirdInfoPopupTest, ThePowerPanelFollowsTheInitialBirdOnlyForThePopupsLife) {
    // The panel is hidden for the locked first bird and stays hidden after the step to an unlocked
    // one. A single entry in the history shows that the step does not decide it again.
    Popup lockedFirst({"LyssaBird", "DarEzid"}, "LyssaBird", {"LyssaBird"});
    lockedFirst.Step(true);
    EXPECT_EQ(lockedFirst.panelView->visible, std::vector<bool>{false});

    // The other way round: an unlocked first bird shows the panel, and stepping to the locked one
    // does not hide it.
    Popup ownedFirst({"DarEzid", "LyssaBird"}, "DarEzid", {"LyssaBird"});
    ownedFirst.Step(true);
    EXPECT_EQ(ownedFirst.panelView->visible, std::vector<bool>{true});
}

TEST(BirdInfoPopupTest, FeverShowsBoostedPowersAndAHatBoostOnlyTheHatLabel) {
    Popup popup({"DarEzid", "ZoruDevu"}, "DarEzid");
    // A fever of 3 turns the bases 10, 30 and 40 into 30, 90 and 120. The hat reads the other map,
    // so it keeps its normal background.
    popup.providers->fever["ZoruDevu"] = 3;
    popup.Step(true);
    const LabelsView& labels = popup.panelView->labels;
    EXPECT_EQ(labels.card.power, 30);
    EXPECT_EQ(labels.slingshot.power, 90);
    EXPECT_EQ(labels.hatchling.power, 120);
    for (const LabelView* label : {&labels.card, &labels.slingshot, &labels.hatchling}) {
        EXPECT_TRUE(label->boosted);
        EXPECT_FALSE(label->normal);
    }
    EXPECT_FALSE(labels.hat.boosted);
    EXPECT_TRUE(labels.hat.normal);

    popup.providers->fever.clear();
    popup.providers->hatBoost["DarEzid"] = 2;
    // Steps on from the second of two birds and so wraps back to DarEzid, whose hat power is now
    // 20 times 2. The labels are updated in place, so the reference taken above still shows the
    // current values.
    popup.Step(true);
    EXPECT_TRUE(labels.hat.boosted);
    EXPECT_EQ(labels.hat.power, 40);
    EXPECT_FALSE(labels.card.boosted);
    EXPECT_TRUE(labels.card.normal);
}

TEST(BirdInfoPopupTest, ThePanelButtonOpensThePowerPopupForTheShownBirdUntilItCloses) {
    Popup popup({"DarEzid", "ZoruDevu"}, "DarEzid");
    popup.providers->fever["ZoruDevu"] = 2;
    // Moves off the initial bird first. The 20 expected in the power popup is ZoruDevu's 10
    // doubled; DarEzid would give 10, so the number shows which bird was passed on.
    popup.Step(true);
    ASSERT_TRUE(popup.panelView->button);
    auto pressed = popup.panelView->button();
    // Must hold before the view is indexed below.
    ASSERT_EQ(popup.powerPopups->views.size(), 1u);
    EXPECT_EQ(popup.powerPopups->views[0]->labels.card.power, 20);
    EXPECT_FALSE(pressed.IsCompleted()) << "held until the power popup closes";
    // Closing the popup through its own back handler is what lets the button's task finish.
    ASSERT_TRUE(popup.powerPopups->views[0]->back().IsCompletedSuccessfully());
    EXPECT_TRUE(pressed.IsCompletedSuccessfully());
}

TEST(BirdInfoPopupTest, ABirdWithoutTextsNamesItself) {
    BirdInfoLocaProvider texts(Items({"DarEzid"}), nullptr);
    try {
        // The catch accepts only an ArgumentException, and the message has to name the missing
        // bird so that the gap in the texts can be found from the error alone.
        texts.GetLocalizedHeader("ZoruDevu");
        FAIL() << "no error";
    } catch (const Runtime::ArgumentException& error) {
        EXPECT_EQ(error.Message(), "Tried getting loca entry for bird ID ZoruDevu which did not exist.");
    }
}

TEST(BirdInfoPopupTest, ALauncherAskedForABirdOutsideItsListMakesNothing) {
    struct Factory final : IBirdInfoPopupFactory {
        std::shared_ptr<BirdInfoPopupPresenter> CreatePresenter(const std::vector<std::string>&,
                                                                const std::string& id) override {
            // Recorded before the throw, so the list shows each request that reached the factory,
            // even though no popup comes of it.
            made.push_back(id);
            throw Runtime::InvalidOperationException("not in this test");
        }
        std::vector<std::string> made;
    };
    auto factory = std::make_shared<Factory>();
    BirdInfoPopupLauncher launcher(factory, {"DarEzid", "ZoruDevu"});
    // An id outside the launcher's list ends quietly: the task succeeds and the factory is not
    // asked.
    auto launched = launcher.Launch("LyssaBird");
    EXPECT_TRUE(launched.IsCompletedSuccessfully());
    EXPECT_TRUE(factory->made.empty());
    auto listed = launcher.Launch("ZoruDevu");
    // The factory's exception is kept in the task and does not leave the Launch call. It comes out
    // only at Wait.
    EXPECT_TRUE(listed.IsFaulted());
    EXPECT_ANY_THROW(listed.Wait());
    EXPECT_EQ(factory->made, std::vector<std::string>{"ZoruDevu"});
}

}  // namespace
}  // namespace Brask::Tezra::Flock
