#include "base/numbers/regional_settings.h"

#include "language/language.h"
#include "wince/api/locale.h"

namespace {

int QueryDeviceLocale(uint32_t item, bool systemDefault, WCHAR* buffer, int size) {
    return GetLocaleInfoW(systemDefault ? LOCALE_SYSTEM_DEFAULT : LOCALE_USER_DEFAULT, item, buffer, size);
}

}  // namespace

int32_t ReadRegionalSettings() {
    FillRegionalSettings(regionalSettings, QueryDeviceLocale);
    return LoadLanguageTable();
}

int32_t ReleaseRegionalSettings(int32_t, int32_t) {
    FreeLanguageTable();
    return 1;
}
