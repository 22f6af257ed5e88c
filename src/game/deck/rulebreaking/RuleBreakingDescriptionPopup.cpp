/*
 * Explains a rule-breaking bird in a popup with a title and three steps. The factory gathers the
 * services and a view and hands them to a presenter, which loads the description asset, finds the
 * entry for its key, fills the view and shows it. The asset is parsed from JSON once, when it is
 * created, and searched for each popup. Filling has to wait for the load, and showing comes last.
 */
#include "game/deck/rulebreaking/RuleBreakingDescriptionPopup.h"

#include "bootstrap/localization/ILocalizationAdapter.h"
#include "commons/assets/IAssetLoader.h"
#include "commons/system/ServiceLocator.h"
#include "engine/content/Templates.h"
#include "game/deck/ports/saga/NewThingIntroPopup.h"
#include "runtime/Exception.h"
#include "runtime/json/JsonRecord.h"

namespace Brask::Tezra::Cards::RuleBreaking {

namespace {

// The root object of the JSON asset, needed only while parsing; Create moves its list into the
// asset.
struct DescriptionFile {
    std::vector<RuleBreakingDescription> ruleBreakingBirds;
    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("ruleBreakingBirds", s.ruleBreakingBirds);
    }
};

}  // namespace

RuleBreakingDescriptionAsset::RuleBreakingDescriptionAsset(std::string name, std::vector<uint8_t> bytes,
                                                           std::vector<RuleBreakingDescription> descriptions)
    : Asset(std::move(name), std::move(bytes)), m_ruleBreakingBirds(std::move(descriptions)) {}

// The asked key only has to occur somewhere within the stored one, and the first match in file
// order wins: "ab" finds a stored "xaby" but not a stored "a". The result points into the asset's
// own list, so it is valid only while the asset lives.
const RuleBreakingDescription* RuleBreakingDescriptionAsset::Find(const std::string& key) const {
    for (const RuleBreakingDescription& description : m_ruleBreakingBirds) {
        if (description.RuleBreakingKey.find(key) != std::string::npos) return &description;
    }
    return nullptr;
}

std::shared_ptr<RuleBreakingDescriptionAsset> RuleBreakingDescriptionAsset::Create(std::string name,
                                                                                   std::vector<uint8_t> bytes) {
    // Parsing views the bytes without copying them, so it has to finish before they are moved into
    // the asset below.
    auto file = Runtime::Json::Deserialize<DescriptionFile>(
        std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    return std::make_shared<RuleBreakingDescriptionAsset>(std::move(name), std::move(bytes),
                                                          std::move(file.ruleBreakingBirds));
}

// The view is held as a plain pointer and has to stay alive until ShowAsync has finished.
RuleBreakingDescriptionPopupPresenter::RuleBreakingDescriptionPopupPresenter(
    Saga::INewThingIntroPopupView* view, std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> localization,
    std::shared_ptr<::Brask::Frameworks::Assets::IAssetLoader> assetLoader, std::string key)
    : m_view(view),
      m_localization(std::move(localization)),
      m_assetLoader(std::move(assetLoader)),
      m_key(std::move(key)) {}

Runtime::Task<void> RuleBreakingDescriptionPopupPresenter::ShowAsync() {
    auto loading = m_assetLoader->LoadAsync<RuleBreakingDescriptionAsset>(RuleBreakingDescriptionAsset::AssetPath);
    // Kept in a member, so the description that PopulateStepVisuals points to stays alive while it
    // is read.
    m_asset = co_await loading;
    if (!m_asset) {
        throw Runtime::InvalidOperationException(std::string("No ") + RuleBreakingDescriptionAsset::AssetPath +
                                                 " asset to describe " + m_key + ".");
    }
    PopulateStepVisuals();
    Saga::INewThingIntroPopupView* view = m_view;
    // The handler captures the view pointer and not the presenter, so a click does not need the
    // presenter to exist. It is set before the popup is shown, so the button works from the start.
    m_view->SetOkButtonClickHandler([view]() { return view->BackAfterTweenAsync(); });
    co_await m_view->ShowAsync();
}

void RuleBreakingDescriptionPopupPresenter::PopulateStepVisuals() {
    const RuleBreakingDescription* description = m_asset->Find(m_key);
    // A key without a description is no error: title and steps are left unset here and ShowAsync
    // still shows the popup.
    if (description == nullptr) return;
    m_view->SetupTitle(m_localization->Get(description->HeaderLocalizationKey));
    CreateVisuals(1, description->RuleBreakingDescriptionStepStepOne);
    CreateVisuals(2, description->RuleBreakingDescriptionStepStepTwo);
    CreateVisuals(3, description->RuleBreakingDescriptionStepStepThree);
}

// Steps count from 1, and each gets a fresh instance of its template together with its localised
// text.
void RuleBreakingDescriptionPopupPresenter::CreateVisuals(int32_t step,
                                                          const RuleBreakingDescriptionStep& description) {
    Engine::GameObject* visual = Engine::Templates::Instantiate(description.Template);
    m_view->SetStep(step, visual, m_localization->Get(description.LocalizationKey));
}

RuleBreakingDescriptionPopupFactory::RuleBreakingDescriptionPopupFactory(
    std::shared_ptr<Saga::INewThingIntroPopupViewFactory> views,
    std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> localization,
    std::shared_ptr<::Brask::Frameworks::Assets::IAssetLoader> assetLoader)
    : m_views(std::move(views)), m_localization(std::move(localization)), m_assetLoader(std::move(assetLoader)) {}

std::shared_ptr<RuleBreakingDescriptionPopupPresenter> RuleBreakingDescriptionPopupFactory::Create(std::string key) {
    // Services not passed to the constructor are looked up on the first popup and kept for later
    // ones.
    if (!m_localization) m_localization = ::ServiceLocator<Frameworks::Localization::ILocalizationAdapter>::Service();
    if (!m_assetLoader) m_assetLoader = ::ServiceLocator<::Brask::Frameworks::Assets::IAssetLoader>::Service();
    if (!m_localization || !m_assetLoader) {
        throw Runtime::InvalidOperationException("No localisation adapter or asset loader for the description popup.");
    }
    // The view is created only after the services are known to exist, so a missing service throws
    // without leaving an unused view behind.
    Saga::INewThingIntroPopupView* view = m_views ? m_views->CreateAndInit() : nullptr;
    if (view == nullptr) throw Runtime::InvalidOperationException("No new-thing intro popup view could be created.");
    return std::make_shared<RuleBreakingDescriptionPopupPresenter>(view, m_localization, m_assetLoader, std::move(key));
}

Runtime::Task<void> RuleBreakingDescriptionPopupFactory::CreateAndShowAsync(std::string shootableTemplatePath) {
    // The presenter is held by this coroutine alone, which keeps it alive until its popup task has
    // completed.
    auto presenter = Create(std::move(shootableTemplatePath));
    co_await presenter->ShowAsync();
}

}  // namespace Brask::Tezra::Cards::RuleBreaking
