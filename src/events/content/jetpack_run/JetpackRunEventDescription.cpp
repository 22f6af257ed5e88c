/*
 * Shows a three-step introduction whose texts and pictures come from a JSON asset. The factory
 * gathers the services and creates the view, and the presenter loads the asset, fills the view and
 * waits. The OK button leads to CloseAsync, which completes the result that ShowAsync is waiting
 * for, so ShowAsync's task spans the popup's whole life.
 */
#include "events/content/jetpack_run/JetpackRunEventDescription.h"

#include <string_view>
#include <utility>

#include "bootstrap/localization/ILocalizationAdapter.h"
#include "commons/assets/IAssetLoader.h"
#include "commons/system/ServiceLocator.h"
#include "engine/content/Templates.h"
#include "game/deck/ports/saga/NewThingIntroPopup.h"
#include "runtime/Exception.h"
#include "runtime/json/JsonRecord.h"

namespace Brask::Tezra::Events::JetpackRun {

namespace {

// Gives the JSON reader its field mapping from outside the asset class. The quoted names are the
// keys in the file and must match it exactly.
struct JetpackRunDescriptionFile {
    JetpackRunEventDescriptionAsset::Fields fields;
    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("headerKey", s.fields.headerKey);
        v("descriptionOneKey", s.fields.descriptionOneKey);
        v("descriptionOneTemplate", s.fields.descriptionOneTemplate);
        v("descriptionTwoKey", s.fields.descriptionTwoKey);
        v("descriptionTwoTemplate", s.fields.descriptionTwoTemplate);
        v("descriptionThreeKey", s.fields.descriptionThreeKey);
        v("descriptionThreeTemplate", s.fields.descriptionThreeTemplate);
    }
};

}  // namespace

JetpackRunEventDescriptionAsset::JetpackRunEventDescriptionAsset(std::string name, std::vector<uint8_t> bytes,
                                                                 Fields fields)
    : Asset(std::move(name), std::move(bytes)), m_fields(std::move(fields)) {}

std::shared_ptr<JetpackRunEventDescriptionAsset> JetpackRunEventDescriptionAsset::Create(std::string name,
                                                                                         std::vector<uint8_t> bytes) {
    // The view reads the bytes in place without copying them, so parsing has to finish before the
    // bytes are moved into the asset below.
    auto file = Runtime::Json::Deserialize<JetpackRunDescriptionFile>(
        std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    return std::make_shared<JetpackRunEventDescriptionAsset>(std::move(name), std::move(bytes), std::move(file.fields));
}

JetpackRunEventDescriptionPresenter::JetpackRunEventDescriptionPresenter(
    Saga::INewThingIntroPopupView* view, std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> localization,
    std::shared_ptr<::Brask::Frameworks::Assets::IAssetLoader> assetLoader)
    : m_view(view), m_localization(std::move(localization)), m_assetLoader(std::move(assetLoader)) {
    if (m_view == nullptr) throw Runtime::ArgumentNullException("view");
}

Runtime::Task<void> JetpackRunEventDescriptionPresenter::ShowAsync() {
    // Keeps the presenter alive across the waits, even if the caller drops its pointer. The
    // presenter must therefore be owned by a shared_ptr, or shared_from_this throws.
    auto self = shared_from_this();
    m_asset =
        co_await m_assetLoader->LoadAsync<JetpackRunEventDescriptionAsset>(JetpackRunEventDescriptionAsset::AssetPath);
    // Without the asset there is nothing to show, so the task fails before the view gets any
    // content.
    if (!m_asset) {
        throw Runtime::InvalidOperationException(std::string("No ") + JetpackRunEventDescriptionAsset::AssetPath +
                                                 " asset for the jetpack-run description.");
    }
    m_view->SetupTitle(m_localization->Get(m_asset->HeaderKey()));
    // Holds pointers into the asset's strings; they stay valid because m_asset keeps the asset
    // loaded.
    const std::pair<const std::string*, const std::string*> steps[] = {
        {&m_asset->DescriptionOneTemplate(), &m_asset->DescriptionOneKey()},
        {&m_asset->DescriptionTwoTemplate(), &m_asset->DescriptionTwoKey()},
        {&m_asset->DescriptionThreeTemplate(), &m_asset->DescriptionThreeKey()},
    };
    for (int32_t step = 1; step <= 3; ++step) {
        // The view counts steps from 1 and the array from 0, so step 1 reads entry 0 and step 3
        // reads entry 2.
        const auto& [path, key] = steps[step - 1];
        // An empty template path is allowed and gives a step with text but no picture.
        Engine::GameObject* visual = path->empty() ? nullptr : Engine::Templates::Instantiate(*path);
        m_view->SetStep(step, visual, m_localization->Get(*key));
    }
    // The view holds the handler, so a strong pointer in it would keep the presenter alive for as
    // long as the handler exists. A tap after the presenter has gone finishes at once.
    std::weak_ptr<JetpackRunEventDescriptionPresenter> weak = self;
    m_view->SetOkButtonClickHandler([weak]() -> Runtime::Task<void> {
        if (auto presenter = weak.lock()) return presenter->CloseAsync();
        return Runtime::CompletedTask();
    });
    co_await m_view->ShowAsync();
    // The view's ShowAsync does not stand for the closing; this second wait does. If OK was tapped
    // before the first wait ended and the close has finished, the result is already set and this
    // one ends at once.
    co_await m_result.Task();
}

Runtime::Task<void> JetpackRunEventDescriptionPresenter::CloseAsync() {
    // The click handler's own pointer is gone as soon as it returns the task, so the coroutine
    // needs one of its own to survive the tween.
    auto self = shared_from_this();
    // A second tap during the tween is stopped by m_closing, and one after it by the completed
    // result, so the view is sent back only once.
    if (m_closing || m_result.Task().IsCompleted()) co_return;
    m_closing = true;
    co_await m_view->BackAfterTweenAsync();
    // Set after the tween, so whoever awaits ShowAsync continues only when the closing animation
    // is done.
    m_result.TrySetResult(true);
}

JetpackRunEventDescriptionFactory::JetpackRunEventDescriptionFactory(
    std::shared_ptr<Saga::INewThingIntroPopupViewFactory> views,
    std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> localization,
    std::shared_ptr<::Brask::Frameworks::Assets::IAssetLoader> assetLoader)
    : m_views(std::move(views)), m_localization(std::move(localization)), m_assetLoader(std::move(assetLoader)) {}

std::shared_ptr<JetpackRunEventDescriptionPresenter> JetpackRunEventDescriptionFactory::Create() {
    // Services passed to the constructor win. Missing ones are looked up on each call until found
    // and then kept, so the factory may be built before they are registered.
    if (!m_views) m_views = ::ServiceLocator<Saga::INewThingIntroPopupViewFactory>::Service();
    if (!m_localization) m_localization = ::ServiceLocator<Frameworks::Localization::ILocalizationAdapter>::Service();
    if (!m_assetLoader) m_assetLoader = ::ServiceLocator<::Brask::Frameworks::Assets::IAssetLoader>::Service();
    // Checked before the view is created, so a missing service does not leave a popup without a
    // presenter.
    if (!m_views || !m_localization || !m_assetLoader) {
        throw Runtime::InvalidOperationException(
            "No popup views, localisation or asset loader for the jetpack-run description.");
    }
    Saga::INewThingIntroPopupView* view = m_views->CreateAndInit();
    if (view == nullptr) throw Runtime::InvalidOperationException("No new-thing intro popup view could be created.");
    return std::make_shared<JetpackRunEventDescriptionPresenter>(view, m_localization, m_assetLoader);
}

}  // namespace Brask::Tezra::Events::JetpackRun
