/*
 * Drives the parts of the costume screens that present rewards: the mannequin's entrance, values
 * chosen per bird, the evolution multiplier page and the order of vendor birds read from a JSON
 * asset. A scene reference that is not set is skipped quietly, while missing or unusable data
 * raises an exception. One function registers these components and those of related costume
 * screens by name.
 */
#include "costumes/costume_chest/card_reveal/GachaVisualRewardSequenceScreen.h"
#include "costumes/costume_chest/reveal/VisualRewardSequenceOverlayView.h"
#include "costumes/mannequins/RewardMannequins.h"

#include <utility>

#include "commons/assets/IAssetLoader.h"
#include "commons/system/ServiceLocator.h"
#include "costumes/customisation/CostumeParticleSystemHelper.h"
#include "costumes/hat_shop/announcement/HatShopEquipAnnouncementPopup.h"
#include "costumes/visualizations/GUICostumeRewardVisualization.h"
#include "costumes/visualizations/GUIEvolutionRewardVisualization.h"
#include "engine/animation/Animator.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/widgets/Label.h"
#include "player/ports/costumes/CostumeSlingshotServices.h"
#include "runtime/Exception.h"
#include "runtime/json/JsonRecord.h"
#include "ui/ports/flock/BirdLists.h"

namespace Brask::Tezra::Costumes {

void GameplayEventRewardAnimationController::Awake() {
    // The rays stay hidden from here until PlayCostumeAnimation turns them on.
    if (Engine::GameObject* rays = m_rays.Get()) rays->SetActive(false);
}

void GameplayEventRewardAnimationController::PlayCostumeAnimation() {
    // Awake switched this object off, so it is made active before its animation is started further
    // down.
    if (Engine::GameObject* rays = m_rays.Get()) rays->SetActive(true);
    if (Engine::Animator* mannequin = m_mannequinAnimator.Get()) {
        // The animator is enabled before Play, so it may be left disabled until the reward is due.
        // Mannequin and rays are handled apart, and one that is missing does not stop the other.
        mannequin->SetEnabled(true);
        mannequin->Play(MannequinSpawnState);
    }
    if (Engine::Animator* rays = m_raysAnimator.Get()) {
        rays->SetEnabled(true);
        rays->Play(RaysSpawnState);
    }
}

const MannequinRewardOverrideValues& MannequinRewardOverrideProvider::GetOverrideValues(
    const std::string& birdId) const {
    // Pairs each bird id with the address of this component's own field, so no values are copied
    // and the returned reference stays good as long as the component lives. A new bird needs a
    // field and a row here.
    const std::pair<const char*, const MannequinRewardOverrideValues*> entries[] = {
        {"DarEzid", &DarEzid},         {"ZoruDevu", &ZoruDevu},         {"VudariZizu", &VudariZizu},
        {"DazizOvev", &DazizOvev},     {"RadirEvar", &RadirEvar},       {"PurpleBird", &PurpleBird},
        {"BrumbleBird", &BrumbleBird}, {"PinkBird", &PinkBird},         {"OrangeBird", &OrangeBird},
        {"GreenBird", &GreenBird},     {"SnortleyBird", &SnortleyBird}, {"LyssaBird", &LyssaBird},
    };
    for (const auto& [id, values] : entries)
        if (birdId == id) return *values;
    // The method returns a reference and so has no way to say none; an id outside the table, even
    // one differing only in case, ends here.
    throw Runtime::ArgumentException("Invalid bird id " + birdId, "birdId");
}

void EvolutionCostumeMultiplierPage::SetFlockPowerTexts(const std::string& basic, const std::string& upgraded,
                                                        const std::string& finalTier) {
    const std::string* texts[] = {&basic, &upgraded, &finalTier};
    // Stops at the shorter of the three texts and the label list. With two labels the final tier's
    // text is dropped, and a fourth label is left untouched. An unset label is skipped without
    // moving the later texts along.
    for (size_t i = 0; i < 3 && i < m_flockPowerLabels.size(); ++i)
        if (Engine::Widgets::Label* label = m_flockPowerLabels[i].Get()) label->SetText(*texts[i]);
}

void EvolutionCostumeMultiplierPage::SetHatSetName(const std::string& text) {
    if (Engine::Widgets::Label* label = m_hatSetName.Get()) label->SetText(text);
}

void EvolutionCostumeMultiplierPage::SpawnBirds(const std::string& hatSetId, ICostumeManifestController* manifest) {
    // Declared outside the block so that it keeps the located manifest alive for the whole method,
    // while the raw pointer taken from it is in use.
    std::shared_ptr<ICostumeManifestController> located;
    if (manifest == nullptr) {
        located = ::ServiceLocator<ICostumeManifestController>::Service();
        manifest = located.get();
    }
    // Catches the case where the caller passed no manifest and the locator has none either.
    if (manifest == nullptr)
        throw Runtime::InvalidOperationException("The evolution multiplier page has no costume manifest");
    // Cleared before the search, so a set without birds leaves no example behind from an earlier
    // call.
    m_exampleBirdId.clear();
    for (const std::string& birdId : Flock::AllBirds::All()) {
        // The first match wins: if only the second and fifth birds of the list have a hat in the
        // set, the second becomes the example.
        if (manifest->ContainsBirdIdInManifest(CostumePartId{hatSetId, birdId})) {
            m_exampleBirdId = birdId;
            return;
        }
    }
    throw Runtime::InvalidOperationException(
        "Hatset " + hatSetId + " is set as Hat Bonus Event hat set, but has no bird declared in manifest");
}

CostumeEventVendorBirdPresentationOrderProvider::CostumeEventVendorBirdPresentationOrderProvider(
    std::shared_ptr<Brask::Frameworks::Assets::IAssetLoader> assetLoader)
    : m_assetLoader(std::move(assetLoader)) {
    if (!m_assetLoader) throw Runtime::ArgumentNullException("assetLoader");
}

CostumeEventVendorBirdPresentationOrder CostumeEventVendorBirdPresentationOrderProvider::Get() {
    // The asset is loaded and parsed at each call; nothing is kept between calls.
    auto asset = m_assetLoader->Load<Brask::Frameworks::Assets::TextAsset>(AssetName);
    if (!asset) throw Runtime::InvalidOperationException(std::string("The asset ") + AssetName + " is missing");
    CostumeEventVendorBirdPresentationOrder order;
    try {
        order = Runtime::Json::Deserialize<CostumeEventVendorBirdPresentationOrder>(asset->Text());
    } catch (const std::exception& error) {
        // Turns any parsing error into the same exception type as a missing or too short asset,
        // and adds the asset's name while keeping the original message.
        throw Runtime::InvalidOperationException(std::string("The asset ") + AssetName +
                                                 " does not read: " + error.what());
    }
    // Stands after the try block, so its own exception is not wrapped as a parsing error. A list
    // longer than the required count is accepted and returned whole.
    if (order.m_birds.size() < CostumeEventVendorBirdPresentationOrder::VendorBirdCount)
        throw Runtime::InvalidOperationException(
            std::string("The asset ") + AssetName + " holds fewer than " +
            std::to_string(CostumeEventVendorBirdPresentationOrder::VendorBirdCount) + " birds");
    return order;
}

// The string is the key a type is registered under and is separate from the C++ name: renaming a
// class leaves the key alone, while editing the string changes it.
void RegisterCostumeSceneComponents() {
    Engine::ComponentRegistry::Register<GameplayEventRewardAnimationController>(
        "GameplayEventRewardAnimationController");
    Engine::ComponentRegistry::Register<MannequinRewardOverrideProvider>("MannequinRewardOverrideProvider");
    Engine::ComponentRegistry::Register<CostumeRewardDisplaySetter>("CostumeRewardDisplaySetter");
    Engine::ComponentRegistry::Register<EvolutionCostumeMultiplierPage>("EvolutionCostumeMultiplierPage");
    Engine::ComponentRegistry::Register<GUILevelPickupMannequinLoader>("GUILevelPickupMannequinLoader");
    // This call and the two after it register components through their own functions, so one call
    // to this method covers them as well.
    HatShop::Announcement::Popup::RegisterHatShopEquipAnnouncementComponents();
    CostumeChest::RegisterVisualRewardSequenceComponents();
    CostumeChest::RegisterCardRevealComponents();
    Engine::ComponentRegistry::Register<Visualizations::GUICostumeRewardVisualization>("GUICostumeRewardVisualization");
    Engine::ComponentRegistry::Register<Visualizations::GUIEvolutionRewardVisualization>(
        "GUIEvolutionRewardVisualization");
    Engine::ComponentRegistry::Register<Visualizations::GUIEvolutionStar>("GUIEvolutionStar");
    Engine::ComponentRegistry::Register<Visualizations::HatSwitchAnimationListener>("HatSwitchAnimationListener");
}

}  // namespace Brask::Tezra::Costumes
