#pragma once
// A bird card as the player document keeps it: the card template's name, the
// card's level and its tokens. Two specifications are the same only when they
// are the same object.

#include <cstdint>
#include <string>

namespace Brask::Tezra::Cards {

class CardSpecification {
public:
    CardSpecification() = default;
    // Tokens start at 0.
    CardSpecification(std::string cardTemplateName, int32_t level)
        : m_cardTemplateName(std::move(cardTemplateName)), Level(level) {}

    const std::string& CardTemplateName() const { return m_cardTemplateName; }
    // "CardTemplateName: <name>, Level: <level>, Tokens: <tokens>".
    std::string ToString() const {
        return "CardTemplateName: " + m_cardTemplateName + ", Level: " + std::to_string(Level) +
               ", Tokens: " + std::to_string(Tokens);
    }

private:
    std::string m_cardTemplateName;

public:
    int32_t Level = 0;
    int32_t Tokens = 0;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("CardTemplateName", s.m_cardTemplateName);
        v("Level", s.Level);
        v("Tokens", s.Tokens);
    }
};

}  // namespace Brask::Tezra::Cards
