/*
 * Runs one formula from text to result: it resets the shared state, scans the first token, lets
 * ParseComparison work through the expression and formats its value. The running flag is up from
 * the reset until parsing ends, so a nested call gets -1 and leaves the state alone.
 */
#include "fields/calculation/engine/evaluate_expression.h"

#include <cstring>

#include "fields/calculation/engine/calc_grammar.h"
#include "fields/calculation/engine/calc_scanner.h"
#include "fields/calculation/engine/calc_state.h"
#include "fields/calculation/numbers/number_texts.h"

namespace {

void WriteResult(const CalcValue& value, char* result, uint32_t resultSize, int decimals, int grouping) {
    if (resultSize == 0) return;
    char number[kCalcNumberTextSize];
    const char* text = "";
    if (value.type == kCalcText) text = value.text;
    if (value.type == kCalcNumber) text = FormatCalcResult(number, value.number, decimals, grouping);
    // Cuts the text to the buffer, keeping a byte for the terminator; a value of type kCalcNone
    // gives an empty result.
    const size_t length = strnlen(text, resultSize - 1);
    std::memcpy(result, text, length);
    result[length] = 0;
}

}  // namespace

int EvaluateExpression(const CalcContext* context, char* text, char* result, uint32_t resultSize, int32_t errorSpan[2],
                       int decimals, int grouping) {
    CalcState* s = TheCalcState();
    if (s->running) return -1;
    PrepareCalcState(context);
    s->running = 1;
    s->text = text;
    ScanToken();
    s->assignAllowed = 1;
    CalcValue value{};
    ParseComparison(&value);
    // A token left over here follows a complete expression; an error recorded earlier keeps its
    // number.
    if (s->token != kTokenEnd) SetCalcError(kCalcSyntax);
    const int error = s->error;
    s->running = 0;
    s->tableContext = nullptr;
    if (error != kCalcNoError) {
        errorSpan[0] = s->span[0];
        errorSpan[1] = s->span[1];
        if (resultSize) result[0] = 0;
        return error;
    }
    WriteResult(value, result, resultSize, decimals, grouping);
    return 0;
}
