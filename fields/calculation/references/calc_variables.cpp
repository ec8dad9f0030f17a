/*
 * Keeps the variables of formulas as a linked list in the document. Assigning turns the value into
 * text and either overwrites the variable of that name or puts a new one at the head. Looking up
 * compares position keys to hide variables made at or after the reading formula, then turns number
 * texts back into numbers.
 */
#include "fields/calculation/references/calc_variables.h"

#include <cstring>

#include "base/memory/allocator.h"
#include "base/text/strings.h"
#include "document/model/document.h"
#include "fields/calculation/engine/calc_state.h"
#include "fields/calculation/numbers/number_texts.h"

namespace {

// Cuts at kCalcTextLimit characters and adds the zero byte, so the target needs one byte more than
// the limit.
void CopyText(char* target, const char* text) {
    const size_t length = strnlen(text, kCalcTextLimit);
    std::memcpy(target, text, length);
    target[length] = 0;
}

// Strictly earlier, so a formula does not see a variable made under its own key; a formula without
// a key sees them all.
bool Before(const PositionKey& variable, const PositionKey* formula) {
    return !formula || ComparePositionKeys(&variable, formula) < 0;
}

}  // namespace

int ComparePositionKeys(const PositionKey* a, const PositionKey* b) {
    if (a->flow != b->flow) return a->flow - b->flow;
    if (a->ordinal != b->ordinal) return a->ordinal - b->ordinal;
    return a->line - b->line;
}

void SetCalcText(CalcValue* value, const char* text) {
    value->type = kCalcText;
    CopyText(value->text, text);
}

int AssignVariable(const CalcValue* value, char* name) {
    const CalcState* s = TheCalcState();
    // A check reports success before the name is upper-cased or the list is touched.
    if (s->checkOnly) return 1;
    Document* d = s->document;
    if (!d) return 0;
    StrToUpper(name);
    char text[kCalcNumberTextSize > kCalcTextLimit + 1 ? kCalcNumberTextSize : kCalcTextLimit + 1] = {};
    if (value->type == kCalcNumber)
        FormatCalcNumber(text, value->number);
    else if (value->type == kCalcText)
        CopyText(text, value->text);
    for (CalcVariable* v = d->calcVariables; v; v = v->next) {
        if (std::strcmp(v->name, name) != 0) continue;
        // The key stays that of the formula that first made the variable; only the value changes.
        CopyText(v->value, text);
        return 1;
    }
    auto* v = static_cast<CalcVariable*>(MemAlloc(sizeof(CalcVariable)));
    if (!v) return 0;
    CopyText(v->name, name);
    CopyText(v->value, text);
    v->key = s->key ? *s->key : PositionKey{};
    v->next = d->calcVariables;
    d->calcVariables = v;
    return 1;
}

int LookupVariable(CalcValue* value, const char* name) {
    const CalcState* s = TheCalcState();
    if (!s->document) return 0;
    for (const CalcVariable* v = s->document->calcVariables; v; v = v->next) {
        if (StrCmpNoCase(v->name, name) != 0 || !Before(v->key, s->key)) continue;
        char text[kCalcTextLimit + 1];
        // ParseLocalNumber changes its text in place, so it works on a copy and the stored value
        // stays intact.
        CopyText(text, v->value);
        if (text[0] && IsNumberText(text))
            SetCalcNumber(value, ParseLocalNumber(text));
        else
            SetCalcText(value, text);
        return 1;
    }
    return 0;
}

void ClearCalcVariables(Document* document) {
    for (CalcVariable* v = document->calcVariables; v;) {
        CalcVariable* next = v->next;
        MemFree(v);
        v = next;
    }
    document->calcVariables = nullptr;
}
