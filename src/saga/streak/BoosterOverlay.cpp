#include "saga/streak/BoosterOverlay.h"

#include <utility>

#include "bootstrap/commons/engine/IConfigurationDataProvider.h"
#include "bootstrap/localization/ILocalizationAdapter.h"
#include "player/sections/saga/config/BoosterConfiguration.h"
#include "runtime/text/Format.h"

namespace Brask::Tezra::Saga::Streak {

void BoosterActivatedOverlayView::SetHeader(const std::string& text) {
    if (Engine::Widgets::Label* label = m_header.Get()) label->SetText(text);
}

void BoosterActivatedOverlayView::SetSprite(const std::string& spriteName) {
    if (Engine::Widgets::Sprite* sprite = m_sprite.Get()) sprite->SetSpriteName(spriteName);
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
    if (m_configurationProvider) {
        const BoosterConfiguration configuration = m_configurationProvider->GetConfiguration();
        auto entry = configuration.Boosters.find(Runtime::EnumToString(m_booster));
        if (entry != configuration.Boosters.end()) {
            const BoosterData& data = entry->second;
            if (m_localization) {
                m_view->SetHeader(
                    m_localization->Format(HeaderKey, {Runtime::FormatArg(m_localization->Get(data.NameKey))}));
            } else {
                m_view->SetHeader(HeaderKey);
            }
            m_view->SetSprite(data.SpriteName);
        }
    }
    m_view->ShowOverlay();
}

}  // namespace Brask::Tezra::Saga::Streak
