// Interim service: the templates folder setting as the program folder's "Templates" folder, until the views are built.
#include "views/templates_folder.h"

#include "base/text/format_text.h"
#include "shell/shell.h"

namespace {
constexpr int kFolderSize = 261;
char templatesFolder[kFolderSize];
}  // namespace

const char* TemplatesFolder() {
    FormatText(templatesFolder, sizeof templatesFolder, "%sTemplates\\", TheAppRecord()->programFolder);
    return templatesFolder;
}
