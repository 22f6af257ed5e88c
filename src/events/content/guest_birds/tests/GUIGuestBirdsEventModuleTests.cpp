// The guest-bird module: one card per bird and slot, each bird once, locked birds tinted.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/rendering/Material.h"
#include "engine/rendering/Renderer.h"
#include "engine/rendering/Shader.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tests/EngineTestSupport.h"
#include "events/content/guest_birds/GUIGuestBirdsEventModule.h"
#include "game/deck/ports/saga/GuestBirdServices.h"

namespace Brask::Tezra::Events::Content::Testing {
namespace {

// A bird is unlocked when its id is in the set, which the test fills directly; the two adding
// methods do nothing.
class GuestBirdsModuleTestsCollection final : public Saga::IGuestBirdCollection {
public:
    bool IsUnlocked(const std::string& birdId) override { return unlocked.contains(birdId); }
    void AddGuestBirdToCollection(const std::string&, BirdUnlockSource) override {}
    void AddGuestBirdToCollectionAndConsumeKey(const std::string&, BirdUnlockSource) override {}
    std::set<std::string> unlocked;
};

// Stands in for the scene data: SceneFields calls it with each field's name and a reference to the
// field, and the field's type picks the overload. This is how the test fills the module's
// protected members.
struct GuestBirdsModuleTestsSlots {
    std::vector<Engine::GameObject*> parents;
    void operator()(const char* name, std::vector<Engine::Ref<Engine::GameObject>>& field) {
        // The type alone doesn't identify a field, so each overload also checks the name and
        // leaves other fields of that type untouched.
        if (std::string(name) == "m_slotParents")
            for (Engine::GameObject* parent : parents) field.emplace_back(parent);
    }
    void operator()(const char* name, std::vector<float>& field) {
        if (std::string(name) == "m_cardWidths") field = {100.0f, 120.0f};
    }
    void operator()(const char* name, std::vector<int32_t>& field) {
        if (std::string(name) == "m_renderQueues") field = {3010, 3020};
    }
    void operator()(const char* name, Engine::Color& field) {
        if (std::string(name) == "m_lockedColor") field = Engine::Color(0.2f, 0.2f, 0.2f, 1.0f);
    }
};

class GUIGuestBirdsEventModuleTest : public EngineTests::EngineTest {};

TEST_F(GUIGuestBirdsEventModuleTest, EachBirdGetsOneCardInTheNextSlotAndLockedBirdsAreTinted) {
    auto* module = MakeWith<GUIGuestBirdsEventModule>("GuestBirds");
    // Two parents match the two widths and two queues set above, which gives the module exactly
    // two slots.
    GuestBirdsModuleTestsSlots slots{{Make("Slot0"), Make("Slot1")}};
    GUIGuestBirdsEventModule::SceneFields(slots, *module);
    auto collection = std::make_shared<GuestBirdsModuleTestsCollection>();
    collection->unlocked.insert("Ezid");
    module->SetReferences(collection);
    std::vector<std::string> made;
    // Replaces the shared card helper and records bird, width and queue, so the test sees which
    // slot's values reached which card.
    module->SetCardFrontMaker([&](const std::string& birdId, float width, Engine::Transform* parent, int32_t queue) {
        made.push_back(birdId + " " + std::to_string(static_cast<int>(width)) + " " + std::to_string(queue));
        Engine::GameObject* card = Engine::GameObject::Create("Card " + birdId);
        card->Transform()->SetParent(parent, false);
        // An offset on purpose: the later check for a zero position passes only if the module
        // moves the card to the slot's origin.
        card->Transform()->SetLocalPosition(Engine::Vector3(5.0f, 5.0f, 0.0f));
        // The renderer sits on a child, not on the card itself, so tinting works only if the
        // module searches the children.
        auto* renderer = Engine::GameObject::Create("Body")->AddComponent<Engine::SpriteRenderer>();
        renderer->GameObject()->Transform()->SetParent(card->Transform(), false);
        // A material for each card, so restyling the locked bird can't change the unlocked one.
        auto material = std::make_shared<Engine::Material>(Engine::Shader::Find("Sprites/Default"));
        material->SetRenderQueue(queue);
        renderer->SetSharedMaterial(material);
        return card;
    });

    // Ezid and Vevad take slots 0 and 1. The loop then ends at the repeated Ezid because no slot
    // is left, so Rizad gets no card.
    module->ShowBirdsGraphically({"Ezid", "Vevad", "Ezid", "Rizad"});

    EXPECT_EQ(made, (std::vector<std::string>{"Ezid 100 3010", "Vevad 120 3020"}));
    ASSERT_NE(module->CardOf("Ezid"), nullptr);
    EXPECT_EQ(module->CardOf("Rizad"), nullptr);
    EXPECT_EQ(module->CardOf("Ezid")->Transform()->LocalPosition(), Engine::Vector3());

    auto* unlocked = module->CardOf("Ezid")->GetComponentInChildren<Engine::SpriteRenderer>(true);
    auto* locked = module->CardOf("Vevad")->GetComponentInChildren<Engine::SpriteRenderer>(true);
    // Stops the test here rather than letting the name checks below dereference a null shader.
    ASSERT_NE(unlocked->Material()->GetShader(), nullptr);
    ASSERT_NE(locked->Material()->GetShader(), nullptr);
    EXPECT_EQ(unlocked->Material()->GetShader()->Name(), "Sprites/Default");
    EXPECT_EQ(locked->Material()->GetShader()->Name(), GUIGuestBirdsEventModule::kLockedBirdShader);
    // The second slot's queue must survive the change of shader.
    EXPECT_EQ(locked->Material()->RenderQueue(), 3020);
    EXPECT_EQ(locked->Material()->GetColor("_Color"), Engine::Color(0.2f, 0.2f, 0.2f, 1.0f));
}

}  // namespace
}  // namespace Brask::Tezra::Events::Content::Testing
