#pragma once
// The plain member kinds: data member, enum, struct, macro and typedef.

#include "odb/ztODBContainerTexts.h"
#include "odb/ztODBFwMember.h"

class ztODBData : public ztODBFwMember, public ztODBContainerTexts {
 public:
  const char* GetType() const override { return s_Type; }
  int GetMType() const override { return ztODBKindData; }
  static const char* s_Type;
};

class ztODBEnum : public ztODBFwMember, public ztODBContainerTexts {
 public:
  const char* GetType() const override { return s_Type; }
  int GetMType() const override { return ztODBKindEnum; }
  static const char* s_Type;
};

// A struct owns the records of its data list (never filed in the workspace).
class ztODBStruct : public ztODBFwMember {
 public:
  ~ztODBStruct() override;
  const char* GetType() const override { return s_Type; }
  int GetMType() const override { return ztODBKindStruct; }
  void AddData(ztODBFwMember* data);
  int GetNumberOfDatas() const { return m_datas ? m_datas->Size() : 0; }
  // Record at the 1-based position i; null outside 1..GetNumberOfDatas().
  ztODBFwMember* GetData(int i) const { return m_datas ? m_datas->Get(i) : nullptr; }
  static const char* s_Type;

 private:
  VQTListPtrztODBFwMember* m_datas = nullptr;
};

class ztODBDefine : public ztODBFwMember {
 public:
  const char* GetType() const override { return s_Type; }
  int GetMType() const override { return ztODBKindDefine; }
  static const char* s_Type;
};

class ztODBTypedef : public ztODBFwMember {
 public:
  const char* GetType() const override { return s_Type; }
  int GetMType() const override { return ztODBKindTypedef; }
  static const char* s_Type;
};
