#pragma once
// A popup about one jetpack-run board row's pet bird and its owner (no flow opens it yet): the
// pet's name and level (raised by a running hatchling fever), the boost icon, the pet's visuals,
// and the owner's name and flock power (the local player's own flock power, counted now, on the
// local player's row).
//
// Main thread only.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/scene/Ref.h"
#include "events/content/leaderboards/LeaderboardBase.h"
#include "ui/core/GUIPopup.h"

namespace Engine {
class GameObject;
}
namespace Engine::Widgets {
class Label;
class Sprite;
}  // namespace Engine::Widgets
namespace Brask::Tezra::Hatchlings {
class IHatchlingScoreMultiplierProvider;
}
namespace Brask::Tezra::Flock {
class IFlockPowerCalculatorFactory;
}
namespace Brask::Tezra::UI {
class BirdPowerIconSpriteHelper;
}
namespace Brask::Tezra::GameServer::Common::Models::Players {
class PublicPlayer;
}

namespace Brask::Tezra::Events::JetpackRun {

class GUIJetPackRunHatchlingPopup final : public UI::GUIPopup {
public:
    struct InitContext : UI::GUIPopup::InitContextBase {
        Content::Leaderboards::LeaderboardElementData Data;
    };

    struct Services {
        std::shared_ptr<Hatchlings::IHatchlingScoreMultiplierProvider> Hatchling;
        // Without it the boost icon follows the hatchling fever alone.
        std::shared_ptr<UI::BirdPowerIconSpriteHelper> PowerIcons;
        std::shared_ptr<Flock::IFlockPowerCalculatorFactory> FlockPower;
        // The id of the local player's server record, none while there is none.
        std::function<std::optional<std::string>()> LocalPlayerId;
        static Services FromServiceLocator();
    };

    // Services missing at Init are the service locator's.
    void SetServices(Services services) { m_services = std::move(services); }

    // InvalidCastException for a context of another type.
    void Init(std::shared_ptr<InitContextBase> context, UI::FullScreenPopupStack& popupStack,
              std::shared_ptr<UI::UICoordinator> coordinator) override;
    using UI::GUIPopup::Init;
    void SetToUser(const GameServer::Common::Models::Players::PublicPlayer& player);

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        UI::GUIPopup::SceneFields(v, s);
        v("m_hatchlingObject", s.m_hatchlingObject);
        v("m_hatchlingHandler", s.m_hatchlingHandler);
        v("m_hatchlingName", s.m_hatchlingName);
        v("m_hatchlingLevel", s.m_hatchlingLevel);
        v("m_hatchlingBoostSprite", s.m_hatchlingBoostSprite);
        v("m_playerName", s.m_playerName);
        v("m_playerPower", s.m_playerPower);
        v("m_playerFrame", s.m_playerFrame);
    }

    Engine::Ref<Engine::GameObject> m_hatchlingObject;
    // The object that carries the pet's visuals handler.
    Engine::Ref<Engine::GameObject> m_hatchlingHandler;
    Engine::Ref<Engine::Widgets::Label> m_hatchlingName;
    Engine::Ref<Engine::Widgets::Label> m_hatchlingLevel;
    Engine::Ref<Engine::Widgets::Sprite> m_hatchlingBoostSprite;
    Engine::Ref<Engine::Widgets::Label> m_playerName;
    Engine::Ref<Engine::Widgets::Label> m_playerPower;
    Engine::Ref<Engine::GameObject> m_playerFrame;

private:
    Services m_services;
    std::shared_ptr<InitContext> m_context;
};

}  // namespace Brask::Tezra::Events::JetpackRun
