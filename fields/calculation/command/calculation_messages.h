// The texts of calculation errors, and the evaluations every user of the
// engine shares: in place, into a field's text, and the dialog's check.
#pragma once
#include <cstdint>

#include "wince/api/types.h"

struct CalcContext;

// The text number of an error, -1 for a code without text.
int CalcErrorMessageId(int code);
// The error's text into target (size bytes); nothing for a code without text.
void GetCalcErrorText(int code, char* target, uint32_t size);
// A message box with the error's text and the caption; nothing for a code
// without text. Without owner the active window owns it.
void ShowCalcError(HWND owner, uint32_t caption, int code);
// Evaluates text in place: the result replaces it (at most size bytes).
// 0, or the error code with its span.
int EvaluateWithLocale(const CalcContext* context, char* text, uint32_t size, int32_t errorSpan[2], int decimals,
                       int grouping);
// The result into target, or "{" + the error's text + "}"; 1 when the
// formula evaluated, 0 on an error or without memory.
int EvaluateToText(const CalcContext* context, const char* formula, char* target, uint32_t size, int decimals,
                   int grouping);
// 1 when the formula evaluates without error (assignments not carried
// out), else 0 after showing the error over the dialog.
int CheckFormula(HWND dialog, const CalcContext* context, const char* formula, int32_t errorSpan[2]);
