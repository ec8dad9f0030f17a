// Interim service: the templates folder setting as the program folder's "Templates" folder, until the views are built.
// The folder of document templates.
#pragma once

// Ends in a backslash.
const char* TemplatesFolder();
