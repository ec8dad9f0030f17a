// Lines, rectangles and ellipses placed on pages, and groups of them,
// written as drawn shapes (\shp, \shpgrp) positioned from the page's edges;
// the lines of pictures as the shape properties of the picture.
#pragma once

struct Border;
struct DocObject;
struct RtfWriteState;

bool IsRtfShapeKind(int kind);
// The shape group of the object; nonzero when writing failed.
int WriteRtfShape(RtfWriteState* state, const DocObject* object);
// A picture's four sides (top, bottom, left, right) as its shape properties
// (\picprop), which readers of pictures take: the line around it, and each
// side's own where the sides differ. Nothing without lines; nonzero when writing failed.
int WriteRtfPictureLines(RtfWriteState* state, const Border sides[4]);
