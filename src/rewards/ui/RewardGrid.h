#pragma once
// Small pieces that show rewards: a grid laying out one container per reward
// in centred rows (the lowest row first, the first row one shorter when more
// than one slot stays empty), and the presenter that shows the
// infinite-hearts icon while that boost runs.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "bootstrap/commons/persistence/PlayerDataChanged.h"
#include "bootstrap/commons/tick/ITicker.h"
#include "bootstrap/localization/ILocale.h"
#include "bootstrap/ports/gamestates/EventManager.h"
#include "engine/math/Vector.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "rewards/core/IReward.h"
#include "rewards/core/RewardContainerType.h"
#include "rewards/core/RewardRecords.h"
#include "rewards/ports/progression/InfiniteHeartController.h"
#include "runtime/Event.h"

namespace Brask::Tezra::Rewards::UI {

// The widget that shows one reward (built by the reward presentation).
class IRewardContainer {
public:
    virtual ~IRewardContainer() = default;
    virtual Engine::Transform* Transform() = 0;
};

class IRewardContainerFactory {
public:
    virtual ~IRewardContainerFactory() = default;
    virtual std::shared_ptr<IRewardContainer> Create(const RewardPtr& reward, Size size, RewardContainerType type,
                                                     int32_t renderQueue,
                                                     Frameworks::Localization::ILocale& locale) = 0;
    // With the label settings of the container: the amount's "x" prefix, the
    // display context and a text that replaces the reward's label.
    virtual std::shared_ptr<IRewardContainer> Create(const RewardPtr& reward, Size size, RewardContainerType type,
                                                     bool usePrefixForAmount, int32_t renderQueue,
                                                     Frameworks::Localization::ILocale& locale,
                                                     const RewardDisplayContext& displayContext,
                                                     const std::string& overrideLabelText) = 0;
};

struct SizeOverride {
    int32_t ItemCount = 0;
    float GridScale = 1.0f;
    float CellWidth = 100.0f;
    float CellHeight = 100.0f;
};

// The local positions of `count` items: rows of at most ⌈count ÷ rows⌉,
// rows = √count rounded (at most `maxRows` when it is 1 or more).
std::vector<Engine::Vector3> RewardGridPositions(int32_t count, int32_t maxRows, float cellWidth, float cellHeight);

class RewardGrid final : public Engine::Behaviour {
public:
    Size m_rewardContainerSize = Size::Medium;
    RewardContainerType m_rewardContainerType = RewardContainerType::WithArtAndLowerHeaderNumberWhiteBackground;
    Engine::Ref<Engine::Transform> m_rewardRoot;
    float m_gridScale = 1.0f;
    float m_cellWidth = 100.0f;
    float m_cellHeight = 100.0f;
    int32_t m_maxRows = 0;
    std::vector<SizeOverride> m_overridePerItemCount;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_rewardRoot", s.m_rewardRoot);
        v("m_gridScale", s.m_gridScale);
        v("m_cellWidth", s.m_cellWidth);
        v("m_cellHeight", s.m_cellHeight);
        v("m_maxRows", s.m_maxRows);
    }

    const std::vector<std::shared_ptr<IRewardContainer>>& RewardContainers() const { return m_rewardContainers; }
    Engine::Transform* RewardRoot() const { return m_rewardRoot.Get(); }

    // Replaces the root's children by one container per reward and lays
    // them out.
    void SetRewards(const RewardList& rewards, IRewardContainerFactory& factory, int32_t renderQueue,
                    Frameworks::Localization::ILocale& locale);

private:
    void Layout();
    const SizeOverride* OverrideFor(int32_t count) const;

    std::vector<std::shared_ptr<IRewardContainer>> m_rewardContainers;
};

class InfiniteHeartIconPresenter;

class IInfiniteHeartIconView {
public:
    virtual ~IInfiniteHeartIconView() = default;
    virtual void SetPresenter(InfiniteHeartIconPresenter* presenter) = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    virtual bool IsVisible() const = 0;
};

class InfiniteHeartIconPresenter final {
public:
    static constexpr float REFRESH_TIME_IN_SECONDS = 1.0f;

    InfiniteHeartIconPresenter(std::shared_ptr<IInfiniteHeartIconView> view,
                               std::shared_ptr<Commons::Tick::ITimeTicker> timeTicker,
                               std::shared_ptr<Progression::IReadOnlyInfiniteHeartController> controller,
                               std::shared_ptr<GameStates::IEventManager> eventManager);
    ~InfiniteHeartIconPresenter();
    InfiniteHeartIconPresenter(const InfiniteHeartIconPresenter&) = delete;
    InfiniteHeartIconPresenter& operator=(const InfiniteHeartIconPresenter&) = delete;

    // Once; later calls do nothing.
    void Initialize();
    // Visibility follows at the next refresh.
    void EnableIcon(bool enable);
    void Refresh();
    // Stops ticking and drops the event handler (only when initialised).
    void TearDown();

private:
    bool IsOn();
    void ApplyTickRule(bool on);

    std::shared_ptr<IInfiniteHeartIconView> m_view;
    std::shared_ptr<Commons::Tick::ITimeTicker> m_timeTicker;
    std::shared_ptr<Progression::IReadOnlyInfiniteHeartController> m_controller;
    std::shared_ptr<GameStates::IEventManager> m_eventManager;
    bool m_initialized = false;
    bool m_iconEnabled = true;
    Runtime::Connection m_tickConnection;
    std::optional<GameStates::EventHandlerKey> m_playerDataChangedKey;
};

}  // namespace Brask::Tezra::Rewards::UI
