// Drawing one document object by kind: text frames, tables, pictures, lines,
// rectangles, ellipses, horizontal rules, groups and form fields.
#pragma once
#include <cstdint>

#include "wince/api/types.h"

struct Border;
struct BrushRecord;
struct DocObject;
struct Document;
struct DocumentView;
struct DrawingContext;
struct PictureRef;
struct Shading;
struct Table;
struct TextFrameObject;

// Object flag: the picture could not be drawn.
constexpr uint32_t kObjectPictureMissing = 0x0080;
// Object flag: a frame's text keeps clear of the page objects.
constexpr uint32_t kObjectTextAvoidsPageObjects = 0x8000;

// 0 drawn, 3 nothing drawn or failed, 2 stopped for input. part: one table
// row, -1 the whole object.
int DrawObject(Document* document, DocumentView* view, DocObject* object, int page, DrawingContext* context, int flags,
               int part, const RECT* clip);
int IsObjectShown(const Document* document, const DocObject* object, int printing);
// The object's rectangle, less its inner margins unless outer is set.
void ObjectRectangle(const DocObject* object, RECT* rect, int outer);
void DrawObjectBackground(Document* document, DrawingContext* context, const DocObject* object);
int DrawTextFrame(Document* document, DocumentView* view, TextFrameObject* frame, int page, DrawingContext* context,
                  int flags);
void DrawFrameBoundary(DrawingContext* context, const TextFrameObject* frame);
int DrawTable(Document* document, DocumentView* view, DocObject* object, int page, DrawingContext* context, int flags,
              int part);
int DrawTableRows(DocumentView* view, Table* table, int page, int firstRow, int count, DrawingContext* context,
                  int flags, bool tableObject);
// Inverts the view's block of selected cells where it covers rows
// firstRow..firstRow+count-1 of the table, drawn as `drawn`: the table
// itself, or a copy whose row 0 stands for firstRow (a row's part on a later
// page). Nothing when printing, for repeated rows or without such a block.
void InvertSelectedCells(DocumentView* view, const Table* table, Table* drawn, int firstRow, int count,
                         DrawingContext* context, int flags);
void DrawTableGridLines(Document* document, DrawingContext* context, const Table* table, int firstRow, int count);
void DrawCellBorders(Document* document, DrawingContext* context, const Table* table, int firstRow, int count,
                     int printing);
int DrawPictureObject(Document* document, DocumentView* view, DocObject* object, DrawingContext* context, int flags);
// 1 when the user answers yes (go on without pictures).
int AskSkipMissingPicture(HWND owner, const PictureRef* picture, int printing);
void DrawLineObject(Document* document, DrawingContext* context, const DocObject* object);
int DrawRectangleObject(Document* document, DrawingContext* context, const DocObject* object, int printing);
int DrawEllipseObject(Document* document, DrawingContext* context, const DocObject* object, int printing);
void DrawSquareBox(Document* document, DrawingContext* context, const RECT* rect, const Border* border,
                   const Shading* shading, int printing);
void DrawRoundedBox(Document* document, DrawingContext* context, const RECT* rect, int32_t cornerWidth,
                    int32_t cornerHeight, const Border* border, const Shading* shading, int printing);
void DrawEllipseBox(Document* document, DrawingContext* context, const RECT* rect, const Border* border,
                    const Shading* shading, int printing);
void DrawHorizontalRule(Document* document, DrawingContext* context, const DocObject* object);
int DrawGroup(Document* document, DocumentView* view, DocObject* group, DrawingContext* context, int flags);
