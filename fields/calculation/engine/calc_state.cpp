#include "fields/calculation/engine/calc_state.h"

namespace {
CalcState calcState;
}  // namespace

CalcState* TheCalcState() { return &calcState; }

void SetCalcError(int code) {
    if (calcState.error == kCalcNoError) calcState.error = code;
}
