// The cursor keys of a text view: each command is one MoveCursorBy with a
// step that moves the cursor's position in the current flow, wrapped with
// extending or ending the selection, keeping x over vertical moves, entering
// frames on the way, scrolling the cursor into sight and placing the caret.
#pragma once
#include <cstdint>

struct DocumentView;

// MoveCursorBy flags
constexpr int kMoveKeepX = 1;
constexpr int kMoveToKeptX = 2;
constexpr int kMoveForgetWindowY = 4;
constexpr int kMoveScroll = 8;
constexpr int kHorizontalMove = kMoveKeepX | kMoveForgetWindowY | kMoveScroll;
constexpr int kVerticalMove = kMoveToKeptX | kMoveForgetWindowY | kMoveScroll;
// A step that scrolled the window.
constexpr int kMoveScrolled = 0x2000;

// Object directions: what to do on reaching an object line.
constexpr int kDirectionNone = 0;
constexpr int kDirectionUp = 1;
constexpr int kDirectionDown = 2;
constexpr int kDirectionLeft = 3;
constexpr int kDirectionRight = 4;

using CursorStep = int (*)(DocumentView* view, int extend);

// 1 when the step moved the cursor; 0 also when the cursor cannot be laid out.
int MoveCursorBy(DocumentView* view, int extend, CursorStep step, int flags, int direction);
// Non-zero when the cursor went into a text frame (or table) anchored on its line.
int EnterObjectAtCursor(DocumentView* view, int framesToo, int direction);
// The window row Page Up and Page Down keep.
int32_t KeptWindowY(DocumentView* view);
int MoveCursorToWindowPoint(DocumentView* view, int extend, int32_t x, int32_t y, int toStart, int scrollKind);

// The commands; extend is 1 while Shift is held.
int CursorRight(DocumentView* view, int extend);
int CursorLeft(DocumentView* view, int extend);
int CursorDown(DocumentView* view, int extend);
int CursorUp(DocumentView* view, int extend);
int CursorHome(DocumentView* view, int extend);
int CursorEnd(DocumentView* view, int extend);
int CursorWordRight(DocumentView* view, int extend);
int CursorWordLeft(DocumentView* view, int extend);
int CursorParagraphDown(DocumentView* view, int extend);
int CursorParagraphUp(DocumentView* view, int extend);
int CursorFlowStart(DocumentView* view, int extend);
int CursorFlowEnd(DocumentView* view, int extend);
int CursorPageDown(DocumentView* view, int extend);
int CursorPageUp(DocumentView* view, int extend);
int CursorWindowBottom(DocumentView* view, int extend);
int CursorWindowTop(DocumentView* view, int extend);
int CursorParagraphStart(DocumentView* view, int extend);
int MoveCursorToWordStart(DocumentView* view, int extend);
int MoveCursorToRunStart(DocumentView* view, int extend);
int MoveCursorToWordEnd(DocumentView* view, int extend);
