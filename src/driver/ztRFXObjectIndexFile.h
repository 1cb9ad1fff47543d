#pragma once
// Reading of one object-index file: a fresh SAX2 reader and content handler
// bound to a workspace, the parse, and on failure the text that follows
// "##Error SAX: " (the caller prints it). Safe to call on several threads at
// once, each with its own workspace and settings log.

#include <string>

#include "framework/VQTUnicodeString.h"

class ztODBWorkspace;
class ztODBSettingsLog;

// 0 parsed; -1 the parse failed (or no reader could be made), `failure` then
// holds the message text; 1 an empty path was given (no message). Run
// settings go to `settings` when it is given, otherwise to the run context.
int ztRFXReadObjectIndexFile(const VQTUnicodeString& filePath, const VQTUnicodeString& docDirectory, ztODBWorkspace& ws,
                             ztODBSettingsLog* settings, std::string& failure);
