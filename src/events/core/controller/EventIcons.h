#pragma once
// Event button icons: a name per event (its kind's name, or one of two for the feather swap) and,
// for each name, how the icon looks, from the icon settings collection.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "runtime/Enum.h"
#include "runtime/json/JsonFwd.h"
#include "server/model/events/Event.h"
#include "server/model/events/EventType.h"
#include "ui/ports/events/EventButtonServices.h"

namespace Brask::Tezra::Commons::Logging {
class IDebugLogger;
}

namespace Brask::Tezra::Events {

class IEventConverter;
using StartScreenPorts::IIconNameProvider;

// Answers the name of the event's own kind, whatever kind the provider was made for.
class DefaultIconNameProvider final : public IIconNameProvider {
public:
    explicit DefaultIconNameProvider(GameServer::Common::Models::Events::EventType eventType)
        : m_eventType(eventType) {}
    std::string GetIconNameByEvent(const GameServer::Common::Models::Events::Event& event) override;
    std::vector<std::string> GetAllIconNames() override;

private:
    GameServer::Common::Models::Events::EventType m_eventType;
};

// Without a converter every feather swap gets the normal icon.
class FeatherSwapIconNameProvider final : public IIconNameProvider {
public:
    static constexpr const char* NORMAL_ICON_NAME = "NormalFeatherSwapEvent";
    static constexpr const char* RAINBOW_ICON_NAME = "RainbowFeatherSwapEvent";

    explicit FeatherSwapIconNameProvider(std::shared_ptr<IEventConverter> eventConverter = nullptr)
        : m_eventConverter(std::move(eventConverter)) {}
    std::string GetIconNameByEvent(const GameServer::Common::Models::Events::Event& event) override;
    std::vector<std::string> GetAllIconNames() override;

private:
    std::shared_ptr<IEventConverter> m_eventConverter;
};

// The feather swap's provider takes the converter the service locator holds when it is made.
class IconNameProviderFactory final : public StartScreenPorts::IIconNameProviderFactory {
public:
    std::shared_ptr<IIconNameProvider> Create(GameServer::Common::Models::Events::EventType eventType) override;
};

enum class EventIconSpriteSettingType : int32_t { None = 0, PixelPerfect = 1, PixelPerfectLocal = 2 };
TEZRA_ENUM(EventIconSpriteSettingType, None, PixelPerfect, PixelPerfectLocal)

struct EventIconVector {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("x", s.x);
        v("y", s.y);
        v("z", s.z);
    }
    // A scene's icon settings name the same members.
    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        JsonFields(v, s);
    }
};
TEZRA_JSON_RECORD(EventIconVector);

struct EventIconSettings {
    std::string IconName;
    // For icons drawn from an atlas.
    std::string SpriteName;
    EventIconSpriteSettingType SpriteSettingType = EventIconSpriteSettingType::None;
    EventIconVector LocalPosition;
    EventIconVector LocalScale{1.0f, 1.0f, 1.0f};
    // Angles in degrees about the three axes.
    EventIconVector LocalRotation;
    // For icons drawn as single images: the image's asset name.
    std::string IconSprite;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("IconName", s.IconName);
        v("SpriteName", s.SpriteName);
        v("SpriteSettingType", s.SpriteSettingType);
        v("LocalPosition", s.LocalPosition);
        v("LocalScale", s.LocalScale);
        v("LocalRotation", s.LocalRotation);
        v("IconSprite", s.IconSprite);
    }
    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        JsonFields(v, s);
    }
};
TEZRA_JSON_RECORD(EventIconSettings);

struct EventIconSettingCollection {
    std::vector<EventIconSettings> Settings;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("Settings", s.Settings);
    }
};
TEZRA_JSON_RECORD(EventIconSettingCollection);

class IEventIconSettingRepository {
public:
    virtual ~IEventIconSettingRepository() = default;
    virtual std::optional<EventIconSettings> Load(const std::string& iconName) = 0;
};

// The first settings of the name win; a missing name is logged at each lookup.
class EventIconSettingRepository final : public IEventIconSettingRepository {
public:
    EventIconSettingRepository(EventIconSettingCollection settingCollection,
                               std::shared_ptr<Commons::Logging::IDebugLogger> logger);
    std::optional<EventIconSettings> Load(const std::string& iconName) override;

private:
    EventIconSettingCollection m_settingCollection;
    std::shared_ptr<Commons::Logging::IDebugLogger> m_logger;
};

}  // namespace Brask::Tezra::Events
