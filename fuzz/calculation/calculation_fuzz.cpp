// Formulas typed by users or read with documents: the scanner and evaluator
// with any text end inside it, return a known error or a result text that
// ends inside its buffer, and report spans within the text.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "base/numbers/regional_settings.h"
#include "fields/calculation/engine/evaluate_expression.h"
#include "fuzz/support/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzInput in(data, size);
    // The locale's characters come from the input: a comma locale and others.
    const uint8_t choice = in.byte();
    TheRegionalSettings()->decimalSeparator[0] = (choice & 1) ? ',' : '.';
    TheRegionalSettings()->thousandsSeparator[0] = (choice & 2) ? '.' : ((choice & 4) ? 0 : ',');
    const int decimals = in.below(17) == 16 ? 240 : in.below(16);
    const int grouping = in.below(2);
    std::string formula = in.rest();
    formula.resize(strnlen(formula.c_str(), formula.size()));
    const std::string original = formula;
    std::vector<char> result(102, '\x7F');
    int32_t span[2] = {-1, -1};
    CalcContext context{nullptr, nullptr, nullptr, nullptr, choice & 8 ? 1 : 0, 0};
    const int error = EvaluateExpression(&context, formula.data(), result.data(), static_cast<uint32_t>(result.size()),
                                         span, decimals, grouping);
    FUZZ_CHECK(error == 0 || (error >= 1 && error <= 16 && error != 5), "error %d", error);
    FUZZ_CHECK(formula.size() == original.size(), "the formula keeps its length");
    if (error == 0) {
        FUZZ_CHECK(std::memchr(result.data(), 0, result.size()) != nullptr, "result ends in its buffer");
    } else {
        FUZZ_CHECK(span[0] >= 0 && span[0] <= span[1] && span[1] <= static_cast<int32_t>(formula.size()),
                   "span %d-%d within %zu", span[0], span[1], formula.size());
    }
    return 0;
}
