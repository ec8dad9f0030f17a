// Lines, rectangles and ellipses placed on pages, and groups of them,
// written as drawn shapes (\shp, \shpgrp) positioned from the page's edges.
#pragma once

struct DocObject;
struct RtfWriteState;

bool IsRtfShapeKind(int kind);
// The shape group of the object; nonzero when writing failed.
int WriteRtfShape(RtfWriteState* state, const DocObject* object);
