#pragma once
// The jetpack-run event's description: the new-thing intro popup filled with the title and three
// illustrated steps of the description asset "JetpackRunDescriptionAsset", closed with OK.
//
// The asset is a JSON text {"headerKey", "descriptionOneKey", "descriptionOneTemplate",
// "descriptionTwoKey", "descriptionTwoTemplate", "descriptionThreeKey", "descriptionThreeTemplate"}:
// localisation keys and the object templates (content paths) of the steps' art; a step without a
// template shows its text alone. The presenter's result completes once, when the popup has
// played its closing tween; it is visible until then.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "commons/assets/Asset.h"
#include "runtime/tasks/Task.h"
#include "runtime/tasks/TaskCompletionSource.h"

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

namespace Brask::Tezra::Events::JetpackRun {

class JetpackRunEventDescriptionAsset final : public ::Brask::Frameworks::Assets::Asset {
public:
    static constexpr const char* AssetPath = "JetpackRunDescriptionAsset";

    struct Fields {
        std::string headerKey;
        std::string descriptionOneKey;
        std::string descriptionOneTemplate;
        std::string descriptionTwoKey;
        std::string descriptionTwoTemplate;
        std::string descriptionThreeKey;
        std::string descriptionThreeTemplate;
    };

    JetpackRunEventDescriptionAsset(std::string name, std::vector<uint8_t> bytes, Fields fields);
    // Throws a JSON error when the bytes are not such a text.
    static std::shared_ptr<JetpackRunEventDescriptionAsset> Create(std::string name, std::vector<uint8_t> bytes);

    const std::string& HeaderKey() const { return m_fields.headerKey; }
    const std::string& DescriptionOneKey() const { return m_fields.descriptionOneKey; }
    const std::string& DescriptionTwoKey() const { return m_fields.descriptionTwoKey; }
    const std::string& DescriptionThreeKey() const { return m_fields.descriptionThreeKey; }
    const std::string& DescriptionOneTemplate() const { return m_fields.descriptionOneTemplate; }
    const std::string& DescriptionTwoTemplate() const { return m_fields.descriptionTwoTemplate; }
    const std::string& DescriptionThreeTemplate() const { return m_fields.descriptionThreeTemplate; }

private:
    Fields m_fields;
};

class JetpackRunEventDescriptionPresenter final
    : public std::enable_shared_from_this<JetpackRunEventDescriptionPresenter> {
public:
    JetpackRunEventDescriptionPresenter(Saga::INewThingIntroPopupView* view,
                                        std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> localization,
                                        std::shared_ptr<::Brask::Frameworks::Assets::IAssetLoader> assetLoader);

    // Loads the asset, fills and shows the popup, and ends when it has closed. A missing asset
    // ends the task with InvalidOperationException and shows nothing.
    Runtime::Task<void> ShowAsync();
    // Plays the closing tween, then completes the result (once).
    Runtime::Task<void> CloseAsync();
    bool IsVisible() const { return !m_result.Task().IsCompleted(); }

private:
    Saga::INewThingIntroPopupView* m_view;
    std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> m_localization;
    std::shared_ptr<::Brask::Frameworks::Assets::IAssetLoader> m_assetLoader;
    std::shared_ptr<JetpackRunEventDescriptionAsset> m_asset;
    Runtime::TaskCompletionSource<bool> m_result;
    bool m_closing = false;
};

class JetpackRunEventDescriptionFactory {
public:
    // Null services are looked up in the service locator on first use.
    JetpackRunEventDescriptionFactory(std::shared_ptr<Saga::INewThingIntroPopupViewFactory> views,
                                      std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> localization,
                                      std::shared_ptr<::Brask::Frameworks::Assets::IAssetLoader> assetLoader);
    virtual ~JetpackRunEventDescriptionFactory() = default;

    // InvalidOperationException when a service is missing or no view can be made.
    virtual std::shared_ptr<JetpackRunEventDescriptionPresenter> Create();

private:
    std::shared_ptr<Saga::INewThingIntroPopupViewFactory> m_views;
    std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> m_localization;
    std::shared_ptr<::Brask::Frameworks::Assets::IAssetLoader> m_assetLoader;
};

}  // namespace Brask::Tezra::Events::JetpackRun
