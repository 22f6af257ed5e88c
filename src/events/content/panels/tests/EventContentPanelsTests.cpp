// The event content panels: texts per event, multipliers, the OK button, the hat panel's variant,
// the vendor's preloading and the anniversary pre-run popup's terrain.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bootstrap/localization/MultiplierLocalization.h"
#include "commons/system/ServiceLocator.h"
#include "engine/LogMessageReceived.h"
#include "engine/animation/Animator.h"
#include "engine/scene/GameObject.h"
#include "engine/tests/EngineTestSupport.h"
#include "engine/ui/widgets/Label.h"
#include "events/content/costume_info/CostumeEventInfoContent.h"
#include "events/content/panels/CostumeEventPanels.h"
#include "events/content/panels/EventContentPanels.h"
#include "events/content/tests/ContentTestSupport.h"
#include "flock/ports/costumes/CostumeTierServices.h"
#include "game/ports/events/ShutdownServices.h"
#include "ui/core/FullScreenPopupStack.h"
#include "rewards/ports/costumes/CostumeServices.h"
#include "rewards/ports/events/EventServices.h"
#include "runtime/Exception.h"
#include "server/model/costumes/Costume.h"
#include "ui/core/Button.h"
#include "ui/core/UICoordinator.h"
#include "ui/core/UIOperation.h"
#include "ui/tests/UIHelperFakes.h"

namespace Brask::Tezra::Events::Panels::Testing {
namespace {

using GameServer::Common::Models::Events::EventType;

// Hosts a panel under test without any real popup UI. It counts closings and back-button
// disablings; the other members ignore their arguments or answer with an empty, null, zero or
// already finished value.
class PanelsTestsPopup final : public Content::IEventContentContainerView {
public:
    // Rises in CloseWithAnalytics alone. A panel that closed through BackAfterTween would leave it
    // at 0, so the count also proves which way of closing was taken.
    int closes = 0;
    int backDisabled = 0;
    const std::function<void()>& OnClose() const override { return m_none; }
    void SetOnClose(std::function<void()>) override {}
    const std::function<void()>& OnSwitchStates() const override { return m_none; }
    void SetOnSwitchStates(std::function<void()>) override {}
    void DisableBackButton() override { ++backDisabled; }
    std::shared_ptr<UI::UIOperation> BackAfterTween() override { return std::make_shared<UI::FinishedOperation>(); }
    Runtime::Task<void> BackAfterTweenAsync() override { return Runtime::CompletedTask(); }
    void RegisterCountdownLabel(Engine::Widgets::Label*) override {}
    std::shared_ptr<UI::UIInteractionLayer> GetInteractionLayer() const override { return nullptr; }
    int32_t GetStartingRenderQueue() const override { return 0; }
    std::shared_ptr<UI::UIOperation> CloseWithAnalytics() override {
        ++closes;
        return std::make_shared<UI::FinishedOperation>();
    }

private:
    // The getters above return a reference, so they need a function that lives as long as the
    // popup; a temporary would dangle.
    std::function<void()> m_none;
};

// Gives every label, button and object field a fresh object of its own, kept by field name.
struct PanelsTestsWire {
    // The panels keep their labels private, so the tests reach them through SceneFields and this
    // map. One wire can serve two components as long as their label names differ; a repeated name
    // would replace the earlier entry.
    std::map<std::string, Engine::Widgets::Label*> labels;
    // Holds the last button wired, whatever its field name.
    UI::GUI::Button* ok = nullptr;
    std::vector<Engine::GameObject*> objects;
    std::vector<Content::CostumeEventInfoContent*> variants;
    // Length of the variant list to build. It is read while SceneFields runs, so set it before
    // that call; at 0 the panel gets an empty list.
    size_t variantCount = 0;
    // Starting state of the objects in list fields, also read during SceneFields. Start them
    // active to prove that a panel hides them, or inactive to prove that it shows one.
    bool objectsActive = true;

    void operator()(const char* name, Engine::Ref<Engine::Widgets::Label>& field) {
        field = Engine::GameObject::Create(name)->AddComponent<Engine::Widgets::Label>();
        labels[name] = field.Get();
    }
    void operator()(const char*, Engine::Ref<UI::GUI::Button>& field) {
        ok = Engine::GameObject::Create("Ok")->AddComponent<UI::GUI::Button>();
        field = ok;
    }
    void operator()(const char*, Engine::Ref<Engine::Animator>& field) {
        field = Engine::GameObject::Create("Animator")->AddComponent<Engine::Animator>();
    }
    // Three objects go into each such list. `objects` is one flat vector across all the lists of a
    // wire, so its indices match a field's own only when a single list was wired.
    void operator()(const char*, std::vector<Engine::Ref<Engine::GameObject>>& field) {
        for (int i = 0; i < 3; ++i) {
            objects.push_back(Engine::GameObject::Create("Object" + std::to_string(i)));
            objects.back()->SetActive(objectsActive);
            field.emplace_back(objects.back());
        }
    }
    void operator()(const char*, std::vector<Engine::Ref<Content::CostumeEventInfoContent>>& field) {
        for (size_t i = 0; i < variantCount; ++i) {
            auto* object = Engine::GameObject::Create("Variant" + std::to_string(i));
            // Variants start inactive, so one that is active after Init was switched on by the
            // panel.
            object->SetActive(false);
            variants.push_back(object->AddComponent<Content::CostumeEventInfoContent>());
            field.emplace_back(variants.back());
        }
    }
    // Takes the field types that have no overload above. For those that do, overload resolution
    // prefers the exact non-template function, so this one can swallow the rest without hiding
    // them.
    template <class U>
    void operator()(const char*, U&) {}
    // A field name that was never wired throws std::out_of_range here, where operator[] would add
    // a null label and then dereference it.
    std::string Text(const std::string& field) const { return labels.at(field)->Text(); }
};

// Knows one event id as local. The scheduling calls do nothing, since a panel test needs just the
// lookup.
class PanelsTestsLocalEvents final : public ILocalEventScheduler {
public:
    Runtime::Task<void> ScheduleEventNow(EventType,
                                         std::shared_ptr<GameServer::Common::Models::Events::IEventConfiguration>,
                                         Runtime::TimeSpan, Runtime::TimeSpan, std::string) override {
        return Runtime::CompletedTask();
    }
    bool IsLocalScheduledEvent(const Runtime::Guid& eventId) const override { return eventId == local; }
    bool DeleteScheduledEvent(const Runtime::Guid&) override { return false; }
    void Dispose() override {}
    // The test may change this after a panel has received the scheduler: both share the object, so
    // the next lookup sees the new id.
    Runtime::Guid local;
};

// Counts the warnings that mention a missing multiplier word.
struct PanelsTestsWarnings {
    // Declared before `subscription` because members are initialised in this order and the
    // subscription's callback copies this pointer. The callback shares the counter itself and so
    // does not depend on the address of this struct.
    std::shared_ptr<int> count = std::make_shared<int>(0);
    Engine::LogMessageReceived::Subscription subscription = Engine::LogMessageReceived::Subscribe(
        [count = count](std::string_view message, std::string_view, Engine::LogType) {
            // Matches a fragment of the warning's text, so rewording that warning breaks the
            // counts below, while other log messages leave them alone.
            if (message.find("no multiplier word") != std::string_view::npos) ++*count;
        });
};

// Gives each test its own event list, text table, coordinator and layer. A test builds a panel,
// wires its fields, hands it the localisation or services, and then calls Init, which writes the
// texts into the wired labels.
class EventContentPanelsTest : public EngineTests::EngineTest {
protected:
    EventContentPanelsTest() {
        // Keys missing from this table come back unchanged, which is why most expectations below
        // compare a label with a key. The entries with {0} show what a panel fills in: "Feathers
        // {0}" with the word "doubled" gives "Feathers doubled".
        localization->texts = {{"Feather-Frenzy-Multiplier", "doubled"},
                               {"Feather-Frenzy-Multiplier2", "tripled"},
                               {"Feather-Frenzy-Description", "Feathers {0}"},
                               {"Hatchling-Fever-Event-Sub-Header", "Score {0}"}};
        ::ServiceLocator<UI::UICoordinator>::SetService(coordinator);
        coordinator->PushLayer(layer);
    }
    // The service locator outlives the fixture, so the coordinator is taken out again; otherwise
    // later tests would find this one's.
    ~EventContentPanelsTest() override { ::ServiceLocator<UI::UICoordinator>::SetService(nullptr); }

    // Both parts read the same table, so multiplier words come from the texts set above and not
    // from the process's localisation.
    EventPanelLocalization Localization() {
        return {localization, std::make_shared<Frameworks::Localization::MultiplierLocalization>(localization)};
    }
    // `data` is the event's configuration as JSON. The panels' Init takes the context by non-const
    // reference, so callers keep the result in a named variable.
    GUIEventPopupInitContext ContextFor(EventType type, const std::string& data) {
        GUIEventPopupInitContext context;
        context.Event = events.Add(type, data);
        return context;
    }

    Events::Testing::ContentEvents events;
    std::shared_ptr<UI::Tests::TableLocalization> localization = std::make_shared<UI::Tests::TableLocalization>();
    std::shared_ptr<UI::UICoordinator> coordinator = std::make_shared<UI::UICoordinator>();
    std::shared_ptr<UI::UIInteractionLayer> layer = std::make_shared<UI::UIInteractionLayer>("Panels");
    PanelsTestsPopup popup;
};

// The case 2.5 guards against rounding before the comparison: cut to 2 it would wrongly get the
// subheader for a double. The case 2 also checks that the label reads "x2" and not "x2.0".
TEST_F(EventContentPanelsTest, TheBlackPearlPartyNamesADoubleOnlyAtExactlyTwoAndShowsTheShortestMultiplier) {
    struct Case {
        const char* multiplier;
        const char* top;
        const char* label;
    };
    for (const Case& c :
         {Case{"2", "Black-Pearl-Party-Subheader", "x2"}, Case{"3", "Black-Pearl-Party-Subheader-Generic", "x3"},
          Case{"2.5", "Black-Pearl-Party-Subheader-Generic", "x2.5"}}) {
        PanelsTestsWire wire;
        auto* panel = MakeWith<GUIBlackPearlPartyEventContent>("Party");
        GUIBlackPearlPartyEventContent::SceneFields(wire, *panel);
        panel->SetLocalization(Localization());
        // The multiplier is spliced in as text, so the JSON holds exactly the number of the case,
        // for example {"TemporaryMultiplier":2.5}.
        auto context =
            ContextFor(EventType::BlackPearlParty, std::string(R"({"TemporaryMultiplier":)") + c.multiplier + "}");
        panel->Init(context, layer, popup);
        EXPECT_EQ(wire.Text("m_header"), "Black-Pearl-Party-Header") << c.multiplier;
        EXPECT_EQ(wire.Text("m_topMessage"), c.top) << c.multiplier;
        EXPECT_EQ(wire.Text("m_bottomMessage"), "Black-Pearl-Party-Subheader2");
        EXPECT_EQ(wire.Text("m_multiplierLabel"), c.label);
    }
}

// For 2.5 the word comes from the floored value 2, "doubled", while the number label keeps the
// fraction as "x2.5".
TEST_F(EventContentPanelsTest, TheFeatherFrenzyWordsTheFlooredMultiplierAndALocalFrenzyIgnoresTheHeaderKey) {
    // The visual content has to sit on the same object as the panel, because the panel's Init
    // looks for it there and throws without it. The visual owns the labels and the panel owns the
    // button, so one wire collects both.
    auto makePanel = [this](PanelsTestsWire& wire, std::shared_ptr<PanelsTestsLocalEvents> local) {
        auto* object = Make("Frenzy");
        auto* visual = object->AddComponent<FeatherFrenzyVisualContent>();
        FeatherFrenzyVisualContent::SceneFields(wire, *visual);
        visual->SetLocalization(Localization());
        auto* panel = object->AddComponent<GUIFeatherFrenzyEventContent>();
        GUIFeatherFrenzyEventContent::SceneFields(wire, *panel);
        panel->SetServices({std::move(local), Localization()});
        return std::make_pair(panel, visual);
    };

    PanelsTestsWire wire;
    // The local id is still at its default here, so the first frenzy does not count as local and
    // its own header key is used.
    auto local = std::make_shared<PanelsTestsLocalEvents>();
    auto [panel, visual] = makePanel(wire, local);
    auto context = ContextFor(EventType::FeatherFrenzyEvent,
                              R"({"TemporaryMultiplier":2.5,"HeaderLocalizationKey":"Own-Header"})");
    panel->Init(context, layer, popup);
    EXPECT_EQ(wire.Text("m_header"), "Own-Header");
    EXPECT_EQ(wire.Text("m_topMessage"), "Feathers doubled");
    EXPECT_EQ(wire.Text("m_bottomMessage"), "Feather-Frenzy-Action-Call");
    EXPECT_EQ(wire.Text("m_multiplierLabel"), "x2.5");
    EXPECT_EQ(visual->AnimationSpeed(), 1.0f);

    PanelsTestsWire localWire;
    auto [localPanel, localVisual] = makePanel(localWire, local);
    auto localContext =
        ContextFor(EventType::FeatherFrenzyEvent, R"({"TemporaryMultiplier":3,"HeaderLocalizationKey":"Own-Header"})");
    // The id exists only once the event has been added, so it is set here, after the panel got the
    // scheduler but before Init asks it.
    local->local = localContext.Event->Id();
    localPanel->Init(localContext, layer, popup);
    // The event carries "Own-Header", yet a local frenzy shows its own fixed key. Neither local
    // key has an entry in the table, so both appear as they are.
    EXPECT_EQ(localWire.Text("m_header"), "Local-FeatherFrenzy-Description2");
    EXPECT_EQ(localWire.Text("m_topMessage"), "Local-FeatherFrenzy-Description");
    (void)localVisual;
}

// The two panels reach 1 differently. The frenzy floors 1.5 and falls back to its unrounded text
// "x1.5"; the fever rounds 1.4 and falls back to "x1".
TEST_F(EventContentPanelsTest, AMultiplierThatRoundsToOneShowsTheNumberWithoutAWordAndLogsIt) {
    // Created before the first Init, since a subscription hears only what is logged after it
    // starts.
    PanelsTestsWarnings warnings;
    PanelsTestsWire wire;
    auto* object = Make("Frenzy");
    auto* visual = object->AddComponent<FeatherFrenzyVisualContent>();
    FeatherFrenzyVisualContent::SceneFields(wire, *visual);
    auto* panel = object->AddComponent<GUIFeatherFrenzyEventContent>();
    GUIFeatherFrenzyEventContent::SceneFields(wire, *panel);
    panel->SetServices({std::make_shared<PanelsTestsLocalEvents>(), Localization()});
    auto context = ContextFor(EventType::FeatherFrenzyEvent, R"({"TemporaryMultiplier":1.5})");
    panel->Init(context, layer, popup);
    EXPECT_EQ(wire.Text("m_header"), "Feather-Frenzy-Title");
    EXPECT_EQ(wire.Text("m_topMessage"), "Feathers x1.5") << "the number stands in for the missing word";
    EXPECT_EQ(wire.Text("m_multiplierLabel"), "x1.5");
    // One Init logs one warning, although the number appears in two labels.
    EXPECT_EQ(*warnings.count, 1);

    PanelsTestsWire feverWire;
    auto* fever = MakeWith<GUIHatchlingFeverEventContent>("Fever");
    GUIHatchlingFeverEventContent::SceneFields(feverWire, *fever);
    fever->SetLocalization(Localization());
    auto feverContext = ContextFor(EventType::HatchlingFever, R"({"ScoreMultiplier":1.4})");
    fever->Init(feverContext, layer, popup);
    EXPECT_EQ(feverWire.Text("m_topMessage"), "Score x1");
    EXPECT_EQ(feverWire.Text("m_multiplierBadgeText"), "x1");
    // The total for both panels: the frenzy's earlier warning does not silence the fever's.
    EXPECT_EQ(*warnings.count, 2);
}

// 2.5 and 3.5 are exact in a float and therefore true ties: 2.5 goes down to 2 and 3.5 up to 4.
// Rounding halves up would give 3 for the first. The values 2.6 and 2.4 show that anything off the
// tie goes to the nearest whole number.
TEST_F(EventContentPanelsTest, TheHatchlingFeverRoundsHalvesToTheEvenNeighbour) {
    struct Case {
        float score;
        int32_t whole;
    };
    for (const Case& c : {Case{2.5f, 2}, Case{3.5f, 4}, Case{2.6f, 3}, Case{3.0f, 3}, Case{2.4f, 2}})
        EXPECT_EQ(GetHatchlingFeverMultiplier(c.score), c.whole) << c.score;

    PanelsTestsWire wire;
    auto* fever = MakeWith<GUIHatchlingFeverEventContent>("Fever");
    GUIHatchlingFeverEventContent::SceneFields(wire, *fever);
    fever->SetLocalization(Localization());
    // Unlike the frenzy, the fever uses the rounded number everywhere: 2.5 gives the word
    // "doubled" and the badge "x2", not "x2.5".
    auto context = ContextFor(EventType::HatchlingFever, R"({"ScoreMultiplier":2.5})");
    fever->Init(context, layer, popup);
    EXPECT_EQ(wire.Text("m_header"), "Hatchling-Fever-Event-Header");
    EXPECT_EQ(wire.Text("m_topMessage"), "Score doubled");
    EXPECT_EQ(wire.Text("m_bottomMessage"), "Hatchling-Fever-Event-Description3");
    EXPECT_EQ(wire.Text("m_multiplierBadgeText"), "x2");
}

TEST_F(EventContentPanelsTest, BigDayAndSuperStreakUseTheirDefaultHeaderOnlyWithoutAKey) {
    PanelsTestsWire wire;
    auto* bigDay = MakeWith<GUIBigDayEventContent>("BigDay");
    // This panel declares no fields of its own. The call finds the base class's SceneFields, with
    // Self deduced as the derived panel.
    GUIBigDayEventContent::SceneFields(wire, *bigDay);
    bigDay->SetLocalization(Localization());
    auto context = ContextFor(EventType::BigDayEvent, "{}");
    bigDay->Init(context, layer, popup);
    EXPECT_EQ(wire.Text("m_header"), "Big-Day-Header");
    EXPECT_EQ(wire.Text("m_topMessage"), "Big-Day-Event-Description");
    EXPECT_EQ(wire.Text("m_bottomMessage"), "Big-Day-Event-Description2");

    PanelsTestsWire streakWire;
    auto* streak = MakeWith<GUISuperStreakEventContent>("Streak");
    GUISuperStreakEventContent::SceneFields(streakWire, *streak);
    streak->SetLocalization(Localization());
    auto streakContext = ContextFor(EventType::SuperStreakEvent, R"({"HeaderLocalizationKey":"Own"})");
    streak->Init(streakContext, layer, popup);
    EXPECT_EQ(streakWire.Text("m_header"), "Own");
    EXPECT_EQ(streakWire.Text("m_topMessage"), "Streak-Week-Event-Description");

    // The streak panel refuses an event of another type with an exception instead of showing texts
    // that do not belong to it.
    auto wrong = ContextFor(EventType::BigDayEvent, "{}");
    EXPECT_THROW(streak->Init(wrong, layer, popup), Runtime::InvalidOperationException);
}

TEST_F(EventContentPanelsTest, WithGoToTheOkButtonIsHiddenElseItClosesThePopupWithTheBackButtonDisabled) {
    for (bool goTo : {true, false}) {
        // A new popup for each pass, because its counters would otherwise carry over and the exact
        // counts below would depend on the order of the passes.
        PanelsTestsPopup shown;
        PanelsTestsWire wire;
        auto* panel = MakeWith<GUIRainbowFeatherEventContent>("Rainbow");
        GUIRainbowFeatherEventContent::SceneFields(wire, *panel);
        auto context = ContextFor(EventType::FeatherSwapEvent, "{}");
        // Has to be set before Init, which decides there whether the OK button is shown.
        context.IsGoToEnabled = goTo;
        panel->Init(context, layer, shown);
        EXPECT_EQ(wire.ok->GameObject()->ActiveSelf(), !goTo);
        EXPECT_EQ(shown.backDisabled, goTo ? 0 : 1);
        if (!goTo) {
            // Clicks the button itself instead of calling OnOkPressed, so the test also covers
            // that Init attached the handler.
            wire.ok->PerformClick();
            EXPECT_EQ(shown.closes, 1);
        }
    }
}

// The released sets a hat panel consults; `costumes` is the part the test fills, and the other
// lookups find nothing.
class PanelsTestsReleased final : public Costumes::IReadOnlyReleasedCostumeController {
public:
    std::vector<std::shared_ptr<GameServer::Common::Models::Costumes::Costume>> GetAllReleasedCostumes() override {
        return costumes;
    }
    std::vector<std::string> GetCostumeIds() override { return {}; }
    std::optional<GameServer::Common::Models::Costumes::CostumeTierId> GetReleasedTier(const std::string&) override {
        return std::nullopt;
    }
    std::vector<std::shared_ptr<GameServer::Common::Models::Costumes::Costume>> costumes;
};

// An evolution event picks variant 6, a costume event whose duplicates are allowed picks 5, and
// one without duplicate information picks 4.
TEST_F(EventContentPanelsTest, TheHatPanelPicksItsVariantByKindAndDuplicatesAndSaysWhenHatsAreNotInTheShop) {
    auto released = std::make_shared<PanelsTestsReleased>();
    auto sold = std::make_shared<GameServer::Common::Models::Costumes::Costume>();
    // The only released set, and one the shop sells. "Ninjas" is not in the list, so that case has
    // to show the notice that its hats are not in the shop.
    sold->SetId("Pirates");
    sold->PurchasableViaHatShop = true;
    released->costumes = {sold};
    struct Case {
        EventType type;
        const char* data;
        size_t variant;
        bool inShop;
    };
    for (const Case& c : {Case{EventType::GameplayTOFEvolutionEvent, R"({"HatSetId":"Pirates"})", 6, true},
                          Case{EventType::GameplayTOFCostumeEvent,
                               R"({"HatSetId":"Ninjas","HatDuplicationInfo":{"CanReceiveDuplicates":true}})", 5, false},
                          Case{EventType::GameplayTOFCostumeEvent, R"({"HatSetId":"Pirates"})", 4, true}}) {
        PanelsTestsWire wire;
        // Seven variants make index 6, the highest one used by the cases, valid.
        wire.variantCount = 7;
        auto* panel = MakeWith<GUICostumeEventContent>("Hats");
        GUICostumeEventContent::SceneFields(wire, *panel);
        panel->SetLocalization(Localization());
        panel->SetServices({released});
        auto context = ContextFor(c.type, c.data);
        panel->Init(context, layer, popup);
        EXPECT_EQ(panel->GetCorrectVariant(), c.variant) << c.data;
        for (size_t i = 0; i < wire.variants.size(); ++i)
            EXPECT_EQ(wire.variants[i]->GameObject()->ActiveSelf(), i == c.variant) << c.data << " variant " << i;
        // Fetched as a label because its visibility is what matters; the text is compared only
        // where the label is shown.
        Engine::Widgets::Label* unavailable = wire.labels.at("m_hats_unavailable");
        EXPECT_EQ(unavailable->GameObject()->ActiveSelf(), !c.inShop) << c.data;
        if (!c.inShop) {
            EXPECT_EQ(unavailable->Text(), "Hats-Not-in-shop");
        }
        // The wired objects started active, so finding all of them inactive is the work of this
        // call.
        panel->UseMinimalisticLayout();
        for (auto* object : wire.objects) EXPECT_FALSE(object->ActiveSelf());
    }

    PanelsTestsWire few;
    // Four variants allow the indices 0 to 3, but this event needs 4. Init has to throw rather
    // than leave the panel without a variant.
    few.variantCount = 4;
    auto* short_ = MakeWith<GUICostumeEventContent>("Few");
    GUICostumeEventContent::SceneFields(few, *short_);
    short_->SetServices({released});
    auto context = ContextFor(EventType::GameplayTOFCostumeEvent, R"({"HatSetId":"Pirates"})");
    EXPECT_THROW(short_->Init(context, layer, popup), Runtime::ArgumentOutOfRangeException);
}

// Fixed answers for the vendor. The set name gets a "The " in front, so a vendor that printed the
// raw id "Pirates" would fail the text check.
class PanelsTestsCostumes final : public Costumes::ICostumeController {
public:
    float GetScoreMultiplierForSet(const std::string&, bool) override { return 1.0f; }
    std::vector<Costumes::CostumePartId> GetPartsAvailableForPlayerByWeight(
        const Runtime::OrderedDictionary<std::string, float>&, Player::IPlayerController&, float, float,
        bool) override {
        return {};
    }
    bool AreAllCostumesTiersOwned() override { return false; }
    std::string GetLocalizedSetName(const std::string& setId, bool) override { return "The " + setId; }
    bool IsSetPurchaseAbleInHatShop(const std::string&) override { return true; }
};

// Nine birds test the cap, which ends at Bird6; three birds test that a shorter list is loaded
// whole, ending at Bird2.
TEST_F(EventContentPanelsTest, TheVendorNamesTheSetAndLoadsTheModelsOfAtMostSevenBirds) {
    localization->texts["Hat-Vendor-Description"] = "Hats of {0} ({1})";
    for (size_t birds : {9u, 3u}) {
        PanelsTestsWire wire;
        auto* vendor = MakeWith<GUICostumeEventVendor>("Vendor");
        GUICostumeEventVendor::SceneFields(wire, *vendor);
        std::vector<Costumes::CostumePartId> loaded;
        GUICostumeEventVendor::Services services;
        // Records the requested parts in call order instead of loading models, so the first and
        // last entries can be checked against the presentation order.
        services.ModelPreloader = [&loaded](const Costumes::CostumePartId& part) { loaded.push_back(part); };
        services.Localization = Localization();
        vendor->SetServices(std::move(services));
        bool bought = false;
        // Must stay uncalled: opening the vendor is not a purchase.
        vendor->PurchaseSucessfullCallback = [&bought] { bought = true; };

        GUICostumeEventVendor::InitContext context;
        context.Event = events.Add(EventType::GameplayTOFCostumeEvent, R"({"HatSetId":"Pirates"})");
        context.CostumeController = std::make_shared<PanelsTestsCostumes>();
        for (size_t i = 0; i < birds; ++i) context.PresentationOrder.m_birds.push_back({"Bird" + std::to_string(i)});
        vendor->Init(context, layer, popup);

        EXPECT_EQ(wire.Text("m_header"), "Hat-Vendor-Header");
        EXPECT_EQ(wire.Text("m_topMessage"), "Hats of The Pirates (0)");
        // An ASSERT, because front() and back() on an empty vector below would be undefined.
        ASSERT_EQ(loaded.size(), std::min<size_t>(birds, 7));
        EXPECT_EQ(loaded.front(), Costumes::CostumePartId("Pirates", "Bird0"));
        EXPECT_EQ(loaded.back(), Costumes::CostumePartId("Pirates", "Bird" + std::to_string(loaded.size() - 1)));
        EXPECT_FALSE(bought);
    }

    auto* plain = MakeWith<GUICostumeEventVendor>("Plain");
    // A plain popup context instead of the vendor's own InitContext. It compiles, since Init
    // accepts the base type, so the mismatch shows only at run time as an InvalidCastException.
    auto wrongContext = ContextFor(EventType::GameplayTOFCostumeEvent, R"({"HatSetId":"Pirates"})");
    EXPECT_THROW(plain->Init(wrongContext, layer, popup), Runtime::InvalidCastException);
}

TEST_F(EventContentPanelsTest, TheVendorUnfocusesItsCardAfterOneFrame) {
    auto* vendor = MakeWith<GUICostumeEventVendor>("Vendor");
    vendor->SetFocusedCardIndex(3);
    bool ended = false;
    // The vendor and the flag are parameters, not captures: a coroutine copies its parameters into
    // its frame, whereas captures belong to the lambda object and would be lost with it if the
    // routine outlived it.
    auto run = [](GUICostumeEventVendor* v, bool* done) -> Engine::Routine {
        co_yield v->UnfocusCurrentlyFocusedCard();
        *done = true;
    };
    vendor->StartCoroutine(run(vendor, &ended));
    // The focus is gone as soon as the coroutine starts; just the end of the routine waits for a
    // frame.
    EXPECT_EQ(vendor->FocusedCardIndex(), -1);
    EXPECT_FALSE(ended);
    loop.Step(kFrame);
    // Two steps leave room for the inner routine to finish and for the outer one waiting on it to
    // resume. The test does not fix which of the steps ends it.
    loop.Step(kFrame);
    EXPECT_TRUE(ended);
}

class PanelsTestsAnniversary final : public IAnniversaryEventHelper {
public:
    void Initialize() override {}
    std::shared_ptr<GameServer::Common::Models::Events::TenthAnniversaryEventConfiguration> EventConfiguration()
        override {
        return nullptr;
    }
    bool IsEventActive() override { return true; }
    std::string GetEventId() override { return "Anniversary"; }
    int32_t GetCompletedLevelsCount() override { return 0; }
    // The order matters: the position of a terrain picks both its title and its object. The three
    // ids match the three objects the wire puts into a list.
    std::vector<std::string> GetTerrainIds() override { return {"Plains", "Snow", "Desert"}; }
    void Dispose() override {}
};

TEST_F(EventContentPanelsTest, ThePreRunPopupTitlesItsTerrainsLevelAndRefusesAnUnknownTerrain) {
    auto stack =
        std::make_shared<UI::FullScreenPopupStack>([]() -> Engine::Transform* { return nullptr; }, coordinator);
    for (const char* terrain : {"Snow", "Volcano"}) {
        PanelsTestsWire wire;
        // All level objects start hidden, so the one visible after Init must have been chosen by
        // the popup.
        wire.objectsActive = false;
        auto* popup = MakeWith<GUIAnniversaryPreRunPopup>("PreRun");
        GUIAnniversaryPreRunPopup::SceneFields(wire, *popup);
        popup->SetServices(std::make_shared<PanelsTestsAnniversary>(), Localization());
        // Shared with the popup, which writes HideBackButton back into it during Init.
        auto context = std::make_shared<GUIAnniversaryPreRunPopup::AnniversaryPreRunInitContext>();
        context->TerrainId = terrain;
        if (std::string(terrain) == "Volcano") {
            // Written out instead of EXPECT_THROW because the message is compared too. ADD_FAILURE
            // reports the case where nothing is thrown.
            try {
                popup->Init(context, *stack, coordinator);
                ADD_FAILURE() << "an unknown terrain opens the popup";
            } catch (const Runtime::InvalidOperationException& error) {
                EXPECT_STREQ(error.Message().c_str(), "Could not get index for Anniversary Level Texture or Title!");
            }
            continue;
        }
        popup->Init(context, *stack, coordinator);
        EXPECT_TRUE(context->HideBackButton);
        // "Snow" has index 1 in the terrain list, and titles count from one, hence
        // "Classic-Level2" together with objects[1].
        EXPECT_EQ(wire.Text("_levelTitle"), "Classic-Level2");
        EXPECT_EQ(wire.Text("_eventDescription"), "ClassicAdventure-FTUE");
        // Stops the test if the list has another length, before the lines below index into it.
        ASSERT_EQ(wire.objects.size(), 3u);
        EXPECT_FALSE(wire.objects[0]->ActiveSelf());
        EXPECT_TRUE(wire.objects[1]->ActiveSelf());
        EXPECT_FALSE(wire.objects[2]->ActiveSelf());
    }
}

}  // namespace
}  // namespace Brask::Tezra::Events::Panels::Testing
