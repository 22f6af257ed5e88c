/*
 * Checks when the shop's notification badges light up, from the number of open popups, the offline
 * state and a waiting reward. Resolvers get these conditions as callbacks or as an inner resolver,
 * so each case is a row of plain values. The last test goes through the factory, where the inner
 * resolver comes from a provider.
 */
#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <vector>

#include "runtime/tasks/Task.h"
#include "store/shop/ShopBadgeResolvers.h"
#include "ui/core/BadgeResolverFactories.h"

namespace {

using namespace Brask::Tezra;
using Shop::NotificationBadge::BonusShopTabBadgeResolver;
using Shop::NotificationBadge::GemShopButtonBadgeResolver;

class Fixed final : public Brask::Tezra::UI::INotificationBadgeResolver {
public:
    explicit Fixed(bool state) : state(state) {}
    Runtime::Task<bool> GetNotificationState() override {
        ++asked;
        return Runtime::FromResult(state);
    }
    bool state;
    int asked = 0;
};

bool StateOf(Brask::Tezra::UI::INotificationBadgeResolver& resolver) {
    Runtime::Task<bool> state = resolver.GetNotificationState();
    // Checked before the result is read: the badge state has to be there at once, as no loop runs
    // here to finish a pending task.
    EXPECT_TRUE(state.IsCompleted());
    return state.Result();
}

TEST(ShopBadgeResolverTest, TheBonusTabShowsARewardWaitingWhileAtMostOnePopupIsOpen) {
    struct Case {
        int32_t popups;
        bool reward;
        bool shows;
    };
    // With a reward waiting, 0 or 1 popups show the badge and 2 hide it; without a reward it stays
    // off even at 1.
    for (const Case& c : std::vector<Case>{{0, true, true}, {1, true, true}, {2, true, false}, {1, false, false}}) {
        BonusShopTabBadgeResolver resolver([&] { return c.popups; }, [&] { return c.reward; });
        EXPECT_EQ(StateOf(resolver), c.shows) << c.popups << " popups, reward " << c.reward;
    }
}

TEST(ShopBadgeResolverTest, TheGemShopButtonShowsNothingOverAPopupOrOfflineEvenWithARewardWaiting) {
    struct Case {
        int32_t popups;
        bool offline;
        bool inner;
        bool shows;
    };
    // The third row is the one that shows. The other rows each differ from it in one value, so
    // each condition is seen to hide the badge by itself.
    for (const Case& c : std::vector<Case>{
             {1, false, true, false}, {0, true, true, false}, {0, false, true, true}, {0, false, false, false}}) {
        auto inner = std::make_shared<Fixed>(c.inner);
        GemShopButtonBadgeResolver resolver([&] { return c.popups; }, inner, [&] { return c.offline; });
        EXPECT_EQ(StateOf(resolver), c.shows) << c.popups << " popups, offline " << c.offline << ", inner " << c.inner;
    }
}

TEST(ShopBadgeResolverTest, TheGemShopButtonAsksTheBonusTabResolverTheProviderGives) {
    class Provider final : public Brask::Tezra::UI::IBadgeResolverFactoryProvider {
    public:
        std::shared_ptr<Brask::Tezra::UI::IBadgeResolverFactory> GetResolverFactory(
            Brask::Tezra::UI::NotificationBadgeType type) override {
            asked.push_back(type);
            // The state is read when the factory is asked for, so flipping "bonus" affects the
            // next Create.
            return std::make_shared<Brask::Tezra::UI::StaticStateBadgeResolverFactory>(bonus);
        }
        std::shared_ptr<Brask::Tezra::UI::IBadgeResolverFactory> GetResolverFactory(
            Brask::Tezra::UI::NotificationBadgeType type, std::any) override {
            // Forwards to the other overload, so a request is recorded whichever one is used.
            return GetResolverFactory(type);
        }
        bool bonus = true;
        std::vector<Brask::Tezra::UI::NotificationBadgeType> asked;
    } provider;
    Shop::NotificationBadge::GemShopBadgeResolverFactory factory;
    EXPECT_TRUE(StateOf(*factory.Create(provider)));
    provider.bonus = false;
    EXPECT_FALSE(StateOf(*factory.Create(provider)));
    // Two badges made, two requests: the factory goes back to the provider for a new badge instead
    // of keeping the first inner resolver.
    EXPECT_EQ(provider.asked, (std::vector<Brask::Tezra::UI::NotificationBadgeType>(
                                  2, Brask::Tezra::UI::NotificationBadgeType::BonusShopTab)));
}

}  // namespace
