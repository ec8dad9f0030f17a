// Copies of check boxes and list fields for another document (or the same one).
#pragma once

struct Document;
struct DocObject;

// Gives the copy of a check box or list field (a copy of the whole record
// for the target) its own caption or entries and its character format in
// the target; 1, or 0 when memory runs out (the copy then owns no block).
int CopyFormFieldParts(Document* target, Document* source, DocObject* copy);
