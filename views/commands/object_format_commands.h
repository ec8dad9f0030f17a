// The borders, fill and lines of objects, table cells or paragraphs, by
// what the selection holds.
#pragma once

struct Document;
struct DocumentView;
struct TextFlow;

// Command 5916: the shading of the selected objects with the object tool
// (or objects selected with a text tool, or a drawing tool), else of the
// selected block of cells, else of the selected paragraphs. 1.
int ShadingCommand(Document* document, DocumentView* view, TextFlow* flow);
// Command 5914: the borders of the selected objects (as for shading), else
// of the selected block of cells, else of the selected paragraphs. 1.
int BordersCommand(Document* document, DocumentView* view, TextFlow* flow);
// Command 5915: the lines of the selected objects with the object tool (or
// objects selected with the text tool); 1, else 0 and nothing happens.
int LineStyleCommand(DocumentView* view);
// The shading dialog on the common fill of the selected frames, tables,
// rectangles and ellipses, applied to each; without selected objects it edits the
// default fill of new objects. 1 when applied (or cancelled), 0 when none
// of them has a fill or the undo step cannot be recorded.
int SelectedObjectsShading(DocumentView* view);
