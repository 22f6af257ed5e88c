/*
 * Fills the campaign's popups from their init contexts and answers their buttons. Each Init that
 * reads a context casts it to the popup's own type and leaves the content alone when the type or
 * the data is missing. Widgets are scene references that may be empty, so they are checked before
 * use. Services a popup was not given come from the service locator, and those still missing have
 * fallbacks at the place of use. Button handlers return a UI operation, an already finished one
 * when there is nothing to wait for.
 */
#include "events/content/branded/BrandedPopups.h"

#include <utility>

#include "bootstrap/localization/LocalizationHelper.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Texture.h"
#include "events/content/branded/AssetProviders.h"
#include "game/ports/profile_screens/OutOfEnergyPopup.h"
#include "game/deck/views/CardPanel.h"
#include "game/deck/views/CardVisual.h"
#include "game/orchestration/directors/Director.h"
#include "player/controller/IGameDataProvider.h"
#include "player/controller/PlayerController.h"
#include "player/controller/PlayerDataController.h"
#include "player/sections/flock/cards/Card.h"
#include "player/sections/game/deck/ICardProvider.h"
#include "player/document/PlayerProgress.h"
#include "ui/core/Button.h"
#include "ui/core/UIOperation.h"

namespace Brask::Tezra::Events::Branded {
namespace {

void BrandedPopupsSetText(const Engine::Ref<Engine::Widgets::Label>& label, const std::string& text) {
    if (Engine::Widgets::Label* shown = label.Get()) shown->SetText(text);
}

// Without a provider the widget keeps the texture it has; a provider that has no such image sets a
// null texture instead.
void BrandedPopupsSetTexture(const Engine::Ref<Engine::Widgets::Texture>& widget, IAssetProvider* provider,
                             const std::string& asset) {
    Engine::Widgets::Texture* shown = widget.Get();
    if (shown == nullptr || provider == nullptr) return;
    shown->SetMainTexture(provider->GetTexture(asset));
}

// Switches the button's whole game object, so anything placed beneath it appears and disappears
// with it.
void BrandedPopupsSetActive(UI::GUI::Button* button, bool active) {
    if (button != nullptr) button->GameObject()->SetActive(active);
}

std::function<std::string(const std::string&)> BrandedPopupsDefaultLocalization() {
    return [](const std::string& text) {
        return Frameworks::Localization::LocalizationHelper::GetLocalizedBrandedString(text);
    };
}

}  // namespace

// Unlocalised text never reaches the localisation code. A Runtime::Exception from either the given
// function or the default one is logged and the raw text shown, so a bad text does not stop a
// popup's Init; exceptions of other types pass through.
std::string BrandedPopupText(const std::string& text, bool localized,
                             const std::function<std::string(const std::string&)>& brandedLocalization) {
    if (!localized) return text;
    try {
        return brandedLocalization ? brandedLocalization(text) : BrandedPopupsDefaultLocalization()(text);
    } catch (const Runtime::Exception& error) {
        Engine::Debug::LogError("A branded text could not be localised (" + error.Message() + "); shown as given.");
        return text;
    }
}

// Fills only empty members, so whatever SetServices provided is kept, and a service not found now
// is looked for again at the next Init. BrandedLocalization is not filled, because
// BrandedPopupText has its own default.
void GUIBrandedEventPopup::Services::FillFromServiceLocator() {
    if (!HasEnergyLeft)
        HasEnergyLeft = [] {
            // Looked up at each call rather than captured, so the check sees the energy at the
            // moment of the press. Energy 1 counts as left, 0 does not, and a missing player or
            // progress counts as none.
            auto player = ::ServiceLocator<Player::PlayerDataController>::Service();
            auto progress = player ? player->GetProgress() : nullptr;
            return progress && progress->Energy > 0;
        };
    if (!DirectorFlag)
        if (auto director = ::ServiceLocator<GameStates::Director>::Service())
            DirectorFlag = [director](const std::string& key) { return director->GetValue(key); };
    if (!OutOfEnergy) OutOfEnergy = ::ServiceLocator<Profile::IOutOfEnergyPopupOpener>::Service();
}

// Runs in three steps: services, then texts and banner, then the controls of the layout. The
// services come first because the texts use m_services.BrandedLocalization.
void GUIBrandedEventPopup::Init(std::shared_ptr<InitContextBase> context, UI::FullScreenPopupStack& popupStack) {
    m_services.FillFromServiceLocator();
    UI::GUIFullscreenPopup::Init(context, popupStack);
    // Null for a null context or one of another type; texts, banner and layout then stay as they
    // are, but the buttons below are still set up.
    auto own = std::dynamic_pointer_cast<InitContext>(context);
    if (own) m_layout = own->layout;
    // The layout was taken above, outside this check, so a context without data still chooses its
    // buttons.
    if (own && own->Data) {
        const UI::CustomisedPopupData& data = *own->Data;
        BrandedPopupsSetText(m_headerLabel,
                             BrandedPopupText(data.title, own->LocalizedText, m_services.BrandedLocalization));
        BrandedPopupsSetText(m_underHeaderLabel,
                             BrandedPopupText(data.text1, own->LocalizedText, m_services.BrandedLocalization));
        BrandedPopupsSetText(m_underGfxLabel,
                             BrandedPopupText(data.text2, own->LocalizedText, m_services.BrandedLocalization));
        BrandedPopupsSetTexture(m_contentGfx, own->assetProvider.get(), data.bannerAsset);
    }

    // Everything optional is hidden first and the switch then shows what the layout needs, so the
    // result does not depend on which controls the scene left active.
    BrandedPopupsSetActive(BackButton(), false);
    if (Engine::GameObject* playArea = m_bonusLevelStartContent.Get()) playArea->SetActive(false);
    BrandedPopupsSetActive(m_playButton.Get(), false);
    BrandedPopupsSetActive(m_optionalBackButton.Get(), false);
    switch (m_layout) {
        case Layout::Spell:
        case Layout::Default:
            BrandedPopupsSetActive(BackButton(), true);
            break;
        case Layout::LevelEventStart:
            // Has to come after the hiding above, which acts on the back button in use until now;
            // this layout puts its own button in that place.
            SetBackButton(m_optionalBackButton.Get());
            if (Engine::GameObject* playArea = m_bonusLevelStartContent.Get()) playArea->SetActive(true);
            BrandedPopupsSetActive(m_playButton.Get(), true);
            BrandedPopupsSetActive(m_optionalBackButton.Get(), true);
            // Both delegates capture this as a raw pointer, so they must not be called once the
            // popup is gone.
            if (UI::GUI::Button* play = m_playButton.Get())
                play->SetClickDelegate(
                    GetInteractionLayer(), [this] { return PlayButtonPressed(); }, GetUICoordinator());
            if (UI::GUI::Button* back = m_optionalBackButton.Get())
                back->SetClickDelegate(
                    GetInteractionLayer(), [this] { return BackAfterTween(); }, GetUICoordinator());
            break;
    }
}

// Energy matters only in the LevelEventStart layout; the others run the action and close at once.
// In that layout an unset HasEnergyLeft counts as no energy.
std::shared_ptr<UI::UIOperation> GUIBrandedEventPopup::PlayButtonPressed() {
    if (m_layout != Layout::LevelEventStart || (m_services.HasEnergyLeft && m_services.HasEnergyLeft())) {
        // The action runs before the closing starts, while the popup is still open.
        if (OptionalEventAction) OptionalEventAction();
        return BackAfterTween();
    }
    // With no energy and no opener the press ends here: the popup stays open and the action does
    // not run.
    if (!m_services.OutOfEnergy) {
        Engine::Debug::LogWarning("The player has no energy and there is no out-of-energy popup to offer a refill.");
        return std::make_shared<UI::FinishedOperation>();
    }
    // Without a director the flag counts as off, so no free refill is offered.
    const bool freeRefill = m_services.DirectorFlag && m_services.DirectorFlag("freeRefillEnabled");
    // The action is not run after the refill popup either. This popup stays open, and the next
    // press on play checks the energy again.
    std::shared_ptr<UI::UIOperation> exited = m_services.OutOfEnergy->OpenOutOfEnergyPopup(freeRefill);
    return exited ? exited : std::make_shared<UI::FinishedOperation>();
}

// The graphic gets its delegate before the context is looked at, so it answers presses even when
// there is no data; the link then keeps its earlier value, empty at first.
void GUIBrandedPayOffPopup::Init(std::shared_ptr<InitContextBase> context, UI::FullScreenPopupStack& popupStack) {
    UI::GUIFullscreenPopup::Init(context, popupStack);
    if (UI::GUI::Button* gfx = m_gfxButton.Get())
        gfx->SetClickDelegate(
            GetInteractionLayer(), [this] { return OnPayOffGFXPressed(); }, GetUICoordinator());
    auto own = std::dynamic_pointer_cast<InitContext>(context);
    if (!own || !own->Data) return;
    const UI::CustomisedPopupData& data = *own->Data;
    // With no tile image the background keeps its own texture and is faded to an alpha of 0.06,
    // about 6 percent opacity.
    if (own->tiledBackgroundAsset.empty()) {
        if (Engine::Widgets::Texture* background = m_backgroundTexture.Get())
            background->SetAlpha(kUntiledBackgroundAlpha);
    } else {
        BrandedPopupsSetTexture(m_backgroundTexture, own->assetProvider.get(), own->tiledBackgroundAsset);
    }
    BrandedPopupsSetText(m_headerLabel, BrandedPopupText(data.title, own->LocalizedText, m_brandedLocalization));
    BrandedPopupsSetText(m_underHeaderLabel, BrandedPopupText(data.text1, own->LocalizedText, m_brandedLocalization));
    BrandedPopupsSetTexture(m_contentTexture, own->assetProvider.get(), data.bannerAsset);
    m_destinationURL = data.url;
}

std::shared_ptr<UI::UIOperation> GUIBrandedPayOffPopup::OnPayOffGFXPressed() {
    if (!m_bannerClicked) {
        // Set before the link is opened and also when there is no link, so BannerClicked() tells
        // of a press, not of an opened page. Three presses open a link once.
        m_bannerClicked = true;
        if (!m_destinationURL.empty()) Engine::Application::OpenURL(m_destinationURL);
    }
    return std::make_shared<UI::FinishedOperation>();
}

// The player is looked up once and captured by both functions. If there is none, both stay empty
// and CreateCardVisual uses its own defaults.
void GUIBrandedSpellInfoPopup::Services::FillFromServiceLocator() {
    auto player = ::ServiceLocator<Player::PlayerController>::Service();
    // Cards can still be null afterwards, when there is no game data or it has no card provider;
    // CreateCardVisual checks for that.
    if (!Cards)
        if (auto gameData = ::ServiceLocator<Player::IGameDataProvider>::Service()) Cards = gameData->CardProvider();
    if (!MaxCardLevel && player) MaxCardLevel = [player] { return player->GetMaxCardLevel(); };
    if (!TotalBonusScoreMultiplier && player)
        TotalBonusScoreMultiplier = [player](const std::shared_ptr<Cards::Card>& card) {
            return player->GetTotalBonusScoreMultiplier(card, nullptr, std::nullopt);
        };
    if (!CreateVisual) CreateVisual = [](Engine::Transform* parent) { return Run::CreateCardVisualUnder(parent); };
}

// Fills the services itself, so it can be called without any setup. The card is made before the
// visual, so an unknown spell key leaves no empty visual under the card parent.
Run::CardVisual* GUIBrandedSpellInfoPopup::CreateCardVisual(const std::string& spellKey) {
    m_services.FillFromServiceLocator();
    if (!m_services.Cards || !m_services.CreateVisual) {
        Engine::Debug::LogError("The branded-spell info popup has no card services; it shows no card.");
        return nullptr;
    }
    // Falls back to level 1 when no player could tell the maximum.
    const int32_t level = m_services.MaxCardLevel ? m_services.MaxCardLevel() : 1;
    std::shared_ptr<Cards::Card> card = m_services.Cards->CreateCard(spellKey, level, 0);
    if (!card) {
        Engine::Debug::LogError("The branded-spell info popup found no card of " + spellKey + ".");
        return nullptr;
    }
    Run::CardVisual* visual = m_services.CreateVisual(m_cardParent.Get());
    if (visual == nullptr) return nullptr;
    Run::CardVisual::Context context;
    context.Card = card;
    // Computed for the card just made, at the level chosen above; 0 when there is no player to
    // ask.
    context.BonusScoreMultiplier =
        m_services.TotalBonusScoreMultiplier ? m_services.TotalBonusScoreMultiplier(card) : 0;
    context.Locked = false;
    context.RenderQueue = m_renderQueue;
    visual->Init(context, true);
    visual->SetCardFront(nullptr);
    return visual;
}

// The context is only handed to the base class: no texts or images are taken from it here. The
// flag is reset so that a popup initialised again does not start with an earlier answer.
void GUIBrandedSpellPayOffPopup::Init(std::shared_ptr<InitContextBase> context, UI::FullScreenPopupStack& popupStack) {
    UI::GUIFullscreenPopup::Init(context, popupStack);
    m_bannerClicked = false;
    if (UI::GUI::Button* gfx = m_gfxButton.Get())
        gfx->SetClickDelegate(
            GetInteractionLayer(), [this] { return OnPayOffGFXPressed(); }, GetUICoordinator());
}

std::shared_ptr<UI::UIOperation> GUIBrandedSpellPayOffPopup::OnPayOffGFXPressed() {
    return std::make_shared<UI::FinishedOperation>();
}

// The names are string literals, so renaming a class does not change the name it is registered
// under. The patchers are registered too, although they have no behaviour, so that they can be
// found by name.
void RegisterBrandedSceneComponents() {
    Engine::ComponentRegistry::Register<GUIBrandedEventPopup>("GUIBrandedEventPopup");
    Engine::ComponentRegistry::Register<GUIBrandedPayOffPopup>("GUIBrandedPayOffPopup");
    Engine::ComponentRegistry::Register<GUIBrandedSpellInfoPopup>("GUIBrandedSpellInfoPopup");
    Engine::ComponentRegistry::Register<GUIBrandedSpellPayOffPopup>("GUIBrandedSpellPayOffPopup");
    Engine::ComponentRegistry::Register<BrandedSpellPatcher>("BrandedSpellPatcher");
    Engine::ComponentRegistry::Register<FallingDuckBranchPatcher>("FallingDuckBranchPatcher");
    Engine::ComponentRegistry::Register<MagicDuckVisualsBrandPatcher>("MagicDuckVisualsBrandPatcher");
}

}  // namespace Brask::Tezra::Events::Branded
