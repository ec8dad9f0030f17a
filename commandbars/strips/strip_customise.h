// Customise mode: a modeless dialog shows the command catalogue as
// categories and a grid of icons; an icon dragged onto a strip adds its
// command there, a strip button dragged elsewhere moves or removes it.
#pragma once
#include <cstdint>

#include "wince/api/types.h"

struct DocumentView;

constexpr int kCustomiseGridPitch = 24;
constexpr int kCustomiseCellSize = 23;

int RunStripCustomise(HWND frame, HWND strip);
// The customise dialog while customise mode runs, else NULL.
HWND CustomiseDialog();
// The frame's customise command: the first visible strip, refused while the
// strips are locked; the layout file is written afterwards.
int RunCustomiseCommand();
// The same as the handler of the customise command of a document view.
int CustomiseStripsCommand(DocumentView* view, int parameter);
LRESULT CustomiseDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// The grid cell under a point of the grid's rectangle.
int CustomiseGridCell(const RECT& grid, int32_t x, int32_t y);
// A press on a strip control in customise mode starts dragging it.
void BeginStripButtonDrag(HWND strip, int controlId, POINT screenCorner);
// The drop or no-drop cursor while a dragged button is over a strip or not.
void ShowCustomiseCursor(int overStrip);
// Ends the drag's cursors; the dragged control id or command.
int EndCustomiseCursor();
void DropCustomiseButton(HWND window, int32_t x, int32_t y, int dragged);
