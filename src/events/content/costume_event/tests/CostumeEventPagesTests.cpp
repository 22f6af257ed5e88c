// The costume event's information pages, its two cards and the evolution page's labels.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tests/EngineTestSupport.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Sprite.h"
#include "events/content/costume_event/CostumeEventPages.h"
#include "events/content/costume_event/CostumeEventPopups.h"
#include "server/model/events/EventConfigurationRecords.h"
#include "server/model/events/GameplayEventConfigurations.h"
#include "runtime/Exception.h"
#include "engine/ui/widgets/Grid.h"
#include "engine/ui/widgets/ScrollView.h"
#include "ui/core/FullScreenPopupStack.h"
#include "ui/toolkit/GUIPageIndicator.h"
#include "ui/core/UICoordinator.h"
#include "ui/tests/UIHelperFakes.h"

namespace Brask::Tezra::Events::CostumeEvent::Testing {
namespace {

namespace CostumePagesModels = ::Brask::Tezra::GameServer::Common::Models::Events;

// Gives every label and sprite field a widget of its own, and the roots and the card template
// the objects the test made.
struct CostumePagesWire {
    // The tests fill this struct with a brace list in declaration order: multiplied root, default
    // root, card, labels. Reordering the two roots would swap them without a compile error, as
    // they have the same type.
    Engine::Transform* multipliedRoot = nullptr;
    Engine::Transform* defaultRoot = nullptr;
    GUICompletedCostumeEventCard* card = nullptr;
    // Labels are kept in the order SceneFields visits them. The derived pages visit the base
    // fields first, so entry 0 is the info text on each page.
    std::vector<Engine::Widgets::Label*> labels;
    void operator()(const char* name, Engine::Ref<Engine::Widgets::Label>& field) {
        field = Engine::GameObject::Create(name)->AddComponent<Engine::Widgets::Label>();
        labels.push_back(field.Get());
    }
    void operator()(const char* name, Engine::Ref<Engine::Transform>& field) {
        // Every transform field with a different name receives the default root, so a new
        // transform on a page would share it unless it is named here.
        field = std::string(name) == "m_multipliedCardRoot" ? multipliedRoot : defaultRoot;
    }
    void operator()(const char*, Engine::Ref<GUICompletedCostumeEventCard>& field) { field = card; }
    // Takes the fields of all other types and leaves them as they are. For the types above the
    // plain overloads win, since an exact non-template match is preferred to a template.
    template <class U>
    void operator()(const char*, U&) {}
};

// Gives a card's fields widgets under the card, each at depth 5.
struct CostumePagesCardWire {
    Engine::Transform* parent;
    template <class T>
    T* Child(const char* name) {
        Engine::GameObject* object = Engine::GameObject::Create(name);
        // The widget has to sit under the card: Init finds widgets by walking the card's children,
        // and cloning the template must carry them along.
        object->Transform()->SetParent(parent, false);
        T* widget = object->AddComponent<T>();
        // A starting depth other than 0 shows that the offset is added and not simply assigned: 5
        // becomes 315, not 310.
        widget->SetDepth(5);
        return widget;
    }
    void operator()(const char* name, Engine::Ref<Engine::Widgets::Label>& field) {
        field = Child<Engine::Widgets::Label>(name);
    }
    void operator()(const char* name, Engine::Ref<Engine::Widgets::Sprite>& field) {
        field = Child<Engine::Widgets::Sprite>(name);
    }
    void operator()(const char* name, Engine::Ref<Engine::GameObject>& field) {
        // The darkening field is a plain object, but it gets a sprite so that it has a depth to
        // check. This is why a card has three sprites and not two. There is no catch-all overload
        // in this struct, so a card field of a new type will not compile until it is handled here.
        field = Child<Engine::Widgets::Sprite>(name)->GameObject();
    }
};

class CostumeEventPagesTest : public EngineTests::EngineTest {
protected:
    CostumeEventPagesTest() {
        localization->texts = {{"Duplicate-Hat-Event-Info1", "Win {0} in the tower"},
                               {"Duplicate-Hat-Event-Info2", "{0} doubles add {1}"},
                               {"Duplicate-Hat-Event-Info3", "{0} keeps its power"},
                               {"Duplicate-Hat-Event-Info4", "Up to {0}"},
                               {"Evolution-Page", "Evolve {0}"},
                               {"Plain-Page", "Plain"}};
        services.Localization = localization;
        // The prefix shows that a text used the name service and not the bare set id, and the
        // suffix shows which value the caller passed for the hat.
        services.SetName = [](const std::string& setId, bool hat) { return "Set " + setId + (hat ? " hat" : ""); };
        services.CardColor = [](const std::string&) { return Engine::Color{0.25f, 0.5f, 0.75f, 1.0f}; };
        // Differs from the event's 2.5, so a card or text that mixes up the two multipliers fails.
        services.LastingMultiplier = [](const std::string&) { return 1.25f; };
    }

    // Builds an event for the set Pirate with multiplier 2.5. Passing nullopt leaves the
    // duplication information unset on the configuration, which is the case the bonus page answers
    // with zeros.
    TofCostumeEventPtr EventWith(std::optional<CostumePagesModels::HatDuplicationInfo> duplication) {
        auto config = std::make_shared<CostumePagesModels::GameplayTOFCostumeEventConfiguration>();
        config->SetHatSetId("Pirate");
        config->SetTemporaryMultiplier(2.5f);
        if (duplication) config->SetHatDuplicationInfo(*duplication);
        CostumePagesModels::TypedEvent<CostumePagesModels::GameplayTOFCostumeEventConfiguration> typed;
        typed.Type = CostumePagesModels::EventType::GameplayTOFCostumeEvent;
        typed.SetConfiguration(config);
        // The configuration is set on an event of the concrete type, then converted to the
        // interface type that the pages accept.
        return std::make_shared<
            const CostumePagesModels::TypedEvent<CostumePagesModels::ITOFCostumeEventConfiguration>>(
            typed.ToEvent<CostumePagesModels::ITOFCostumeEventConfiguration>());
    }

    // A card template whose background, sprite and darkening are widgets at depth 5.
    GUICompletedCostumeEventCard* MakeCardTemplate() {
        auto* card = MakeWith<GUICompletedCostumeEventCard>("Card");
        CostumePagesCardWire wire{card->Transform()};
        // Widgets are created in the order the card lists its fields: background, header,
        // multiplier, power icon, darkening. The tests rely on it when they index a card's labels
        // and sprites.
        GUICompletedCostumeEventCard::SceneFields(wire, *card);
        return card;
    }

    // Held by its concrete type, so a test can add texts after the constructor has run; the
    // services point to the same object and see them.
    std::shared_ptr<UI::Tests::TableLocalization> localization = std::make_shared<UI::Tests::TableLocalization>();
    CostumeEventPageServices services;
};

TEST_F(CostumeEventPagesTest, ThePagesNameTheSetAndTheBonusPageReadsZeroWithoutDuplicationInformation) {
    CostumePagesModels::HatDuplicationInfo duplication;
    duplication.DuplicationMultiplierBonus = 4;
    duplication.MaxNumberOfDuplicates = 3;
    CostumePagesWire towerWire;
    auto* tower = MakeWith<DuplicateCostumeToFPage>("Tower");
    // The fields are wired before InitWithEvent, because the page writes its labels during that
    // call and skips the ones that are unset.
    DuplicateCostumeToFPage::SceneFields(towerWire, *tower);
    tower->SetServices(services);
    tower->InitWithEvent(EventWith(duplication));
    ASSERT_EQ(towerWire.labels.size(), 1u);
    EXPECT_EQ(towerWire.labels[0]->Text(), "Win Set Pirate in the tower");

    CostumePagesWire wire;
    auto* bonus = MakeWith<DuplicateCostumeBonusPage>("Bonus");
    DuplicateCostumeBonusPage::SceneFields(wire, *bonus);
    std::vector<Engine::Widgets::Label*>& labels = wire.labels;
    ASSERT_EQ(labels.size(), 4u);  // info, base, bonus, maximum
    bonus->SetServices(services);
    bonus->InitWithEvent(EventWith(duplication));
    EXPECT_EQ(labels[0]->Text(), "Set Pirate doubles add 4");
    EXPECT_EQ(labels[1]->Text(), "2.5");
    EXPECT_EQ(labels[2]->Text(), "+4");
    EXPECT_EQ(labels[3]->Text(), "Up to 3");

    // The same page is initialised again, so the zeros must replace the earlier texts. The event
    // still carries 2.5, yet the base label reads 0 because it depends on the duplication
    // information.
    bonus->InitWithEvent(EventWith(std::nullopt));
    EXPECT_EQ(labels[0]->Text(), "Set Pirate doubles add 0");
    EXPECT_EQ(labels[1]->Text(), "0");
    EXPECT_EQ(labels[2]->Text(), "+0");
    EXPECT_EQ(labels[3]->Text(), "Up to 0");
}

TEST_F(CostumeEventPagesTest, TheEndPageComparesTheEventCardWithTheLastingCardDrawnHigher) {
    GUICompletedCostumeEventCard* cardTemplate = MakeCardTemplate();
    CostumePagesWire wire{Make("Multiplied")->Transform(), Make("Default")->Transform(), cardTemplate, {}};
    auto* end = MakeWith<DuplicateCostumeEventEndPage>("End");
    DuplicateCostumeEventEndPage::SceneFields(wire, *end);
    end->SetServices(services);
    // The cards need only the event's set and multiplier, so they are built even though this event
    // has no duplication information.
    end->InitWithEvent(EventWith(std::nullopt));
    ASSERT_EQ(wire.labels.size(), 1u);
    EXPECT_EQ(wire.labels[0]->Text(), "Set Pirate keeps its power");

    ASSERT_EQ(wire.multipliedRoot->ChildCount(), 1);
    ASSERT_EQ(wire.defaultRoot->ChildCount(), 1);
    struct Expected {
        Engine::Transform* root;
        std::string multiplier;
        std::string sprite;
        bool darkened;
        int32_t depth;
    };
    // The event card keeps the template's depth of 5 and is darkened. The lasting card glows, so
    // its darkening is off, and it is raised by the page's offset of 310.
    for (const Expected& e : {Expected{wire.multipliedRoot, "2.5", "BirdPower_Icon_Boosted", true, 5},
                              Expected{wire.defaultRoot, "1.25", "BirdPower_Icon_Default", false, 5 + 310}}) {
        Engine::Transform* card = e.root->GetChild(0);
        // The header comes first and the multiplier second, as the template was wired. Passing
        // true keeps inactive objects in the result, without which the lasting card would return
        // two sprites below and not three.
        std::vector<Engine::Widgets::Label*> texts = card->GetComponentsInChildren<Engine::Widgets::Label>(true);
        ASSERT_EQ(texts.size(), 2u);
        EXPECT_EQ(texts[0]->Text(), "Set Pirate");
        EXPECT_EQ(texts[1]->Text(), e.multiplier);
        std::vector<Engine::Widgets::Sprite*> sprites = card->GetComponentsInChildren<Engine::Widgets::Sprite>(true);
        ASSERT_EQ(sprites.size(), 3u);  // background, power icon, darkening
        EXPECT_EQ(sprites[0]->Color(), (Engine::Color{0.25f, 0.5f, 0.75f, 1.0f}));
        EXPECT_EQ(sprites[1]->SpriteName(), e.sprite);
        EXPECT_EQ(sprites[2]->GameObject()->ActiveSelf(), e.darkened);
        // Covers the switched-off darkening too, so a shift that skipped inactive widgets would
        // fail on the lasting card.
        for (Engine::Widgets::Widget* widget : card->GetComponentsInChildren<Engine::Widgets::Widget>(true))
            EXPECT_EQ(widget->Depth(), e.depth);
    }
}

TEST_F(CostumeEventPagesTest, TheCompletedPopupDescribesTheEndAndDrawsTheLastingCardThreeHundredHigher) {
    // The second placeholder receives the lasting multiplier, so the expected text ends in 1.25
    // and not in the event's 2.5.
    localization->texts["Event-End-Popup-Description"] = "{0} ends at {1}";
    auto* popup = MakeWith<GUICompletedCostumeEventPopup>("Completed");
    CostumePagesWire wire{Make("Multiplied")->Transform(), Make("Default")->Transform(), MakeCardTemplate(), {}};
    GUICompletedCostumeEventPopup::SceneFields(wire, *popup);
    // The services carry a localisation, so Init keeps them and does not go to the context's
    // controller, which is left null here.
    popup->SetServices(services);
    auto context = std::make_shared<GUICompletedCostumeEventPopup::InitContext>();
    context->Event = EventWith(std::nullopt);
    auto coordinator = std::make_shared<UI::UICoordinator>();
    // The stack is only needed as an argument of Init, so its root function returns null.
    UI::FullScreenPopupStack stack([]() -> Engine::Transform* { return nullptr; }, coordinator);
    popup->Init(context, stack, coordinator);

    ASSERT_FALSE(wire.labels.empty());
    EXPECT_EQ(wire.labels[0]->Text(), "Set Pirate ends at 1.25");
    ASSERT_EQ(wire.defaultRoot->ChildCount(), 1);
    for (Engine::Widgets::Widget* widget :
         wire.defaultRoot->GetChild(0)->GetComponentsInChildren<Engine::Widgets::Widget>(true))
        EXPECT_EQ(widget->Depth(), 5 + 300);
    ASSERT_EQ(wire.multipliedRoot->ChildCount(), 1);
    std::vector<Engine::Widgets::Sprite*> sprites =
        wire.multipliedRoot->GetChild(0)->GetComponentsInChildren<Engine::Widgets::Sprite>(true);
    ASSERT_EQ(sprites.size(), 3u);
    EXPECT_EQ(sprites[1]->SpriteName(), "BirdPower_Icon_Boosted");

    // Another context is refused before anything is built.
    EXPECT_THROW(popup->Init(std::make_shared<UI::GUIPopup::InitContextBase>(), stack, coordinator),
                 Runtime::InvalidCastException);
}

// The information popup's header, page list and the two transforms its pages move between.
struct CostumePagesPopupWire {
    Engine::Widgets::Label* header;
    std::vector<DuplicateCostumeInfoPageBase*> pages;
    Engine::Transform* contentParent;
    Engine::Transform* currentInfoContent;
    // Gives the header to whatever label field the popup lists, without looking at the name.
    void operator()(const char*, Engine::Ref<Engine::Widgets::Label>& field) { field = header; }
    void operator()(const char*, std::vector<Engine::Ref<DuplicateCostumeInfoPageBase>>& field) {
        // Pages are appended in the order the test made them.
        for (auto* page : pages) field.emplace_back(page);
    }
    void operator()(const char* name, Engine::Ref<Engine::Transform>& field) {
        field = std::string(name) == "m_contentParent" ? contentParent : currentInfoContent;
    }
    // The scroll view, grid and indicator stay unset, which also shows that the popup opens
    // without them.
    template <class U>
    void operator()(const char*, U&) {}
};

TEST_F(CostumeEventPagesTest, TheInformationPopupMovesItsPagesAndFillsThemWithItsEventOrNone) {
    localization->texts["Duplicate-Hat-Event-Header"] = "Doubles of {0}";
    struct Case {
        bool ownContext;
        std::string header;
        std::vector<std::string> texts;
    };
    // In the second case the set name is empty, which leaves the double space in the first text
    // and a leading space in the other two. The header names the hat and the pages do not, as each
    // asks the name service differently.
    for (const Case& c :
         {Case{true,
               "Doubles of Set Pirate hat",
               {"Win Set Pirate in the tower", "Set Pirate doubles add 0", "Set Pirate keeps its power"}},
          Case{false, "Doubles of ", {"Win  in the tower", " doubles add 0", " keeps its power"}}}) {
        auto* popup = MakeWith<GUIDuplicateCostumeEventInfoPopup>("Info");
        Engine::Transform* current = Make("Current")->Transform();
        std::vector<DuplicateCostumeInfoPageBase*> pages;
        std::vector<Engine::Widgets::Label*> infos;
        // The page comes in twice because SceneFields is a static template and not virtual: the
        // typed pointer picks the version that lists the page's own fields, while the base pointer
        // goes into the popup's list.
        auto addPage = [&](DuplicateCostumeInfoPageBase* page, auto* typed) {
            // The end page needs a card template as soon as it has an event, since building the
            // cards throws without one. The roots can stay null because only the info texts are
            // compared.
            CostumePagesWire wire{nullptr, nullptr, MakeCardTemplate(), {}};
            std::remove_pointer_t<decltype(typed)>::SceneFields(wire, *typed);
            // The pages start under the current content, which gives the popup three children to
            // move.
            page->Transform()->SetParent(current, false);
            pages.push_back(page);
            infos.push_back(wire.labels.front());
        };
        auto* tower = Make("TowerPage")->AddComponent<DuplicateCostumeToFPage>();
        addPage(tower, tower);
        auto* bonus = Make("BonusPage")->AddComponent<DuplicateCostumeBonusPage>();
        addPage(bonus, bonus);
        auto* end = Make("EndPage")->AddComponent<DuplicateCostumeEventEndPage>();
        addPage(end, end);
        auto* header = Make("Header")->AddComponent<Engine::Widgets::Label>();
        Engine::Transform* parent = Make("Parent")->Transform();
        CostumePagesPopupWire wire{header, pages, parent, current};
        GUIDuplicateCostumeEventInfoPopup::SceneFields(wire, *popup);
        popup->SetServices(services);

        // Held as the base type, so one variable can carry the popup's own context or a plain one.
        std::shared_ptr<UI::GUIPopup::InitContextBase> context;
        if (c.ownContext) {
            auto own = std::make_shared<GUIDuplicateCostumeEventInfoPopup::InitContext>();
            own->Event = EventWith(std::nullopt);
            context = own;
        } else {
            context = std::make_shared<UI::GUIPopup::InitContextBase>();
        }
        auto coordinator = std::make_shared<UI::UICoordinator>();
        UI::FullScreenPopupStack stack([]() -> Engine::Transform* { return nullptr; }, coordinator);
        popup->Init(context, stack, coordinator);

        EXPECT_EQ(header->Text(), c.header);
        // Every page has left the old parent and all three are under the new one, so the loop that
        // moves them did not skip any.
        EXPECT_EQ(current->ChildCount(), 0);
        EXPECT_EQ(parent->ChildCount(), 3);
        for (size_t i = 0; i < 3; ++i) EXPECT_EQ(infos[i]->Text(), c.texts[i]) << i;
    }
}

TEST_F(CostumeEventPagesTest, TheEvolutionPageRoundsHalvesToEvenAndNamesTheHatWhereAsked) {
    auto* view = MakeWith<EvolutionEventInfoView>("Evolution");
    view->SetServices(services);
    auto* power = Make("Power")->AddComponent<Engine::Widgets::Label>();
    view->SetFlockpowerLabel(power);
    // Rounding halves upwards would give 1 for 0.5 and 3 for 2.5, so these two tell the even rule
    // apart. The value 2.6 rules out plain truncation, which would show 2.
    for (const auto& [multiplier, shown] :
         std::vector<std::pair<float, std::string>>{{1.5f, "2"}, {0.5f, "0"}, {2.5f, "2"}, {3.5f, "4"}, {2.6f, "3"}}) {
        view->InitializeFlockpowerLabel(multiplier);
        EXPECT_EQ(power->Text(), shown) << multiplier;
    }
    auto* withHat = Make("WithHat")->AddComponent<Engine::Widgets::Label>();
    auto* plain = Make("Plain")->AddComponent<Engine::Widgets::Label>();
    // The entries follow the field order of PageLabelData: label, whether to insert the name, key.
    // They are added before InitializePageLabels, which fills only the entries present when it
    // runs.
    view->PageData().push_back({Engine::Ref<Engine::Widgets::Label>(withHat), true, "Evolution-Page"});
    view->PageData().push_back({Engine::Ref<Engine::Widgets::Label>(plain), false, "Plain-Page"});
    view->InitializePageLabels("Knight");
    EXPECT_EQ(withHat->Text(), "Evolve Set Knight hat");
    EXPECT_EQ(plain->Text(), "Plain");
}

}  // namespace
}  // namespace Brask::Tezra::Events::CostumeEvent::Testing
