#pragma once
// The rate-app criteria language: a tree of integer operations that decides whether a value
// passes. Trees come from server tuning, so evaluation is total over every shape: arithmetic wraps
// on 32 bits (a division by 0 gives 0, a remainder by 0 gives the value, by -1 gives 0), and a
// tree nested deeper than `MaxDepth` levels is refused with an InvalidOperationException.
//
// A node computes its result from its input v and `RefValue`; comparisons and logical nodes give
// 1 or 0. A node with exactly one child, of any type, hands its result to that child as the next
// link of a chain (so an AND with one child first evaluates the child, then passes the 0 or 1 into
// it). A node with no child or several ends the evaluation: true when its result is not 0. AND and
// OR stop at the first false or true child; XOR evaluates every child.
//
// Main thread only.

#include <cstdint>
#include <vector>

#include "runtime/Enum.h"
#include "runtime/Exception.h"

namespace Brask::Tezra::Platform {

enum class OperationType : int32_t {
    NOP = 0,
    NEQ = 1,
    EQ = 2,
    GT = 3,
    LT = 4,
    GTEQ = 5,
    LTEQ = 6,
    ADD = 7,
    SUB = 8,
    MUL = 9,
    DIV = 10,
    MOD = 11,
    MAX = 12,
    MIN = 13,
    NOT = 14,
    AND = 15,
    OR = 16,
    XOR = 17,
};
TEZRA_ENUM(OperationType, NOP, NEQ, EQ, GT, LT, GTEQ, LTEQ, ADD, SUB, MUL, DIV, MOD, MAX, MIN, NOT, AND, OR, XOR)

class SimpleExpressionLanguage {
public:
    static constexpr int32_t MaxDepth = 64;

    struct Operation {
        int32_t RefValue = 0;
        OperationType Type = OperationType::NOP;
        // The operands of a logical node, or the next link of a chain.
        std::vector<Operation> Children;

        // Whether `value` passes. InvalidOperationException for a tree deeper than MaxDepth.
        bool Evaluate(int32_t value) const;

        template <class V, class Self>
        static void JsonFields(V& v, Self& s) {
            v("RefValue", s.RefValue);
            v("Type", s.Type);
            v("Children", s.Children);
        }
    };
};

}  // namespace Brask::Tezra::Platform
