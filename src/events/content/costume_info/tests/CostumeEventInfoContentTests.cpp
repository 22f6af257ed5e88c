// The texts of the costume events' information panels.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/scene/GameObject.h"
#include "engine/tests/EngineTestSupport.h"
#include "engine/ui/widgets/Label.h"
#include "events/content/costume_info/CostumeEventInfoContent.h"
#include "runtime/Exception.h"
#include "server/model/events/GameplayEventConfigurations.h"
#include "ui/core/Button.h"
#include "ui/tests/UIHelperFakes.h"

namespace Brask::Tezra::Events::Content::Testing {
namespace {

namespace CostumeInfoModels = ::Brask::Tezra::GameServer::Common::Models::Events;

// Gives each label field of a panel a label of its own (the bonus label only when asked).
struct CostumeInfoTestsWire {
    bool bonus;
    // SceneFields calls this for every field it visits. For a label reference this overload wins
    // over the template below, being the non-template match, and the field receives a label on a
    // new game object named after it.
    void operator()(const char* name, Engine::Ref<Engine::Widgets::Label>& label) {
        // The reference stays unset here, which is how a panel without a bonus label is set up.
        if (!bonus && std::string(name) == "m_bonusLabel") return;
        label = Engine::GameObject::Create(name)->AddComponent<Engine::Widgets::Label>();
    }
    // Takes the fields of other types, such as the duplicates panel's button reference, and leaves
    // them unset. InitWithEvent then skips the click delegate.
    template <class U>
    void operator()(const char*, U&) {}
};

class CostumeEventInfoContentTest : public EngineTests::EngineTest {
protected:
    CostumeEventInfoContentTest() {
        // The evolution panel's two bottom keys are left out of the table on purpose of the
        // lookup: the test expects a missing key to come back as its own text.
        localization->texts = {{"Seasonal-Hat-Event-Description5", "Wear {0}!"},
                               {"Seasonal-Hat-Event-Description4", "{0} in the {1}"},
                               {"Tower-Of-Fortune-Title", "Tower"},
                               {"Duplicate-Hat-Event-Description1", "Doubles of {0}"},
                               {"Duplicate-Hat-Event-Description2", "More {0}"},
                               {"Custom-Bottom", "Custom bottom"}};
    }

    // SceneFields is called on T itself, so a derived panel's own fields are visited along with
    // the base ones. Labels and services are in place before the caller runs InitWithEvent.
    template <class T>
    T* Make(bool withBonus) {
        auto* content = MakeWith<T>("Info");
        CostumeInfoTestsWire wire{withBonus};
        T::SceneFields(wire, *content);
        // The injected name function turns "Pirate" into "Set Pirate", so these tests do not go
        // through the "SetName-" fallback.
        content->SetServices({localization, [](const std::string& setId) { return "Set " + setId; }});
        return content;
    }

    // Builds the event with its concrete configuration first and then converts it to the costume
    // interface type the panels accept. The evolution panel later converts back to the concrete
    // type, which works only if that is what was stored.
    template <class TConfig>
    TofCostumeEvent EventOf(CostumeInfoModels::EventType type, std::shared_ptr<TConfig> config) {
        CostumeInfoModels::TypedEvent<TConfig> typed;
        typed.Type = type;
        typed.SetConfiguration(config);
        return typed.template ToEvent<CostumeInfoModels::ITOFCostumeEventConfiguration>();
    }

    // Initialised before the constructor body runs, which fills the table through this pointer.
    std::shared_ptr<UI::Tests::TableLocalization> localization = std::make_shared<UI::Tests::TableLocalization>();
};

TEST_F(CostumeEventInfoContentTest, ThePanelsNameTheSetTheMultipliersAndTheBottomMessage) {
    auto config = std::make_shared<CostumeInfoModels::GameplayTOFCostumeEventConfiguration>();
    config->SetHatSetId("Pirate");
    config->SetTemporaryMultiplier(1.5f);
    const TofCostumeEvent costume = EventOf(CostumeInfoModels::EventType::GameplayTOFCostumeEvent, config);

    auto* plain = Make<CostumeEventInfoContent>(false);
    plain->InitWithEvent(costume, nullptr);
    EXPECT_EQ(plain->TopMessage()->Text(), "Wear Set Pirate!");
    EXPECT_EQ(plain->Multiplier()->Text(), "1.5");
    // No bottom key is set yet, so the default template "{0} in the {1}" is used with the set name
    // and the localised tower title.
    EXPECT_EQ(plain->BottomMessage()->Text(), "Set Pirate in the Tower");

    config->SetBottomMessageLocalizationKey("Custom-Bottom");
    const TofCostumeEvent withBottom = EventOf(CostumeInfoModels::EventType::GameplayTOFCostumeEvent, config);
    // Filling the same panel a second time must replace the earlier bottom text.
    plain->InitWithEvent(withBottom, nullptr);
    EXPECT_EQ(plain->BottomMessage()->Text(), "Custom bottom");

    auto* duplicates = Make<CostumeEventWithDuplicatesInfoContent>(true);
    CostumeInfoModels::HatDuplicationInfo duplication;
    duplication.DuplicationMultiplierBonus = 3;
    config->SetHatDuplicationInfo(duplication);
    // The configuration still carries "Custom-Bottom", yet this panel is expected to show its own
    // sentence, since it does not consult that key.
    duplicates->InitWithEvent(EventOf(CostumeInfoModels::EventType::GameplayTOFCostumeEvent, config), nullptr);
    EXPECT_EQ(duplicates->TopMessage()->Text(), "Doubles of Set Pirate");
    EXPECT_EQ(duplicates->BottomMessage()->Text(), "More Set Pirate");
    EXPECT_EQ(duplicates->BonusLabel()->Text(), "+3");

    auto evolution = std::make_shared<CostumeInfoModels::GameplayTOFEvolutionEventConfiguration>();
    evolution->SetHatSetId("Knight");
    evolution->BasicTemporaryMultiplier = 2.0f;
    evolution->FinalTemporaryMultiplier = 3.25f;
    auto* evolved = Make<CostumeEvolutionEventInfoContent>(true);
    evolved->InitWithEvent(EventOf(CostumeInfoModels::EventType::GameplayTOFEvolutionEvent, evolution), nullptr);
    // The float's default text form drops the fraction of 2.0, and the final multiplier below has
    // no plus sign, unlike the duplicates bonus.
    EXPECT_EQ(evolved->Multiplier()->Text(), "2");
    EXPECT_EQ(evolved->BonusLabel()->Text(), "3.25");
    EXPECT_EQ(evolved->BottomMessage()->Text(), "Hat-Upgrade-Slingshot-Adventure\nEvolution-Hat-Event-Description");
    // Any other event is no evolution event.
    EXPECT_THROW(evolved->InitWithEvent(costume, nullptr), Runtime::InvalidCastException);
}

}  // namespace
}  // namespace Brask::Tezra::Events::Content::Testing
