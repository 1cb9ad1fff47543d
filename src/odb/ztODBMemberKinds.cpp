/*
 * Defines the type names the member kinds report and how a struct owns its data records.
 */
#include "odb/ztODBMemberKinds.h"

#include "odb/ztODBMethod.h"

const char* ztODBMethod::s_TypeM = "method";
const char* ztODBMethod::s_TypeF = "global function";
const char* ztODBData::s_Type = "data";
const char* ztODBEnum::s_Type = "enum";
const char* ztODBStruct::s_Type = "struct";
const char* ztODBDefine::s_Type = "define";
const char* ztODBTypedef::s_Type = "typedef";

ztODBStruct::~ztODBStruct() {
  if (!m_datas) return;
  // The list is 1-based, so positions run from 1 to Size(); each record is deleted before the
  // list.
  for (int i = 1, n = m_datas->Size(); i <= n; ++i) delete m_datas->Get(i);
  delete m_datas;
}

void ztODBStruct::AddData(ztODBFwMember* data) {
  if (!m_datas) m_datas = new VQTListPtrztODBFwMember;
  m_datas->Append(data);
}
