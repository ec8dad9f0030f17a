// The heading styles: one paragraph style per outline level, named from the
// resource file and made on demand.
#pragma once

struct Document;

int GetHeadingStyle(Document* document, int level);
int CreateDefaultHeadingStyles(Document* document);
