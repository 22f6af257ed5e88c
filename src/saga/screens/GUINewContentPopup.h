#pragma once
// The popup that announces new content after an update: new levels (a new chapter), a raised
// maximum card level, both, or new content in general. The start screen's new-content action
// shows it on the full-screen popup stack and waits until it has closed.
//
// Init shows the one container of the content type; every type but new levels shows one card of
// DarEzid at the player's maximum card level (render queue 4120, level hidden) at the type's fixed
// spot. The new-chapter labels read the same text for every type.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Vector.h"
#include "engine/scene/Ref.h"
#include "engine/ui/widgets/Label.h"
#include "ui/core/GUIFullscreenPopup.h"

namespace Engine {
class GameObject;
class Transform;
}  // namespace Engine
namespace Brask::Tezra::Cards {
class ICardProvider;
}
namespace Brask::Tezra::Frameworks::Localization {
class ILocalizationAdapter;
}
namespace Brask::Tezra::Run {
class CardVisual;
}

namespace Brask::Tezra::Saga {

// A member left empty is a service that is not there: without the card services no card shows,
// without the localisation the labels show their keys.
struct NewContentPopupServices {
    std::function<int32_t()> MaxCardLevel;
    std::shared_ptr<Cards::ICardProvider> Cards;
    std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> Localization;
    // Makes a card view under the parent; null when it cannot.
    std::function<Run::CardVisual*(Engine::Transform* parent)> CreateCardVisual;

    // The player controller's maximum card level, the game data's card provider, the localisation
    // and the card view template of the UI configuration.
    static NewContentPopupServices FromServiceLocator();
};

class GUINewContentPopup final : public UI::GUIFullscreenPopup {
public:
    enum class ContentType : int32_t { newLevels = 0, newContent = 1, newCardLevel = 2, newLevelsAndCardLevel = 3 };

    static constexpr const char* CardBirdId = "DarEzid";
    static constexpr int32_t CardRenderQueue = 4120;
    static constexpr const char* NewChapterMessageKey = "New-Features-Popup-Message-New-Chapter";
    static constexpr const char* NewChapterNameKey = "Chapter-Name-16";

    struct InitContext : UI::GUIFullscreenPopup::InitContextBase {
        explicit InitContext(ContentType newContentType)
            : InitContextBase(nullptr, false, true), NewContentType(newContentType) {}
        ContentType NewContentType;
    };

    // The type the start-up action picks from its two flags.
    static ContentType ContentTypeFor(bool newLevelsReleased, bool newCardLevelsReleased);

    void Init(std::shared_ptr<InitContextBase> context, UI::FullScreenPopupStack& popupStack) override;

    // A card at the player's maximum card level under `container` at `position`; the card-level
    // labels read its level's name. Null (logged) when no card can be made.
    Run::CardVisual* SpawnCardVisual(const Engine::Vector3& position, Engine::Transform* container);
    void SpawnSlingshot() {}

    // Replaces the services before Init (tests).
    void SetServices(NewContentPopupServices services) {
        m_services = std::move(services);
        m_servicesSet = true;
    }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        GUIFullscreenPopup::SceneFields(v, s);
        v("m_newLevelsContainer", s.m_newLevelsContainer);
        v("m_newLevelsAndCardLevelContainer", s.m_newLevelsAndCardLevelContainer);
        v("m_newCardLevelContainer", s.m_newCardLevelContainer);
        v("m_newContentContainer", s.m_newContentContainer);
        v("m_newContentContainerCardSlot", s.m_newContentContainerCardSlot);
        v("m_newLevelsLabels", s.m_newLevelsLabels);
        v("m_newCardLevelLabels", s.m_newCardLevelLabels);
    }

    Engine::Ref<Engine::GameObject> m_newLevelsContainer;
    Engine::Ref<Engine::GameObject> m_newLevelsAndCardLevelContainer;
    Engine::Ref<Engine::GameObject> m_newCardLevelContainer;
    Engine::Ref<Engine::GameObject> m_newContentContainer;
    Engine::Ref<Engine::Transform> m_newContentContainerCardSlot;
    std::vector<Engine::Ref<Engine::Widgets::Label>> m_newLevelsLabels;
    std::vector<Engine::Ref<Engine::Widgets::Label>> m_newCardLevelLabels;

private:
    NewContentPopupServices m_services;
    bool m_servicesSet = false;
};

}  // namespace Brask::Tezra::Saga
