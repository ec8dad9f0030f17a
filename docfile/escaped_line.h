// Lines of the file-type registration script, with the escapes of quoted
// registry texts removed.
#pragma once

struct FileStream;

// The next line of the stream, whole however long, in a block of the
// process-wide allocator that the caller frees; NULL at the end of the
// stream. The line end is stripped (a line of only a line end keeps it, so
// that it is not taken for the end), and the escaped pairs are resolved from
// left to right: a doubled backslash gives one backslash, a backslash before
// a double quote gives the quote.
char* ReadEscapedLine(FileStream* stream);
