/*
 * Implements the general steps of automation plans: finding, cloning, moving and switching scene
 * objects, loading resources and scenes, logging, waiting, grouping and invoking further actions.
 * Steps work together through the AutomationContext: one stores its result under its Output key
 * and a later one reads it by that key, so their order in a plan matters. Most describe their
 * settings in a table returned by Properties, while GroupAction and InvokeAction read and write
 * their JSON themselves. The registration function at the end ties the type names to the classes.
 */
#include "shell/tutorials/GenericActions.h"

#include <typeinfo>

#include "engine/Debug.h"
#include "engine/Resources.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/content/Templates.h"
#include "engine/scene/Object.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "shell/tutorials/AdvisorAction.h"
#include "shell/tutorials/AutomationContext.h"
#include "shell/tutorials/AutomationPlan.h"

namespace Brask::Tezra::StartScreen {

namespace {

// For steps that cannot go on without their object: an absent value and one that is no scene
// object both end in the same exception. Steps that tolerate a missing object call SceneObjectOf
// directly.
Engine::GameObject* RequireSceneObject(const AutomationContext& context, const std::string& key) {
    Engine::GameObject* object = SceneObjectOf(AutomationAction::GetContextValue(context, key));
    if (!object) throw Runtime::InvalidOperationException("No scene object under " + key);
    return object;
}

void RequireKey(const std::string& key, const char* setting) {
    if (key.empty()) throw Runtime::ArgumentException(std::string("The setting ") + setting + " is needed");
}

// A passed-on JSON value as the context keeps it: texts and flags as such, the rest as JSON.
AutomationValue FromJson(const AutomationJson& value) {
    // Numbers, lists and objects pass all three tests and stay JSON: "on" becomes a text and true
    // a flag, but 3 is kept as a JSON value and not turned into a float.
    if (value.is_string()) return AutomationValue{value.get<std::string>()};
    if (value.is_boolean()) return AutomationValue{value.get<bool>()};
    // JSON null becomes the empty value, the same one the find steps store when they find nothing.
    if (value.is_null()) return AutomationValue{};
    return AutomationValue{value};
}

// How deeply groups are being read; a group nested deeper fails the load.
int32_t& GroupNesting() {
    // One counter shared by all groups, because a nested group is loaded through
    // AutomationPlan::ReadActions, which is not told the depth. It has no synchronisation, so
    // loads must not run on several threads at once.
    static int32_t nesting = 0;
    return nesting;
}

}  // namespace

// Without Input the search covers the scene; with it, only the sequence stored under that key.
// Output is written in both cases, with the empty value when nothing matches, so a later step does
// not take an older result for this one.
void FindSceneObjectByNameAction::Enter(AutomationContext& context) {
    RequireKey(Output, "Output");
    if (Input.empty()) {
        Engine::GameObject* found = Engine::GameObject::Find(ObjectName);
        context.Set(Output, found ? AutomationValue{Engine::Ref<Engine::GameObject>(found)} : AutomationValue{});
        return;
    }
    const auto* sequence = ValueAs<std::vector<Engine::Ref<Engine::GameObject>>>(context.Get(Input));
    if (!sequence) throw Runtime::InvalidCastException("The value under " + Input + " is no sequence of scene objects");
    for (const auto& object : *sequence) {
        // An entry whose object has gone is skipped before its name is read. With duplicates the
        // first match wins: in A, B, B a search for B gives the second entry.
        if (object.Get() && object->Name() == ObjectName) {
            context.Set(Output, AutomationValue{object});
            return;
        }
    }
    context.Set(Output, AutomationValue{});
}

const PropertyTable& FindSceneObjectByNameAction::Properties() const {
    using A = FindSceneObjectByNameAction;
    // Built on the first call and shared by all instances, which works because it holds member
    // pointers and not addresses inside one object. The other tables here follow the same pattern.
    static const PropertyTable table{Props::Text("Input", &A::Input), Props::Text("ObjectName", &A::ObjectName),
                                     Props::Text("Output", &A::Output)};
    return table;
}

// Lenient throughout: a missing object, an unregistered type name or an absent component ends the
// step without an error. Unlike the find step, it then leaves Output as it was.
void GetComponentAction::Enter(AutomationContext& context) {
    Engine::GameObject* object = SceneObjectOf(GetContextValue(context, GameObject));
    if (!object) return;
    const Engine::ComponentRegistry::Entry* entry = Engine::ComponentRegistry::Find(ComponentType);
    if (!entry || !entry->type) return;
    for (Engine::Component* component : object->GetComponents<Engine::Component>()) {
        // Compares the exact dynamic type, so a component of a class derived from the requested
        // one does not match.
        if (typeid(*component) == entry->type->TypeInfo()) {
            if (!Output.empty()) context.Set(Output, AutomationValue{Engine::Ref<Engine::Component>(component)});
            return;
        }
    }
}

const PropertyTable& GetComponentAction::Properties() const {
    using A = GetComponentAction;
    static const PropertyTable table{Props::Text("GameObject", &A::GameObject),
                                     Props::Text("ComponentType", &A::ComponentType),
                                     Props::Text("Output", &A::Output)};
    return table;
}

void InstantiateObjectAction::Enter(AutomationContext& context) {
    Engine::GameObject* source = RequireSceneObject(context, GameObject);
    // The clone is made even when Output is empty; the key only decides whether later steps can
    // reach it.
    Engine::GameObject* clone = Engine::Object::Instantiate(source);
    if (!Output.empty()) context.Set(Output, AutomationValue{Engine::Ref<Engine::GameObject>(clone)});
}

const PropertyTable& InstantiateObjectAction::Properties() const {
    using A = InstantiateObjectAction;
    static const PropertyTable table{Props::Text("GameObject", &A::GameObject), Props::Text("Output", &A::Output)};
    return table;
}

void ResourceLoadAction::Enter(AutomationContext& context) {
    Engine::GameObject* loaded = nullptr;
    // The path is checked first, so Exists is not asked about a refused one. A refused path and an
    // absent resource are no errors: both leave `loaded` null and store the empty value under
    // Output.
    if (IsSafeResourcePath(ResourcePath) && Engine::Resources::Exists(ResourcePath)) {
        // The template itself, kept asleep for clones: nothing of it enters the scene.
        loaded = Engine::Templates::Prototype(ResourcePath);
    }
    if (!Output.empty()) {
        context.Set(Output, loaded ? AutomationValue{Engine::Ref<Engine::GameObject>(loaded)} : AutomationValue{});
    }
}

const PropertyTable& ResourceLoadAction::Properties() const {
    using A = ResourceLoadAction;
    static const PropertyTable table{Props::Text("ResourcePath", &A::ResourcePath), Props::Text("Output", &A::Output)};
    return table;
}

void SetContextValueAction::Enter(AutomationContext& context) {
    RequireKey(PropertyName, "PropertyName");
    // PropertyValue goes through GetContextValue; if that yields nothing, the empty value is
    // stored, so PropertyName is written either way.
    const AutomationValue* value = GetContextValue(context, PropertyValue);
    context.Set(PropertyName, value ? *value : AutomationValue{});
}

const PropertyTable& SetContextValueAction::Properties() const {
    using A = SetContextValueAction;
    static const PropertyTable table{Props::Text("PropertyName", &A::PropertyName),
                                     Props::Text("PropertyValue", &A::PropertyValue)};
    return table;
}

void SetSceneObjectActiveAction::Enter(AutomationContext& context) {
    // A missing object is passed over, whereas SetLocalPositionAction throws for one.
    if (Engine::GameObject* object = SceneObjectOf(GetContextValue(context, GameObject))) object->SetActive(Active);
}

const PropertyTable& SetSceneObjectActiveAction::Properties() const {
    using A = SetSceneObjectActiveAction;
    static const PropertyTable table{Props::Text("GameObject", &A::GameObject), Props::Bool("Active", &A::Active)};
    return table;
}

void SetLocalPositionAction::Enter(AutomationContext& context) {
    RequireSceneObject(context, GameObject)->Transform()->SetLocalPosition(LocalPosition);
}

const PropertyTable& SetLocalPositionAction::Properties() const {
    using A = SetLocalPositionAction;
    static const PropertyTable table{Props::Text("GameObject", &A::GameObject),
                                     Props::Vector3("LocalPosition", &A::LocalPosition)};
    return table;
}

void LoadSceneAction::Enter(AutomationContext&) {
    // Single replaces the loaded scenes, Additive keeps them and adds the new one.
    switch (LoadingType) {
        case LoadSceneActionType::Normal:
            Engine::SceneManager::LoadScene(SceneName, Engine::LoadSceneMode::Single);
            break;
        case LoadSceneActionType::Additive:
            Engine::SceneManager::LoadScene(SceneName, Engine::LoadSceneMode::Additive);
            break;
    }
}

const PropertyTable& LoadSceneAction::Properties() const {
    using A = LoadSceneAction;
    // The texts are the spellings used in plans; a new loading type needs an entry here as well as
    // a case in Enter.
    static const PropertyTable table{
        Props::Text("SceneName", &A::SceneName),
        Props::Enumeration("LoadingType", &A::LoadingType,
                           std::vector<std::pair<LoadSceneActionType, std::string>>{
                               {LoadSceneActionType::Normal, "Normal"}, {LoadSceneActionType::Additive, "Additive"}})};
    return table;
}

void LogAction::Enter(AutomationContext&) { Engine::Debug::Log(Message); }

const PropertyTable& LogAction::Properties() const {
    static const PropertyTable table{Props::Text("Message", &LogAction::Message)};
    return table;
}

// Counts the setting itself down. With Time 1.0 and frames of 0.4 it goes 0.6, 0.2, -0.2 and
// finishes on the third update; a Time of zero or less finishes on the first.
AutomationAction::Status WaitAction::Update(float deltaTime, AutomationContext&) {
    Time -= deltaTime;
    return Time > 0.0f ? Status::InProgress : Status::Finished;
}

const PropertyTable& WaitAction::Properties() const {
    static const PropertyTable table{Props::Float("Time", &WaitAction::Time)};
    return table;
}

void GroupAction::Load(const AutomationJson& values) {
    auto list = values.find("Actions");
    // A group without "Actions" is valid and keeps the list it has.
    if (list == values.end()) return;
    if (!list->is_array()) throw AutomationLoadError("a group's \"Actions\" is a list of actions");
    // All entries are checked before any is read, so a malformed list fails before the nesting
    // count is touched.
    for (const auto& item : *list) {
        if (!item.is_object()) throw AutomationLoadError("a group's \"Actions\" is a list of actions");
    }
    int32_t& nesting = GroupNesting();
    // The outermost group finds 0 here and the sixteenth finds 15; the seventeenth finds 16 and is
    // refused. This bounds the recursion that a deeply nested file could cause.
    if (nesting >= kMaxNesting) throw AutomationLoadError("groups are nested more than 16 deep");
    ++nesting;
    try {
        m_actions = AutomationPlan::ReadActions(*list, false);
    } catch (...) {
        // The count is static and outlives the failed load: without this step it would stay
        // raised, and later plans would be refused at a smaller depth.
        --nesting;
        throw;
    }
    --nesting;
}

void GroupAction::Save(AutomationJson& values) const { values["Actions"] = AutomationPlan::WriteActions(m_actions); }

void InvokeAction::SetProperty(const std::string& name, AutomationJson value) {
    // A name set twice keeps the last value.
    m_properties.insert_or_assign(name, std::move(value));
}

std::optional<std::string> InvokeAction::LoadTextFromResourcePath(const std::string& path) {
    if (!IsSafeResourcePath(path)) return std::nullopt;
    return Engine::Resources::LoadText(path);
}

// Apart from Type, ActionFile and Condition, each key is taken as a property to pass on, so a
// misspelt setting is not reported but ends up in the context.
void InvokeAction::Load(const AutomationJson& values) {
    if (!values.is_object()) throw AutomationLoadError("an action is a JSON object");
    for (const auto& [key, value] : values.items()) {
        if (key == "Type") continue;
        if (key == "ActionFile" || key == "Condition") {
            // Null: left unset, as the empty text.
            if (!value.is_string() && !value.is_null()) {
                throw AutomationLoadError("setting \"" + key + "\": expected a text");
            }
            const std::string text = value.is_null() ? std::string() : value.get<std::string>();
            if (key == "Condition") {
                Condition = text;
                continue;
            }
            ActionFile = text;
            // An empty file names none (a saved Invoke without a file writes it so).
            if (ActionFile.empty()) continue;
            // The file is read now, while the plan loads; Enter only inserts the actions gathered
            // here.
            auto actions = AutomationPlan::LoadInvokedFile(ActionFile);
            m_actions.insert(m_actions.end(), actions.begin(), actions.end());
            continue;
        }
        SetProperty(key, value);
    }
}

// Writes the file's name and not the actions read from it. Load keeps the reserved names out of
// m_properties, so properties that came from there cannot overwrite the two settings written
// first.
void InvokeAction::Save(AutomationJson& values) const {
    values["ActionFile"] = ActionFile;
    values["Condition"] = Condition;
    for (const auto& [key, value] : m_properties) values[key] = value;
}

void InvokeAction::Enter(AutomationContext& context) {
    if (!Condition.empty()) {
        const bool* flag = ValueAs<bool>(context.Get(Condition));
        // A value that is no flag is an error and does not count as false. An empty Condition
        // skips the test, and the step always invokes.
        if (!flag) throw Runtime::InvalidCastException("The condition " + Condition + " is no flag");
        // Leaves before anything is set: a false condition passes on neither properties nor
        // actions.
        if (!*flag) return;
    }
    // Set before the actions are inserted, so that these find the values when they run. Nothing
    // here removes them afterwards; steps after the invoked ones can see them too.
    for (const auto& [key, value] : m_properties) context.Set(key, FromJson(value));
    context.InsertInvokeActions(m_actions);
}

const PropertyTable& SetComponentPropertyAction::Properties() const {
    using A = SetComponentPropertyAction;
    static const PropertyTable table{Props::Text("GameObject", &A::GameObject),
                                     Props::Text("PropertyName", &A::PropertyName)};
    return table;
}

// The texts are what plan files name, and they differ from the class names in places:
// FindSceneObjectByNameAction is "FindGameObjectByName" and SetSceneObjectActiveAction is
// "SetGameObjectActive". A class can be renamed freely, but changing a text here breaks the plans
// that use it.
void RegisterGenericAutomationActions() {
    AutomationAction::AddTypeMapping<FindSceneObjectByNameAction>("FindGameObjectByName");
    AutomationAction::AddTypeMapping<InstantiateObjectAction>("InstantiateObject");
    AutomationAction::AddTypeMapping<LoadSceneAction>("LoadScene");
    AutomationAction::AddTypeMapping<SetContextValueAction>("SetContextValue");
    AutomationAction::AddTypeMapping<SetLocalPositionAction>("SetLocalPosition");
    AutomationAction::AddTypeMapping<WaitAction>("Wait");
    AutomationAction::AddTypeMapping<ResourceLoadAction>("ResourceLoad");
    AutomationAction::AddTypeMapping<LogAction>("Log");
    AutomationAction::AddTypeMapping<GetComponentAction>("GetComponent");
    AutomationAction::AddTypeMapping<GroupAction>("Group");
    AutomationAction::AddTypeMapping<InvokeAction>("Invoke");
    AutomationAction::AddTypeMapping<SetSceneObjectActiveAction>("SetGameObjectActive");
    AutomationAction::AddTypeMapping<AdvisorAction>("Advisor");
}

}  // namespace Brask::Tezra::StartScreen
