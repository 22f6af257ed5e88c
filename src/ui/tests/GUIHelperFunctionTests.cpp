/*
 * Pins down the GUI helper's text, byte count, colour and card front functions by exact results.
 * The first tests are tables or direct calls that need no scene. The card front test runs inside
 * an engine loop and puts its own visual factory in the service locator, which is shared state, so
 * it takes the factory out again at the end. Its three SetCardFront calls build on one another:
 * the second reuses the front made by the first, and the third clears what both left on the card.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/ui/Texture2D.h"
#include "runtime/Exception.h"
#include "ui/widgets/GUIHelper.h"

namespace {

using Brask::Tezra::UI::GUIHelper;

TEST(GUIHelperFunctions, LongTextsAreCutInWholeCharacters) {
    struct Case {
        std::string text;
        int32_t max;
        bool ellipsis;
        std::string expected;
    };
    // The dots count towards the maximum: 5 leaves two letters before "...", and 3 leaves none. A
    // text of exactly the maximum length is not touched. The emoji literals are split before "bc"
    // because b and c are hex digits and would otherwise be read as part of the last escape.
    const std::vector<Case> cases{
        {"abcdef", 5, true, "ab..."},
        {"abcdef", 5, false, "abcde"},
        {"abcde", 5, true, "abcde"},
        {"", 5, true, ""},
        {"abcdef", 3, true, "..."},
        // "é" is one unit, the emoji two: a cut never splits it.
        {"\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9", 3, false, "\xC3\xA9\xC3\xA9\xC3\xA9"},
        {"a\xF0\x9F\x90\xA6"
         "bc",
         2, false, "a"},
        {"a\xF0\x9F\x90\xA6"
         "bc",
         3, false, "a\xF0\x9F\x90\xA6"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GUIHelper::ShortenLongText(c.text, c.max, c.ellipsis), c.expected) << c.text << " " << c.max;
    // Three dots do not fit into 2, so a cut with an ellipsis throws.
    EXPECT_THROW(GUIHelper::ShortenLongText("abcdef", 2, true), Runtime::ArgumentOutOfRangeException);
}

TEST(GUIHelperFunctions, ByteCountsReadInTheUnitOfTheirReference) {
    constexpr int64_t kMega = int64_t{1} << 20, kGiga = int64_t{1} << 30;
    struct Case {
        int64_t bytes;
        std::optional<int64_t> original;
        bool suffix;
        std::string expected;
    };
    // The reference, when given, picks the unit in place of the value: 5 MB against 3 GB is about
    // 0.005 GB and is expected as "1 GB", not zero. A negative reference gives an empty text, and
    // without the suffix only the number remains.
    const std::vector<Case> cases{
        {1536, std::nullopt, true, "2 kB"},
        {5 * kMega, 3 * kGiga, true, "1 GB"},
        {5 * kMega, std::nullopt, true, "5 MB"},
        {kMega, std::nullopt, true, "1,024 kB"},  // exactly 2^20 is not above it
        {3 * kGiga, std::nullopt, false, "3"},
        {0, std::nullopt, true, "0.00 B"},
        {10, -1, true, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GUIHelper::FormatBytesToHumanReadable(c.bytes, c.original, c.suffix), c.expected) << c.bytes;
}

TEST(GUIHelperFunctions, ColoursReadAsHexAndFillTextures) {
    // The channels come out in the order red, green, blue, alpha. Half intensity is 127.5 and is
    // expected as 80 hex, which is 128, so it rounds up.
    EXPECT_EQ(GUIHelper::ToHexString(Engine::Color(1.0f, 0.0f, 0.5f, 1.0f)), "FF0080FF");
    auto texture = GUIHelper::MakeTex(3, 2, Engine::Color(0.0f, 1.0f, 0.0f, 1.0f));
    EXPECT_EQ(texture->Width(), 3);
    EXPECT_EQ(texture->Height(), 2);
    // Pixels count from zero, so (2, 1) is the far corner of a 3 by 2 texture and shows that the
    // fill reaches the end.
    EXPECT_EQ(texture->GetPixel(2, 1), Engine::Color(0.0f, 1.0f, 0.0f, 1.0f));
}

}  // namespace

#include <memory>

#include "commons/system/ServiceLocator.h"
#include "engine/EngineLoop.h"
#include "engine/math/Bounds.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/particles/ParticleSystemRenderer.h"
#include "engine/rendering/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/LayerMask.h"
#include "ui/ports/costumes/CostumeController.h"
#include "ui/ports/deck/ShootableVisualFactory.h"
#include "ui/widgets/GUICustomRenderQueue.h"

namespace {

using namespace Brask::Tezra;

// Knows a single id and answers null for others. The template is a plain pointer that the factory
// does not own.
class TemplateFactory final : public Deck::IShootableVisualFactory {
public:
    const Engine::GameObject* visual = nullptr;
    const Engine::GameObject* GetShootableVisualTemplate(const std::string& id) override {
        return id == "DarEzid" ? visual : nullptr;
    }
};

TEST(GUIHelperFunctions, ACardFrontReplacesTheCardsChildrenAtOnceAndFitsTheCard) {
    Engine::EngineLoop loop;
    auto factory = std::make_shared<TemplateFactory>();
    ::ServiceLocator<Deck::IShootableVisualFactory>::SetService(factory);
    auto* visual = Engine::GameObject::Create("bird visual");
    auto* body = visual->AddComponent<Engine::SpriteRenderer>();
    body->SetLocalBounds(Engine::Bounds(Engine::Vector3(), Engine::Vector3(2.0f, 4.0f, 0.0f)));  // extents 1 x 2
    // Gives the visual a particle system on a child, so that the emission check further down has
    // something to look at.
    auto* sparkle = Engine::GameObject::Create("sparkle");
    sparkle->Transform()->SetParent(visual->Transform());
    sparkle->AddComponent<Engine::ParticleSystem>();
    factory->visual = visual;

    auto* card = Engine::GameObject::Create("card");
    auto* queue = card->AddComponent<::Brask::Tezra::UI::ShootableVisuals>();
    // An existing child that the first call has to remove.
    Engine::GameObject::Create("old front")->Transform()->SetParent(card->Transform());

    // The last argument doubles the fitted scale of 3 to the 6 expected below.
    Engine::GameObject* front =
        GUIHelper::SetCardFront("DarEzid", 10.0f, card->Transform(), 3000, Engine::Vector3(1.0f, 2.0f, 0.0f), 2.0f);
    ASSERT_NE(front, nullptr);
    // Asserted, not just expected, because the next line reads child 0.
    ASSERT_EQ(card->Transform()->ChildCount(), 1);  // the old child is gone at once
    EXPECT_EQ(card->Transform()->GetChild(0), front->Transform());
    EXPECT_EQ(front->Layer(), Engine::LayerMask::NameToLayer("GUI"));
    // scale = 0.6 x 10 / 2 = 3; y = 2 - 0.3 x (2 x 2 x 3); z = -20.
    EXPECT_EQ(front->Transform()->LocalScale(), Engine::Vector3(6.0f, 6.0f, 6.0f));
    EXPECT_EQ(front->Transform()->LocalPosition(), Engine::Vector3(1.0f, 2.0f - 3.6f, -20.0f));
    for (auto* system : front->GetComponentsInChildren<Engine::ParticleSystem>(true))
        EXPECT_FALSE(system->EmissionEnabled());

    // A given front keeps the card's children; hat particles drawn behind get the first layer.
    auto* behind = Engine::GameObject::Create("behind hat");
    // Hangs on the card beside the front, not under it, so its layer shows that the card's other
    // children are searched too.
    behind->Transform()->SetParent(card->Transform());
    behind->AddComponent<Engine::ParticleSystemRenderer>();
    behind->AddComponent<Costumes::CostumeParticleSystem>()->renderBehind = true;
    GUIHelper::SetCardFront("DarEzid", 10.0f, card->Transform(), 3000, Engine::Vector3(), 1.0f, front);
    // The front and the hat are both still there, because a front was passed in.
    EXPECT_EQ(card->Transform()->ChildCount(), 2);
    ASSERT_FALSE(queue->RenderQueueLayers().empty());
    ASSERT_EQ(queue->RenderQueueLayers()[0].GetRenders().size(), 1u);
    EXPECT_EQ(queue->RenderQueueLayers()[0].GetRenders()[0].Get(), behind->GetComponent<Engine::Renderer>());

    // An empty id yields no front but still clears the card, taking it from two children to none.
    EXPECT_EQ(GUIHelper::SetCardFront("", 10.0f, card->Transform(), 3000, Engine::Vector3(), 1.0f), nullptr);
    EXPECT_EQ(card->Transform()->ChildCount(), 0);
    ::ServiceLocator<Deck::IShootableVisualFactory>::SetService(nullptr);
}

}  // namespace
