#pragma once
// Makes the presenters of the tower-climb screen's two widgets (the stash and the floor list)
// over the widget views of the event view, which must outlive them.
//
// Main thread only.

#include <functional>
#include <memory>

namespace Brask::Tezra::PowerGrind {
class IPowerGrindProgressionController;
class PowerGrindFloorRewardsProvider;
}  // namespace Brask::Tezra::PowerGrind
namespace Brask::Tezra::Rewards::Mapping {
class RewardMapper;
}
namespace Brask::Tezra::Events::PowerGrind::UI::Stash {
class PowerGrindStashWidgetPresenter;
}
namespace Brask::Tezra::Events::PowerGrind::UI::LevelList {
class PowerGrindLevelListWidgetPresenter;
}

namespace Brask::Tezra::Events::PowerGrind::UI {

class PowerGrindEventView;

class PowerGrindStashWidgetFactory {
public:
    // `rewardMapper` null: the service locator's.
    PowerGrindStashWidgetFactory(
        PowerGrindEventView& eventView,
        std::shared_ptr<::Brask::Tezra::PowerGrind::IPowerGrindProgressionController> progressionController,
        std::shared_ptr<::Brask::Tezra::PowerGrind::PowerGrindFloorRewardsProvider> floorRewardsProvider,
        std::shared_ptr<Rewards::Mapping::RewardMapper> rewardMapper = nullptr);

    // InvalidOperationException when the event view has no stash widget.
    std::shared_ptr<Stash::PowerGrindStashWidgetPresenter> Create();

private:
    PowerGrindEventView& m_eventView;
    std::shared_ptr<::Brask::Tezra::PowerGrind::IPowerGrindProgressionController> m_progressionController;
    std::shared_ptr<::Brask::Tezra::PowerGrind::PowerGrindFloorRewardsProvider> m_floorRewardsProvider;
    std::shared_ptr<Rewards::Mapping::RewardMapper> m_rewardMapper;
};

class PowerGrindLevelListWidgetFactory {
public:
    PowerGrindLevelListWidgetFactory(
        PowerGrindEventView& eventView,
        std::shared_ptr<::Brask::Tezra::PowerGrind::IPowerGrindProgressionController> progressionController,
        std::shared_ptr<::Brask::Tezra::PowerGrind::PowerGrindFloorRewardsProvider> floorRewardsProvider);

    // InvalidOperationException when the event view has no floor list widget.
    std::shared_ptr<LevelList::PowerGrindLevelListWidgetPresenter> Create();

private:
    PowerGrindEventView& m_eventView;
    std::shared_ptr<::Brask::Tezra::PowerGrind::IPowerGrindProgressionController> m_progressionController;
    std::shared_ptr<::Brask::Tezra::PowerGrind::PowerGrindFloorRewardsProvider> m_floorRewardsProvider;
};

class PowerGrindWidgetFactory {
public:
    using StashWidgetMaker = std::function<std::shared_ptr<Stash::PowerGrindStashWidgetPresenter>()>;
    using LevelListWidgetMaker = std::function<std::shared_ptr<LevelList::PowerGrindLevelListWidgetPresenter>()>;

    PowerGrindWidgetFactory(PowerGrindStashWidgetFactory stashWidgetFactory,
                            PowerGrindLevelListWidgetFactory levelListWidgetFactory);
    // Over widgets made elsewhere (tests, other views).
    PowerGrindWidgetFactory(StashWidgetMaker stashWidgetMaker, LevelListWidgetMaker levelListWidgetMaker)
        : m_stashWidgetMaker(std::move(stashWidgetMaker)), m_levelListWidgetMaker(std::move(levelListWidgetMaker)) {}

    std::shared_ptr<Stash::PowerGrindStashWidgetPresenter> CreateStashWidget() { return m_stashWidgetMaker(); }
    std::shared_ptr<LevelList::PowerGrindLevelListWidgetPresenter> CreateLevelListWidget() {
        return m_levelListWidgetMaker();
    }

private:
    StashWidgetMaker m_stashWidgetMaker;
    LevelListWidgetMaker m_levelListWidgetMaker;
};

}  // namespace Brask::Tezra::Events::PowerGrind::UI
