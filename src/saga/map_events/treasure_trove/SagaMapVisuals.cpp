/*
 * Draws the treasure trove event on the saga map: a marker on the point of each event level, the
 * treasure on the point after the last one, and a dark background behind them.
 * SagaMapPresenterFactory makes a SagaMapPresenter and refreshes it at once; Refresh turns the
 * saved data and the configuration into a level range and passes it on to the points, the
 * background and the treasure. The presenters check that their view still exists before using it,
 * since the scene can destroy it first. Their Dispose methods remove the views and may run twice,
 * because the destructors call them too.
 */
#include "saga/map_events/treasure_trove/SagaMapVisuals.h"

#include <algorithm>
#include <string>
#include <utility>

#include "bootstrap/commons/engine/IConfigurationDataProvider.h"
#include "bootstrap/commons/persistence/IPersistentDataProvider.h"
#include "engine/Debug.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/rendering/Material.h"
#include "engine/rendering/MeshFilter.h"
#include "engine/rendering/Renderer.h"
#include "engine/routines/YieldInstruction.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Camera.h"
#include "player/sections/saga/SagaPersistentData.h"
#include "player/sections/saga/config/PigsTreasureTroveConfiguration.h"
#include "runtime/Exception.h"
#include "saga/map_events/SagaMapEvent.h"
#include "saga/map_events/treasure_trove/PigsTreasureTroveRewardProvider.h"
#include "ui/core/UI.h"

namespace Brask::Tezra::Saga::TreasureTrove {
namespace {

constexpr const char* ColorProperty = "_Color";

// Shifts everything under the root, not just a newly added view, so a caller that raises a lasting
// object must later lower it by the same amount. The queue stops at 0: 3 shifted by -10 becomes 0,
// not -7.
void RaiseRenderQueues(Engine::GameObject* root, int32_t delta) {
    if (root == nullptr) return;
    for (Engine::Renderer* renderer : root->GetComponentsInChildren<Engine::Renderer>(true)) {
        // Each renderer's own instance: a material shared with other points stays as it is.
        for (const std::shared_ptr<Engine::Material>& material : renderer->Materials()) {
            if (material) material->SetRenderQueue(std::max(0, material->RenderQueue() + delta));
        }
    }
}

// Destroys the whole game object, not only the component, so the view's visuals leave the map with
// it.
void DestroyObjectOf(Engine::Component* component) {
    if (component != nullptr) Engine::Object::Destroy(component->GameObject());
}

}  // namespace

// Leaves one guard active, picked at random for each new view. With three guards and 1 chosen, the
// second is shown and the other two are hidden; an empty slot is passed over.
void SagaMapPointCompletedView::Awake() {
    if (m_guards.empty()) return;
    int32_t chosen = Engine::Random::Range(0, static_cast<int32_t>(m_guards.size()));
    for (size_t i = 0; i < m_guards.size(); ++i) {
        if (Engine::GameObject* guard = m_guards[i].Get()) guard->SetActive(static_cast<int32_t>(i) == chosen);
    }
}

void SagaMapPointCompletedView::Dispose() { DestroyObjectOf(this); }

void SagaMapPointNotCompletedView::Dispose() { DestroyObjectOf(this); }

SagaMapPointPresenter::SagaMapPointPresenter(int32_t level, Engine::GameObject* parent)
    : m_level(level), m_parent(parent) {}

SagaMapPointPresenter::~SagaMapPointPresenter() { Dispose(); }

void SagaMapPointPresenter::SetState(SagaMapPointState state) {
    // Checked before anything is touched, so a bad state throws with the old marker still in
    // place.
    if (state != SagaMapPointState::Completed && state != SagaMapPointState::NotCompleted) {
        throw Runtime::ArgumentOutOfRangeException("state");
    }
    if (ISagaMapPointView* view = m_view.Get()) {
        // Undoes the raise made when the old view was added. Without it the point's own renderers,
        // which stay, would climb by RENDER_QUEUE_OFFSET at each state change. It runs before the
        // view is disposed of, while the same renderers are still under the parent.
        ChangeRenderQueue(-RENDER_QUEUE_OFFSET);
        view->Dispose();
        m_view = nullptr;
    }
    Engine::GameObject* parent = m_parent.Get();
    if (parent == nullptr) return;
    if (state == SagaMapPointState::NotCompleted) {
        m_view = Engine::Ref<ISagaMapPointView>(UI::UI::Create<SagaMapPointNotCompletedView>(parent->Transform()));
    } else {
        m_view = Engine::Ref<ISagaMapPointView>(UI::UI::Create<SagaMapPointCompletedView>(parent->Transform()));
    }
    // Comes after the creation so that the new view's renderers, now children of the point, are
    // raised together with the point's own.
    ChangeRenderQueue(RENDER_QUEUE_OFFSET);
}

void SagaMapPointPresenter::ChangeRenderQueue(int32_t renderQueueDelta) {
    RaiseRenderQueues(m_parent.Get(), renderQueueDelta);
}

void SagaMapPointPresenter::Dispose() {
    ISagaMapPointView* view = m_view.Get();
    // Cleared first, so that a second call, such as the destructor's after an explicit Dispose,
    // stops at the null check and does not lower the queues again.
    m_view = nullptr;
    if (view == nullptr) return;
    ChangeRenderQueue(-RENDER_QUEUE_OFFSET);
    view->Dispose();
}

SagaMapPointsPresenter::SagaMapPointsPresenter(ISagaMapPointProvider* sagaMapPointProvider)
    : m_sagaMapPointProvider(sagaMapPointProvider) {}

// Covers levelFrom up to but not including levelTo. With 20, 25 and a current level of 22, points
// 20 and 21 are completed and 22 to 24 are not. Points made by earlier calls are kept and updated
// as well, even outside the new range, until Dispose.
void SagaMapPointsPresenter::Refresh(int32_t levelFrom, int32_t levelTo, int32_t levelCurrent) {
    for (int32_t level = levelFrom; level < std::max(levelFrom, levelTo); ++level) {
        if (m_points.contains(level)) continue;
        Engine::GameObject* point = nullptr;
        if (m_sagaMapPointProvider == nullptr || !m_sagaMapPointProvider->TryGetLevelPointObject(level, point) ||
            point == nullptr) {
            Engine::Debug::LogWarning("The saga map has no point for the treasure trove's level " +
                                      std::to_string(level));
            // A level without a point is not stored, so the next Refresh looks for it again.
            continue;
        }
        m_points.emplace(level, std::make_unique<SagaMapPointPresenter>(level, point));
    }
    for (auto& [level, presenter] : m_points) {
        presenter->SetState(level >= levelCurrent ? SagaMapPointState::NotCompleted : SagaMapPointState::Completed);
    }
}

void SagaMapPointsPresenter::Dispose() {
    for (auto& [level, presenter] : m_points) presenter->Dispose();
    m_points.clear();
}

// Never lowered again, unlike the shift on a map point: these renderers belong to the view's own
// object and go away with it.
void SagaMapTreasureView::Awake() { RaiseRenderQueues(GameObject(), RENDER_QUEUE_OFFSET); }

void SagaMapTreasureView::SetRewardType(GameServer::Common::Models::Rewards::RewardType rewardType) {
    // Looks for a match before switching any container, so the exception leaves the layouts as
    // they were.
    bool found = std::any_of(
        m_layouts.begin(), m_layouts.end(),
        [rewardType](const SagaMapTreasureRewardLayout& layout) { return layout.RewardType == rewardType; });
    if (!found) {
        throw Runtime::InvalidOperationException("Saga map treasure view does not contain reward layout for " +
                                                 std::string(ToString(rewardType)));
    }
    for (const SagaMapTreasureRewardLayout& layout : m_layouts) {
        if (Engine::GameObject* container = layout.Container.Get()) {
            container->SetActive(layout.RewardType == rewardType);
        }
    }
}

void SagaMapTreasureView::SetAmount(int32_t amount) {
    if (Engine::TextMesh* label = m_labelAmount.Get()) label->SetText(std::to_string(amount));
}

void SagaMapTreasureView::Dispose() { DestroyObjectOf(this); }

SagaMapTreasurePresenter::SagaMapTreasurePresenter(SagaMapTreasureView& view, const Rewards::RewardPtr& reward)
    : m_view(&view) {
    // Without a reward the view keeps the layout and amount text it was created with.
    if (reward == nullptr) return;
    try {
        view.SetRewardType(reward->RewardType());
    } catch (const Runtime::InvalidOperationException& error) {
        // The treasure still stands, without a layout; the rest of the map is kept.
        Engine::Debug::LogError(error.Message());
        for (const SagaMapTreasureRewardLayout& layout : view.m_layouts) {
            if (Engine::GameObject* container = layout.Container.Get()) container->SetActive(false);
        }
    }
    // Reached after a missing layout too, so the amount is set in either case.
    view.SetAmount(reward->Amount());
}

SagaMapTreasurePresenter::~SagaMapTreasurePresenter() { Dispose(); }

void SagaMapTreasurePresenter::SetPosition(Engine::Vector3 position) {
    if (SagaMapTreasureView* view = m_view.Get()) view->Transform()->SetPosition(position);
}

void SagaMapTreasurePresenter::Dispose() {
    if (SagaMapTreasureView* view = m_view.Get()) view->Dispose();
    m_view = nullptr;
}

void SagaMapDarkenBackgroundView::Awake() {
    Engine::MeshRenderer* renderer = m_meshRenderer.Get();
    std::shared_ptr<Engine::Material> material = renderer != nullptr ? renderer->Material() : nullptr;
    if (material && material->HasProperty(ColorProperty)) m_color = material->GetColor(ColorProperty);
    // The material's own alpha is the ceiling of the fades; SetAlpha scales it instead of
    // replacing it.
    m_initialAlpha = m_color.a;
}

// Keeps the background centred on the main camera in x and y while the map scrolls, with z held at
// 0. Without a main camera it stays where it is.
void SagaMapDarkenBackgroundView::Update() {
    Engine::Camera* camera = Engine::Camera::Main();
    if (camera == nullptr) return;
    Engine::Vector3 at = camera->Transform()->Position();
    Transform()->SetPosition(Engine::Vector3(at.x, at.y, 0.0f));
}

void SagaMapDarkenBackgroundView::SetAlpha(float alpha) {
    m_alpha = alpha;
    Engine::MeshRenderer* renderer = m_meshRenderer.Get();
    std::shared_ptr<Engine::Material> material = renderer != nullptr ? renderer->Material() : nullptr;
    if (material == nullptr) return;
    Engine::Color color = m_color;
    // The argument is a factor from 0 to 1: an initial alpha of 0.6 with a factor of 0.5 writes
    // 0.3.
    color.a = m_initialAlpha * alpha;
    material->SetColor(ColorProperty, color);
}

void SagaMapDarkenBackgroundView::Dispose() { DestroyObjectOf(this); }

// Takes about one second, since the factor grows by the frame time: steps of 0.02 need about 50
// frames. The clamp makes the last step land on exactly 1, which ends the loop.
Engine::Routine SagaMapDarkenBackgroundView::FadeIn() {
    float alpha = 0.0f;
    SetAlpha(alpha);
    while (alpha < 1.0f) {
        co_yield nullptr;
        alpha = std::min(1.0f, alpha + Engine::Time::DeltaTime());
        SetAlpha(alpha);
    }
}

Engine::Routine SagaMapDarkenBackgroundView::FadeOut() {
    float alpha = 1.0f;
    SetAlpha(alpha);
    while (alpha > 0.0f) {
        co_yield nullptr;
        alpha = std::max(0.0f, alpha - Engine::Time::DeltaTime());
        SetAlpha(alpha);
    }
    // The view removes itself at the end of the fade, as the presenter that started it may be gone
    // by then.
    Dispose();
}

SagaMapDarkenBackgroundPresenter::SagaMapDarkenBackgroundPresenter(SagaMapDarkenBackgroundView& view) : m_view(&view) {
    view.StartCoroutine(view.FadeIn());
}

SagaMapDarkenBackgroundPresenter::~SagaMapDarkenBackgroundPresenter() { Dispose(); }

void SagaMapDarkenBackgroundPresenter::Dispose() {
    SagaMapDarkenBackgroundView* view = m_view.Get();
    m_view = nullptr;
    if (view == nullptr) return;
    // Stops a fade-in that is still running; otherwise both routines would set the alpha in the
    // same frames.
    view->StopAllCoroutines();
    // A coroutine needs an active object to run on. Under a hidden map the fade would not finish
    // and the object would stay, so it is destroyed directly.
    if (view->GameObject()->ActiveInHierarchy()) {
        view->StartCoroutine(view->FadeOut());
    } else {
        view->Dispose();
    }
}

SagaMapPresenter::SagaMapPresenter(std::shared_ptr<ConfigurationProvider> configurationProvider,
                                   std::shared_ptr<DataProvider> dataProvider,
                                   std::shared_ptr<PigsTreasureTroveRewardProvider> rewardProvider,
                                   ISagaMapPointProvider* sagaMapPointProvider, Engine::Transform* mapRoot)
    : m_configurationProvider(std::move(configurationProvider)),
      m_dataProvider(std::move(dataProvider)),
      m_rewardProvider(std::move(rewardProvider)),
      m_sagaMapPointProvider(sagaMapPointProvider),
      m_pointsPresenter(sagaMapPointProvider),
      m_mapRoot(mapRoot) {}

SagaMapPresenter::~SagaMapPresenter() { Dispose(); }

void SagaMapPresenter::Refresh() {
    std::shared_ptr<PigsTreasureTroveData> data = m_dataProvider ? m_dataProvider->Value() : nullptr;
    if (data == nullptr || m_configurationProvider == nullptr) return;
    int32_t levelFrom = data->EventActivationLevel;
    // The end is exclusive for the points, and the treasure stands on it: activation level 20 with
    // 5 levels marks 20 to 24 and puts the treasure at 25.
    int32_t levelTo = levelFrom + m_configurationProvider->GetConfiguration().UsableNumberOfLevel();
    m_pointsPresenter.Refresh(levelFrom, levelTo, data->CurrentPlayerLevel);
    RefreshDarkenBackground();
    RefreshTreasurePresenter(levelTo);
}

void SagaMapPresenter::RefreshDarkenBackground() {
    // A living background is kept, so refreshing does not restart its fade-in. One whose view was
    // destroyed is made anew.
    if (m_darkenBackgroundPresenter && m_darkenBackgroundPresenter->View() != nullptr) return;
    Engine::Transform* root = m_mapRoot.Get();
    if (root == nullptr) return;
    SagaMapDarkenBackgroundView* view = UI::UI::Create<SagaMapDarkenBackgroundView>(root);
    if (view == nullptr) return;
    m_darkenBackgroundPresenter = std::make_unique<SagaMapDarkenBackgroundPresenter>(*view);
}

void SagaMapPresenter::RefreshTreasurePresenter(int32_t levelTo) {
    Engine::Vector3 position;
    // Position and reward are both obtained before anything is created, so a failure of either
    // adds no treasure and leaves an existing one where it is.
    if (m_sagaMapPointProvider == nullptr || !m_sagaMapPointProvider->TryGetLevelPointPosition(levelTo, position)) {
        return;
    }
    Rewards::RewardPtr reward;
    if (m_rewardProvider == nullptr || !m_rewardProvider->TryGetReward(reward)) return;
    // The reward goes into the view only when it is created; a later refresh with the view still
    // alive just moves it.
    if (m_treasurePresenter == nullptr || m_treasurePresenter->View() == nullptr) {
        Engine::Transform* root = m_mapRoot.Get();
        if (root == nullptr) return;
        SagaMapTreasureView* view = UI::UI::Create<SagaMapTreasureView>(root);
        if (view == nullptr) return;
        m_treasurePresenter = std::make_unique<SagaMapTreasurePresenter>(*view, reward);
    }
    m_treasurePresenter->SetPosition(position);
}

void SagaMapPresenter::Dispose() {
    // The background may go on fading after its presenter is released, because the routine runs on
    // the view.
    if (m_darkenBackgroundPresenter) m_darkenBackgroundPresenter->Dispose();
    m_darkenBackgroundPresenter.reset();
    if (m_treasurePresenter) m_treasurePresenter->Dispose();
    m_treasurePresenter.reset();
    m_pointsPresenter.Dispose();
}

SagaMapPresenterFactory::SagaMapPresenterFactory(std::shared_ptr<ConfigurationProvider> configurationProvider,
                                                 std::shared_ptr<DataProvider> dataProvider,
                                                 std::shared_ptr<PigsTreasureTroveRewardProvider> rewardProvider)
    : m_configurationProvider(std::move(configurationProvider)),
      m_dataProvider(std::move(dataProvider)),
      m_rewardProvider(std::move(rewardProvider)) {}

std::unique_ptr<SagaMapPresenter> SagaMapPresenterFactory::Create(ISagaMapPointProvider* sagaMapPointProvider,
                                                                  Engine::Transform* mapRoot) {
    auto presenter = std::make_unique<SagaMapPresenter>(m_configurationProvider, m_dataProvider, m_rewardProvider,
                                                        sagaMapPointProvider, mapRoot);
    // The presenter is returned even when there is no saved event and nothing was drawn; a later
    // Refresh can fill it. It uses the point provider again then, so the provider must live as
    // long.
    presenter->Refresh();
    return presenter;
}

}  // namespace Brask::Tezra::Saga::TreasureTrove
