#pragma once
// ztODBFwMember: abstract base of every documented item (class, method,
// global function, data member, macro, enum, struct, typedef). It carries
// the name, the page file stem, the numeric id, the owning framework and the
// texts every index page shows. The workspace owns every record filed in it.
//
// Name, page file stem, alias and father name follow the rule of a 255-byte
// field: a text of 255 bytes or more is not stored (the field keeps what it
// had). Other texts are stored whole.

#include <cstdint>
#include <string_view>

#include "framework/VQTLists.h"
#include "framework/VQTUnicodeString.h"
#include "odb/ztODBText.h"

class ztODBFramework;
class ztODBFwMember;
typedef VQTListPtr<ztODBFwMember> VQTListPtrztODBFwMember;

// Kind codes answered by GetMType.
enum ztODBKind {
  ztODBKindData = 0,
  ztODBKindMethod = 1,
  ztODBKindGlobalFunction = 2,
  ztODBKindDefine = 3,
  ztODBKindEnum = 4,
  ztODBKindStruct = 5,
  ztODBKindTypedef = 6,
  ztODBKindClass = 7,
  ztODBKindInterface = 8
};

class ztODBFwMember {
 public:
  ztODBFwMember();
  virtual ~ztODBFwMember();
  ztODBFwMember(const ztODBFwMember&) = delete;
  ztODBFwMember& operator=(const ztODBFwMember&) = delete;

  // A record created while a ztODBArena is active lives in that arena and
  // its delete only runs the destructor; other records live on the heap.
  // REQUIRES: a record is made with new (or as an object of its own, never
  // with placement new into other memory while an arena is active).
  static void* operator new(size_t size);
  static void operator delete(void* record);

  // The name shown for the item; never null ("" when unset).
  virtual const char* GetName() const { return m_name.CStr(); }
  // Stored when not null and at most 254 bytes long; otherwise ignored.
  virtual void SetName(const char* name);
  virtual const char* GetType() const = 0;
  virtual int GetMType() const = 0;
  // Sets `out` to the stored page file stem ("" when never set).
  virtual void GetHtmlFileName(const char*& out) const { out = m_htmlFileName.CStr(); }
  // Stored when 1 to 254 bytes long; otherwise ignored.
  virtual void SetHtmlFileName(std::string_view fileName);
  virtual int getId(unsigned int& id) const {
    id = m_id;
    return 0;
  }
  virtual int setId(unsigned int id) {
    m_id = id;
    return 0;
  }
  virtual void SetFramework(ztODBFramework* framework) { m_framework = framework; }
  virtual ztODBFramework* GetFramework() const { return m_framework; }

  void setAbstract(std::string_view text) { m_abstract.Assign(text); }
  void getAbstract(VQTUnicodeString& out) const { out.Bytes().assign(m_abstract.View()); }
  void setDeprecatedTag(std::string_view tag);
  void getDeprecatedTag(VQTUnicodeString& out) const { out.Bytes().assign(DeprecatedTagView()); }
  void SetContainDoublon(int flag);
  int containDoublon() const { return extras() ? extras()->containDoublon : 0; }
  void SetDoublonFName(const VQTUnicodeString& fileName);
  const VQTUnicodeString& getDoublonFName() const;

  // Copy-free readers for the page writers. NameView is the name field as
  // stored: a class's alias is not consulted (GetName gives the shown name).
  std::string_view AbstractView() const { return m_abstract.View(); }
  std::string_view DeprecatedTagView() const { return extras() ? extras()->deprecatedTag.View() : std::string_view(); }
  std::string_view NameView() const { return m_name.View(); }
  // True when the stored name lies in an arena (see ztODBArena).
  bool NameInArena() const { return m_name.InArena(); }
  std::string_view HtmlFileNameView() const { return m_htmlFileName.View(); }
  unsigned int Id() const { return m_id; }

  // Position in its workspace's member list before the list was sorted, as
  // the sort noted it (0 before): the member dictionary, built after the
  // sort, files the records in that order.
  uint32_t FilingPosition() const { return m_filingPosition; }
  void NoteFilingPosition(uint32_t position) { m_filingPosition = position; }

  // Sort order of every member list: upper-cased first byte (a..z only, taken
  // as a signed char), then the whole names byte by byte, then the id.
  static int compareZtODBFwMember(const ztODBFwMember* a, const ztODBFwMember* b);

 protected:
  // Copies into a 255-byte field: ignored for null or 255 bytes and more.
  static void SetField(ztODBText& field, const char* text) { field.AssignField(text); }
  // A method's property flag, held with the rare fields (0 when never set).
  unsigned int PropertyFlag() const { return extras() ? extras()->isProperty : 0; }
  void SetPropertyFlag(unsigned int flag);

 private:
  // What few records carry (a deprecation, a doublon), made on the first
  // set: a million records are 16 bytes smaller without the fields.
  struct Extras {
    ztODBText deprecatedTag;
    VQTUnicodeString* doublonFileName = nullptr;  // allocated when set
    int containDoublon = 0;
    unsigned int isProperty = 0;  // methods only
  };
  Extras* extras() const { return reinterpret_cast<Extras*>(m_extras & ~kExtrasTags); }
  Extras& TakeExtras();
  // The low bits of m_extras (the extras are 8-byte aligned): where the extras
  // and the record itself lie.
  static constexpr uintptr_t kExtrasInArena = 1;
  static constexpr uintptr_t kRecordInArena = 2;
  static constexpr uintptr_t kExtrasTags = 3;

  ztODBText m_abstract;
  ztODBText m_name;
  ztODBText m_htmlFileName;
  ztODBFramework* m_framework = nullptr;
  uintptr_t m_extras = 0;
  unsigned int m_id = 0;
  uint32_t m_filingPosition = 0;
};

// The initial of a name as the index pages use it: the first byte as a signed
// char, upper-cased when it is a..z.
inline char ztODBInitial(const char* name) {
  char c = name ? name[0] : '\0';
  return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}
