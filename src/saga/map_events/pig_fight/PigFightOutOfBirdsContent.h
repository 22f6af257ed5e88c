#pragma once
// The pig fight's content in the out-of-birds popup of a run of the event and in its give-up
// confirmation: the active quest's icon in a bubble beside the popup's own character (no bubble
// when the run has gathered nothing for the quest), and, in the confirmation's list of what will
// be lost, a run stat widget with the quest's icon and how much the run gathered.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <tuple>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "engine/scene/Ref.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Sprite.h"
#include "game/screens/OutOfBirdsOfferProviders.h"
#include "saga/map_events/pig_fight/PigFightController.h"

namespace Engine {
class GameObject;
}

namespace Brask::Tezra::Saga::PigFight {

class IPigFightQuestAssets;
class IQuestController;

class PigFightOutOfBirdsView : public KXBehaviour {
public:
    void SetIcon(const std::string& spriteName);
    void DisableBubble();

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_icon", s.m_icon);
        v("m_bubble", s.m_bubble);
    }

    Engine::Ref<Engine::Widgets::Sprite> m_icon;
    Engine::Ref<Engine::GameObject> m_bubble;
};

class PigFightOutOfBirdsConfirmationView : public KXBehaviour {};

class PigFightRunStatWidget : public KXBehaviour {
public:
    // The sprite, and the amount in decimal.
    void SetUI(const std::string& icon, int32_t amount);

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_icon", s.m_icon);
        v("m_amount", s.m_amount);
    }

    Engine::Ref<Engine::Widgets::Sprite> m_icon;
    Engine::Ref<Engine::Widgets::Label> m_amount;
};

// What both providers read.
struct PigFightOutOfBirdsServices {
    std::shared_ptr<ISagaMapEvent> Controller;
    std::shared_ptr<IQuestController> QuestController;
    std::shared_ptr<IPigFightQuestAssets> QuestAssets;
};

class PigFightOutOfBirdsContentProvider final : public RunScreens::IOutOfBirdsCustomContentProvider {
public:
    explicit PigFightOutOfBirdsContentProvider(PigFightOutOfBirdsServices services);
    // A new view through the UI's templates; null (logged) when none can be made.
    Engine::GameObject* GetContent() override;
    bool ShouldShowDefaultContent() override { return true; }

private:
    PigFightOutOfBirdsServices m_services;
};

class PigFightOutOfBirdsConfirmationContentProvider final : public RunScreens::IOutOfBirdsCustomContentProvider {
public:
    static constexpr const char* RUN_STAT_WIDGET = "PigFight/PigFightRunStatWidget";

    explicit PigFightOutOfBirdsConfirmationContentProvider(PigFightOutOfBirdsServices services);
    Engine::GameObject* GetContent() override;
    bool ShouldShowDefaultContent() override { return true; }
    // Null unless the event is active and the run gathered something for the active quest; the
    // widget's template is read through the service locator's asset loader.
    Engine::GameObject* GetRecordedStatObject() override;

private:
    PigFightOutOfBirdsServices m_services;
};

class PigFightOutOfBirdsContentFactory final : public IPigFightOutOfBirdsContentFactory {
public:
    using Interfaces = std::tuple<IPigFightOutOfBirdsContentFactory>;
    using ServicesSource = std::function<PigFightOutOfBirdsServices()>;

    // The services are taken when a provider is made (the controller is made after this factory,
    // and the quest assets are read only once the content is needed).
    explicit PigFightOutOfBirdsContentFactory(ServicesSource services);

    std::shared_ptr<RunScreens::IOutOfBirdsCustomContentProvider> CreateContentProvider() override;
    std::shared_ptr<RunScreens::IOutOfBirdsCustomContentProvider> CreateConfirmationContentProvider() override;

private:
    PigFightOutOfBirdsServices Services();

    ServicesSource m_services;
};

}  // namespace Brask::Tezra::Saga::PigFight
