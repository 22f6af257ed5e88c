/*
 * Checks the player-name rules and the text field that applies them. The rule tests call the
 * cleaning, validity, normalizing and seed functions directly on UTF-8 literals. The field tests
 * share a fixture that builds a text input, a box collider and an edit object and wires them into
 * a PlayerNameInputControl. They select the input before typing, then compare its value and the
 * reported names after each edit.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/EngineLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Collider.h"
#include "engine/ui/widgets/TextInput.h"
#include "profile/profile_setup/PlayerNameInputControl.h"
#include "profile/profile_setup/PlayerNameRules.h"

namespace {

using namespace Brask::Tezra::Profile;

TEST(PlayerNameRulesTest, SavedNamesAreTrimmedStrippedOfAstralCharactersAndCountedInCodePoints) {
    struct Case {
        const char* typed;
        const char* cleaned;
        bool valid;
    };
    // Validity is judged on the cleaned text, so "  ab  " has six characters but fails as two. The
    // rows place the accepted length at 3 to 15 code points, with 2 and 16 just outside. The "bc"
    // after the emoji needs its own literal, because a hex escape would swallow both letters as
    // further hex digits.
    const Case cases[] = {
        {"abc", "abc", true},
        {"abcdefghijklmno", "abcdefghijklmno", true},  // 15
        {"ab", "ab", false},
        {"abcdefghijklmnop", "abcdefghijklmnop", false},  // 16
        {"  ab  ", "ab", false},
        {"\xF0\x9F\x98\x80\xF0\x9F\x98\x81\xF0\x9F\x98\x82", "", false},  // emoji only
        {"a\xF0\x9F\x98\x80"
         "bc",
         "abc", true},
        {"\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9"
         "\xC3\xA9\xC3\xA9",
         "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9"
         "\xC3\xA9\xC3\xA9",
         true},  // 15 two-byte letters: 30 bytes, 15 code points
        {"", "", false},
    };
    for (const Case& c : cases) {
        const std::string cleaned = CleanNameForSave(c.typed);
        EXPECT_EQ(cleaned, c.cleaned) << c.typed;
        EXPECT_EQ(IsValidPlayerName(cleaned), c.valid) << c.typed;
    }
}

TEST(PlayerNameRulesTest, TypingDropsLeadingSpaceAndFoldsRunsOfSpaces) {
    EXPECT_EQ(NormalizeNameWhileTyping("a  b"), "a b");
    // A trailing run folds to one space instead of vanishing, which lets a second word follow.
    EXPECT_EQ(NormalizeNameWhileTyping("   a    b  "), "a b ");
    EXPECT_EQ(NormalizeNameWhileTyping("\tab"), "ab");
    EXPECT_EQ(NormalizeNameWhileTyping(NormalizeNameWhileTyping(" a   b")), "a b");
}

TEST(PlayerNameRulesTest, RandomNameSeedIsFnv1aOfTheUtf8Bytes) {
    // Empty input returns the FNV-1a offset basis unchanged. The cast compares raw 32-bit
    // patterns, as these expected values have the top bit set.
    EXPECT_EQ(static_cast<uint32_t>(RandomNameSeed("")), 0x811c9dc5u);
    EXPECT_EQ(static_cast<uint32_t>(RandomNameSeed("a")), 0xe40c292cu);
    EXPECT_EQ(static_cast<uint32_t>(RandomNameSeed("foobar")), 0xbf9cf968u);
    EXPECT_EQ(RandomNameSeed("player-42"), RandomNameSeed(std::string("player-42")));
}

class NameInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::GameObject* object = Engine::GameObject::Create("name");
        input = object->AddComponent<Engine::Widgets::TextInput>();
        collider = object->AddComponent<Engine::BoxCollider>();
        edit = Engine::GameObject::Create("edit");
        control = object->AddComponent<PlayerNameInputControl>();
        control->m_inputField = Engine::Ref<Engine::Widgets::TextInput>(input);
        control->m_inputFieldCollider = Engine::Ref<Engine::Collider>(collider);
        control->m_editButton = Engine::Ref<Engine::GameObject>(edit);
    }

    // Declared before the pointers so that the loop exists when SetUp creates objects. The fixture
    // never deletes what the pointers refer to.
    Engine::EngineLoop loop;
    Engine::Widgets::TextInput* input = nullptr;
    Engine::BoxCollider* collider = nullptr;
    Engine::GameObject* edit = nullptr;
    PlayerNameInputControl* control = nullptr;
};

TEST_F(NameInputTest, InputStateSwitchesColliderEditButtonAndTypingTogether) {
    control->UpdateInputState(false);
    EXPECT_FALSE(collider->Enabled());
    EXPECT_FALSE(edit->ActiveSelf());
    // Selecting first shows that the disabled state itself refuses the text, not a lack of focus.
    input->Select();
    input->Type("x");
    EXPECT_EQ(input->Value(), "");

    control->UpdateInputState(true);
    EXPECT_TRUE(collider->Enabled());
    EXPECT_TRUE(edit->ActiveSelf());
    input->Select();
    input->Type("x");
    EXPECT_EQ(input->Value(), "x");
}

TEST_F(NameInputTest, CleanupRewritesAtOnceAndReportsOncePerEdit) {
    std::vector<std::string> names;
    Runtime::Connection cleanup = AttachNameCleanup(*input, [&](const std::string& name) { names.push_back(name); });
    input->Select();
    input->Type(" ");
    EXPECT_EQ(input->Value(), "");  // a leading space never stays
    input->Type("a ");
    input->Type(" ");
    EXPECT_EQ(input->Value(), "a ");
    input->Type("b");
    EXPECT_EQ(input->Value(), "a b");
    input->SetValue("a  b");
    EXPECT_EQ(input->Value(), "a b");
    // One entry per edit: the second space folds back to "a " yet is still reported, and the
    // rewriting adds no entry of its own.
    EXPECT_EQ(names, (std::vector<std::string>{"", "a ", "a ", "a b", "a b"}));

    cleanup.Disconnect();
    input->SetValue("  x");
    EXPECT_EQ(input->Value(), "  x");
}

}  // namespace
