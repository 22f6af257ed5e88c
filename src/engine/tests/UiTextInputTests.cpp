/*
 * Tests a text input through its public calls: typing, deleting, submitting, focus, value changes
 * and the length limit. The first test subscribes a recorder that turns each event into a line of
 * text, so the order and number of events can be compared as one list. The second test looks only
 * at the resulting value.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/EngineLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/ui/widgets/TextInput.h"

namespace {

using Engine::Widgets::TextInput;

// The log is declared before the connections, so it exists before any handler that appends to it
// is subscribed.
struct Recorded {
    explicit Recorded(TextInput& input)
        : select(input.OnSelect().Subscribe([this] { log.push_back("select"); })),
          change(input.OnChange().Subscribe([this](const std::string& v) { log.push_back("change " + v); })),
          submit(input.OnSubmit().Subscribe([this](const std::string& v) { log.push_back("submit " + v); })) {}
    std::vector<std::string> log;
    Runtime::Connection select, change, submit;
};

TEST(UiTextInput, TypingNeedsTheFocusAndSubmitSendsTheValue) {
    Engine::EngineLoop loop;
    auto* input = Engine::GameObject::Create("Name")->AddComponent<TextInput>();
    Recorded events(*input);

    input->Type("ignored");
    input->Submit();
    EXPECT_EQ(input->Value(), "");
    input->Select();
    // Selecting an input that already has the focus raises no second "select".
    input->Select();
    input->Type("Bo");
    input->Type("b");
    input->Backspace();
    input->Submit();
    input->Deselect();
    input->Submit();
    EXPECT_EQ(events.log, (std::vector<std::string>{"select", "change Bo", "change Bob", "change Bo", "submit Bo"}));

    input->SetInteractable(false);
    input->Select();
    EXPECT_FALSE(input->IsSelected()) << "an input that is off takes no focus";
    input->SetValue("Bo");
    input->SetValue("");
    EXPECT_EQ(events.log.back(), "change ") << "code may still set the value; the same value raises nothing";
    // Five events came from the focused part. Setting "Bo" again added none, and clearing the
    // value added the sixth.
    EXPECT_EQ(events.log.size(), 6u);
    Engine::Object::DestroyImmediate(input->GameObject());
}

TEST(UiTextInput, TheLimitCountsUtf16UnitsAndNeverSplitsACharacter) {
    Engine::EngineLoop loop;
    auto* input = Engine::GameObject::Create("Name")->AddComponent<TextInput>();
    input->SetCharacterLimit(4);
    input->Select();
    input->Type("ab\xF0\x9F\x90\xA6xyz");  // a, b, a bird emoji (two units), then more
    EXPECT_EQ(input->Value(), "ab\xF0\x9F\x90\xA6");
    input->Backspace();
    EXPECT_EQ(input->Value(), "ab") << "the emoji goes as one";
    // "abc" takes three units and the emoji needs two, which passes the limit of four.
    input->Type("c\xF0\x9F\x90\xA6");
    EXPECT_EQ(input->Value(), "abc") << "an emoji that no longer fits is left out whole";
    // Lowering the limit cuts the value already held.
    input->SetCharacterLimit(2);
    EXPECT_EQ(input->Value(), "ab");
    // Zero means no limit, so all eight letters stay.
    input->SetCharacterLimit(0);
    input->Type("cdefgh");
    EXPECT_EQ(input->Value(), "abcdefgh");
    Engine::Object::DestroyImmediate(input->GameObject());
}

}  // namespace
