/*
 * Turns calculation error codes into texts and wraps EvaluateExpression for its callers. The code
 * is an index into one table, from which both the message box and the braced field text take their
 * resource number. The evaluations for a field and for the dialog's check work on a copy of the
 * formula, because EvaluateWithLocale overwrites the text it is given.
 */
#include "fields/calculation/command/calculation_messages.h"

#include <cstring>

#include "base/memory/allocator.h"
#include "base/resources/resource_file.h"
#include "dialogs/message_boxes.h"
#include "fields/calculation/engine/calc_value.h"
#include "fields/calculation/engine/evaluate_expression.h"
#include "fields/calculation/numbers/number_texts.h"
#include "resources/resource_ids.h"
#include "wince/api/user.h"

namespace {

constexpr uint32_t kWorkingSize = 1024;
constexpr uint32_t kErrorStyle = MB_ICONHAND;

// The position in this table is the error code, so the order must stay that of the codes: 8 gives
// the text for division by zero. Code 0, which means no error, and code 5 have no text.
const int kErrorTexts[] = {
    -1,
    kTextCalcErrorUnclosed,
    kTextCalcErrorNoOperand,
    kTextCalcErrorUnknownName,
    kTextCalcErrorSyntax,
    -1,
    kTextCalcErrorUnknownFunction,
    kTextCalcErrorNotANumber,
    kTextCalcErrorDivisionByZero,
    kTextCalcErrorMixedTypes,
    kTextCalcErrorNoVariableStore,
    kTextCalcErrorBadArguments,
    kTextCalcErrorBadCell,
    kTextCalcErrorTextTooLong,
    kTextCalcErrorOutOfDomain,
    kTextCalcErrorBadFramePart,
    kTextCalcErrorNoSuchObject,
};

}  // namespace

int CalcErrorMessageId(int code) {
    if (code < 0 || code >= static_cast<int>(sizeof kErrorTexts / sizeof kErrorTexts[0])) return -1;
    return kErrorTexts[code];
}

void GetCalcErrorText(int code, char* target, uint32_t size) {
    const int id = CalcErrorMessageId(code);
    if (id < 0 || size == 0) return;
    LoadResString(nullptr, static_cast<uint32_t>(id), target, size);
}

void ShowCalcError(HWND owner, uint32_t caption, int code) {
    const int id = CalcErrorMessageId(code);
    if (id < 0) return;
    ShowMessageBox(owner ? owner : GetActiveWindow(), static_cast<uintptr_t>(id), caption, kErrorStyle);
}

int EvaluateWithLocale(const CalcContext* context, char* text, uint32_t size, int32_t errorSpan[2], int decimals,
                       int grouping) {
    // The result is built apart from the formula it is computed from, and on an error no part of
    // it reaches text.
    char result[kCalcTextLimit + 2 > kCalcNumberTextSize ? kCalcTextLimit + 2 : kCalcNumberTextSize] = {};
    const int error = EvaluateExpression(context, text, result, sizeof result, errorSpan, decimals, grouping);
    if (error != 0 || size == 0) return error;
    const size_t length = strnlen(result, size - 1);
    std::memcpy(text, result, length);
    text[length] = 0;
    return 0;
}

int EvaluateToText(const CalcContext* context, const char* formula, char* target, uint32_t size, int decimals,
                   int grouping) {
    // The shortest error form, "{}" with its terminator, needs three bytes; with less room the
    // target is left untouched.
    if (size < 3) return 0;
    auto* working = static_cast<char*>(MemAlloc(kWorkingSize));
    if (!working) return 0;
    const size_t length = strnlen(formula, kWorkingSize - 1);
    std::memcpy(working, formula, length);
    working[length] = 0;
    int32_t span[2] = {};
    const int error = EvaluateWithLocale(context, working, kWorkingSize, span, decimals, grouping);
    if (error == 0) {
        const size_t shown = strnlen(working, size - 1);
        std::memcpy(target, working, shown);
        target[shown] = 0;
    } else {
        char text[kWorkingSize] = {};
        GetCalcErrorText(error, text, size - 2);
        target[0] = '{';
        // The braces and the terminator take three bytes: with a size of 10, up to 7 characters of
        // the error text fit.
        const size_t shown = strnlen(text, size - 3);
        std::memcpy(target + 1, text, shown);
        target[shown + 1] = '}';
        target[shown + 2] = 0;
    }
    MemFree(working);
    return error == 0;
}

int CheckFormula(HWND dialog, const CalcContext* context, const char* formula, int32_t errorSpan[2]) {
    char working[kWorkingSize];
    const size_t length = strnlen(formula, kWorkingSize - 1);
    std::memcpy(working, formula, length);
    working[length] = 0;
    CalcContext check = *context;
    // Set on a copy, so the caller's context can still serve a real evaluation.
    check.checkOnly = 1;
    const int error = EvaluateWithLocale(&check, working, sizeof working, errorSpan, kCalcFreeFormat, 0);
    if (error == 0) return 1;
    ShowCalcError(dialog, kTextGeneralErrorCaption, error);
    return 0;
}
