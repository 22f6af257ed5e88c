#pragma once
// The popup a rule-breaking card's info button opens: the title and three illustrated steps of the
// first description whose key contains the card's template path or the reward's template name.
//
// Main thread only.

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "commons/assets/Asset.h"
#include "game/deck/views/CardPanel.h"
#include "runtime/tasks/Task.h"

namespace Brask::Frameworks::Assets {
class IAssetLoader;
}
namespace Brask::Tezra::Frameworks::Localization {
class ILocalizationAdapter;
}
namespace Brask::Tezra::Saga {
class INewThingIntroPopupView;
class INewThingIntroPopupViewFactory;
}  // namespace Brask::Tezra::Saga

namespace Brask::Tezra::Cards::RuleBreaking {

struct RuleBreakingDescriptionStep {
    // The object template (a content path) that illustrates the step.
    std::string Template;
    std::string LocalizationKey;
    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("template", s.Template);
        v("localizationKey", s.LocalizationKey);
    }
};

struct RuleBreakingDescription {
    std::string RuleBreakingKey;
    std::string HeaderLocalizationKey;
    RuleBreakingDescriptionStep RuleBreakingDescriptionStepStepOne;
    RuleBreakingDescriptionStep RuleBreakingDescriptionStepStepTwo;
    RuleBreakingDescriptionStep RuleBreakingDescriptionStepStepThree;
    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("ruleBreakingKey", s.RuleBreakingKey);
        v("headerLocalizationKey", s.HeaderLocalizationKey);
        v("ruleBreakingDescriptionStepStepOne", s.RuleBreakingDescriptionStepStepOne);
        v("ruleBreakingDescriptionStepStepTwo", s.RuleBreakingDescriptionStepStepTwo);
        v("ruleBreakingDescriptionStepStepThree", s.RuleBreakingDescriptionStepStepThree);
    }
};

// A JSON text asset {"ruleBreakingBirds": [description, ...]}.
class RuleBreakingDescriptionAsset final : public ::Brask::Frameworks::Assets::Asset {
public:
    static constexpr const char* AssetPath = "RuleBreakingDescriptionAsset";

    RuleBreakingDescriptionAsset(std::string name, std::vector<uint8_t> bytes,
                                 std::vector<RuleBreakingDescription> descriptions);
    const std::vector<RuleBreakingDescription>& RuleBreakingBirds() const { return m_ruleBreakingBirds; }
    // The first description, in list order, whose key contains `key` (ordinal); null when none does.
    const RuleBreakingDescription* Find(const std::string& key) const;

    // Throws a JSON error when the bytes are not such a text.
    static std::shared_ptr<RuleBreakingDescriptionAsset> Create(std::string name, std::vector<uint8_t> bytes);

private:
    std::vector<RuleBreakingDescription> m_ruleBreakingBirds;
};

class RuleBreakingDescriptionPopupPresenter {
public:
    RuleBreakingDescriptionPopupPresenter(Saga::INewThingIntroPopupView* view,
                                          std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> localization,
                                          std::shared_ptr<::Brask::Frameworks::Assets::IAssetLoader> assetLoader,
                                          std::string key);

    // Loads the descriptions, fills the view and opens it; completes once it is shown. A failed load
    // (no such asset) ends the task with that failure and the popup stays closed.
    Runtime::Task<void> ShowAsync();

private:
    void PopulateStepVisuals();
    void CreateVisuals(int32_t step, const RuleBreakingDescriptionStep& description);

    Saga::INewThingIntroPopupView* m_view;
    std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> m_localization;
    std::shared_ptr<::Brask::Frameworks::Assets::IAssetLoader> m_assetLoader;
    std::string m_key;
    std::shared_ptr<RuleBreakingDescriptionAsset> m_asset;
};

class RuleBreakingDescriptionPopupFactory final : public Tezra::Run::IRuleBreakingDescriptionPopupFactory {
public:
    using Interfaces = std::tuple<Tezra::Run::IRuleBreakingDescriptionPopupFactory>;
    using Dependencies = std::tuple<std::shared_ptr<Saga::INewThingIntroPopupViewFactory>,
                                    std::shared_ptr<Frameworks::Localization::ILocalizationAdapter>,
                                    std::shared_ptr<::Brask::Frameworks::Assets::IAssetLoader>>;

    RuleBreakingDescriptionPopupFactory(std::shared_ptr<Saga::INewThingIntroPopupViewFactory> views,
                                        std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> localization,
                                        std::shared_ptr<::Brask::Frameworks::Assets::IAssetLoader> assetLoader);

    // A null adapter or loader is looked up in the service locator on first use. InvalidOperationException
    // when there is none, or when no view can be made.
    std::shared_ptr<RuleBreakingDescriptionPopupPresenter> Create(std::string key);
    Runtime::Task<void> CreateAndShowAsync(std::string shootableTemplatePath) override;

private:
    std::shared_ptr<Saga::INewThingIntroPopupViewFactory> m_views;
    std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> m_localization;
    std::shared_ptr<::Brask::Frameworks::Assets::IAssetLoader> m_assetLoader;
};

}  // namespace Brask::Tezra::Cards::RuleBreaking
