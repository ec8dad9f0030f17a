/*
 * Makes ReadFileParagraph the hook that fetches text on demand.
 */
#include "docfile/docfile_hooks.h"

#include "docfile/flow_blocks.h"
#include "layout/formatter/page_breaking.h"

void RegisterDocfileHooks() { SetLazyTextHooks({ReadFileParagraph}); }
