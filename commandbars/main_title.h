// Interim service: the main frame's title from the stored document title, until the command bars are built.
#pragma once

// The message field shows the document's name and the main frame's title
// becomes it; an untitled document leaves the program's name as the title.
void UpdateMainTitle();
