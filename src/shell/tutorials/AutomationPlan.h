#pragma once
// A scripted tutorial: its actions in the order they run. Read from a JSON text
// {"Actions": [{"Type": "Wait", "Time": 2}, ...]}; written back the same way.
//
// Plans that invoke other plan files (the "Invoke" action) read those files while they load, so a
// load reads the whole tree of files. The files being read form a stack: a file already on it, an
// unsafe path (empty, absolute, with a backslash or a ".." part) or a tree deeper than
// kMaxInvokeDepth fails the load. Files are the game's built-in resources (Engine::Resources).
//
// Main thread only.

#include <memory>
#include <string>
#include <vector>

#include "game/ports/shell/StateServices.h"
#include "shell/tutorials/AutomationAction.h"

namespace Brask::Tezra::StartScreen {

class AutomationPlan final : public IAutomationPlan {
public:
    static constexpr size_t kMaxInvokeDepth = 16;

    const std::vector<std::shared_ptr<AutomationAction>>& Actions() const { return m_actions; }
    std::vector<std::shared_ptr<AutomationAction>>& Actions() { return m_actions; }
    bool HasActions() const { return !m_actions.empty(); }

    // The plan of the text, or null: without "Actions" ("Unable to deserialize automation plan. No
    // actions found." is logged), with "Actions" not a list of objects, or when the load fails
    // (malformed JSON, a setting that fits no kind, an unknown action name, an invoked file that
    // cannot be read); failures are logged as errors.
    static std::shared_ptr<AutomationPlan> Load(const std::string& json);
    // The same, throwing AutomationLoadError for a failed load (used for invoked files, whose
    // failure fails the plan that invokes them). Null only for the two quiet cases above.
    static std::shared_ptr<AutomationPlan> LoadOrThrow(const std::string& json);
    // The actions of one "Actions" list; throws for an unregistered name.
    static std::vector<std::shared_ptr<AutomationAction>> ReadActions(const AutomationJson& list, bool logMissingType);
    static AutomationJson WriteActions(const std::vector<std::shared_ptr<AutomationAction>>& actions);

    // The text of the plan file at `path` in the built-in resources while the file is being loaded:
    // throws AutomationLoadError for an unsafe path, a missing file, a file already being loaded or
    // too deep a tree; `load` reads the text with the path on the stack.
    static std::vector<std::shared_ptr<AutomationAction>> LoadInvokedFile(const std::string& path);

    AutomationJson ToJson() const;
    // Writes the plan, indented, to the file at `path`.
    void Save(const std::string& path) const;

private:
    std::vector<std::shared_ptr<AutomationAction>> m_actions;
};

// Whether `path` stays inside the resource root: not empty, not absolute, no backslash, no "..".
bool IsSafeResourcePath(const std::string& path);

}  // namespace Brask::Tezra::StartScreen
