#include "dialogs/file_list_fields.h"

#include "platform/windows/window_utils.h"
#include "resources/resource_ids.h"

namespace {

constexpr int kPathSize = 264;

struct FileListState {
    char pattern[kPathSize];
    char defaultExtension[kPathSize];
    int templatesLimit;
    int dropDownOpen;
    HICON subfolderIcon;
    HICON currentFolderIcon;
    HICON upperFolderIcon;
};

FileListState fileLists;

}  // namespace

void LoadFileListIcons() {
    if (fileLists.subfolderIcon) return;
    fileLists.subfolderIcon = LoadAppIcon(nullptr, kIconTreeFolder);
    fileLists.currentFolderIcon = LoadAppIcon(nullptr, kIconTreeFolderOpenSelected);
    fileLists.upperFolderIcon = LoadAppIcon(nullptr, kIconTreeFolderOpen);
}

void PrepareFileLists() {
    LoadFileListIcons();
    fileLists.pattern[0] = 0;
}
