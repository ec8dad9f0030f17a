// Test control of the device's locale: the host locale name to answer from
// (for example "de_DE.UTF-8"), in place of the environment; NULL returns to
// the environment. The environment variable QWK_LOCALE does the same.
#pragma once

void SetDeviceLocaleName(const char* name);
