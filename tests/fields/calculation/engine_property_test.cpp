// Random formulas over numbers, operators, parentheses and functions: the
// engine gives the value, or the numbered error, that an evaluator written
// here gives for the expression tree the formula was printed from.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>

#include "fields/calculation/engine/evaluate_expression.h"
#include "tests/fields/calculation/calc_locale.h"

namespace {

// Random expression trees are built, printed as formulas and computed twice, once by the engine
// from the text and once by Evaluate from the tree. Generator makes a Node tree, Print turns it
// into text with the parentheses that keep its shape, and the test compares error numbers first
// and values after. Print and Evaluate have to follow the engine's own rules for grouping, errors
// and argument precision, or the comparison fails on correct results.
struct Node {
    enum Kind { kNumber, kBinary, kNegate, kNot, kFunction } kind;
    double number = 0;
    std::string op;  // binary operator or function name
    std::unique_ptr<Node> left, right;
};

// An error of 0 means that value holds the result. With another number the value is only a filler
// and must not be used.
struct Result {
    int error;
    double value;
};

// A higher number binds tighter. & ranks with multiplication and | with addition, while the
// comparisons share the lowest level.
int Precedence(const std::string& op) {
    if (op == "*" || op == "/" || op == "%" || op == "&") return 2;
    if (op == "+" || op == "-" || op == "|") return 1;
    return 0;
}

class Generator {
public:
    explicit Generator(unsigned seed) : random_(seed) {}

    std::unique_ptr<Node> Make(int depth) {
        auto node = std::make_unique<Node>();
        // At depth 0 the choice is forced to a number, which ends the recursion. Above that, of
        // ten draws three give a number, four a binary operator, one a unary operator and two a
        // function.
        const int choice = depth <= 0 ? 0 : Below(10);
        if (choice < 3) {
            node->kind = Node::kNumber;
            // One number in four has a decimal place, from 0 to 9.9, and the rest are whole from 0
            // to 11. With such small values zero turns up often enough to cause divisions by zero.
            node->number = Below(4) == 0 ? Below(100) / 10.0 : Below(12);
        } else if (choice < 7) {
            static const char* const ops[] = {"+", "-", "*", "/", "%", "&", "|", "<", "<=", ">", ">=", "==", "<>", "="};
            node->kind = Node::kBinary;
            node->op = ops[Below(14)];
            // The two sides are made in separate statements, so the left one always draws its
            // random numbers first.
            node->left = Make(depth - 1);
            node->right = Make(depth - 1);
        } else if (choice < 8) {
            node->kind = Below(3) == 0 ? Node::kNot : Node::kNegate;
            node->left = Make(depth - 1);
        } else {
            static const char* const functions[] = {"ABS", "INT", "SQRT", "POW"};
            node->kind = Node::kFunction;
            node->op = functions[Below(4)];
            node->left = Make(depth - 1);
            if (node->op == "POW") {
                node->right = std::make_unique<Node>();
                node->right->kind = Node::kNumber;
                // The exponent runs from -2 to 4, with 0.5 added one time in four. It stays a
                // plain number so that Evaluate can read it straight from the node, and its range
                // reaches both errors of POW.
                node->right->number = Below(7) - 2 + (Below(4) == 0 ? 0.5 : 0);
            }
        }
        return node;
    }

private:
    // Gives 0 to n - 1; n must be positive, as it is the divisor.
    int Below(int n) { return static_cast<int>(random_() % static_cast<unsigned>(n)); }
    std::mt19937 random_;
};

std::string Print(const Node& n);

// A child in parentheses unless the grammar binds it tighter than its place.
std::string Operand(const Node& child, int place, bool right) {
    // Operators of equal rank group from the left, so a right child of the same rank needs
    // parentheses. The tree for 2-(3-4) is worth 3, but printed as 2-3-4 it would be read as
    // (2-3)-4 = -5. A left child of equal rank can stay bare.
    const bool wrap =
        child.kind == Node::kBinary && (Precedence(child.op) < place || (right && Precedence(child.op) == place));
    return wrap ? "(" + Print(child) + ")" : Print(child);
}

std::string Print(const Node& n) {
    switch (n.kind) {
        case Node::kNumber: {
            char text[32];
            // Six significant digits are enough here, because the generated numbers have at most
            // one decimal and stay below 12.
            std::snprintf(text, sizeof text, "%g", n.number);
            return text;
        }
        case Node::kBinary:
            return Operand(*n.left, Precedence(n.op), false) + n.op + Operand(*n.right, Precedence(n.op), true);
        case Node::kNegate:
        case Node::kNot: {
            // A unary operator takes one operand: anything else, and another
            // unary operator, goes in parentheses.
            const bool plain = n.left->kind == Node::kNumber || n.left->kind == Node::kFunction;
            return std::string(n.kind == Node::kNegate ? "-" : "!") +
                   (plain ? Print(*n.left) : "(" + Print(*n.left) + ")");
        }
        case Node::kFunction:
            // The semicolon and the closing parenthesis delimit each argument, so an argument
            // needs no parentheses of its own.
            return n.op + "(" + Print(*n.left) + (n.right ? ";" + Print(*n.right) : "") + ")";
    }
    return "";
}

// Function arguments travel as texts of fifteen significant digits.
double AsArgument(double value) {
    char text[64];
    // The rounding can change a result: 2.9999999999999996 becomes 3, and INT then gives 3, where
    // the unrounded value would give 2.
    std::snprintf(text, sizeof text, "%.15g", value);
    return std::strtod(text, nullptr);
}

Result Evaluate(const Node& n) {
    switch (n.kind) {
        case Node::kNumber:
            return {0, n.number};
        case Node::kNegate:
        case Node::kNot: {
            const Result r = Evaluate(*n.left);
            if (r.error) return r;
            return {0, n.kind == Node::kNegate ? -r.value : (r.value == 0 ? 1.0 : 0.0)};
        }
        case Node::kFunction: {
            const Result a = Evaluate(*n.left);
            if (a.error) return a;
            const double x = AsArgument(a.value);
            if (n.op == "ABS") return {0, std::fabs(x)};
            if (n.op == "INT") return {0, std::trunc(x)};
            if (n.op == "SQRT") return x < 0 ? Result{14, 0} : Result{0, std::sqrt(x)};
            const double e = n.right->number;
            // Zero to a negative power counts as a division by zero. It is tested before the
            // fractional exponent, so POW(0;-1.5) gives 8 and not 14.
            if (x == 0 && e < 0) return {8, 0};
            if (x < 0 && e != std::trunc(e)) return {14, 0};
            return {0, std::pow(x, e)};
        }
        case Node::kBinary:
            break;
    }
    // The left side is evaluated first and its error wins: 1/0+SQRT(-1) gives 8, and with the
    // sides swapped it gives 14. Both sides are evaluated for & and | too, so 0&1/0 style
    // shortcuts do not exist and an error on the right still counts.
    const Result l = Evaluate(*n.left);
    if (l.error) return l;
    const Result r = Evaluate(*n.right);
    if (r.error) return r;
    const double a = l.value, b = r.value;
    const std::string& op = n.op;
    if (op == "+") return {0, a + b};
    if (op == "-") return {0, a - b};
    if (op == "*") return {0, a * b};
    if (op == "/") return b == 0 ? Result{8, 0} : Result{0, a / b};
    if (op == "%") return b == 0 ? Result{8, 0} : Result{0, std::fmod(a, b)};
    if (op == "&") return {0, (a != 0 && b != 0) ? 1.0 : 0.0};
    if (op == "|") return {0, (a != 0 || b != 0) ? 1.0 : 0.0};
    if (op == "<") return {0, a < b ? 1.0 : 0.0};
    if (op == "<=") return {0, a <= b ? 1.0 : 0.0};
    if (op == ">") return {0, a > b ? 1.0 : 0.0};
    if (op == ">=") return {0, a >= b ? 1.0 : 0.0};
    if (op == "<>") return {0, a != b ? 1.0 : 0.0};
    // What remains is equality, spelled either = or ==.
    return {0, a == b ? 1.0 : 0.0};
}

TEST(EngineProperty, AgreesWithAnEvaluatorOfTheTree) {
    // The point as decimal character matches what Print writes and what strtod reads back from the
    // result.
    CalcLocale locale('.', ',');
    Generator generator(20261216);
    int checked = 0, errors = 0;
    for (int i = 0; i < 3000; ++i) {
        const std::unique_ptr<Node> tree = generator.Make(5);
        const Result expected = Evaluate(*tree);
        // Written as a negated comparison so that NaN is skipped along with infinity and values of
        // 1e12 or more.
        if (!expected.error && !(std::fabs(expected.value) < 1e12)) continue;
        std::string formula = Print(*tree);
        // The engine gets a writable buffer, so a separate copy is kept for the failure messages.
        const std::string shown = formula;
        char result[102];
        int32_t span[2];
        CalcContext context{nullptr, nullptr, nullptr, nullptr, 1, 0};
        const int error = EvaluateExpression(&context, formula.data(), result, sizeof result, span, 240, 0);
        ASSERT_EQ(error, expected.error) << shown;
        ++checked;
        if (error) {
            ++errors;
            continue;
        }
        const double value = std::strtod(result, nullptr);
        // The tolerance is about 1e-9 near zero and grows with the value: for 1000 it is about
        // 1e-6.
        ASSERT_NEAR(value, expected.value, 1e-9 * (1 + std::fabs(expected.value))) << shown << " gave " << result;
    }
    // Both outcomes are exercised, not only one.
    EXPECT_GT(checked - errors, 1000);
    EXPECT_GT(errors, 50);
}

}  // namespace
