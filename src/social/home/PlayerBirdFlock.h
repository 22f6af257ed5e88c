#pragma once
// The home screen's flock panel: the row of the player's bird cards (the profile's flock row, fed
// by BirdLineUpProvider) with the pet beside it. The deck selection button opens the deck popup,
// after which the row is rebuilt with the deck indicator on its last card; the hatchling button
// opens the pet, and cannot be pressed again while that runs. PlayerBirdFlockWidget exposes the
// row to PlayerBirdFlockPresenter through IPlayerBirdFlockView.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "engine/ui/canvas/Button.h"
#include "runtime/Event.h"
#include "runtime/TypeRegistry.h"
#include "runtime/tasks/Task.h"
#include "social/home/BirdLineUp.h"
#include "ui/ports/profile/GUIFlock.h"
#include "ui/windows/IView.h"
#include "ui/windows/StagebindWidgetBase.h"

namespace Brask::Tezra::UI {
class UIInteractionLayer;
}
namespace Brask::Tezra::BuildYourDeck {
class IBuildYourDeckPopupLauncherFactory;
class IDeckPopupLauncher;
}  // namespace Brask::Tezra::BuildYourDeck
namespace Brask::Tezra::Hatchling {
class IHatchlingLauncher;
}
namespace Brask::Tezra::Saga {
class IFeatureGateLocator;
}
namespace Brask::Tezra::Social::PetPorts {
class IHomeHatchling;
}

namespace Brask::Tezra::Social::Home {

class IPlayerBirdFlockView : public UI::Windows::IWidgetView {
public:
    virtual const std::function<void()>& DeckPicked() const = 0;
    virtual void SetDeckPicked(std::function<void()> handler) = 0;
    virtual const std::function<void()>& DestroyRequested() const = 0;
    virtual void SetDestroyRequested(std::function<void()> handler) = 0;
    virtual const std::function<Runtime::Task<void>()>& HatchlingSelected() const = 0;
    virtual void SetHatchlingSelected(std::function<Runtime::Task<void>()> handler) = 0;
    virtual Engine::Transform* FlockTransform() const = 0;
    virtual void SetLineupProvider(std::shared_ptr<BirdLineUpProvider> provider) = 0;
    virtual void RecreateCards() = 0;
};

class PlayerBirdFlock : public KXBehaviour {
public:
    static constexpr int32_t CAGE_EXTRA_RENDER_QUEUE = 17;
    static constexpr const char* LayerName = "HomeScreen";
    static constexpr float CardButtonScale = 0.9f;

    bool UseParticlesOnSlingshot() const noexcept { return true; }

    void SetLineupProvider(std::shared_ptr<BirdLineUpProvider> provider);
    // The cards again, the deck indicator on the last one, and the "UI" rendering layer.
    void RecreateCards();
    // With the pet's feature open the pet is set up; otherwise it is hidden and its button off.
    void InitContent();
    std::vector<std::string> GetCardIds(int32_t places) const;
    // Hides the pet and turns its button off until the pet's flow has ended.
    Runtime::Task<void> OpenHatchlingPopupAsync();
    void HandleHatchlingAnnouncementClick();
    std::shared_ptr<UI::UIInteractionLayer> Layer() const { return m_layer; }
    Engine::GameObject* DeckIndicator() const { return m_deckIndicator.Get(); }

    // Answers when the pet's flow has ended (the widget sets it).
    std::function<Runtime::Task<void>()> HatchlingSelected;
    // Left empty, InitContent takes the service locator's.
    std::shared_ptr<Saga::IFeatureGateLocator> featureGates;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("DeckSelectionButton", s.DeckSelectionButton);
        v("HatchlingButton", s.HatchlingButton);
        v("startScreenHatchling", s.startScreenHatchling);
        v("deckIndicatorViewPrefab", s.deckIndicatorViewPrefab);
        v("m_flock", s.m_flock);
    }

    Engine::Ref<Engine::UI::Button> DeckSelectionButton;
    Engine::Ref<Engine::UI::Button> HatchlingButton;
    // The pet's start-screen component (an IHomeHatchling).
    Engine::Ref<Engine::Behaviour> startScreenHatchling;
    Engine::Ref<Engine::GameObject> deckIndicatorViewPrefab;
    // The profile's card row (an IGUIFlock).
    Engine::Ref<Engine::Behaviour> m_flock;

protected:
    void Awake() override;

private:
    PetPorts::IHomeHatchling* Hatchling() const;
    Profile::IGUIFlock* Flock() const;
    void SetHatchlingButton(bool interactable);

    std::shared_ptr<BirdLineUpProvider> m_birdLineUpProvider;
    std::shared_ptr<UI::UIInteractionLayer> m_layer;
    Engine::Ref<Engine::GameObject> m_deckIndicator;
};

class PlayerBirdFlockWidget final : public UI::Windows::StagebindWidgetBase, public IPlayerBirdFlockView {
public:
    const std::function<void()>& DeckPicked() const override { return m_deckPicked; }
    void SetDeckPicked(std::function<void()> handler) override { m_deckPicked = std::move(handler); }
    const std::function<void()>& DestroyRequested() const override { return m_destroyRequested; }
    void SetDestroyRequested(std::function<void()> handler) override { m_destroyRequested = std::move(handler); }
    const std::function<Runtime::Task<void>()>& HatchlingSelected() const override { return m_hatchlingSelected; }
    void SetHatchlingSelected(std::function<Runtime::Task<void>()> handler) override {
        m_hatchlingSelected = std::move(handler);
    }
    Engine::Transform* FlockTransform() const override;
    void SetLineupProvider(std::shared_ptr<BirdLineUpProvider> provider) override;
    void RecreateCards() override;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_playerBirdFlock", s.m_playerBirdFlock);
    }

    Engine::Ref<PlayerBirdFlock> m_playerBirdFlock;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    Runtime::Task<void> AwaitHatchlingSelected();

    std::function<void()> m_deckPicked;
    std::function<void()> m_destroyRequested;
    Runtime::Connection m_deckClick;
    Runtime::Connection m_hatchlingClick;
    std::function<Runtime::Task<void>()> m_hatchlingSelected;
};

class PlayerBirdFlockPresenter final {
public:
    using Dependencies =
        std::tuple<std::shared_ptr<IPlayerBirdFlockView>,
                   std::shared_ptr<BuildYourDeck::IBuildYourDeckPopupLauncherFactory>,
                   std::shared_ptr<Hatchling::IHatchlingLauncher>, std::shared_ptr<BirdLineUpProvider>>;
    PlayerBirdFlockPresenter(
        std::shared_ptr<IPlayerBirdFlockView> view,
        std::shared_ptr<BuildYourDeck::IBuildYourDeckPopupLauncherFactory> deckPopupLauncherFactory,
        std::shared_ptr<Hatchling::IHatchlingLauncher> hatchlingLauncher,
        std::shared_ptr<BirdLineUpProvider> lineupProvider);
    static void DescribeType(Runtime::TypeDescription<PlayerBirdFlockPresenter>& type);

private:
    void OnInitialized();
    Runtime::Task<void> OnDeckPick();
    Runtime::Task<void> OnHatchlingSelected();
    void Release();

    std::shared_ptr<BirdLineUpProvider> m_lineupProvider;
    std::shared_ptr<BuildYourDeck::IBuildYourDeckPopupLauncherFactory> m_deckPopupLauncherFactory;
    std::shared_ptr<IPlayerBirdFlockView> m_view;
    std::shared_ptr<Hatchling::IHatchlingLauncher> m_hatchlingLauncher;
    std::shared_ptr<BuildYourDeck::IDeckPopupLauncher> m_deckPopupLauncher;
};

}  // namespace Brask::Tezra::Social::Home
