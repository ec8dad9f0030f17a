/*
 * Holds the single evaluation state, resets it from a context and keeps the first error recorded.
 */
#include "fields/calculation/engine/calc_state.h"

#include "fields/calculation/engine/evaluate_expression.h"

namespace {
CalcState calcState;
}  // namespace

CalcState* TheCalcState() { return &calcState; }

void SetCalcError(int code) {
    if (calcState.error == kCalcNoError) calcState.error = code;
}

void PrepareCalcState(const CalcContext* context) {
    // Clears every field, running included, so an evaluation has to set running after this call.
    calcState = CalcState{};
    calcState.checkOnly = context->checkOnly;
    calcState.userData = context->userData;
    calcState.key = context->key;
    calcState.document = context->document;
    calcState.view = context->view;
    calcState.formulaTable = context->formulaTable;
}
