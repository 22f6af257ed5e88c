#pragma once
// What the run's confirmation popups use of the in-run screens' reward list of
// a confirmation: the list of rewards the player would lose, and the
// arena-points entry of an arena run. The in-run screens implement them.

#include "rewards/core/IReward.h"

namespace Engine {
class GameObject;
}

namespace Brask::Tezra::RunScreens {

class IConfirmRewardDisplayPresenter {
public:
    virtual ~IConfirmRewardDisplayPresenter() = default;
    virtual void Show(const Rewards::RewardList& rewards) = 0;
    // Appends the object to the list as an entry.
    virtual void AddEntry(Engine::GameObject* entry) = 0;
    // The list is hidden (a popup whose own content replaces it).
    virtual void Hide() = 0;
};

class IArenaOutOfBirdsConfirmationContentProvider {
public:
    virtual ~IArenaOutOfBirdsConfirmationContentProvider() = default;
    // A new instance of the arena-points reward widget.
    virtual Engine::GameObject* GetArenaEntryObject() = 0;
};

}  // namespace Brask::Tezra::RunScreens
