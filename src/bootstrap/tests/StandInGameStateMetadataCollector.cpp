/*
 * Builds a JSON report from constant getter answers, the run recorder's data and the blobs added
 * so far. ToString goes through the object's own getters, so the report and the getters agree, and
 * the blob map is the one piece of state that changes.
 */
#include "bootstrap/tests/StandInGameStateMetadataCollector.h"

#include <nlohmann/json.hpp>

#include "bootstrap/ports/run/RunActionRecording.h"
#include "commons/system/ServiceLocator.h"

namespace Brask::Tezra::Analytics {

void StandInGameStateMetadataCollector::Init(GameStates::IEventManager&) {}

std::string StandInGameStateMetadataCollector::ToString() const {
    const auto application = CurrentApplicationState();
    const auto recorder = ::ServiceLocator<CrashUtil::IRunActionRecorder>::Service();
    // ordered_json keeps insertion order, so the keys print in the order they are assigned here.
    nlohmann::ordered_json report;
    report["GameState"] = ::Code::System::ToString(CurrentGameState());
    report["InRun"] = IsInRun();
    report["PopupStack"] = PopupStack();
    report["EventQueue"] = EventQueue();
    report["ApplicationState"] = {
        {"HasFocus", application.HasFocus}, {"IsPaused", application.IsPaused}, {"IsQuitting", application.IsQuitting}};
    // With no recorder the key stays, holding an empty text; DataBlobs, by contrast, is left out
    // while the map is empty.
    report["RunRecording"] = recorder ? recorder->GetRecordingData() : std::string();
    if (!m_dataBlobs.empty()) report["DataBlobs"] = m_dataBlobs;
    return report.dump(2);
}

bool StandInGameStateMetadataCollector::IsInRun() const { return false; }

::Code::System::GameState StandInGameStateMetadataCollector::CurrentGameState() const {
    return ::Code::System::GameState::Null;
}

ApplicationStateData StandInGameStateMetadataCollector::CurrentApplicationState() const { return {}; }

std::vector<std::string> StandInGameStateMetadataCollector::PopupStack() const { return {}; }

std::vector<std::string> StandInGameStateMetadataCollector::EventQueue() const { return {}; }

void StandInGameStateMetadataCollector::AddBigDataBlob(const std::string& key, const std::string& data) {
    // A repeated key replaces the earlier text.
    m_dataBlobs[key] = data;
}

}  // namespace Brask::Tezra::Analytics
