#pragma once
// ztODBFramework: one documented framework: its name (also the directory of
// its reference pages) and the workspace that holds it. Members point to
// their framework; the framework does not list them.

#include "framework/VQTLists.h"
#include "odb/ztODBText.h"

class ztODBWorkspace;

class ztODBFramework {
 public:
  explicit ztODBFramework(ztODBWorkspace* ws) : m_ws(ws) {}
  virtual ~ztODBFramework() { m_ws = nullptr; }
  ztODBFramework(const ztODBFramework&) = delete;
  ztODBFramework& operator=(const ztODBFramework&) = delete;

  // Stored when not null and at most 254 bytes long; otherwise ignored.
  void SetName(const char* name) { m_name.AssignField(name); }
  const char* GetName() const { return m_name.CStr(); }
  ztODBWorkspace* GetWorkspace() const { return m_ws; }
  // The workspace that holds it now (see ztODBWorkspace::Absorb).
  void SetWorkspace(ztODBWorkspace* ws) { m_ws = ws; }

 private:
  ztODBText m_name;
  ztODBWorkspace* m_ws;
};

typedef VQTListPtr<ztODBFramework> VQTListPtrztODBFramework;
