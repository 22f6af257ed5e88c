#pragma once
// The popups of a branded campaign: the announcement, the pay-off with its link, and the two shown
// around a run that used the branded spell. Their texts come from the campaign's popup data (through
// the branded localization when asked), their images from the campaign's asset provider. The
// pay-off's link opens at most once and only through the platform's opener, which refuses all but
// web and store links.
//
// Main thread only.

#include <functional>
#include <memory>
#include <string>

#include "engine/scene/Ref.h"
#include "runtime/Enum.h"
#include "ui/core/GUIFullscreenPopup.h"
#include "ui/core/SharedUITypes.h"

namespace Engine {
class GameObject;
class Transform;
}  // namespace Engine
namespace Engine::Widgets {
class Label;
class Texture;
}  // namespace Engine::Widgets
namespace Brask::Tezra::UI::GUI {
class Button;
}
namespace Brask::Tezra::Profile {
class IOutOfEnergyPopupOpener;
}
namespace Brask::Tezra::Cards {
class Card;
class ICardProvider;
}  // namespace Brask::Tezra::Cards
namespace Brask::Tezra::Run {
class CardVisual;
}

namespace Brask::Tezra::Events::Branded {

class IAssetProvider;

// The campaign texts: the branded localization of the text when asked, else the text itself.
std::string BrandedPopupText(const std::string& text, bool localized,
                             const std::function<std::string(const std::string&)>& brandedLocalization);

class GUIBrandedEventPopup : public UI::GUIFullscreenPopup {
public:
    enum class Layout : int32_t { Spell = 0, LevelEventStart = 1, Default = 2 };

    struct InitContext : UI::GUIFullscreenPopup::InitContextBase {
        std::shared_ptr<IAssetProvider> assetProvider;
        std::shared_ptr<UI::CustomisedPopupData> Data;
        Layout layout = Layout::Default;
        bool LocalizedText = false;
    };
    struct Services {
        // Whether the player's saved progress has energy left.
        std::function<bool()> HasEnergyLeft;
        std::function<bool(const std::string&)> DirectorFlag;
        std::shared_ptr<Profile::IOutOfEnergyPopupOpener> OutOfEnergy;
        std::function<std::string(const std::string&)> BrandedLocalization;
        // The service locator's where left empty.
        void FillFromServiceLocator();
    };
    void SetServices(Services services) { m_services = std::move(services); }

    void Init(std::shared_ptr<InitContextBase> context, UI::FullScreenPopupStack& popupStack) override;
    std::shared_ptr<UI::UIOperation> PlayButtonPressed();

    std::function<void()> OptionalEventAction;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        UI::GUIFullscreenPopup::SceneFields(v, s);
        v("m_headerLabel", s.m_headerLabel);
        v("m_underHeaderLabel", s.m_underHeaderLabel);
        v("m_underGfxLabel", s.m_underGfxLabel);
        v("m_contentGfx", s.m_contentGfx);
        v("m_playButton", s.m_playButton);
        v("m_optionalBackButton", s.m_optionalBackButton);
        v("m_bonusLevelStartContent", s.m_bonusLevelStartContent);
    }

private:
    Engine::Ref<Engine::Widgets::Label> m_headerLabel;
    Engine::Ref<Engine::Widgets::Label> m_underHeaderLabel;
    Engine::Ref<Engine::Widgets::Label> m_underGfxLabel;
    Engine::Ref<Engine::Widgets::Texture> m_contentGfx;
    Engine::Ref<UI::GUI::Button> m_playButton;
    Engine::Ref<UI::GUI::Button> m_optionalBackButton;
    Engine::Ref<Engine::GameObject> m_bonusLevelStartContent;
    Layout m_layout = Layout::Default;
    Services m_services;
};

class GUIBrandedPayOffPopup : public UI::GUIFullscreenPopup {
public:
    static constexpr float kUntiledBackgroundAlpha = 0.06f;

    struct InitContext : UI::GUIFullscreenPopup::InitContextBase {
        std::shared_ptr<IAssetProvider> assetProvider;
        std::shared_ptr<UI::CustomisedPopupData> Data;
        bool LocalizedText = false;
        std::string tiledBackgroundAsset;
    };
    void SetBrandedLocalization(std::function<std::string(const std::string&)> localization) {
        m_brandedLocalization = std::move(localization);
    }

    void Init(std::shared_ptr<InitContextBase> context, UI::FullScreenPopupStack& popupStack) override;
    // The first press opens the link (when there is one); later presses do nothing.
    std::shared_ptr<UI::UIOperation> OnPayOffGFXPressed();
    bool BannerClicked() const noexcept { return m_bannerClicked; }

    std::function<void()> OptionalEventAction;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        UI::GUIFullscreenPopup::SceneFields(v, s);
        v("m_headerLabel", s.m_headerLabel);
        v("m_underHeaderLabel", s.m_underHeaderLabel);
        v("m_backgroundTexture", s.m_backgroundTexture);
        v("m_contentTexture", s.m_contentTexture);
        v("m_gfxButton", s.m_gfxButton);
    }

private:
    Engine::Ref<Engine::Widgets::Label> m_headerLabel;
    Engine::Ref<Engine::Widgets::Label> m_underHeaderLabel;
    Engine::Ref<Engine::Widgets::Texture> m_backgroundTexture;
    Engine::Ref<Engine::Widgets::Texture> m_contentTexture;
    Engine::Ref<UI::GUI::Button> m_gfxButton;
    std::string m_destinationURL;
    bool m_bannerClicked = false;
    std::function<std::string(const std::string&)> m_brandedLocalization;
};

// Shown before a run that was given the branded spell.
class GUIBrandedSpellInfoPopup : public UI::GUIFullscreenPopup {
public:
    static constexpr const char* TemplatePath = "UI/Events/GUIBrandedSpellInfoPopup";

    struct Services {
        std::shared_ptr<Cards::ICardProvider> Cards;
        std::function<int32_t()> MaxCardLevel;
        std::function<int32_t(const std::shared_ptr<Cards::Card>&)> TotalBonusScoreMultiplier;
        std::function<Run::CardVisual*(Engine::Transform* parent)> CreateVisual;
        // The service locator's player and game data where left empty.
        void FillFromServiceLocator();
    };
    void SetServices(Services services) { m_services = std::move(services); }

    // The spell's card at the player's maximum card level, shown under the card parent: unlocked,
    // without costumes or card front, with the player's total bonus score multiplier for it. None
    // (logged) when the card or the visual cannot be made.
    Run::CardVisual* CreateCardVisual(const std::string& spellKey);

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        UI::GUIFullscreenPopup::SceneFields(v, s);
        v("m_headerLabel", s.m_headerLabel);
        v("m_underHeaderLabel", s.m_underHeaderLabel);
        v("m_cardParent", s.m_cardParent);
        v("m_renderQueue", s.m_renderQueue);
        v("m_contentGfx", s.m_contentGfx);
    }

private:
    Engine::Ref<Engine::Widgets::Label> m_headerLabel;
    Engine::Ref<Engine::Widgets::Label> m_underHeaderLabel;
    Engine::Ref<Engine::Transform> m_cardParent;
    int32_t m_renderQueue = 0;
    Engine::Ref<Engine::Widgets::Texture> m_contentGfx;
    Services m_services;
};

// Shown when a run that used the branded spell completes; the run records whether its banner was
// clicked once it has closed. Pressing the graphic does nothing more.
class GUIBrandedSpellPayOffPopup : public UI::GUIFullscreenPopup {
public:
    static constexpr const char* TemplatePath = "UI/Events/GUIBrandedSpellPayOffPopup";

    void Init(std::shared_ptr<InitContextBase> context, UI::FullScreenPopupStack& popupStack) override;
    std::shared_ptr<UI::UIOperation> OnPayOffGFXPressed();
    bool BannerClicked() const noexcept { return m_bannerClicked; }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        UI::GUIFullscreenPopup::SceneFields(v, s);
        v("m_headerLabel", s.m_headerLabel);
        v("m_underHeaderLabel", s.m_underHeaderLabel);
        v("m_contentGfx", s.m_contentGfx);
        v("m_gfxButton", s.m_gfxButton);
    }

private:
    Engine::Ref<Engine::Widgets::Label> m_headerLabel;
    Engine::Ref<Engine::Widgets::Label> m_underHeaderLabel;
    Engine::Ref<Engine::Widgets::Texture> m_contentGfx;
    Engine::Ref<UI::GUI::Button> m_gfxButton;
    bool m_bannerClicked = false;
};

// The brand patchers of the spell's visuals: markers without behaviour of their own.
class BrandedSpellPatcher : public Engine::Behaviour {};
class FallingDuckBranchPatcher : public BrandedSpellPatcher {};
class MagicDuckVisualsBrandPatcher : public BrandedSpellPatcher {};

void RegisterBrandedSceneComponents();

}  // namespace Brask::Tezra::Events::Branded
