#pragma once
// The jetpack-run event service of a run scene opened on its own: progress, start and completion
// answer at once with fixed, successful records; the other calls are not available offline and
// throw Runtime::NotImplementedException.
//
// Main thread only.

#include <string>

#include "server/client/rest/PetServices.h"

namespace Brask::Tezra::Pet::Jetpack {

class EditorJetpackRunEventService final : public Online::IJetpackRunEventService {
public:
    // `playerId` is the local player's, shown in both leaderboards.
    explicit EditorJetpackRunEventService(std::string playerId = {}) : m_playerId(std::move(playerId)) {}

    Online::RestTask<Online::JetpackHttp::JetpackRunProgressResponse> GetProgress(Runtime::Guid eventId) override;
    Online::RestTask<Online::JetpackHttp::JetpackRunStartResponse> Start(Runtime::Guid eventId) override;
    Online::RestTask<Online::JetpackHttp::JetpackRunCompleteResponse> Complete(
        Runtime::Guid eventId, const Online::JetpackHttp::JetpackRunCompleteRequest& context) override;
    Online::RestTask<std::string> Claim(Runtime::Guid eventId) override;
    Online::RestTask<std::string> Clear(Runtime::Guid eventId, Runtime::Guid playerId) override;
    Online::RestTask<Online::JetpackHttp::JetpackRunRespawnResponse> Respawn(
        Runtime::Guid eventId, const Online::JetpackHttp::JetpackRunRespawnRequest& context) override;
    Online::RestTask<Online::JetpackHttp::JetpackRunResetRetriesResponse> ResetRetries(Runtime::Guid eventId) override;

private:
    std::string m_playerId;
};

}  // namespace Brask::Tezra::Pet::Jetpack
