// What the lower subsystems call in the document file layer. Code below it
// includes this header only, never its inner headers.
#pragma once

// A new document starts with no passwords and full access.
#include "docfile/password.h"
// The formatter reads the paragraphs of a large document as it reaches them.
#include "docfile/flow_blocks.h"
// Hidden documents of the clipboard load the rich text other programs offer.
#include "docfile/document_load.h"
