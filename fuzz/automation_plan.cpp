// Tutorial plans are content files: loading one never crashes and never reads outside the
// resources; a plan that loads saves to a text that loads again to the same plan.

#include <filesystem>
#include <fstream>

#include "Fail.h"
#include "FuzzInput.h"
#include "QuietLog.h"
#include "engine/Resources.h"
#include "shell/tutorials/AutomationAction.h"
#include "shell/tutorials/AutomationPlan.h"

namespace StartScreen = Brask::Tezra::StartScreen;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Fuzz::SilenceLog();
    StartScreen::AutomationAction::Init();
    // Two plan files an input may invoke: one plain, one that invokes itself.
    const auto root = std::filesystem::temp_directory_path() / "tezra-fuzz-automation-plan";
    std::filesystem::create_directories(root / "Tutorials");
    std::ofstream(root / "Tutorials" / "Inner.json") << R"({"Actions": [{"Type": "Log", "Message": "inner"}]})";
    std::ofstream(root / "Tutorials" / "Self.json")
        << R"({"Actions": [{"Type": "Invoke", "ActionFile": "Tutorials/Self"}]})";
    Engine::Resources::SetRoot(root.string());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::Input input(data, size);
    const std::string text(input.Rest());
    auto plan = StartScreen::AutomationPlan::Load(text);
    if (!plan) return 0;
    const auto saved = plan->ToJson();
    auto again = StartScreen::AutomationPlan::Load(saved.dump());
    if (!again) Fuzz::Fail("a saved plan does not load again", saved.dump());
    if (again->ToJson() != saved) Fuzz::Fail("a saved plan loads to another plan", saved.dump());
    return 0;
}
