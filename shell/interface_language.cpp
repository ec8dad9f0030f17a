#include "shell/interface_language.h"

#include "base/resources/resource_file.h"
#include "base/settings/profile_store.h"
#include "base/system/program_folders.h"
#include "commandbars/command_bar_record.h"
#include "commandbars/menus/frame_menus.h"
#include "commandbars/strips/strip_definitions.h"
#include "commandbars/strips/strip_list.h"
#include "document/formats/palette.h"
#include "resources/resource_ids.h"
#include "shell/about_box.h"
#include "shell/startup.h"
#include "views/commands/strip_states.h"
#include "wince/api/user.h"

int32_t SwitchInterfaceLanguage(int32_t variant, Document* document, DocumentView* view) {
    CommandBarRecord* bars = TheCommandBarRecord();
    const ProgramFolders* folders = TheProgramFolders();
    SetResourceLanguageVariant(variant);
    // Texts, lists and templates of the old language must not be served from the caches.
    FlushResourceCaches();
    ReopenResourceFile(folders->programFolder, folders->programFileName, variant, kShortVersion, kTextVersion);
    bars->languageVariant = ResourceLanguageVariant();
    // Both places a start reads the language from.
    RememberLanguageVariant(bars->languageVariant);
    ProfileSetInt(ProfileTextNumber(kTextSectionGeneral), ProfileTextNumber(kTextKeyLanguage),
                  static_cast<uint32_t>(bars->languageVariant));
    RenameBuiltinPalette();
    RenameBuiltInStrips();
    RebuildAllStrips();
    RefreshMenuBarButtons();
    ReloadMenus();
    // The rebuilt strips show the lists, format and status of the view in front again.
    if (document && view) RefreshStripStates(document, view);
    InvalidateRect(nullptr, nullptr, TRUE);
    return bars->languageVariant;
}
