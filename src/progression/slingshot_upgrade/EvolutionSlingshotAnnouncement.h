#pragma once
// The evolution slingshot announcement, switched off in this client: its start-up action never
// applies (and its run only waits one frame), and its controller never has an announcement to
// show. The key of the flag that would record a seen announcement is kept.
//
// Main thread only.

#include <memory>
#include <string>

#include "bootstrap/ports/startscreen/StartupAction.h"

namespace Brask::Tezra::Progression {

class EvolutionSlingshotAnnouncementController {
public:
    static constexpr const char* HasSeenAnnouncementKeyPrefix = "hasSeenEvolutionSlingshotAnnouncement_";

    bool IsCurrentAnnouncementDisplayable() const { return false; }
    void SetCurrentAnnouncementAsShown() {}
    // The director flag of a hat set's announcement.
    static std::string GetHasSeenAnnouncementKey(const std::string& hatSetId) {
        return HasSeenAnnouncementKeyPrefix + hatSetId;
    }
};

class ActionEvolutionSlingshotAnnouncement final : public StartScreen::StartupAction {
public:
    static constexpr const char* Id = "SlingshotUpgrade.Announcement.ActionEvolutionSlingshotAnnouncement";

    bool ConditionPassed() override { return false; }
    Engine::Routine Execute(std::shared_ptr<StartScreen::StartupActionContext> context) override;

private:
    [[maybe_unused]] EvolutionSlingshotAnnouncementController m_controller;
};

}  // namespace Brask::Tezra::Progression
