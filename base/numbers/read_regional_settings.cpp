/*
 * Fills the current settings record by passing FillRegionalSettings a source that asks the system
 * for user or system locale items.
 */
#include "base/numbers/regional_settings.h"

#include "wince/api/locale.h"

namespace {

int QueryDeviceLocale(uint32_t item, bool systemDefault, WCHAR* buffer, int size) {
    return GetLocaleInfoW(systemDefault ? LOCALE_SYSTEM_DEFAULT : LOCALE_USER_DEFAULT, item, buffer, size);
}

}  // namespace

void FillRegionalSettingsFromDevice() { FillRegionalSettings(TheRegionalSettings(), QueryDeviceLocale); }
