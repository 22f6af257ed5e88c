/*
 * Evaluates a criteria tree against one integer. EvaluateAt walks a chain of single children in a
 * loop and asks Compute for each node's result; Compute calls back into EvaluateAt for the
 * operands of AND, OR and XOR. Both carry the same depth count, so chain links and nested operands
 * use up one shared limit.
 */
#include "platform/rate_app/SimpleExpressionLanguage.h"

#include <algorithm>
#include <string>

namespace Brask::Tezra::Platform {

namespace {

using Operation = SimpleExpressionLanguage::Operation;

// Arithmetic goes through unsigned values because signed overflow is undefined in C++. 2147483647
// plus 1 thus becomes -2147483648.
int32_t Wrap(uint32_t bits) { return static_cast<int32_t>(bits); }
uint32_t Bits(int32_t value) { return static_cast<uint32_t>(value); }

bool EvaluateAt(const Operation& root, int32_t value, int32_t depth);

// Only the logical cases read the children here. Any other node with several children ignores
// them, and its own result ends the evaluation.
int32_t Compute(const Operation& node, int32_t v, int32_t depth) {
    const int32_t r = node.RefValue;
    switch (node.Type) {
        case OperationType::NEQ:
            return v != r ? 1 : 0;
        case OperationType::EQ:
            return v == r ? 1 : 0;
        case OperationType::GT:
            return v > r ? 1 : 0;
        case OperationType::LT:
            return v < r ? 1 : 0;
        case OperationType::GTEQ:
            return v >= r ? 1 : 0;
        case OperationType::LTEQ:
            return v <= r ? 1 : 0;
        case OperationType::ADD:
            return Wrap(Bits(v) + Bits(r));
        case OperationType::SUB:
            return Wrap(Bits(v) - Bits(r));
        case OperationType::MUL:
            return Wrap(Bits(v) * Bits(r));
        case OperationType::DIV:
            if (r == 0) return 0;
            // The lowest int32 has no positive counterpart, so dividing it by -1 would overflow;
            // negating in unsigned arithmetic gives the lowest value back.
            if (r == -1) return Wrap(0u - Bits(v));
            return v / r;
        case OperationType::MOD:
            if (r == 0) return v;
            // The remainder by -1 is mathematically 0, but computing it for the lowest int32 is
            // undefined, hence the shortcut.
            if (r == -1) return 0;
            return v % r;
        case OperationType::MAX:
            return std::max(v, r);
        case OperationType::MIN:
            return std::min(v, r);
        case OperationType::NOT:
            return v == 0 ? 1 : 0;
        // With no children AND gives 1, while OR and XOR give 0.
        case OperationType::AND:
            for (const Operation& child : node.Children) {
                if (!EvaluateAt(child, v, depth + 1)) return 0;
            }
            return 1;
        case OperationType::OR:
            for (const Operation& child : node.Children) {
                if (EvaluateAt(child, v, depth + 1)) return 1;
            }
            return 0;
        case OperationType::XOR: {
            int32_t trueCount = 0;
            for (const Operation& child : node.Children) {
                if (EvaluateAt(child, v, depth + 1)) ++trueCount;
            }
            // True for an odd number of true children: three give 1, two give 0.
            return trueCount % 2 == 1 ? 1 : 0;
        }
        case OperationType::NOP:
        // A type number outside the enum passes the value through, as NOP does.
        default:
            return v;
    }
}

// `depth` is the nesting level of `root` (1 for the tree's root). Chains are followed in a loop,
// so only logical operands recurse, and never deeper than the cap.
bool EvaluateAt(const Operation& root, int32_t value, int32_t depth) {
    const Operation* node = &root;
    for (;;) {
        // Checked before the node is computed: level 64 still evaluates and level 65 throws. A
        // branch skipped by AND or OR is not measured.
        if (depth > SimpleExpressionLanguage::MaxDepth) {
            throw Runtime::InvalidOperationException("The criteria expression is nested deeper than " +
                                                     std::to_string(SimpleExpressionLanguage::MaxDepth) + " levels.");
        }
        const int32_t result = Compute(*node, value, depth);
        if (node->Children.size() != 1) return result != 0;
        // The result becomes the child's input. For MOD 10 with the child EQ 0, 30 gives 0, then
        // 1, and passes; 25 gives 5, then 0, and fails.
        value = result;
        node = &node->Children.front();
        ++depth;
    }
}

}  // namespace

bool SimpleExpressionLanguage::Operation::Evaluate(int32_t value) const { return EvaluateAt(*this, value, 1); }

}  // namespace Brask::Tezra::Platform
