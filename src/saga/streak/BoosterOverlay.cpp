/*
 * Shows the overlay for an activated booster. The presenter looks the booster up in the
 * configuration, passes a localized header and a sprite name to the view, and then tells the view
 * to show; the view writes them to its widgets and opens the popup on its own game object.
 */
#include "saga/streak/BoosterOverlay.h"

#include <utility>

#include "bootstrap/commons/engine/IConfigurationDataProvider.h"
#include "bootstrap/localization/ILocalizationAdapter.h"
#include "engine/Debug.h"
#include "engine/scene/GameObject.h"
#include "player/sections/saga/config/BoosterConfiguration.h"
#include "runtime/text/Format.h"
#include "ui/core/IPopupView.h"

namespace Brask::Tezra::Saga::Streak {

void BoosterActivatedOverlayView::Awake() { m_popupView = GameObject()->GetComponent<UI::IPopupView>(); }

void BoosterActivatedOverlayView::Show() {
    // An overlay made inactive has not woken yet.
    if (m_popupView == nullptr) m_popupView = GameObject()->GetComponent<UI::IPopupView>();
    // Without a popup component the call logs an error and returns, so the caller gets no
    // exception.
    if (m_popupView == nullptr) {
        Engine::Debug::LogError("[SagaWinningStreak] The booster overlay has no popup to show.");
        return;
    }
    (void)m_popupView->ShowAsync();
}

void BoosterActivatedOverlayView::SetHeader(const std::string& text) {
    // An unset label is skipped, so the overlay works without a header.
    if (Engine::Widgets::Label* label = m_header.Get()) label->SetText(text);
}

void BoosterActivatedOverlayView::SetBoosterSprite(const std::string& spriteName) {
    if (Engine::Widgets::Sprite* sprite = m_boosterSprite.Get()) sprite->SetSpriteName(spriteName);
}

BoosterActivatedOverlayPresenter::BoosterActivatedOverlayPresenter(
    std::shared_ptr<IBoosterActivatedOverlayView> view, Booster booster,
    std::shared_ptr<Configuration> configurationProvider,
    std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> localization)
    : m_view(std::move(view)),
      m_booster(booster),
      m_configurationProvider(std::move(configurationProvider)),
      m_localization(std::move(localization)) {}

void BoosterActivatedOverlayPresenter::Show() {
    if (!m_view) return;
    // The content is filled in before the popup opens, so it does not appear with old text.
    SetBooster(m_booster);
    m_view->Show();
}

void BoosterActivatedOverlayPresenter::SetBooster(Booster booster) {
    // Leaving early here or on an unknown booster keeps the view's present content, and Show still
    // opens it.
    if (!m_view || !m_configurationProvider || !m_localization) return;
    // A local copy, which keeps the entry found below valid until the end of the method.
    const BoosterConfiguration configuration = m_configurationProvider->GetConfiguration();
    auto entry = configuration.Boosters.find(Runtime::EnumToString(booster));
    if (entry == configuration.Boosters.end()) return;
    const BoosterData& data = entry->second;
    // The booster's name is localized first and then inserted into the localized header.
    m_view->SetHeader(
        m_localization->Format(BOOSTER_ACTIVATION_KEY, {Runtime::FormatArg(m_localization->Get(data.NameKey))}));
    m_view->SetBoosterSprite(data.SpriteName);
}

}  // namespace Brask::Tezra::Saga::Streak
