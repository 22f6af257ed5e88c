#pragma once
// The drop-rate popup of a gacha shop card: the chest, one line per tier of the loot table with
// its chance, tier name and card colour, under each tier its set's rewards with an equal share of
// the tier, and the chest's chance of pet food at the bottom. The odds are the loot table's rows
// as handed in, so the popup shows what a draw uses.
//
// The reward factory, the reward art, the localisation and the card colours are read from the
// service locator when the popup opens.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "engine/math/Color.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "engine/ui/widgets/Grid.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Sprite.h"
#include "player/config/GachaDataConfiguration.h"
#include "rewards/screens/GachaType.h"
#include "rewards/screens/gacha/GachaTypeExtensions.h"
#include "ui/core/GUIPopup.h"

namespace Brask::Tezra::Configuration {
struct TweakDataConfiguration;
}
namespace Brask::Tezra::UI {
class IFullScreenPopupStack;
}

namespace Brask::Tezra::Gachas {

class GachaController;

// One loot-table row handed to the popup.
struct GUIDropRateData {
    int32_t DropRatePercent = 0;
    Configuration::GachaRewardSetWithTier RewardSet;
};

// One reward line of a tier.
struct GachaDetailedDropRateContainer {
    std::string Amount;
    // Localisation key of the reward's name.
    std::string LocaKey;
    // Percent of the tier.
    int32_t DropChance = 0;
};

class GUIDetailedDropRateInfo : public KXBehaviour {
public:
    // Reward label: the amount, a space and the localised name; drop-rate label: the chance and "%".
    void Init(const GachaDetailedDropRateContainer& container);

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_rewardLabel", s.m_rewardLabel);
        v("m_dropRateLabel", s.m_dropRateLabel);
    }

private:
    Engine::Ref<Engine::Widgets::Label> m_rewardLabel;
    Engine::Ref<Engine::Widgets::Label> m_dropRateLabel;
};

// One tier line of the content.
class GUIDropRateElement : public KXBehaviour {
public:
    // With a tier parent the line's tier page moves under it.
    void Setup(const std::string& dropRateText, const std::string& tierText, Engine::Color cardColor,
               Engine::Transform* tierParent);
    // None when the line shows no reward lines.
    Engine::Widgets::Grid* DetailedViewGrid() const { return m_detailedViewGrid.Get(); }
    Engine::Transform* TierPage() const { return m_tierPage.Get(); }
    Engine::Widgets::Label* DropRateLabel() const { return m_dropRateLabel.Get(); }
    Engine::Widgets::Label* TierLabel() const { return m_tierLabel.Get(); }
    Engine::Widgets::Sprite* CardSprite() const { return m_cardSprite.Get(); }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_dropRateLabel", s.m_dropRateLabel);
        v("m_tierLabel", s.m_tierLabel);
        v("m_cardSprite", s.m_cardSprite);
        v("m_detailedViewGrid", s.m_detailedViewGrid);
        v("m_tierPage", s.m_tierPage);
    }

private:
    Engine::Ref<Engine::Widgets::Label> m_dropRateLabel;
    Engine::Ref<Engine::Widgets::Label> m_tierLabel;
    Engine::Ref<Engine::Widgets::Sprite> m_cardSprite;
    Engine::Ref<Engine::Widgets::Grid> m_detailedViewGrid;
    Engine::Ref<Engine::Transform> m_tierPage;
};

class GUIGachasDropRatePopup : public UI::GUIPopup {
public:
    struct InitContext : UI::GUIPopup::InitContextBase {
        GachaType Type = GachaType::Free;
        // In loot-table order.
        std::vector<GUIDropRateData> DropRateData;
        // Builds a set's rewards (spells the player has not unlocked left out).
        std::shared_ptr<GachaController> Controller;
        // The food chances; the built-in ones without.
        std::shared_ptr<const Configuration::TweakDataConfiguration> TweakData;
    };

    static constexpr const char* Template = "UI/Gacha/GUIGachasDropRatePopup";

    // Shows the popup of the kind's loot-table rows (from the controller's loot table) on the
    // stack; null when the template cannot be built.
    static GUIGachasDropRatePopup* Show(UI::IFullScreenPopupStack& stack, GachaType type,
                                        std::shared_ptr<GachaController> controller,
                                        std::shared_ptr<const Configuration::TweakDataConfiguration> tweakData);

    using UI::GUIPopup::Init;
    // The popup's own Init, then the bottom message, the chest and the content. The context must
    // be an InitContext with a controller (else ArgumentException).
    void Init(std::shared_ptr<UI::GUIPopup::InitContextBase> context, UI::FullScreenPopupStack& popupStack,
              std::shared_ptr<UI::UICoordinator> coordinator) override;

    Engine::Widgets::Label* BottomMessageLabel() const { return m_bottomMessageLabel.Get(); }
    Engine::GameObject* ChestContainer() const { return m_chestContainer.Get(); }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        UI::GUIPopup::SceneFields(v, s);
        v("m_contentParent", s.m_contentParent);
        v("m_contentTemplate", s.m_contentTemplate);
        v("m_itemContainer", s.m_itemContainer);
        v("m_chestContainer", s.m_chestContainer);
        v("m_subHeaderLabel", s.m_subHeaderLabel);
        v("m_bottomMessageLabel", s.m_bottomMessageLabel);
    }

private:
    void SetBottomMessage();
    void ShowChest();
    void CreateContent();

    std::shared_ptr<InitContext> m_context;
    Engine::Ref<Engine::Transform> m_contentParent;
    Engine::Ref<Engine::GameObject> m_contentTemplate;
    Engine::Ref<Engine::Transform> m_itemContainer;
    Engine::Ref<Engine::GameObject> m_chestContainer;
    Engine::Ref<Engine::Widgets::Label> m_subHeaderLabel;
    Engine::Ref<Engine::Widgets::Label> m_bottomMessageLabel;
};

// The tier lines of the popup, placed in the content beforehand (as many as tiers can be shown).
class GUIDropRateContent : public KXBehaviour {
public:
    // Rows sorted stably by their set's tier (ascending when the flag is set), 0 % rows left out,
    // each further row on the next tier line; rows beyond the last line are not shown (an error
    // line says so).
    void Init(std::shared_ptr<GUIGachasDropRatePopup::InitContext> context, Engine::Transform* tierParent);

    // The localisation key of a tier's name.
    static std::string GetTierName(int32_t tier);
    // 100 / count in single precision, rounded to the nearest integer, halves to even.
    static int32_t EqualShare(size_t rewardCount);

    const std::vector<Engine::Ref<GUIDropRateElement>>& TierLines() const { return m_dropRateElements; }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_itemContainer", s.m_itemContainer);
        v("m_detailedDropRateInfoTemplate", s.m_detailedDropRateInfoTemplate);
        v("m_dropRateElements", s.m_dropRateElements);
        v("m_ascendingOrder", s.m_ascendingOrder);
    }

private:
    void FillDetails(GUIDropRateElement& line, const Configuration::GachaRewardSetWithTier& set);

    std::shared_ptr<GUIGachasDropRatePopup::InitContext> m_context;
    Engine::Ref<Engine::Transform> m_tierParent;
    Engine::Ref<Engine::Transform> m_itemContainer;
    Engine::Ref<Engine::GameObject> m_detailedDropRateInfoTemplate;
    std::vector<Engine::Ref<GUIDropRateElement>> m_dropRateElements;
    bool m_ascendingOrder = false;
};

// Registers the popup's components by name for its template.
void RegisterDropRatePopupComponents();

}  // namespace Brask::Tezra::Gachas
