/*
 * Connects button clicks to the stored environment and the stage switch. A click travels through
 * the view's event to the presenter, which stores the name, activates stage one and then raises
 * its own event. When the storage already answers a name, as EnvironmentDataStorage does with
 * "prod", the presenter leaves the view alone and raises the event inside Initialize, so listeners
 * must subscribe before that call.
 */
#include "bootstrap/environments/EnvironmentSelector.h"

#include <utility>

#include "bootstrap/environments/IEnvironmentDataStorage.h"
#include "bootstrap/environments/Stages.h"
#include "engine/ui/canvas/Button.h"
#include "runtime/Exception.h"

namespace Brask::Tezra::Bootstrap::Environments {

void EnvironmentSelectorView::Initialize() {
    for (const EnvironmentButton& button : environmentButtons) {
        if (!button.Button) continue;
        // The handler captures this copy, so later changes to environmentButtons do not alter the
        // name a click raises.
        std::string environment = button.Environment;
        m_clicks.push_back(
            button.Button->OnClick().Subscribe([this, environment]() { m_environmentSelected.Raise(environment); }));
    }
}

EnvironmentSelectorPresenter::EnvironmentSelectorPresenter(
    Engine::Ref<IEnvironmentSelectorView> view, Engine::Ref<Stages> stages,
    std::shared_ptr<IEnvironmentDataStorage> environmentDataStorage)
    : m_view(std::move(view)),
      m_stages(std::move(stages)),
      m_environmentDataStorage(std::move(environmentDataStorage)) {}

EnvironmentSelectorPresenter::~EnvironmentSelectorPresenter() = default;

void EnvironmentSelectorPresenter::Initialize() {
    if (!m_environmentDataStorage->GetEnvironment().empty()) {
        ActivateStageOne();
        return;
    }
    m_view->Initialize();
    m_viewSelection = m_view->EnvironmentSelected().Subscribe(
        [this](const std::string& environment) { OnSelectEnvironment(environment); });
}

void EnvironmentSelectorPresenter::OnSelectEnvironment(const std::string& environment) {
    if (environment.empty()) throw Runtime::ArgumentNullException("environment");
    m_environmentDataStorage->SetEnvironment(environment);
    ActivateStageOne();
}

void EnvironmentSelectorPresenter::ActivateStageOne() {
    m_stages->ActivateStageOne();
    m_environmentSelected.Raise();
}

}  // namespace Brask::Tezra::Bootstrap::Environments
