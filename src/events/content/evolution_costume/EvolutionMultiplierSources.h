#pragma once
// Where a hat evolution can be obtained while an evolution costume multiplier event runs: the
// costume chest event or the season pass. The handler tells whether the player can go there now
// and takes them; the catalogue below is fixed.
//
// Main thread only.

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Brask::Tezra::GameStates {
class IEventManager;
}
namespace Brask::Tezra::UI {
class EventPopupLauncher;
}

namespace Brask::Tezra::Events {

class EventController;

namespace EvolutionCostume {

struct EvolutionMultiplierSourceId {
    // None for the empty source.
    std::optional<std::string> Value;
    bool operator==(const EvolutionMultiplierSourceId& other) const { return Value == other.Value; }
};

struct EvolutionMultiplierSources {
    static EvolutionMultiplierSourceId CostumeChestEvent() { return {"CostumeChestEvent"}; }
    static EvolutionMultiplierSourceId SeasonPass() { return {"SeasonPass"}; }
    static EvolutionMultiplierSourceId Empty() { return {}; }
};

struct EvolutionCostumeMultiplierSourceData {
    EvolutionMultiplierSourceId Id;
    std::string LocalizationKey;
};

struct EvolutionMultiplierSourceDataRepository {
    static const std::vector<EvolutionCostumeMultiplierSourceData>& Sources();
};

class EvolutionMultiplierSourceHandler {
public:
    // A source that is neither in the catalogue nor empty counts as empty, with an error line
    // "Invalid source " + id: a server typo hides the widget rather than breaking the popup.
    EvolutionMultiplierSourceHandler(std::shared_ptr<EventController> eventFetcher,
                                     std::shared_ptr<GameStates::IEventManager> gameStates,
                                     std::shared_ptr<UI::EventPopupLauncher> eventPopupLauncher,
                                     EvolutionMultiplierSourceId sourceId);

    static bool ValidateSourceId(const EvolutionMultiplierSourceId& id);
    // The first catalogue entry of the id, else empty data.
    static EvolutionCostumeMultiplierSourceData GetSourceData(const EvolutionMultiplierSourceId& id);
    static bool HasData(const EvolutionMultiplierSourceId& id);
    static bool IsCostumeChestSource(const EvolutionMultiplierSourceId& id);
    static bool IsSeasonPassSource(const EvolutionMultiplierSourceId& id);

    // The season pass always; the costume chest while a chest event runs.
    bool CanGoToSource();
    // Nothing unless CanGoToSource: opens the chest event's popup or asks for the season pass.
    void GoToSource();
    const std::string& GetLocalizationKey() const { return m_sourceData.LocalizationKey; }
    const EvolutionCostumeMultiplierSourceData& SourceData() const { return m_sourceData; }

private:
    bool IsCostumeChestSourceAndEventRunning();
    void OpenCostumeChest();
    void OpenSeasonPass();

    std::shared_ptr<EventController> m_eventFetcher;
    std::shared_ptr<GameStates::IEventManager> m_gameStates;
    std::shared_ptr<UI::EventPopupLauncher> m_eventPopupLauncher;
    EvolutionCostumeMultiplierSourceData m_sourceData;
};

}  // namespace EvolutionCostume
}  // namespace Brask::Tezra::Events
