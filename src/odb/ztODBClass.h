#pragma once
// ztODBClass: a class, interface, exception, notification or collection.
// Interfaces carry characteristic bit 1; exceptions, notifications and
// collections are classes told apart by their characteristic bits.

#include "odb/ztODBFwMember.h"

// Characteristic bits of a class, from the "NQCharacteristic" keywords.
enum ztODBCharacteristic {
  ztODBInterfaceBit = 1,
  ztODBExceptionBit = 2,
  ztODBCollectionBit = 8,
  ztODBNotificationBit = 16
};

class ztODBClass : public ztODBFwMember {
 public:
  ztODBClass() = default;
  ~ztODBClass() override = default;

  // The alias when it is not empty, otherwise the name.
  const char* GetName() const override;
  const char* GetType() const override;
  int GetMType() const override;

  void SetAlias(const char* alias) { SetField(m_alias, alias); }
  const char* GetAlias() const { return m_alias.CStr(); }
  void SetFatherName(const char* name) { SetField(m_fatherName, name); }
  const char* GetFatherName() const { return m_fatherName.CStr(); }

  // ORs the bit of the keyword that `value` equals or begins (6 bytes at
  // least, case-sensitive): interface, exception, notification, collection.
  int AddCharacteristicFromXML(const VQTUnicodeString& value);
  void AddCharacteristic(int bits) { m_characteristics |= bits; }
  int GetCharacteristics() const { return m_characteristics; }
  // The keyword of the whole bit set: a single known bit gives its keyword,
  // anything else "class".
  int GetNQCharacteristicEdX(VQTUnicodeString& out) const;

  // Appends without a duplicate check; the list does not own the classes.
  void AddDerivedClass(const ztODBClass* derived) { m_derived.Append(derived); }
  int GetNumberOfChildren() const { return m_derived.Size(); }
  VQTListPtrztODBFwMember* GetDerivedClassList() { return &m_derived; }
  const VQTListPtrztODBFwMember* GetDerivedClassList() const { return &m_derived; }

  static const char* s_TypeC;
  static const char* s_TypeI;

 private:
  ztODBText m_alias;
  ztODBText m_fatherName;
  int m_characteristics = 0;
  VQTListPtrztODBFwMember m_derived;
};
