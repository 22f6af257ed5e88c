#pragma once
// The tower screen's popups and views over the tower's widgets: the bad-card question, the leave
// question over it and the pig-detector exit question, each shown on the UI core's full-screen
// popup stack; the playing cards, the loot info table and the loot list. The composition binds
// them into the screen's service record with BindTowerScreenPopups and BindTowerScreenViews.
//
// Main thread only.

#include <functional>
#include <memory>

#include "tower_of_fortune/screen/EntryViewServices.h"

namespace Engine {
class Transform;
}
namespace Brask::Tezra::UI {
class IUICore;
}
namespace Brask::Tezra::GameStates {
class IEventManager;
}
namespace Brask::Tezra::Costumes {
class ICostumeTierProvider;
}
namespace Brask::Tezra::RezidEdUrereru {
class ITowerCostumeEventHats;
}
namespace Brask::Tezra::RezidEdUrereru::UI::Card {
class GUIMadnessCardComponent;
}
namespace Brask::Tezra::RezidEdUrereru::UI::LootInfoTable {
class GUILootInfoTable;
}
namespace Brask::Tezra::RezidEdUrereru {
class RezidEdUrereruGameModel;
}
namespace Brask::Tezra::RezidEdUrereru::UI::BadCardPopup {
class GUICasinoBadCardPopup;
}

namespace Brask::Tezra::Wirework {

using TowerGameModelSource = std::function<std::shared_ptr<RezidEdUrereru::RezidEdUrereruGameModel>()>;

// The bad-card popup as the screen's question: its exit callbacks, layer and tweened close.
// Once the popup is gone, the callbacks are not set, the layer is null and the close does nothing.
std::shared_ptr<RezidEdUrereru::UI::IBadCardPrompt> MakeBadCardPrompt(
    RezidEdUrereru::UI::BadCardPopup::GUICasinoBadCardPopup* popup);

// Fills the screen's popup members that are empty: ShowBadCardPopup (over the running game the
// source yields; none while it yields null), ShowLeavePopup (on the record's event bus, else the
// service locator's), ShowErrorPopup (the shared error popup; its close runs the given callback,
// at once when there is no popup stack) and ShowPigDetectorExitView. The popup
// stack is the UI core's at each showing (the record's UICore, else the service locator's).
void BindTowerScreenPopups(RezidEdUrereru::UI::EntryViewServices& services, TowerGameModelSource model);

// What the card and loot-table views read of the game; each may be null (no event hats, costumes
// at their given rarity, the service locator's event bus).
struct TowerScreenViewServices {
    std::shared_ptr<RezidEdUrereru::ITowerCostumeEventHats> EventHats;
    std::shared_ptr<Costumes::ICostumeTierProvider> CostumeTiers;
    std::shared_ptr<GameStates::IEventManager> Events;
};

// The tower card as the screen drives it. Once the card is gone, its calls do nothing and its
// routines end at once.
std::shared_ptr<RezidEdUrereru::UI::ITowerCardView> MakeTowerCardView(
    RezidEdUrereru::UI::Card::GUIMadnessCardComponent* card);

// The loot info table as the screen drives it: its "AutoPlay" child is the autoplay switch, whose
// "On" and "Off" children show its state (BindTowerScreenViews adds it from its own template).
std::shared_ptr<RezidEdUrereru::UI::ILootTableView> MakeLootTableView(
    RezidEdUrereru::UI::LootInfoTable::GUILootInfoTable* table);

// The tutorial run's overlay: the shared tutorial overlay (TutorialToolkit::Create); it speaks through the UI core's
// advisor and is disposed once the last holder lets it go. Its calls do nothing (and its waits end) once the overlay is
// gone. Null (logged) when it cannot be made.
std::shared_ptr<Tezra::UI::Tutorial::ITutorialToolkit> MakeTowerTutorialToolkit();

// Fills the screen's view members that are empty: CreateCardView (the UI configuration's card
// template under the slot, with the running tower costume event's hat highlighted) and
// CreateLootTable (the loot info table's template under its parent, its event hats marked) and
// CreateTutorialToolkit (MakeTowerTutorialToolkit). The loot list is the screen's own reward list.
void BindTowerScreenViews(RezidEdUrereru::UI::EntryViewServices& services, TowerScreenViewServices views);

}  // namespace Brask::Tezra::Wirework
