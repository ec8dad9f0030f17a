// Copies of lines, rectangles, ellipses, groups, embedded objects of other
// programs and horizontal rules for another document (or the same one).
// Each copy is unplaced: page -1, in no chain, not selected, with no handle
// or anchor yet; colours are mapped into the target's palette.
#pragma once
#include <cstdint>

struct Document;
struct DocObject;

// The whole record of `size` bytes from the target's heap, taken off every
// chain and anchor of the original; NULL without memory.
DocObject* CopyObjectRecord(Document* target, const DocObject* object, uint32_t size);
// Lines, rectangles and ellipses: the record of `size` bytes from the
// target's heap. NULL without memory.
DocObject* CopyShapeObject(Document* source, Document* target, const DocObject* object, uint32_t size);
// The group and every member in chain order (flag passed on to each). When a
// member cannot be copied, the members copied so far and the group go again
// and the result is NULL.
DocObject* CopyGroupObject(Document* target, Document* source, const DocObject* group, int flag);
// The record and a copy of its data block; NULL, with nothing kept, when
// either cannot be had.
DocObject* CopyOleObject(Document* target, Document* source, const DocObject* object);
// A rule keeps its colour indexes within one document.
DocObject* CopyRuleObject(Document* source, Document* target, const DocObject* rule);
