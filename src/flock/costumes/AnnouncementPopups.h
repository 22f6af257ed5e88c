#pragma once
// Two one-time announcement popups opened by start-screen actions. The transmog announcement shows
// up to the configured end date until the player confirms it; the hat-evolution announcement tells
// that one hat set's hats can be upgraded, in a top-tier (Vaunty) or an ordinary wording. Each
// remembers its confirmation as a flag of the director.
//
// Main thread only.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "commons/persistence/IRepository.h"
#include "engine/scene/Ref.h"
#include "engine/ui/widgets/Label.h"
#include "runtime/time/DateTime.h"
#include "runtime/tasks/Task.h"
#include "server/model/costumes/CostumeId.h"
#include "ui/core/Button.h"
#include "ui/core/GUIPopup.h"

namespace Brask::Tezra::Configuration {
struct TweakDataConfiguration;
}
namespace Brask::Tezra::Frameworks::Localization {
class ILocalizationAdapter;
}

namespace Brask::Tezra::Flock {

using DirectorFlags = Commons::Repositories::IRepository<bool>;

constexpr const char* kHasSeenTransmogAnnouncement = "hasSeenTransmogAnnouncement";
constexpr const char* kHasSeenHatEvolutionAnnouncementPrefix = "hasSeenHatEvolutionAnnouncement_";

class GUITransmogAnnouncementPopup;

class TransmogAnnouncementPresenter {
public:
    void Init(GUITransmogAnnouncementPopup* popup, std::shared_ptr<DirectorFlags> director);
    // Remembers the confirmation and closes the popup after its tween.
    std::shared_ptr<UI::UIOperation> OnOkClicked();

private:
    Engine::Ref<GUITransmogAnnouncementPopup> m_view;
    std::shared_ptr<DirectorFlags> m_director;
};

class GUITransmogAnnouncementPopup : public UI::GUIPopup {
public:
    struct InitContext : UI::GUIPopup::InitContextBase {
        explicit InitContext(std::shared_ptr<TransmogAnnouncementPresenter> presenter)
            : Presenter(std::move(presenter)) {}
        std::shared_ptr<TransmogAnnouncementPresenter> Presenter;
    };

    using UI::GUIPopup::Init;
    // The director left empty is the service locator's.
    void SetDirector(std::shared_ptr<DirectorFlags> director) { m_director = std::move(director); }
    void Init(std::shared_ptr<UI::GUIPopup::InitContextBase> context, UI::FullScreenPopupStack& popupStack,
              std::shared_ptr<UI::UICoordinator> coordinator) override;

    // Set in the editor.
    Engine::Ref<UI::GUI::Button> m_okButton;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        UI::GUIPopup::SceneFields(v, s);
        v("m_okButton", s.m_okButton);
    }

private:
    std::shared_ptr<TransmogAnnouncementPresenter> m_presenter;
    std::shared_ptr<DirectorFlags> m_director;
};

// The start-screen action of the transmog announcement.
class ActionTransmogAnnouncement {
public:
    using PopupShower =
        std::function<GUITransmogAnnouncementPopup*(std::shared_ptr<GUITransmogAnnouncementPopup::InitContext>)>;

    // Each left empty is the service locator's (the popup on the full-screen popup stack).
    ActionTransmogAnnouncement(std::shared_ptr<DirectorFlags> director,
                               std::shared_ptr<const Configuration::TweakDataConfiguration> tweaks,
                               std::function<Runtime::DateTime()> utcNow, PopupShower show);

    // Before the configured end date (UTC) and not yet confirmed.
    bool CheckCondition();
    // Shows the popup and ends when it has closed.
    Runtime::Task<void> Execute();

private:
    std::shared_ptr<DirectorFlags> m_director;
    std::shared_ptr<const Configuration::TweakDataConfiguration> m_tweaks;
    std::function<Runtime::DateTime()> m_utcNow;
    PopupShower m_show;
};

class HatEvolutionAnnouncementPresenter;

class GUIHatEvolutionAnnouncementPopup : public UI::GUIPopup {
public:
    static constexpr const char* kTopTierHeaderKey = "VauntyHats-Upgradeable-text";
    static constexpr const char* kTopTierTopMessageKey = "VauntyHats-Upgrades-Announcement-Header";
    static constexpr const char* kTopTierBottomMessageKey = "VauntyHats-Upgrades-Announcement-SubHeader";
    static constexpr const char* kHeaderKey = "Hat-Upgrade-Announcement-Title";
    static constexpr const char* kTopMessageKey = "Hat-Upgrade-Announcement-Subtitle";
    static constexpr const char* kBottomMessageKey = "Hat-Upgrade-Announcement-BottomText";

    struct MannequinHeads {
        Engine::Ref<Engine::GameObject> staticMannequin;
        GameServer::Common::Models::Costumes::CostumeEvolutionTier evolutionTier =
            GameServer::Common::Models::Costumes::CostumeEvolutionTier::Basic;

        template <class V, class Self>
        static void SceneFields(V& v, Self& s) {
            v("staticMannequin", s.staticMannequin);
            v("evolutionTier", s.evolutionTier);
        }
    };

    void SetLocalization(std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> localization) {
        m_localization = std::move(localization);
    }
    // Binds the OK button on the popup's layer to the presenter's OnOkClicked.
    void SetPresenter(HatEvolutionAnnouncementPresenter* presenter);
    void SetTexts(const std::string& hatSetName, bool topTier);
    // Hides every mannequin.
    void SetMannequins(const std::string& hatSetId, const std::string& mannequinBirdId);

    // Set in the editor.
    Engine::Ref<UI::GUI::Button> m_okButton;
    Engine::Ref<Engine::Widgets::Label> m_header;
    Engine::Ref<Engine::Widgets::Label> m_topMessage;
    Engine::Ref<Engine::Widgets::Label> m_bottomMessage;
    std::vector<MannequinHeads> m_mannequins;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        UI::GUIPopup::SceneFields(v, s);
        v("m_okButton", s.m_okButton);
        v("m_header", s.m_header);
        v("m_topMessage", s.m_topMessage);
        v("m_bottomMessage", s.m_bottomMessage);
        v("m_mannequins", s.m_mannequins);
    }

private:
    std::string Text(const std::string& key);

    std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> m_localization;
};

// What the hat-evolution announcement reads of the costumes; each left empty is answered from the
// service locator's costume controllers (no mannequin bird without a line-up).
struct HatEvolutionCostumes {
    std::function<GameServer::Common::Models::Costumes::CostumeTierId(const std::string& setId)> TierOf;
    // The localised set name without the hat word.
    std::function<std::string(const std::string& setId)> SetName;
    // The bird of the set's first line-up configuration.
    std::function<std::string(const std::string& setId)> MannequinBird;
};

class HatEvolutionAnnouncementPresenter {
public:
    HatEvolutionAnnouncementPresenter(GUIHatEvolutionAnnouncementPopup* popup, std::shared_ptr<DirectorFlags> director,
                                      HatEvolutionCostumes costumes);

    static std::string GetHasSeenAnnouncementKey(const std::string& hatSetId) {
        return kHasSeenHatEvolutionAnnouncementPrefix + hatSetId;
    }
    void Show(const std::string& hatSetId);
    // Remembers the confirmation of the set and closes the popup after its tween.
    std::shared_ptr<UI::UIOperation> OnOkClicked();

private:
    Engine::Ref<GUIHatEvolutionAnnouncementPopup> m_view;
    std::shared_ptr<DirectorFlags> m_director;
    HatEvolutionCostumes m_costumes;
    std::string m_hatSetId;
};

// The start-screen action of the hat-evolution announcement: its condition never holds, and its
// execution makes the popup with its presenter without showing it.
class ActionHatEvolutionAnnouncement {
public:
    using PopupMaker = std::function<GUIHatEvolutionAnnouncementPopup*()>;
    ActionHatEvolutionAnnouncement(std::shared_ptr<DirectorFlags> director, HatEvolutionCostumes costumes,
                                   PopupMaker make);
    bool CheckCondition() { return false; }
    Runtime::Task<void> Execute();
    const std::shared_ptr<HatEvolutionAnnouncementPresenter>& Presenter() const { return m_presenter; }

private:
    std::shared_ptr<DirectorFlags> m_director;
    HatEvolutionCostumes m_costumes;
    PopupMaker m_make;
    std::shared_ptr<HatEvolutionAnnouncementPresenter> m_presenter;
};

void RegisterAnnouncementSceneComponents();

}  // namespace Brask::Tezra::Flock
