// The hook tables of the lower layers that the layout fills.
#pragma once

void RegisterLayoutHooks();
