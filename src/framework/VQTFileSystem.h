#pragma once
// Paths, file information and directories as the system uses them.

#include <cstdio>

#include "framework/VQTUnicodeString.h"

// Directory bit of VQTFileInfo::mode; set for directories only.
constexpr unsigned int VQT_DIRECTORY_BIT = 0x4000;

struct VQTFileInfo {
  unsigned int mode = 0;  // VQT_DIRECTORY_BIT for a directory, 0x8000 for a regular file
  long long size = 0;
};

// Resolves `path` (symbolic links, "." and ".."). On success returns 0 and a
// new string in `result`, which the caller deletes; otherwise a negative
// result and `result` null. `flag` is reserved (0).
int VQTGetRealPath(const VQTUnicodeString& path, VQTUnicodeString*& result, int flag);

// Information on the file that `path` names (links followed). 0 on success.
int VQTGetFileInfo(const char* path, VQTFileInfo* info);

// True when `path` names a directory (links followed).
bool VQTIsDirectory(const char* path);

// Appends the path separator and `name` to `dir` in place, literally (a `dir`
// ending in "/" gives "//"). Negative when `name` is null.
int VQTMakePath(VQTUnicodeString& dir, const char* name);

// Creates the last level of `path`. Negative on failure.
int VQTCreateDirectory(const char* path);

// Directory listing in the listing's own order ("." and ".." included).
struct VQTDirectory;
struct VQTDirEntry {
  char name[256] = {0};  // NUL-terminated entry name
};
// Opens a listing; negative on failure, `dir` then null.
int VQTOpenDirectory(const char* path, VQTDirectory*& dir);
// Reads the next entry into `entry`. Nonzero on error. After the last entry
// `endFlag` is set to 1 and `entry` is left empty.
int VQTReadDirectory(VQTDirectory* dir, VQTDirEntry& entry, int& endFlag);
// Closes and frees the listing (null is ignored).
int VQTCloseDirectory(VQTDirectory* dir);

// File output, mode "wb" (create or truncate). Each call is negative on failure.
struct VQTFileDescriptor {
  FILE* stream = nullptr;
};
int VQTFOpen(const char* path, const char* mode, VQTFileDescriptor* descriptor);
int VQTFWrite(VQTFileDescriptor descriptor, const void* bytes, size_t length, size_t* written);
int VQTFPuts(const char* text, VQTFileDescriptor descriptor, size_t* written);
// Flushes and closes; negative when the data could not be written or closed.
int VQTFClose(VQTFileDescriptor descriptor);
