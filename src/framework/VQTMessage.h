#pragma once
// Messages the page writers and the link script writer print on standard
// output.

// Prints one message: `prefix`, `text` and `suffix` written unchanged (a null
// piece prints nothing; a percent sign is never read as a conversion), then
// flushes standard output so that messages keep their place among the
// progress lines in a log or a pipe.
//
// Thread safety: each piece is written with one stdio call; messages of two
// threads may interleave piecewise.
void VQTPrintMessage(const char* prefix, const char* text = nullptr, const char* suffix = nullptr);
