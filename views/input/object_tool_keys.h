// The keys while an object tool is selected, or a text tool with objects
// selected: stepping through objects, form fields, scrolling, deleting.
#pragma once
#include <cstdint>

struct DocumentView;

// key is a ModifiedKey. 1 when a form field was toggled or opened, the
// result of a delete or a scroll to the top or bottom, else 0.
int ObjectToolKey(DocumentView* view, uint16_t key);
