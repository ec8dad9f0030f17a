// The view's tool: text tools edit and select text, the object tool selects
// and moves objects, drawing and insert tools drag out new objects. Switching
// tools brings cursor, capture, selection display, strips and rulers along.
#pragma once
#include <cstdint>

#include "document/model/document_view.h"
#include "wince/api/types.h"

struct DocObject;
struct DocumentView;
struct TextFlow;

// RunToolCommand kinds
constexpr int kToolCommandText = 0;
constexpr int kToolCommandObjects = 1;
constexpr int kToolCommandToggle = 2;
constexpr int kToolCommandFormMode = 3;

// The strip command whose check shows an object tool.
constexpr uint16_t kSelectionToolCommand = 7705;
constexpr uint16_t kFormModeCommand = 6225;

bool IsObjectToolNumber(int32_t tool);
// Drawing and insert tools: they drag out a rectangle (7-10, 12-15, 20-22).
bool IsRubberBandTool(int32_t tool);

// Selects the tool; capture keeps the pen for the view window at once.
void SetViewTool(DocumentView* view, int tool, int capture);
// The tool commands' handler: SetViewTool with a result.
int SelectToolCommand(DocumentView* view, int tool, int capture);
// Commands 5821, 5822, 7705/7117 and 6225 by kind; 1, or 0 when the form
// password is refused.
int RunToolCommand(DocumentView* view, int kind);
void ShowToolStrips(DocumentView* view, int tool);
// The object that owns a frame's text or a cell's table; NULL for other flows.
DocObject* ObjectOfFlow(TextFlow* flow);
// 1 when the last pointer position lies in the window's client area.
int PointerInWindow(HWND window);
// With a text tool: selection kind 3 while an object is current, 0 when none is.
void SyncObjectSelection(DocumentView* view);
// Asks to switch to the page layout view; 1 when switched.
int ConfirmSwitchToStandardView(DocumentView* view);
