#pragma once
// OXMLToOCppTools: the record builder. Turns the attributes of one recognised
// element of an object-index file into a record filed in the workspace, or,
// for a "fw" element, into a framework record and run settings. Attributes
// are read in a fixed order per element; an element without "name", or a
// member element met before the file's first accepted "fw", is dropped.
// Every operation returns 0: the parse always goes on.

#include "framework/sax/VQTISAXAttributes.h"

class ztODBWorkspace;
class ztODBFramework;
class ztODBSettingsLog;

class OXMLToOCppTools {
 public:
  OXMLToOCppTools() = default;
  virtual ~OXMLToOCppTools();
  OXMLToOCppTools(const OXMLToOCppTools&) = delete;
  OXMLToOCppTools& operator=(const OXMLToOCppTools&) = delete;

  void setWs(ztODBWorkspace* ws) { m_ws = ws; }
  // Where the run settings of "fw" elements go: the run context (null, the
  // default) or `log`, to be replayed later (not owned).
  void setSettingsLog(ztODBSettingsLog* log) { m_settings = log; }

  int setFw(const VQTISAXAttributes_var& attributes);
  int setClass(const VQTISAXAttributes_var& attributes);
  int setMethod(const VQTISAXAttributes_var& attributes);
  int setFunction(const VQTISAXAttributes_var& attributes);
  int setData(const VQTISAXAttributes_var& attributes);
  int setDefine(const VQTISAXAttributes_var& attributes);
  int setEnum(const VQTISAXAttributes_var& attributes);
  int setStruct(const VQTISAXAttributes_var& attributes);
  int setTypedef(const VQTISAXAttributes_var& attributes);

  ztODBFramework* GetCurrentFramework() const { return m_currentFw; }

 private:
  template <class Record>
  // The record of a member element named `name`, filed; null without a name.
  Record* CreateMember(const char* name, bool isClass);

  ztODBWorkspace* m_ws = nullptr;
  ztODBFramework* m_currentFw = nullptr;
  ztODBSettingsLog* m_settings = nullptr;
};
