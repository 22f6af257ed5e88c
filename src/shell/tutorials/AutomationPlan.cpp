/*
 * Turns JSON text into a list of ready actions and back. Load wraps LoadOrThrow and turns its
 * exceptions into a logged null; LoadOrThrow hands the list to ReadActions, which creates actions
 * by name and lets them load their own settings. Invoked files come in through LoadInvokedFile
 * while the outer load is still running, so loading is recursive and the stack in LoadingFiles is
 * the state shared between the levels.
 */
#include "shell/tutorials/AutomationPlan.h"

#include <algorithm>
#include <fstream>

#include "engine/Debug.h"
#include "engine/Resources.h"

namespace Brask::Tezra::StartScreen {

namespace {

// The plan files being read, outermost first.
std::vector<std::string>& LoadingFiles() {
    static std::vector<std::string> files;
    return files;
}

// Keeps a path on the stack for the length of one scope, so the entry also goes when the load
// throws. Copying is off because a copy would pop an entry of its own.
class LoadingFile {
public:
    explicit LoadingFile(const std::string& path) { LoadingFiles().push_back(path); }
    ~LoadingFile() { LoadingFiles().pop_back(); }
    LoadingFile(const LoadingFile&) = delete;
    LoadingFile& operator=(const LoadingFile&) = delete;
};

}  // namespace

bool IsSafeResourcePath(const std::string& path) {
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string::npos) return false;
    if (path.find(':') != std::string::npos) return false;
    size_t start = 0;
    // Checks the path part by part: "a/../b" fails at the part between positions 2 and 4, while
    // "a..b" is a single part and passes.
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string::npos) end = path.size();
        if (path.compare(start, end - start, "..") == 0 && end - start == 2) return false;
        start = end + 1;
    }
    return true;
}

std::vector<std::shared_ptr<AutomationAction>> AutomationPlan::ReadActions(const AutomationJson& list,
                                                                           bool logMissingType) {
    std::vector<std::shared_ptr<AutomationAction>> actions;
    for (const auto& object : list) {
        auto type = object.find("Type");
        if (type == object.end()) {
            if (logMissingType) Engine::Debug::LogError("Unable to create action.");
            // A missing "Type" costs just this one entry, whereas an unknown name below fails the
            // whole list.
            continue;
        }
        if (!type->is_string()) throw AutomationLoadError("an action's \"Type\" is a text");
        const auto& name = type->get_ref<const std::string&>();
        auto action = AutomationAction::Create(name);
        if (!action) throw AutomationLoadError("unknown action " + name);
        action->Load(object);
        actions.push_back(std::move(action));
    }
    return actions;
}

AutomationJson AutomationPlan::WriteActions(const std::vector<std::shared_ptr<AutomationAction>>& actions) {
    AutomationJson list = AutomationJson::array();
    for (const auto& action : actions) {
        AutomationJson object = AutomationJson::object();
        // Set before Save so that "Type" leads the object: the ordered JSON type keeps insertion
        // order.
        object["Type"] = AutomationAction::GetNameFromType(*action);
        action->Save(object);
        list.push_back(std::move(object));
    }
    return list;
}

std::shared_ptr<AutomationPlan> AutomationPlan::LoadOrThrow(const std::string& json) {
    // With exceptions switched off, malformed text comes back as a discarded value, which the next
    // line reports as an AutomationLoadError.
    AutomationJson root = AutomationJson::parse(json, nullptr, false);
    if (root.is_discarded()) throw AutomationLoadError("the plan is no valid JSON");
    if (!root.is_object()) throw AutomationLoadError("a plan is a JSON object");
    auto actions = root.find("Actions");
    if (actions == root.end()) {
        Engine::Debug::LogError("Unable to deserialize automation plan. No actions found.");
        return nullptr;
    }
    // An empty list passes both tests and gives a plan without actions, not null.
    if (!actions->is_array() ||
        !std::all_of(actions->begin(), actions->end(), [](const AutomationJson& item) { return item.is_object(); })) {
        return nullptr;
    }
    auto plan = std::make_shared<AutomationPlan>();
    plan->m_actions = ReadActions(*actions, true);
    return plan;
}

std::shared_ptr<AutomationPlan> AutomationPlan::Load(const std::string& json) {
    try {
        return LoadOrThrow(json);
    } catch (const std::exception& error) {
        Engine::Debug::LogError(std::string("Unable to load automation plan: ") + error.what());
        return nullptr;
    }
}

std::vector<std::shared_ptr<AutomationAction>> AutomationPlan::LoadInvokedFile(const std::string& path) {
    if (!IsSafeResourcePath(path)) throw AutomationLoadError("an invoked file must lie inside the resources: " + path);
    auto& loading = LoadingFiles();
    if (std::find(loading.begin(), loading.end(), path) != loading.end()) {
        throw AutomationLoadError("the plan file " + path + " invokes itself");
    }
    // The outermost plan arrives as text and is not on the stack, so 16 nested files are accepted
    // and the 17th is refused.
    if (loading.size() >= kMaxInvokeDepth) {
        throw AutomationLoadError("plan files invoke each other more than 16 deep at " + path);
    }
    std::optional<std::string> text = Engine::Resources::LoadText(path);
    if (!text) throw AutomationLoadError("no plan file " + path);
    // Pushed after the checks and popped on return, so a file may be invoked again later in the
    // tree, though not from within its own load.
    LoadingFile entry(path);
    auto plan = LoadOrThrow(*text);
    if (!plan) throw AutomationLoadError("the plan file " + path + " holds no plan");
    return plan->m_actions;
}

AutomationJson AutomationPlan::ToJson() const {
    AutomationJson root = AutomationJson::object();
    root["Actions"] = WriteActions(m_actions);
    return root;
}

void AutomationPlan::Save(const std::string& path) const {
    // An existing file is emptied as soon as it opens; missing folders are not created.
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file) throw Runtime::IOException("Cannot write the plan to " + path);
    file << ToJson().dump(2);
}

}  // namespace Brask::Tezra::StartScreen
