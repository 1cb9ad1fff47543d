/*
 * Wraps POSIX calls (realpath, stat, mkdir, opendir and readdir, stdio) behind functions that
 * return 0 on success and -1 on failure. A VQTDirectory owns one DIR handle from VQTOpenDirectory
 * until VQTCloseDirectory closes and frees both, and VQTReadDirectory is called between them until
 * endFlag is set. Output files go through VQTFOpen, then VQTFWrite or VQTFPuts, then VQTFClose.
 */
#include "framework/VQTFileSystem.h"

#include <memory>

#include <dirent.h>
#include <sys/stat.h>
#include <sys/types.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

struct VQTDirectory {
  DIR* handle = nullptr;
};

int VQTGetRealPath(const VQTUnicodeString& path, VQTUnicodeString*& result, int /*flag*/) {
  result = nullptr;
  if (path.IsEmpty()) return -1;
  // With a null second argument realpath allocates the buffer itself.
  char* resolved = realpath(path.ConvertToChar(), nullptr);
  if (!resolved) return -1;
  // Freed whichever way this leaves (the copy may run out of memory).
  std::unique_ptr<char, void (*)(void*)> owned(resolved, free);
  result = new VQTUnicodeString(resolved);
  return 0;
}

int VQTGetFileInfo(const char* path, VQTFileInfo* info) {
  if (!path || !info) return -1;
  struct stat st;
  if (stat(path, &st) != 0) return -1;
  info->mode = 0;
  // Only a real directory carries the directory bit: a device or socket never does.
  if (S_ISDIR(st.st_mode)) info->mode |= VQT_DIRECTORY_BIT;
  // 0x8000 marks a regular file; the low twelve bits carry the permission, setuid, setgid and
  // sticky bits.
  if (S_ISREG(st.st_mode)) info->mode |= 0x8000;
  info->mode |= static_cast<unsigned int>(st.st_mode & 07777);
  info->size = static_cast<long long>(st.st_size);
  return 0;
}

bool VQTIsDirectory(const char* path) {
  VQTFileInfo info;
  return VQTGetFileInfo(path, &info) == 0 && (info.mode & VQT_DIRECTORY_BIT) != 0;
}

int VQTMakePath(VQTUnicodeString& dir, const char* name) {
  if (!name) return -1;
  dir.Append('/');
  dir.Append(name);
  return 0;
}

int VQTCreateDirectory(const char* path) {
  if (!path || !*path) return -1;
  // Only the last level is created; a missing parent or an existing path makes it fail.
  return mkdir(path, 0777) == 0 ? 0 : -1;
}

int VQTOpenDirectory(const char* path, VQTDirectory*& dir) {
  dir = nullptr;
  if (!path) return -1;
  // The holder first: an allocation failing after opendir would lose the handle.
  auto* opened = new VQTDirectory;
  opened->handle = opendir(path);
  if (!opened->handle) {
    delete opened;
    return -1;
  }
  dir = opened;
  return 0;
}

int VQTReadDirectory(VQTDirectory* dir, VQTDirEntry& entry, int& endFlag) {
  entry.name[0] = '\0';
  if (!dir || !dir->handle) return -1;
  // readdir returns null both at the end and on error; only errno, cleared first, tells the two
  // apart.
  errno = 0;
  struct dirent* d = readdir(dir->handle);
  if (!d) {
    if (errno != 0) return -1;
    endFlag = 1;
    return 0;
  }
  // A name longer than 255 bytes is cut to fit, so entry.name always ends in a NUL.
  size_t n = strnlen(d->d_name, sizeof(entry.name) - 1);
  memcpy(entry.name, d->d_name, n);
  entry.name[n] = '\0';
  return 0;
}

int VQTCloseDirectory(VQTDirectory* dir) {
  if (!dir) return 0;
  int r = dir->handle ? closedir(dir->handle) : 0;
  delete dir;
  return r == 0 ? 0 : -1;
}

int VQTFOpen(const char* path, const char* mode, VQTFileDescriptor* descriptor) {
  if (!path || !mode || !descriptor) return -1;
  descriptor->stream = fopen(path, mode);
  return descriptor->stream ? 0 : -1;
}

int VQTFWrite(VQTFileDescriptor descriptor, const void* bytes, size_t length, size_t* written) {
  if (written) *written = 0;
  // A null buffer is accepted only with a zero length, which writes nothing and succeeds.
  if (!descriptor.stream || (!bytes && length)) return -1;
  size_t n = length ? fwrite(bytes, 1, length, descriptor.stream) : 0;
  if (written) *written = n;
  return n == length ? 0 : -1;
}

int VQTFPuts(const char* text, VQTFileDescriptor descriptor, size_t* written) {
  if (!text) return -1;
  return VQTFWrite(descriptor, text, strlen(text), written);
}

int VQTFClose(VQTFileDescriptor descriptor) {
  if (!descriptor.stream) return -1;
  return fclose(descriptor.stream) == 0 ? 0 : -1;
}
