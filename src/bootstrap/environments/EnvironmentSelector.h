#pragma once
// The debug screen on which a developer picks the server environment before
// start-up runs. The presenter skips the screen when an environment is
// already stored; otherwise it waits for the view's choice, stores it and
// moves on to stage one, then announces EnvironmentSelected.
//
// Main thread only.

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "runtime/Event.h"

namespace Engine::UI {
class Button;
}

namespace Brask::Tezra::Bootstrap::Environments {

class IEnvironmentDataStorage;
class Stages;

// One button of the selection screen.
struct EnvironmentButton {
    Engine::Ref<Engine::UI::Button> Button;
    std::string Environment;
};

class IEnvironmentSelectorView {
public:
    virtual ~IEnvironmentSelectorView() = default;
    // Raised with the chosen environment's name.
    virtual Runtime::EventSource<std::string>& EnvironmentSelected() = 0;
    virtual void Initialize() = 0;
};

class EnvironmentSelectorView final : public Engine::Behaviour, public IEnvironmentSelectorView {
public:
    std::vector<EnvironmentButton> environmentButtons;

    Runtime::EventSource<std::string>& EnvironmentSelected() override { return m_environmentSelected; }
    // Makes every button raise EnvironmentSelected with its environment.
    void Initialize() override;

private:
    Runtime::Event<std::string> m_environmentSelected;
    std::vector<Runtime::Connection> m_clicks;
};

class EnvironmentSelectorPresenter {
public:
    EnvironmentSelectorPresenter(Engine::Ref<IEnvironmentSelectorView> view, Engine::Ref<Stages> stages,
                                 std::shared_ptr<IEnvironmentDataStorage> environmentDataStorage);
    ~EnvironmentSelectorPresenter();

    Runtime::EventSource<>& EnvironmentSelected() { return m_environmentSelected; }

    void Initialize();
    void ActivateStageOne();
    // ArgumentNullException naming "environment" for an empty name.
    void OnSelectEnvironment(const std::string& environment);

private:
    Engine::Ref<IEnvironmentSelectorView> m_view;
    Engine::Ref<Stages> m_stages;
    std::shared_ptr<IEnvironmentDataStorage> m_environmentDataStorage;
    Runtime::Event<> m_environmentSelected;
    Runtime::Connection m_viewSelection;
};

}  // namespace Brask::Tezra::Bootstrap::Environments
