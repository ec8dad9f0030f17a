// The sheets of check boxes and drop-down fields: the position page and the
// field's own page. Nonzero when the user confirmed; the field then has its
// new values and size.
#pragma once

struct DocObject;
struct DocumentView;

int RunCheckBoxFieldSheet(DocumentView* view, DocObject* checkBox);
int RunDropDownFieldSheet(DocumentView* view, DocObject* dropDown);
