/*
 * Maps a badge type to a factory that makes the badge's resolver, with one lookup for types that
 * need no data and one for types that come with data. Both first ask the evaluator whether a
 * static state rules the type, and only then use their switch. Factories are made anew at each
 * call, and the resolver itself comes later from the factory's Create. Services the constructor
 * was not given are taken from the service locator when a factory needs them.
 */
#include "shell/badges/BadgeResolverFactoryProvider.h"

#include <functional>
#include <utility>

#include "backend/compliance/Mailbox.h"
#include "backend/vantor/ISessionManager.h"
#include "commons/persistence/IRepository.h"
#include "commons/system/ServiceLocator.h"
#include "competitive/bootcamp/AQBPlayFactories.h"
#include "competitive/arena/ArenaBadgeResolverFactories.h"
#include "costumes/hat_shop/badge/HatShopBadgeResolvers.h"
#include "costumes/costume_chest/event_screen/CostumeChestNotificationBadgeResolver.h"
#include "events/content/gameplay_event/GameplayTileCostumeAvailability.h"
#include "events/content/gameplay_event/PlayEventAdventureBadgeResolver.h"
#include "events/content/notification_badge/EventBadgeResolvers.h"
#include "events/currency/wheels/BlackPearlWhirlBadgeResolverFactory.h"
#include "game/deck/buildyourdeck/DeckPopups.h"
#include "game/orchestration/ports/events/BossSwapPorts.h"
#include "pet/hatchling/HatchlingServices.h"
#include "player/account/ProfileHelpers.h"
#include "player/sections/rewards/screens/PersistentRewardData.h"
#include "progression/daily/DailyHelpers.h"
#include "progression/free_usage/FreeUsage.h"
#include "rewards/screens/gacha/GUIGachasPopupButton.h"
#include "runtime/Enum.h"
#include "runtime/Exception.h"
#include "runtime/text/Format.h"
#include "saga/quests/SagaMapBadges.h"
#include "shell/tutorials/InGameActionTutorial.h"
#include "server/model/events/Event.h"
#include "shell/start_screen/StartScreenBadgeResolver.h"
#include "store/shop/ShopBadgeResolvers.h"
#include "store/shop/DailyDealBadgeResolverFactory.h"
#include "tower_of_fortune/glue/entry/EntryPresenter.h"
#include "ui/core/BadgeResolverFactories.h"

namespace Brask::Tezra::UI::NotificationBadge {

namespace {

using Type = NotificationBadgeType;
using EventPtr = std::shared_ptr<const GameServer::Common::Models::Events::Event>;

// A feature's resolver that is made without a factory class of its own.
class MadeBadgeResolverFactory final : public IBadgeResolverFactory {
public:
    using Make = std::function<std::shared_ptr<INotificationBadgeResolver>(IBadgeResolverFactoryProvider&)>;
    // The function runs at each Create, not here, so service lookups inside it happen when a
    // resolver is wanted. It must not be empty.
    explicit MadeBadgeResolverFactory(Make make) : m_make(std::move(make)) {}
    std::shared_ptr<INotificationBadgeResolver> Create(IBadgeResolverFactoryProvider& provider) override {
        return m_make(provider);
    }

private:
    Make m_make;
};

// Never returns, which lets both lookups end with this call and no return statement after it.
[[noreturn]] void Undefined(const char* pattern, Type type) {
    throw Runtime::ArgumentOutOfRangeException("type", Runtime::Format(pattern, Runtime::EnumToString(type)));
}

}  // namespace

BadgeResolverFactoryProvider::BadgeResolverFactoryProvider(
    std::shared_ptr<IStaticStateResolverUsageEvaluator> staticStateResolverUsageEvaluator,
    BadgeResolverServices services)
    : m_staticStateResolverUsageEvaluator(std::move(staticStateResolverUsageEvaluator)),
      m_services(std::move(services)) {
    // Checked on the member because the parameter has already been moved from. Both lookups use
    // the evaluator without a further check.
    if (!m_staticStateResolverUsageEvaluator) throw Runtime::ArgumentNullException("staticStateResolverUsageEvaluator");
}

// Works on a copy, so a service found in the locator is not stored: one registered after this
// provider was built is still found by a later call. Services passed to the constructor win over
// the locator, and a field stays null when neither has it.
BadgeResolverServices BadgeResolverFactoryProvider::Resolved() const {
    BadgeResolverServices s = m_services;
    if (!s.VisibilityTracker) s.VisibilityTracker = ::ServiceLocator<INotificationBadgeVisibilityTracker>::Service();
    if (!s.RunningEvents) s.RunningEvents = ::ServiceLocator<Events::BossSwapPorts::IRunningEventFetcher>::Service();
    if (!s.DirectorFlags) s.DirectorFlags = ::ServiceLocator<Commons::Repositories::IRepository<bool>>::Service();
    return s;
}

std::shared_ptr<IBadgeResolverFactory> BadgeResolverFactoryProvider::StaticStateFactoryIfRuled(Type type) {
    // Null means that no rule applies and the caller goes on to its switch. The state is asked for
    // only once the evaluator has said the type is ruled.
    if (!m_staticStateResolverUsageEvaluator->ShouldUseStaticStateResolver(type)) return nullptr;
    return std::make_shared<StaticStateBadgeResolverFactory>(m_staticStateResolverUsageEvaluator->GetStaticState(type));
}

std::shared_ptr<IBadgeResolverFactory> BadgeResolverFactoryProvider::GetResolverFactory(Type type) {
    // Comes before the switch, so a ruled type never reaches its feature's factory. Even a type
    // the switch does not know gets a factory instead of an exception when it is ruled.
    if (auto ruled = StaticStateFactoryIfRuled(type)) return ruled;
    switch (type) {
        case Type::EnterArena:
            return std::make_shared<Competitive::NotificationBadge::EnterArenaBadgeResolverFactory>();
        case Type::EnterAquilor:
            return std::make_shared<ScoreTournament::EnterAQBBadgeResolverFactory>();
        case Type::BonusShopTab:
            return std::make_shared<Shop::NotificationBadge::BonusTabBadgeResolverFactory>();
        case Type::HatShop:
            return std::make_shared<::Brask::Tezra::HatShop::NotificationBadge::HatShopBadgeResolverFactory>();
        case Type::PiggyMail:
            return std::make_shared<Backend::Compliance::MailboxBadgeResolverFactory>();
        case Type::EnterHatchling:
        case Type::NameHatchling:
        case Type::DazozHatchling:
        case Type::FeedHatchling:
            // The four cases share one factory class, which is told the type so that it can tell
            // them apart.
            return std::make_shared<Hatchling::NotificationBadge::HatchlingBadgeResolverFactory>(type);
        case Type::EnterDailyQuests:
            return std::make_shared<Progression::NotificationBadge::EnterDailyQuestsBadgeResolverFactory>();
        case Type::Gacha:
            return std::make_shared<Gacha::NotificationBadge::FreeGachaBadgeResolverFactory>();
        case Type::EnterRezidEdUrereru:
        case Type::RezidEdUrereruFreePlay:
            // Both types get the same factory and the type is not passed on, so this factory
            // cannot tell which of the two was asked for.
            return std::make_shared<TowerOfFortune::NotificationBadge::RezidEdUrereruBadgeResolverFactory>();
        case Type::EnterDailyChallenge:
        case Type::DailyChallengePlay:
            return std::make_shared<Progression::NotificationBadge::DailyChallengeBadgeResolverFactory>();
        case Type::ClanEvents:
            return std::make_shared<Events::NotificationBadge::ClanBadgeResolverFactory>();
        case Type::FeatsTab:
            return std::make_shared<Progression::NotificationBadge::FeatsBadgeResolverFactory>();
        case Type::EnterSagaMap:
            // The tracker is looked up now and handed over, unlike the services that the lambdas
            // below fetch when they run.
            return std::make_shared<Saga::NotificationBadge::EnterSagaMapBadgeResolverFactory>(
                Resolved().VisibilityTracker);
        case Type::FreeShuffleDeck:
        case Type::FreeReloadRoom:
            return std::make_shared<FreeUsage::FreeUsageBadgeResolverFactory>(
                type,
                [] {
                    // Looked up each time the function runs, so the factory service may be
                    // registered after this badge factory is made. Without it the result is a null
                    // controller.
                    auto factory = ::ServiceLocator<FreeUsage::IFreeUsageFactory>::Service();
                    return factory ? factory->Controller() : nullptr;
                },
                [flags = Resolved().DirectorFlags](Configuration::FreeUsageFeature feature) {
                    if (!flags) return false;
                    // A controller is built for each question and dropped after it; what lasts is
                    // in the shared flags repository.
                    return Tutorials::InGameActionTutorialController(
                               std::make_shared<Tutorials::InGameActionTutorialDataRepository>(flags))
                        .ShouldShowFreeUsage(feature);
                });
        case Type::ArenaFreePlay:
            return std::make_shared<Competitive::NotificationBadge::FreePlayArenaBadgeResolverFactory>();
        case Type::BackToStartScreen:
            return std::make_shared<StartScreen::NotificationBadge::BackToStartScreenBadgeResolverFactory>();
        case Type::AquilorFreePlay:
            return std::make_shared<ScoreTournament::AQBFreePlayBadgeResolverFactory>();
        case Type::DailyQuestsTab:
            return std::make_shared<Progression::NotificationBadge::DailyQuestsTabBadgeResolverFactory>();
        case Type::PlaySagaMap:
            return std::make_shared<Saga::NotificationBadge::PlaySagaMapBadgeResolverFactory>(Resolved().RunningEvents);
        case Type::GemShopButton:
            return std::make_shared<Shop::NotificationBadge::GemShopBadgeResolverFactory>();
        case Type::StartScreenBirdCard: {
            // Resolved here and captured, so each Create of this factory works with the same
            // repository, which may be null.
            auto flags = Resolved().DirectorFlags;
            return std::make_shared<MadeBadgeResolverFactory>([flags](IBadgeResolverFactoryProvider&) {
                return BuildYourDeck::BuildYourDeckBirdCardBadgeResolverFactory::Create(flags);
            });
        }
        case Type::JoinClan:
            return std::make_shared<Events::NotificationBadge::JoinClanBadgeResolverFactory>();
        case Type::ArenaShop:
            return std::make_shared<Competitive::NotificationBadge::ArenaShopBadgeResolverFactory>();
        case Type::AvatarSelection:
            // Here the locator is asked inside the function, so each Create picks up the data
            // provider registered at that time.
            return std::make_shared<MadeBadgeResolverFactory>([](IBadgeResolverFactoryProvider&) {
                return std::make_shared<PlayerProfile::AvatarNotificationBadgeResolver>(
                    ::ServiceLocator<Commons::Persistence::IPersistentDataProvider<
                        Rewards::Screens::PersistentRewardData>>::Service());
            });
        case Type::StartScreenPlayerProfile:
            return std::make_shared<MadeBadgeResolverFactory>([](IBadgeResolverFactoryProvider& provider) {
                return PlayerProfile::StartScreenPlayerProfileNotificationBadgeResolver::Create(
                    [&provider](int32_t badgeType) {
                        // The badge type arrives as a plain integer and is cast back without a
                        // range check; an unknown value ends in the default case unless it is
                        // ruled.
                        return provider.GetResolverFactory(static_cast<Type>(badgeType))->Create(provider);
                    },
                    ::ServiceLocator<Backend::Vantor::IOfflineModeChecker>::Service());
            });
        case Type::BlackPearlWhirl:
            return std::make_shared<Events::Currency::Wheels::BlackPearlWhirlBadgeResolverFactory>();
        default:
            // Types known only to the lookup with data end up here as well: DailyDeals asked for
            // without data throws unless it is ruled.
            break;
    }
    Undefined("Resolver without data for {0} hasn't been defined.", type);
}

std::shared_ptr<IBadgeResolverFactory> BadgeResolverFactoryProvider::GetResolverFactory(Type type, std::any data) {
    // A ruled type ignores its data altogether.
    if (auto ruled = StaticStateFactoryIfRuled(type)) return ruled;
    switch (type) {
        case Type::SpecialEvents: {
            // The pointer form of any_cast gives null on a type mismatch instead of throwing. The
            // match is exact: a shared_ptr to a non-const Event is not an EventPtr. An empty any,
            // another type or a null event skips the special cases and gets the general event
            // factory below.
            const EventPtr* event = std::any_cast<EventPtr>(&data);
            if (event != nullptr && *event != nullptr) {
                if ((*event)->Type == GameServer::Common::Models::Events::EventType::CostumeChestEvent) {
                    // This factory is made without the event, while the other event factories
                    // receive the data.
                    return std::make_shared<
                        Costumes::NotificationBadge::CostumeChestNotificationBadgeResolverFactory>();
                }
                if ((*event)->Type == GameServer::Common::Models::Events::EventType::GameplayGoldenPigEvent) {
                    return std::make_shared<Events::NotificationBadge::GoldenPigBadgeResolverFactory>(data);
                }
            }
            // Takes each event type not picked out above, and hands on the data as it came, even
            // when it held no event.
            return std::make_shared<Events::NotificationBadge::EventBadgeResolverFactory>(data);
        }
        case Type::DailyDeals:
            return std::make_shared<Shop::NotificationBadge::DailyDealBadgeResolverFactory>(data);
        case Type::EventAdventureTab:
            return std::make_shared<Events::GameplayEvent::AdventureTabNotificationResolverFactory>(data);
        case Type::PlayEventAdventure:
            return std::make_shared<Events::NotificationBadge::PlayEventAdventureBadgeResolverFactory>(data);
        default:
            break;
    }
    // The two switches share no type, so one meant for the other lookup throws here: HatShop with
    // data, for example, unless it is ruled.
    Undefined("Resolver with data for {0} hasn't been defined.", type);
}

}  // namespace Brask::Tezra::UI::NotificationBadge
