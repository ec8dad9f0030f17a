// What the lower subsystems call in the interchange. Code below it includes
// this header only, never its inner headers.
#pragma once

// Loading a document hands RTF files to the RTF reader.
#include "interchange/rtf_reader/rtf_reader.h"
// Loading hands plain text to the text import, and damaged files to the text recovery.
#include "interchange/plain_text/text_import.h"
#include "interchange/plain_text/text_recovery.h"
// The save commands write RTF and plain-text files.
#include "interchange/plain_text/text_export.h"
// The clipboard renders its text as RTF for other programs.
#include "interchange/rtf_writer/rtf_writer.h"
