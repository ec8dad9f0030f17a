// What the lower subsystems call in the document views. Code below them
// includes this header only, never their inner headers.
#pragma once

// The document keeps its views and brings their selections and cursors up to
// date after a change.
#include "views/document_view.h"
#include "views/view_list.h"
#include "views/view_selection.h"
// A document's memory pools and key table are made and freed with it.
#include "views/document_pools.h"
