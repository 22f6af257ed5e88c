#pragma once
// The framework's own automation actions: find and prepare scene objects and keep them in the
// context under names, pass values on, load scenes and object templates, log, wait, and splice other
// plan files into the running plan (Invoke). Settings holding a context key name the value
// directly (no "$"). Each registers under its name in AutomationAction::Init.
//
// Main thread only.

#include <map>
#include <optional>
#include <memory>
#include <string>
#include <vector>

#include "shell/tutorials/AutomationAction.h"

namespace Brask::Tezra::StartScreen {

// "FindGameObjectByName": without Input, the active scene object named ObjectName; with Input, the
// first scene object of the sequence under that key named exactly ObjectName. Stored under Output.
class FindSceneObjectByNameAction final : public AutomationAction {
public:
    std::string Input;
    std::string ObjectName;
    std::string Output;

    void Enter(AutomationContext& context) override;
    const PropertyTable& Properties() const override;
};

// "GetComponent": the component named ComponentType (as registered for templates) of the scene
// object under GameObject, stored under Output; nothing when either is missing.
class GetComponentAction final : public AutomationAction {
public:
    std::string GameObject;
    std::string ComponentType;
    std::string Output;

    void Enter(AutomationContext& context) override;
    const PropertyTable& Properties() const override;
};

// "InstantiateObject": a clone of the scene object under GameObject, stored under Output when set.
class InstantiateObjectAction final : public AutomationAction {
public:
    std::string GameObject;
    std::string Output;

    void Enter(AutomationContext& context) override;
    const PropertyTable& Properties() const override;
};

// "ResourceLoad": the object template at ResourcePath (Engine::Templates' sleeping prototype, for
// "InstantiateObject" to clone), stored (null when there is none) under Output when set.
class ResourceLoadAction final : public AutomationAction {
public:
    std::string ResourcePath;
    std::string Output;

    void Enter(AutomationContext& context) override;
    const PropertyTable& Properties() const override;
};

// "SetContextValue": the value under PropertyValue copied to PropertyName (the empty value when
// the source is missing).
class SetContextValueAction final : public AutomationAction {
public:
    std::string PropertyName;
    std::string PropertyValue;

    void Enter(AutomationContext& context) override;
    const PropertyTable& Properties() const override;
};

// "SetGameObjectActive": activates or deactivates the live scene object under GameObject.
class SetSceneObjectActiveAction final : public AutomationAction {
public:
    std::string GameObject;
    bool Active = false;

    void Enter(AutomationContext& context) override;
    const PropertyTable& Properties() const override;
};

// "SetLocalPosition": the local position of the scene object under GameObject.
class SetLocalPositionAction final : public AutomationAction {
public:
    std::string GameObject;
    Engine::Vector3 LocalPosition;

    void Enter(AutomationContext& context) override;
    const PropertyTable& Properties() const override;
};

enum class LoadSceneActionType : int32_t { Normal = 0, Additive = 1 };

// "LoadScene": Normal replaces the open scenes, Additive adds the scene; other values load nothing.
class LoadSceneAction final : public AutomationAction {
public:
    std::string SceneName;
    LoadSceneActionType LoadingType = LoadSceneActionType::Normal;

    void Enter(AutomationContext& context) override;
    const PropertyTable& Properties() const override;
};

// "Log": the message as an information line.
class LogAction final : public AutomationAction {
public:
    std::string Message;

    void Enter(AutomationContext& context) override;
    const PropertyTable& Properties() const override;
};

// "Wait": Time seconds of game time, counted from the frame it starts in; the next action starts
// in the frame the wait runs out.
class WaitAction final : public AutomationAction {
public:
    float Time = 0.0f;

    Status Update(float deltaTime, AutomationContext& context) override;
    const PropertyTable& Properties() const override;
};

// "Group": holds a nested list of actions that the plan loads and saves; entering it runs none of
// them, and the service neither runs nor disposes them.
class GroupAction final : public AutomationAction {
public:
    static constexpr int32_t kMaxNesting = 16;

    std::vector<std::shared_ptr<AutomationAction>>& Actions() { return m_actions; }
    const std::vector<std::shared_ptr<AutomationAction>>& Actions() const { return m_actions; }

    void Load(const AutomationJson& values) override;
    void Save(AutomationJson& values) const override;

private:
    std::vector<std::shared_ptr<AutomationAction>> m_actions;
};

// "Invoke": the actions of ActionFile (read while the enclosing plan loads) run right after it,
// with every other key of its object put into the context first; with Condition naming a false
// flag it does nothing.
class InvokeAction final : public AutomationAction {
public:
    std::string ActionFile;
    std::string Condition;

    void SetProperty(const std::string& name, AutomationJson value);
    const std::map<std::string, AutomationJson>& PassedOn() const { return m_properties; }
    const std::vector<std::shared_ptr<AutomationAction>>& InvokedActions() const { return m_actions; }

    // The text of the plan file at `path` in the built-in resources, or nothing.
    static std::optional<std::string> LoadTextFromResourcePath(const std::string& path);

    void Enter(AutomationContext& context) override;
    void Load(const AutomationJson& values) override;
    void Save(AutomationJson& values) const override;

private:
    std::map<std::string, AutomationJson> m_properties;
    std::vector<std::shared_ptr<AutomationAction>> m_actions;
};

// Has no name, so no plan can create it; it sets nothing.
class SetComponentPropertyAction final : public AutomationAction {
public:
    std::string GameObject;
    std::string PropertyName;

    const PropertyTable& Properties() const override;
};

// Registers the twelve names above in their table order, then the advisor step ("Advisor",
// AdvisorAction.h); called by AutomationAction::Init.
void RegisterGenericAutomationActions();

}  // namespace Brask::Tezra::StartScreen
