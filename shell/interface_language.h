// Switching the interface language while the program runs: the resource file
// of the chosen language is opened, and the menus, the control strips and
// every window show its texts at once.
#pragma once
#include <cstdint>

struct Document;
struct DocumentView;

// Opens the resource file of variant 0, 1 or 2. When it does not open, the
// program goes on with a variant that does, and that one is stored for the
// next start. The strips show the view's format and status again (none: no
// document is open). Answers the variant in use.
int32_t SwitchInterfaceLanguage(int32_t variant, Document* document, DocumentView* view);
