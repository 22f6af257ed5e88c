#pragma once
// The home events panel's icons over the live-event content's icon initializer: the panel's icon
// settings component and the initializers its factory makes.
//
// Main thread only.

#include <memory>

#include "events/core/controller/EventIcons.h"
#include "social/ports/events/EventIcons.h"

namespace Brask::Tezra::Events::Content {

class EventIconInitializer;

// The icon settings per icon name, as a panel's scene names them.
class EventIconSettingCollectionComponent final : public Social::EventPorts::EventIconSettingsSource {
public:
    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("Settings", s.Collection.Settings);
    }

    EventIconSettingCollection Collection;
};

class EventIconInitializerPort final : public Social::EventPorts::IEventIconInitializer {
public:
    explicit EventIconInitializerPort(std::shared_ptr<EventIconInitializer> initializer)
        : m_initializer(std::move(initializer)) {}
    void SetIcon(Engine::Widgets::Sprite* icon, const StartScreenPorts::LiveEvent& event) override;

private:
    std::shared_ptr<EventIconInitializer> m_initializer;
};

// Settings that are not the content's own component count as none.
class EventIconInitializerPortFactory final : public Social::EventPorts::IEventIconInitializerFactory {
public:
    std::shared_ptr<Social::EventPorts::IEventIconInitializer> Create(
        std::shared_ptr<StartScreenPorts::IIconNameProvider> iconNameProvider,
        const Social::EventPorts::EventIconSettingsSource* iconSettings) override;
};

void RegisterEventIconSceneComponents();

}  // namespace Brask::Tezra::Events::Content
