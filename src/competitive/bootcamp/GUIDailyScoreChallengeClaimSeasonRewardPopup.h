#pragma once
// The bootcamp's news popup of the start screen: it announces new bootcamp hats (a costume
// released within the last 7 days, while the eagle shop is always open) or the season shop, and
// its button opens the bootcamp (the shop for new hats). The press first refreshes the tournament;
// while the finished tournament's results are still pending the advisor asks the player to wait.
//
// Main thread only.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "competitive/aquilor/DailyScoreChallengeLauncher.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/ui/widgets/Label.h"
#include "runtime/tasks/Task.h"
#include "runtime/time/DateTime.h"
#include "server/client/http/HttpErrors.h"
#include "server/model/tournaments/ScoreTournamentRequests.h"
#include "ui/core/GUIPopup.h"
#include "ui/widgets/SmallWidgetComponents.h"

namespace Brask::Tezra::ScoreTournament {

class GUIDailyScoreChallengeClaimSeasonRewardPopup final : public UI::GUIPopup {
public:
    static constexpr double NewHatDays = 7.0;
    static constexpr const char* WaitMessageKey = "Score-Challenge-Wait-Message";
    static constexpr const char* WaitCharacter = "DarEzid";
    static constexpr float WaitSeconds = 3.0f;

    struct InitContext final : UI::GUIPopup::InitContextBase {
        // Runs before the game state changes.
        std::function<void()> OnSwitchState;
    };

    // The newest bootcamp costume: its release date and its set id.
    struct LatestCostume {
        Runtime::DateTime BasicReleaseDate;
        std::string SetId;
    };
    using Response = GameServer::Common::Http::Tournaments::ScoreTournamentResponse;

    struct Services {
        // The tournament controller's leaderboard fetch by default.
        std::function<Runtime::Task<Online::HttpResponse<Response>>()> FetchLeaderboards;
        std::function<std::optional<LatestCostume>()> GetLatestCostume;
        // The tweak "AlwaysOpenAQBShopActive" (true by default).
        std::function<bool()> AlwaysOpenShopActive;
        std::function<std::string(const std::string& key)> Localize;
        std::function<std::string(const std::string& setId)> LocalizedSetName;
        std::function<Runtime::DateTime()> UtcNow;
        std::function<Runtime::DateTime()> ServerTime;
        // Waits for the server configuration check.
        std::function<Runtime::Task<void>()> CheckConfigs;
        std::function<Runtime::Task<void>(Online::DetailedErrorResponse)> ShowError;
        std::function<void(const std::string& key, float seconds)> AdvisorSay;
        // Opens the bootcamp (the launch handler by default); finishes the operation.
        std::function<Runtime::Task<void>(std::shared_ptr<UI::AsyncOperation>, std::optional<Response>,
                                          Competitive::ScoreTournamentStartScreenType)>
            Launch;
        // Closes the popup; its own BackAfterTween by default.
        std::function<void()> Close;
        static Services FromServiceLocator();
    };
    void SetServices(Services services) { m_services = std::move(services); }

    // More than 0 and at most 7 days since the release, and the shop always open.
    static bool IsNewHatRelease(const std::optional<LatestCostume>& costume, Runtime::DateTime now,
                                bool alwaysOpenShopActive);

    using UI::GUIPopup::Init;
    void Init(std::shared_ptr<UI::GUIPopup::InitContextBase> context, UI::FullScreenPopupStack& popupStack,
              std::shared_ptr<UI::UICoordinator> coordinator) override;
    // Init's own part: the services, the button and the content.
    void Setup(std::shared_ptr<InitContext> context);
    std::shared_ptr<UI::UIOperation> OnPressed();
    bool NewHatRelease() const noexcept { return m_newHatRelease; }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        UI::GUIPopup::SceneFields(v, s);
        v("m_button", s.m_button);
        v("m_newHatsRoot", s.m_newHatsRoot);
        v("m_aquilorImageRoot", s.m_aquilorImageRoot);
        v("m_titleText", s.m_titleText);
        v("m_upperText", s.m_upperText);
        v("m_lowerText", s.m_lowerText);
    }
    Engine::Ref<UI::AnimatedButton> m_button;
    Engine::Ref<Engine::GameObject> m_newHatsRoot;
    Engine::Ref<Engine::GameObject> m_aquilorImageRoot;
    Engine::Ref<Engine::Widgets::Label> m_titleText;
    Engine::Ref<Engine::Widgets::Label> m_upperText;
    Engine::Ref<Engine::Widgets::Label> m_lowerText;

private:
    void ResolveServices();
    void SetContent();
    Runtime::Task<void> Press(std::shared_ptr<UI::AsyncOperation> op);

    Services m_services;
    bool m_alwaysOpenShopActive = true;
    bool m_newHatRelease = false;
    std::function<void()> m_onSwitchState;
};

}  // namespace Brask::Tezra::ScoreTournament
