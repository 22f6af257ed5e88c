#pragma once
// The gacha shop: one card per purchasable chest (free, premium, epic, in the rows' order, priced
// by position), the line of pet-food apples the gachas gave today, the free card kept in step with
// the daily gacha, the purchase counts, and the first-time hand pointer that teaches the free
// chest. The costume chest event's Treasure tab fills the same body with InitGachaCards.
//
// Tutorial mode runs from the post-initialisation until the first free chest is bought or the
// drop-rate button is pressed; its back-key block is held by a guard that Dispose (tear-down or
// destruction) gives back too.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "bootstrap/commons/system/IBlockAndroidButton.h"
#include "engine/routines/Routine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "engine/ui/widgets/Label.h"
#include "rewards/screens/gacha/GachaShopController.h"
#include "rewards/screens/gacha/GachaShopServices.h"
#include "runtime/Event.h"
#include "ui/core/GUIFullscreenPopup.h"
#include "ui/ports/shell/TutorialPointer.h"

namespace Brask::Tezra::Gacha::UI {

class GUIGachaShopItem;

// Blocks the back key of a popup while held; the block goes when the guard is reset or destroyed.
class BackKeyBlock {
public:
    explicit BackKeyBlock(IBlockAndroidButton& target) : m_target(&target) { target.SetBlockAndroidBackButton(true); }
    ~BackKeyBlock() {
        if (m_target != nullptr) m_target->SetBlockAndroidBackButton(false);
    }
    BackKeyBlock(const BackKeyBlock&) = delete;
    BackKeyBlock& operator=(const BackKeyBlock&) = delete;

private:
    IBlockAndroidButton* m_target;
};

class GUIGachasPopup : public Tezra::UI::GUIFullscreenPopup {
public:
    static constexpr float FreeCardActiveSeconds = 1.45f;
    static constexpr const char* TutorialShownFlag = "dailyGachaTutorialShown";

    struct InitContext : InitContextBase {
        // `layer` may be null: the popup then makes its own.
        InitContext(std::shared_ptr<IGachaShopController> controller, bool runTutorial, Engine::Transform* origin,
                    std::shared_ptr<Tezra::UI::UIInteractionLayer> layer = nullptr)
            : InitContextBase(std::move(layer)),
              GachaController(std::move(controller)),
              RunTutorial(runTutorial),
              Origin(origin) {}
        std::shared_ptr<IGachaShopController> GachaController;
        bool RunTutorial = false;
        Engine::Ref<Engine::Transform> Origin;
        // Empty members come from the service locator.
        GachaShopServices Services;
    };

    // One card row: its colour tier, its kind and the transform the card is created under.
    struct GachaInfo {
        int32_t ColorTier = 0;
        GachaType Type = GachaType::Free;
        Engine::Transform* Parent = nullptr;
    };

    // The context must be an InitContext with a controller (ArgumentNullException).
    void Init(std::shared_ptr<InitContextBase> context, Tezra::UI::FullScreenPopupStack& popupStack) override;
    void InitGachaCards(const InitContext& context);
    void SetInTutorialMode(bool on);
    void RemoveTutorialHand();

    void GachaPurchasedCallback(GachaType gachaType);
    void GachaCardSelectedCallback(GachaType gachaType);
    void GachaPopedCallback(GachaType gachaType);
    void OnInfoPressed();

    void Dispose();
    void TearDown() override;

    // Video ads are switched off: these do nothing.
    void InitVideoButton() {}
    void CheckIfVideoButtonShouldBeActive() {}
    void OnWatchedVideoAd(int32_t) {}

    const std::vector<Engine::Ref<GUIGachaShopItem>>& Cards() const noexcept { return m_cards; }
    int32_t PremiumGachasBought() const noexcept { return m_premiumGachasBought; }
    bool InTutorialMode() const noexcept { return m_inTutorialMode; }
    bool BackKeyBlocked() const noexcept { return m_backKeyBlock.has_value(); }

    // For an owner that builds the popup in code (a template sets the fields).
    struct Parts {
        StartScreen::TutorialPointer* TutorialPointer = nullptr;
        std::vector<GachaInfo> Rows;
        GUIGachaShopItem* CardTemplate = nullptr;
        Engine::Widgets::Label* FoodLabel = nullptr;
        Engine::GameObject* FoodContainer = nullptr;
    };
    void Bind(const Parts& parts);

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        Tezra::UI::GUIFullscreenPopup::SceneFields(v, s);
        v("m_tutorialPointer", s.m_tutorialPointer);
        v("m_gachaInfoColorTiers", s.m_gachaInfoColorTiers);
        v("m_gachaInfoTypes", s.m_gachaInfoTypes);
        v("m_gachaInfoParents", s.m_gachaInfoParents);
        v("m_cardTemplate", s.m_cardTemplate);
        v("m_foodLabel", s.m_foodLabel);
        v("m_foodContainer", s.m_foodContainer);
    }

protected:
    void OnDestroy() override;

private:
    void ShowDailyGachaOrWaitingArt();
    void UpdateFoodInfo();
    Engine::Routine PostInitialization();
    Engine::Routine KeepFreeCardsActive();
    void ShowAdvisor(const std::string& key, float period);
    // The tutorial's last line replaces one that never ends: it is said however soon the last one
    // came (see GUIGachasPopupSayOnceTaken).
    void ShowClosingAdvisor(const std::string& key, float period);

    Engine::Ref<StartScreen::TutorialPointer> m_tutorialPointer;
    std::vector<int32_t> m_gachaInfoColorTiers;
    std::vector<GachaType> m_gachaInfoTypes;
    std::vector<Engine::Ref<Engine::Transform>> m_gachaInfoParents;
    Engine::Ref<GUIGachaShopItem> m_cardTemplate;
    Engine::Ref<Engine::Widgets::Label> m_foodLabel;
    Engine::Ref<Engine::GameObject> m_foodContainer;

    std::shared_ptr<IGachaShopController> m_gachaController;
    GachaShopServices m_services;
    int32_t m_premiumGachasBought = 0;
    bool m_inTutorialMode = false;
    bool m_gemsBarDependency = false;
    bool m_disposed = false;
    std::optional<BackKeyBlock> m_backKeyBlock;
    std::optional<uint64_t> m_foodHandler;
    Runtime::Connection m_dailyGachaConnection;
    std::vector<Runtime::Connection> m_cardConnections;
    std::vector<Engine::Ref<GUIGachaShopItem>> m_cards;
};

// The epic chest's name label: "Gacha-Name-Convention-Chest-Dynamic" with the localised
// "Rarity-Info-Legendary", written when the component starts.
class GUILegendaryGachaLocalization : public KXBehaviour {
public:
    Engine::Ref<Engine::Widgets::Label> m_label;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_label", s.m_label);
    }

protected:
    void Start() override;
};

}  // namespace Brask::Tezra::Gacha::UI
