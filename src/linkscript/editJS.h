#pragma once
// editJS writes the link script jslink.js into the index directory: a table
// from item names to the addresses of their reference pages, followed by the
// two functions (openLink, activateLink) that reference pages call to turn an
// item name into a link. Every documented item is listed in sorted member
// order except data members and methods.
//
// One object serves one run: startEditJS opens, fills and closes the file.
// The object does not own the workspace; it reads it from the run context.

#include <string>
#include <unordered_set>

#include "framework/VQTKeyedHash.h"
#include "framework/VQTOutputFile.h"

class ztODBFwMember;

// Doublon file names that already stand in an entry of the script (keyed
// hash: the names come from input).
typedef std::unordered_set<std::string, VQTKeyedHasher> editJSWrittenDoublons;

class editJS {
 public:
  editJS();
  // A link script still open (initJSStream without closeJSStream) is closed
  // silently, without its closing script.
  virtual ~editJS();
  editJS(const editJS&) = delete;
  editJS& operator=(const editJS&) = delete;

  // Opens `dir`/jslink.js, writes every entry and the closing script, and
  // closes the file. -1 when the file cannot be opened or closed (the message
  // is printed on standard output), otherwise the result of editJSData (0).
  int startEditJS(const char* dir);

  // Opens `dir`/jslink.js (created or truncated) and writes the table header.
  // 0 for a null `dir` (nothing opened); -1 with "Cannot open js file: ..."
  // when the file cannot be opened.
  int initJSStream(const char* dir);

  // Writes one entry per listed member of the run's workspace. Always 0.
  int editJSData(const char* dir);

  // Writes the entry of one member, unless it carries a doublon file name
  // that `written` already holds (the name is added otherwise), it has no
  // framework, or its page file name does not escape within 255 bytes.
  // Always 0.
  int editJSArray(ztODBFwMember* member, editJSWrittenDoublons& written);

  // Writes the closing script and closes the file. 0 when nothing is open;
  // -1 with "##Error while closing *indexFile" when the bytes could not be
  // written or the file not closed.
  int closeJSStream();

  // Copies into `destination` the printable ASCII bytes (0x20..0x7E) of the
  // first min(sourceLength, destinationCapacity) bytes of `source`, dropping
  // the double quote and the backslash, and terminates with a NUL.
  // `destination` must hold destinationCapacity + 1 bytes. Nothing is written
  // when a pointer is null or a length is not positive.
  static void codeName(const char* source, int sourceLength, char* destination, int destinationCapacity);

  // Escapes `source` (sourceLength bytes, a terminating NUL counted as an
  // ordinary last byte when the caller includes it) for HTML into `buffer`.
  // `buffer` is a malloc'ed block of `capacity` bytes; when it needs room it
  // grows by a fixed step per byte kind with realloc, and the caller's pointer
  // and capacity are updated. The capacity never passes 255: when it would,
  // the output is cut (NUL-terminated) and the result is 1. Otherwise 0.
  static int transcode(const char* source, int sourceLength, char*& buffer, int& capacity);

 private:
  // editJSArray for a member whose kind code is known.
  void WriteEntry(const ztODBFwMember& member, int kind, editJSWrittenDoublons& written);

  VQTOutputFile m_file;
};
