#pragma once
// Small workspaces for the page writer tests, built record by record the way
// the record builder files them, and readers for the expected pages.

#include <cstdio>
#include <string>

#include "odb/ztODB.h"
#include "test_support.h"

namespace pagestest {

// Contents of tests/data/pages/<relPath>.
inline std::string Expected(const std::string& relPath) {
  return ztest::ReadFile(std::string(ZTRFX_TEST_DATA) + "/pages/" + relPath);
}

// Everything written to a stream so far (the stream is left at its end).
inline std::string StreamText(FILE* stream) {
  fflush(stream);
  long size = ftell(stream);
  std::string text(static_cast<size_t>(size), '\0');
  rewind(stream);
  size_t n = fread(&text[0], 1, text.size(), stream);
  text.resize(n);
  return text;
}

inline ztODBFramework* AddFramework(ztODBWorkspace& ws, const char* name) {
  ztODBFramework* fw = new ztODBFramework(&ws);
  fw->SetName(name);
  ws.AppendInFrameworkList(fw);
  return fw;
}

// Names the record, sets framework, page stem, abstract and id, and files it.
template <class T>
T* File(ztODBWorkspace& ws, T* m, ztODBFramework* fw, const char* name, const char* stem, const char* abstract = "",
        unsigned int id = 0) {
  m->SetName(name);
  m->SetFramework(fw);
  if (stem) m->SetHtmlFileName(VQTUnicodeString(stem));
  m->setAbstract(VQTUnicodeString(abstract));
  m->setId(id);
  ws.AddMemberInHDico(name, m);
  return m;
}

// A class filed as the record builder does: without father under the root
// class, otherwise with its father name (resolved by SolveFatherClass).
inline ztODBClass* AddClass(ztODBWorkspace& ws, ztODBFramework* fw, const char* name, const char* stem,
                            const char* father = nullptr, int characteristics = 0, const char* abstract = "") {
  ztODBClass* cls = File(ws, new ztODBClass, fw, name, stem, abstract);
  cls->AddCharacteristic(characteristics);
  ws.AddClassInHDico(name, cls);
  if (father)
    cls->SetFatherName(father);
  else
    ws.AppendToRootClass(cls);
  return cls;
}

// A method (container name given) or global function (null container name).
inline ztODBMethod* AddMethod(ztODBWorkspace& ws, ztODBFramework* fw, const char* name, const char* stem,
                              const char* args, const char* containerName, const char* containerType,
                              const char* abstract = "", unsigned int isProperty = 0) {
  ztODBMethod* m = File(ws, new ztODBMethod, fw, name, stem, abstract);
  m->SetArgList(VQTUnicodeString(args));
  if (containerName) m->SetContainerName(VQTUnicodeString(containerName));
  if (containerType) m->SetContainerType(VQTUnicodeString(containerType));
  m->setIsProperty(isProperty);
  return m;
}

inline ztODBData* AddData(ztODBWorkspace& ws, ztODBFramework* fw, const char* name, const char* stem,
                          const char* containerName, const char* containerType, const char* abstract = "") {
  ztODBData* d = File(ws, new ztODBData, fw, name, stem, abstract);
  if (containerName) d->SetContainerName(VQTUnicodeString(containerName));
  if (containerType) d->SetContainerType(VQTUnicodeString(containerType));
  return d;
}

}  // namespace pagestest
