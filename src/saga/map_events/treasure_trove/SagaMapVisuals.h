#pragma once
// The pigs' treasure trove's look on the saga map while its event is shown: the map darkened, the
// event's level points lifted above the darkening (each renderer under a point raised by 10 in the
// render queue on its own material instance, so points that share a material do not raise each
// other) and marked as won (one guard figure, drawn at random) or still to win, and the treasure
// on the point after the event's last level with the reward's kind and full amount.
//
// The map presenter owns its pieces: disposing it (or dropping it) fades the darkening out and
// destroys it, destroys the treasure and lowers and removes every point's mark. The map torn down
// first destroys the views with it; the presenters then do nothing. Views are built from their
// registered templates.
//
// Main thread only.

#include <cstdint>
#include <map>
#include <memory>
#include <tuple>
#include <vector>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Ref.h"
#include "rewards/core/IReward.h"
#include "server/model/rewards/RewardType.h"

namespace Engine {
class GameObject;
class MeshRenderer;
class TextMesh;
class Transform;
}  // namespace Engine
namespace Brask::Tezra::Commons::Configuration {
template <class T>
class IConfigurationDataProvider;
}
namespace Brask::Tezra::Commons::Persistence {
template <class T>
class IPersistentDataProvider;
}
namespace Brask::Tezra::Saga {
class ISagaMapPointProvider;
struct PigsTreasureTroveConfiguration;
class PigsTreasureTroveData;
}  // namespace Brask::Tezra::Saga

namespace Brask::Tezra::Saga::TreasureTrove {

class PigsTreasureTroveRewardProvider;

enum class SagaMapPointState : int32_t { Completed = 0, NotCompleted = 1 };

class ISagaMapPointView {
public:
    virtual ~ISagaMapPointView() = default;
    // Destroys the view.
    virtual void Dispose() = 0;
};

// A won event level: one of its guards, drawn when the view wakes, stands on it.
class SagaMapPointCompletedView : public KXBehaviour, public ISagaMapPointView {
public:
    void Dispose() override;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_guards", s.m_guards);
    }

    std::vector<Engine::Ref<Engine::GameObject>> m_guards;

protected:
    void Awake() override;
};

class SagaMapPointNotCompletedView : public KXBehaviour, public ISagaMapPointView {
public:
    void Dispose() override;

    template <class V, class Self>
    static void SceneFields(V&, Self&) {}
};

class SagaMapPointPresenter {
public:
    static constexpr int32_t RENDER_QUEUE_OFFSET = 10;

    SagaMapPointPresenter(int32_t level, Engine::GameObject* parent);
    ~SagaMapPointPresenter();
    SagaMapPointPresenter(const SagaMapPointPresenter&) = delete;
    SagaMapPointPresenter& operator=(const SagaMapPointPresenter&) = delete;

    int32_t Level() const noexcept { return m_level; }
    // Replaces the mark; ArgumentOutOfRangeException for a state outside the two.
    void SetState(SagaMapPointState state);
    // Adds the delta to the render queue of each renderer's own material under the point.
    void ChangeRenderQueue(int32_t renderQueueDelta);
    void Dispose();
    ISagaMapPointView* View() const { return m_view.Get(); }

private:
    int32_t m_level;
    Engine::Ref<Engine::GameObject> m_parent;
    Engine::Ref<ISagaMapPointView> m_view;
};

class SagaMapPointsPresenter {
public:
    explicit SagaMapPointsPresenter(ISagaMapPointProvider* sagaMapPointProvider);

    // A presenter for every level of [levelFrom, levelTo) that has none yet and a point on the map;
    // levels from `levelCurrent` on are still to win, the others won.
    void Refresh(int32_t levelFrom, int32_t levelTo, int32_t levelCurrent);
    void Dispose();
    const std::map<int32_t, std::unique_ptr<SagaMapPointPresenter>>& Points() const noexcept { return m_points; }

private:
    ISagaMapPointProvider* m_sagaMapPointProvider;
    std::map<int32_t, std::unique_ptr<SagaMapPointPresenter>> m_points;
};

struct SagaMapTreasureRewardLayout {
    GameServer::Common::Models::Rewards::RewardType RewardType =
        GameServer::Common::Models::Rewards::RewardType::Undefined;
    Engine::Ref<Engine::GameObject> Container;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("RewardType", s.RewardType);
        v("Container", s.Container);
    }
};

class SagaMapTreasureView : public KXBehaviour {
public:
    static constexpr int32_t RENDER_QUEUE_OFFSET = 10;

    // Activates exactly the layouts of the type; InvalidOperationException ("Saga map treasure
    // view does not contain reward layout for <type>") when none has it.
    void SetRewardType(GameServer::Common::Models::Rewards::RewardType rewardType);
    void SetAmount(int32_t amount);
    void Dispose();

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_layouts", s.m_layouts);
        v("m_labelAmount", s.m_labelAmount);
    }

    std::vector<SagaMapTreasureRewardLayout> m_layouts;
    Engine::Ref<Engine::TextMesh> m_labelAmount;

protected:
    void Awake() override;
};

class SagaMapTreasurePresenter {
public:
    // Shows the reward's kind and amount; a kind without a layout is logged and the treasure shows
    // without one.
    SagaMapTreasurePresenter(SagaMapTreasureView& view, const Rewards::RewardPtr& reward);
    ~SagaMapTreasurePresenter();
    SagaMapTreasurePresenter(const SagaMapTreasurePresenter&) = delete;
    SagaMapTreasurePresenter& operator=(const SagaMapTreasurePresenter&) = delete;

    void SetPosition(Engine::Vector3 position);
    void Dispose();
    SagaMapTreasureView* View() const { return m_view.Get(); }

private:
    Engine::Ref<SagaMapTreasureView> m_view;
};

// Covers the screen, following the main camera each frame.
class SagaMapDarkenBackgroundView : public KXBehaviour {
public:
    void SetAlpha(float alpha);
    void Dispose();
    // From 0 to 1 by the frame time, then from 1 to 0 and destroyed.
    Engine::Routine FadeIn();
    Engine::Routine FadeOut();
    float Alpha() const noexcept { return m_alpha; }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_meshRenderer", s.m_meshRenderer);
    }

    Engine::Ref<Engine::MeshRenderer> m_meshRenderer;

protected:
    void Awake() override;
    void Update() override;

private:
    Engine::Color m_color = Engine::Color::Black();
    float m_initialAlpha = 1.0f;
    float m_alpha = 0.0f;
};

class SagaMapDarkenBackgroundPresenter {
public:
    // Starts the fade in; its routine ends with the view.
    explicit SagaMapDarkenBackgroundPresenter(SagaMapDarkenBackgroundView& view);
    ~SagaMapDarkenBackgroundPresenter();
    SagaMapDarkenBackgroundPresenter(const SagaMapDarkenBackgroundPresenter&) = delete;
    SagaMapDarkenBackgroundPresenter& operator=(const SagaMapDarkenBackgroundPresenter&) = delete;

    // Fades out, then destroys the view.
    void Dispose();
    SagaMapDarkenBackgroundView* View() const { return m_view.Get(); }

private:
    Engine::Ref<SagaMapDarkenBackgroundView> m_view;
};

class SagaMapPresenter {
public:
    using ConfigurationProvider = Commons::Configuration::IConfigurationDataProvider<PigsTreasureTroveConfiguration>;
    using DataProvider = Commons::Persistence::IPersistentDataProvider<PigsTreasureTroveData>;

    SagaMapPresenter(std::shared_ptr<ConfigurationProvider> configurationProvider,
                     std::shared_ptr<DataProvider> dataProvider,
                     std::shared_ptr<PigsTreasureTroveRewardProvider> rewardProvider,
                     ISagaMapPointProvider* sagaMapPointProvider, Engine::Transform* mapRoot);
    ~SagaMapPresenter();
    SagaMapPresenter(const SagaMapPresenter&) = delete;
    SagaMapPresenter& operator=(const SagaMapPresenter&) = delete;

    // The event's points from its activation level, the darkening and the treasure after the last
    // level; nothing without a saved section.
    void Refresh();
    void RefreshDarkenBackground();
    void RefreshTreasurePresenter(int32_t levelTo);
    void Dispose();

    const SagaMapPointsPresenter& PointsPresenter() const noexcept { return m_pointsPresenter; }
    SagaMapDarkenBackgroundPresenter* DarkenBackground() const { return m_darkenBackgroundPresenter.get(); }
    SagaMapTreasurePresenter* Treasure() const { return m_treasurePresenter.get(); }

private:
    std::shared_ptr<ConfigurationProvider> m_configurationProvider;
    std::shared_ptr<DataProvider> m_dataProvider;
    std::shared_ptr<PigsTreasureTroveRewardProvider> m_rewardProvider;
    ISagaMapPointProvider* m_sagaMapPointProvider;
    SagaMapPointsPresenter m_pointsPresenter;
    Engine::Ref<Engine::Transform> m_mapRoot;
    std::unique_ptr<SagaMapDarkenBackgroundPresenter> m_darkenBackgroundPresenter;
    std::unique_ptr<SagaMapTreasurePresenter> m_treasurePresenter;
};

class SagaMapPresenterFactory {
public:
    using ConfigurationProvider = SagaMapPresenter::ConfigurationProvider;
    using DataProvider = SagaMapPresenter::DataProvider;
    using Dependencies = std::tuple<std::shared_ptr<ConfigurationProvider>, std::shared_ptr<DataProvider>,
                                    std::shared_ptr<PigsTreasureTroveRewardProvider>>;

    SagaMapPresenterFactory(std::shared_ptr<ConfigurationProvider> configurationProvider,
                            std::shared_ptr<DataProvider> dataProvider,
                            std::shared_ptr<PigsTreasureTroveRewardProvider> rewardProvider);

    // Refreshed at once.
    std::unique_ptr<SagaMapPresenter> Create(ISagaMapPointProvider* sagaMapPointProvider, Engine::Transform* mapRoot);

private:
    std::shared_ptr<ConfigurationProvider> m_configurationProvider;
    std::shared_ptr<DataProvider> m_dataProvider;
    std::shared_ptr<PigsTreasureTroveRewardProvider> m_rewardProvider;
};

}  // namespace Brask::Tezra::Saga::TreasureTrove
