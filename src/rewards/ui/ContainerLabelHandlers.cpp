/*
 * Writes the text of a reward container's label, with a separate handler for each kind of reward
 * or container layout. CanHandle decides from the reward type, the container type or the art size
 * whether a handler fits, and RefreshLabels then builds the text and writes it through the shared
 * base class. The conditions overlap, so the order in which the factory yields the handlers
 * decides which text a reward gets from a caller that takes the first match. The last handler
 * accepts every context and has to stay last. RefreshLabels relies on CanHandle having been true
 * and does not ask again.
 */
#include "rewards/ui/ContainerLabelHandlers.h"

#include <algorithm>
#include <cmath>

#include "bootstrap/localization/FormattingUtility.h"
#include "runtime/text/Format.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "rewards/core/IReward.h"

namespace Brask::Tezra::Rewards::UI {

namespace {

using RewardModels::RewardType;

bool IsOneOf(RewardType type, std::initializer_list<RewardType> types) {
    return std::find(types.begin(), types.end(), type) != types.end();
}

// The presence of the override decides, not its value, so an override of 0 replaces the reward's
// amount as well. Handlers that read the amount from the reward directly ignore the override.
int32_t AmountOf(const RewardContainerLabelContext& context) {
    return context.OverrideAmount() ? *context.OverrideAmount() : context.Reward()->Amount();
}

class LabelHandlerBase : public IRewardContainerLabelHandler {
protected:
    explicit LabelHandlerBase(TitleLabel titleLabel) : m_titleLabel(std::move(titleLabel)) {}
    // The label is fetched at each write, and a missing one is skipped without an error, so the
    // handlers can build their text without checking for it.
    void Write(std::string text) {
        if (auto* label = m_titleLabel.Get()) label->SetText(std::move(text));
    }
    TitleLabel m_titleLabel;
};

// Writes one fixed localised text; the amount, the overrides and the suffix of the context play no
// part.
class ExtraLifeContainerLabelHandler final : public LabelHandlerBase {
public:
    ExtraLifeContainerLabelHandler(TitleLabel label, std::shared_ptr<ILocalizationAdapter> localization)
        : LabelHandlerBase(std::move(label)), m_localization(std::move(localization)) {}
    bool CanHandle(const RewardContainerLabelContext& c) override {
        return c.Reward()->RewardType() == RewardType::ExtraLife;
    }
    void RefreshLabels(const RewardContainerLabelContext&) override {
        Write(m_localization->Get("Super-Fan-Package-Popup-Reward1"));
    }

private:
    std::shared_ptr<ILocalizationAdapter> m_localization;
};

class FramesContainerLabelHandler final : public LabelHandlerBase {
public:
    FramesContainerLabelHandler(TitleLabel label, std::shared_ptr<ILocalizationAdapter> localization)
        : LabelHandlerBase(std::move(label)), m_localization(std::move(localization)) {}
    bool CanHandle(const RewardContainerLabelContext& c) override {
        return IsOneOf(c.Reward()->RewardType(), {RewardType::RodeFrame, RewardType::PrinceFrame});
    }
    void RefreshLabels(const RewardContainerLabelContext& c) override {
        // CanHandle lets only the two frame types through, so whatever is not RodeFrame is
        // PrinceFrame here. A third type added there would get CardLevel2 unless this choice is
        // extended too.
        const char* level = c.Reward()->RewardType() == RewardType::RodeFrame ? "CardLevel3" : "CardLevel2";
        Write(
            m_localization->Format("Early-Bird-Offer-Popup-Reward7", {Runtime::FormatArg(m_localization->Get(level))}));
    }

private:
    std::shared_ptr<ILocalizationAdapter> m_localization;
};

// Chosen by the container's layout and not by the reward, so it takes any reward type that the
// handlers before it have not claimed.
class ArtAndLowerTextContainerLabelHandler final : public LabelHandlerBase {
public:
    ArtAndLowerTextContainerLabelHandler(TitleLabel label, std::shared_ptr<ILocalizationAdapter> localization)
        : LabelHandlerBase(std::move(label)), m_localization(std::move(localization)) {}
    bool CanHandle(const RewardContainerLabelContext& c) override {
        return c.ContainerType() == RewardContainerType::WithArtAndLowerText;
    }
    void RefreshLabels(const RewardContainerLabelContext& c) override {
        // The amount is the first argument and the name the second, and the localised text depends
        // on that order. The amount is the reward's own, even when the context carries an
        // override.
        Write(m_localization->Format("Shop-Bonus-System-Earned", {Runtime::FormatArg(c.Reward()->Amount()),
                                                                  Runtime::FormatArg(c.Reward()->RewardName())}));
    }

private:
    std::shared_ptr<ILocalizationAdapter> m_localization;
};

// The costume's name (the override text when there is one).
class MediumCostumeContainerLabelHandler final : public LabelHandlerBase {
public:
    MediumCostumeContainerLabelHandler(TitleLabel label, TitleLabel powerLabel, PowerSprite powerSprite,
                                       std::shared_ptr<Costumes::ICostumeController> costumes,
                                       std::shared_ptr<Costumes::ICostumeControllerScoreMultiplier> scoreMultiplier,
                                       std::shared_ptr<Tezra::UI::IBirdPowerIconSpriteProvider> powerIcons)
        : LabelHandlerBase(std::move(label)),
          m_powerLabel(std::move(powerLabel)),
          m_powerSprite(std::move(powerSprite)),
          m_costumes(std::move(costumes)),
          m_scoreMultiplier(std::move(scoreMultiplier)),
          m_powerIcons(std::move(powerIcons)) {}
    // A costume reward at another art size is refused although its type fits, and is left to the
    // later handlers.
    bool CanHandle(const RewardContainerLabelContext& c) override {
        return IsOneOf(c.Reward()->RewardType(),
                       {RewardType::Costume, RewardType::DuplicateCostume, RewardType::CostumeEvolution}) &&
               c.ArtSize() == Size::Medium;
    }
    void RefreshLabels(const RewardContainerLabelContext& c) override {
        // Null when the reward does not implement ICostumeReward, whatever its type says. The text
        // then falls back to the reward's name, and the power part is skipped.
        const auto* costume = dynamic_cast<const ICostumeReward*>(c.Reward().get());
        std::string text = c.UseCostumeNameOnly() && costume
                               ? m_costumes->GetLocalizedSetName(costume->CostumePartId().SetId, true)
                               : c.Reward()->RewardName();
        // The override text wins over both names. This write comes before the checks on the power
        // widgets, so the name is shown even when the power cannot be.
        Write(c.OverrideLabelText().empty() ? std::move(text) : c.OverrideLabelText());
        auto* powerLabel = m_powerLabel.Get();
        auto* powerSprite = m_powerSprite.Get();
        // Without the score and icon services (a factory made without them) the power stays hidden.
        if (!costume || !powerLabel || !powerSprite || !powerSprite->GetAtlas() || !m_scoreMultiplier || !m_powerIcons)
            return;
        const Brask::Tezra::Costumes::CostumePartId part = costume->CostumePartId();
        const auto power = static_cast<int32_t>(m_scoreMultiplier->GetScoreMultiplierForCostumePart(part, true));
        // Reached only when both widgets and both services are there, so the number and the icon
        // are switched on together or neither is touched.
        powerLabel->GameObject()->SetActive(true);
        powerLabel->SetText(std::to_string(power));
        powerSprite->GameObject()->SetActive(true);
        powerSprite->SetSpriteName(m_powerIcons->GetSpriteNameForCostume(part.SetId));
    }

private:
    TitleLabel m_powerLabel;
    PowerSprite m_powerSprite;
    // Needed when a context asks for the costume name only. The two services below it may be null,
    // which costs only the power display.
    std::shared_ptr<Costumes::ICostumeController> m_costumes;
    std::shared_ptr<Costumes::ICostumeControllerScoreMultiplier> m_scoreMultiplier;
    std::shared_ptr<Tezra::UI::IBirdPowerIconSpriteProvider> m_powerIcons;
};

class TimeAmountContainerLabelHandler final : public LabelHandlerBase {
public:
    TimeAmountContainerLabelHandler(TitleLabel label, std::shared_ptr<ILocale> locale)
        : LabelHandlerBase(std::move(label)), m_locale(std::move(locale)) {}
    bool CanHandle(const RewardContainerLabelContext& c) override {
        return IsOneOf(c.Reward()->RewardType(),
                       {RewardType::FeatherFrenzyEvent, RewardType::BlackPearlPartyEvent, RewardType::InfiniteHearts,
                        RewardType::InfiniteSpell, RewardType::InfiniteSagaEnergy});
    }
    void RefreshLabels(const RewardContainerLabelContext& c) override {
        // The m is fixed and the same in every language. The amount is neither shortened nor
        // turned into a larger unit, so 120 is written as 120m.
        Write(m_locale->ConvertNumberToString(c.Reward()->Amount()) + "m");
    }

private:
    std::shared_ptr<ILocale> m_locale;
};

// Chosen by the container type, after the handlers that go by reward. InfiniteHearts in one of
// these containers therefore keeps the m of the time handler and does not become a short count.
class OfferItemContainerLabelHandler final : public LabelHandlerBase {
public:
    OfferItemContainerLabelHandler(TitleLabel label, std::shared_ptr<ILocale> locale,
                                   std::shared_ptr<ILocalizationAdapter> localization)
        : LabelHandlerBase(std::move(label)), m_locale(std::move(locale)), m_localization(std::move(localization)) {}
    bool CanHandle(const RewardContainerLabelContext& c) override {
        return c.ContainerType() == RewardContainerType::WithArtAndLowerHeaderNumberWhiteBackground ||
               c.ContainerType() == RewardContainerType::WithArtAndLowerHeaderNumberShadow;
    }
    void RefreshLabels(const RewardContainerLabelContext& c) override {
        Write(ShortCount(AmountOf(c), *m_locale, *m_localization));
    }

private:
    std::shared_ptr<ILocale> m_locale;
    std::shared_ptr<ILocalizationAdapter> m_localization;
};

// Yielded after the offer handler, so a NoAds reward in one of the two offer containers gets a
// short count there, and this text is for the remaining containers.
class DaysAmountContainerLabelHandler final : public LabelHandlerBase {
public:
    DaysAmountContainerLabelHandler(TitleLabel label, std::shared_ptr<ILocalizationAdapter> localization)
        : LabelHandlerBase(std::move(label)), m_localization(std::move(localization)) {}
    bool CanHandle(const RewardContainerLabelContext& c) override {
        return c.Reward()->RewardType() == RewardType::NoAds;
    }
    void RefreshLabels(const RewardContainerLabelContext& c) override {
        Write(m_localization->Format("NoAdsOffer-Timer", {Runtime::FormatArg(c.Reward()->Amount())}));
    }

private:
    std::shared_ptr<ILocalizationAdapter> m_localization;
};

class DefaultContainerLabelHandler final : public LabelHandlerBase {
public:
    DefaultContainerLabelHandler(TitleLabel label, std::shared_ptr<ILocale> locale,
                                 std::shared_ptr<ILocalizationAdapter> localization, bool usePrefix)
        : LabelHandlerBase(std::move(label)),
          m_locale(std::move(locale)),
          m_localization(std::move(localization)),
          m_usePrefix(usePrefix) {}
    bool CanHandle(const RewardContainerLabelContext&) override { return true; }
    void RefreshLabels(const RewardContainerLabelContext& c) override {
        // An override text is written as it stands, without the prefix or the suffix.
        if (!c.OverrideLabelText().empty()) return Write(c.OverrideLabelText());
        std::string text = ShortCount(AmountOf(c), *m_locale, *m_localization) + c.LabelSuffix();
        // With a short count of "5" and a suffix of "+", the label reads x5+ with the prefix on
        // and 5+ with it off.
        Write(m_usePrefix ? "x" + text : text);
    }

private:
    std::shared_ptr<ILocale> m_locale;
    std::shared_ptr<ILocalizationAdapter> m_localization;
    bool m_usePrefix;
};

}  // namespace

std::string ShortCount(int32_t number, ILocale& locale, ILocalizationAdapter& localization) {
    return Frameworks::Localization::FormattingUtility::ConvertNumberToKiloFormat(number, locale, localization);
}

// As a coroutine it keeps copies of its parameters in its own frame for as long as the generator
// lives. The services are reached through the factory object, which is not copied, so the factory
// has to outlive the iteration. Each handler is built only when the caller asks for the next one,
// so stopping at a match saves building the rest.
Runtime::Generator<std::shared_ptr<IRewardContainerLabelHandler>>
ContainerLabelHandlerFactory::CreateHandlersInPriorityOrder(TitleLabel titleLabel, TitleLabel powerLabel,
                                                            PowerSprite powerSprite, bool usePrefixForAmount) {
    std::shared_ptr<IRewardContainerLabelHandler> handler =
        std::make_shared<ExtraLifeContainerLabelHandler>(titleLabel, m_localizationAdapter);
    co_yield handler;
    handler = std::make_shared<FramesContainerLabelHandler>(titleLabel, m_localizationAdapter);
    co_yield handler;
    // Stands before the costume handler, so a medium costume in a WithArtAndLowerText container
    // gets the text with amount and name, and no power.
    handler = std::make_shared<ArtAndLowerTextContainerLabelHandler>(titleLabel, m_localizationAdapter);
    co_yield handler;
    handler = std::make_shared<MediumCostumeContainerLabelHandler>(
        titleLabel, powerLabel, powerSprite, m_costumeController, m_scoreMultiplier, m_powerIcons);
    co_yield handler;
    handler = std::make_shared<TimeAmountContainerLabelHandler>(titleLabel, m_locale);
    co_yield handler;
    handler = std::make_shared<OfferItemContainerLabelHandler>(titleLabel, m_locale, m_localizationAdapter);
    co_yield handler;
    handler = std::make_shared<DaysAmountContainerLabelHandler>(titleLabel, m_localizationAdapter);
    co_yield handler;
    handler =
        std::make_shared<DefaultContainerLabelHandler>(titleLabel, m_locale, m_localizationAdapter, usePrefixForAmount);
    co_yield handler;
}

}  // namespace Brask::Tezra::Rewards::UI
