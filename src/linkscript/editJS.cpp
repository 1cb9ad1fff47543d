#include "linkscript/editJS.h"

#include <cassert>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <vector>

#include "framework/VQTJSString.h"
#include "framework/VQTMessage.h"
#include "odb/ztODB.h"

namespace {

const char* const kScriptHeader = "var objetIdx=new Array;\n";

// The two functions the reference pages call. The file ends with the blank
// after the last line break.
const char* const kClosingScript =
    "function openLink(name,anchor){ \n  var olink; \n  if(name.length>0){ \n   olink=objetIdx[name]; \n  } \n  "
    "if(anchor.length>0){ \n     if(olink){ \n         olink=olink+\"#\"+anchor; \n     }else{ \n         "
    "olink=\"#\"+anchor; \n     } \n  } \n  if(olink && olink.length>0){   \n     this.location = olink; \n  } \n } \n "
    "function activateLink(objet,text){ \n     var findO=objetIdx[objet]; \n     if(findO!=null){ \n         "
    "document.write(\"<a href=\\\"\"+findO+\"\\\">\"+text+\"</a>\"); \n     }else{ \n         "
    "document.write(text); \n     } \n}\n ";

// Capacity that a key buffer or an escaped file name never passes.
constexpr int kFieldCapacity = 255;

// Escaping of page file names:
//   &  -> &amp;    room 6, growth step 15
//   <  -> &lt;     room 5, growth step 20
//   >  -> &gt;     room 5, growth step 20
//   '  -> &apos;   room 7, growth step 25
//   "  -> &quot;   room 7, growth step 25
//   any other byte (the terminating NUL too) -> itself, room 2, growth step 25
// Room is what the output position must leave free in the buffer: the
// replacement and one byte for what follows.
struct Escape {
  std::string_view text;
  int room;
  int growth;
};

Escape EscapeOf(const char& byte) {
  switch (byte) {
    case '&': return {"&amp;", 6, 15};
    case '<': return {"&lt;", 5, 20};
    case '>': return {"&gt;", 5, 20};
    case '\'': return {"&apos;", 7, 25};
    case '"': return {"&quot;", 7, 25};
    default: return {std::string_view(&byte, 1), 2, 25};
  }
}

bool KeepsInKey(unsigned char byte) { return byte >= 0x20 && byte <= 0x7E && byte != '"' && byte != '\\'; }

// Longest escaped page file name: transcode never lets its buffer pass
// kFieldCapacity bytes, the NUL included.
constexpr size_t kEscapedMax = kFieldCapacity - 1;

// What transcode gives for `fileName` and its terminating NUL, computed
// without the heap: the same growth steps and so the same cut. The escaped
// name (without NUL) goes to `out`, which holds kEscapedMax bytes; the
// result is its length, or -1 when transcode would cut the name.
int EscapeFileName(std::string_view fileName, char* out) {
  // transcode starts with a capacity of the length plus one, and the NUL
  // always asks for a growth step: a name of 255 bytes or more is always cut.
  // Checked before any narrowing, so `capacity` below never passes 255.
  if (fileName.size() >= static_cast<size_t>(kFieldCapacity)) return -1;
  int capacity = static_cast<int>(fileName.size()) + 1;
  int position = 0;
  for (size_t i = 0; i <= fileName.size(); ++i) {
    const char byte = i < fileName.size() ? fileName[i] : '\0';
    Escape escape = EscapeOf(byte);
    if (position + escape.room > capacity) {
      if (capacity + escape.growth > kFieldCapacity) return -1;
      capacity += escape.growth;
    }
    // Invariant: position + room <= capacity <= kFieldCapacity, and room
    // leaves one byte past the replacement, so it ends within kEscapedMax.
    assert(position + escape.room <= capacity && capacity <= kFieldCapacity);
    if (byte == '\0') break;  // the terminating NUL ends the text
    memcpy(out + position, escape.text.data(), escape.text.size());
    position += static_cast<int>(escape.text.size());
  }
  return position;
}

// The name a member is listed under: a class's alias when it is not empty.
std::string_view ShownName(const ztODBFwMember& m, int kind) {
  if (kind == ztODBKindClass || kind == ztODBKindInterface) {
    const char* alias = static_cast<const ztODBClass&>(m).GetAlias();
    if (alias[0] != '\0') return alias;
  }
  return m.NameView();
}

}  // namespace

editJS::editJS() = default;

editJS::~editJS() = default;

int editJS::startEditJS(const char* dir) {
  int opened = initJSStream(dir);
  int result = editJSData(dir);
  int closed = closeJSStream();
  // A link script that could not be written fails the step.
  if (opened != 0 || closed != 0) return -1;
  return result;
}

int editJS::initJSStream(const char* dir) {
  if (!dir) return 0;
  std::string path(dir);
  path += ztODBContext::PathSeparatorString[0];
  path += "jslink.js";
  if (!m_file.Open(path.c_str())) {
    VQTPrintMessage("Cannot open js file: ", path.c_str(), " \n");
    return -1;
  }
  m_file.Out() << kScriptHeader;
  return 0;
}

int editJS::editJSData(const char* dir) {
  if (!dir) return 0;
  ztODBWorkspace* ws = ztODBContext::GetWs();
  if (!ws) return 0;
  VQTListPtrztODBFwMember* members = ws->GetListOfMember();
  if (!members) return 0;
  editJSWrittenDoublons written;
  // Data members and methods have no entry: their records are not read.
  const std::vector<void*>& items = members->Raw().Items();
  const std::vector<ztODBMemberFacts>& facts = ws->GetMemberFacts();
  assert(facts.size() == items.size());
  auto hasEntry = [&facts](size_t k) {
    const ztODBMemberFacts& f = facts[k];
    return (f.flags & ztODBFactPresent) && f.kind != ztODBKindData && f.kind != ztODBKindMethod;
  };
  // Gathered at their exact size: the run is near its memory peak here.
  size_t entries = 0;
  for (size_t k = 0, n = items.size(); k < n; ++k) entries += hasEntry(k) ? 1 : 0;
  std::vector<const ztODBFwMember*> records;
  std::vector<uint8_t> kinds;
  records.reserve(entries);
  kinds.reserve(entries);
  for (size_t k = 0, n = items.size(); k < n; ++k) {
    if (!hasEntry(k)) continue;
    records.push_back(static_cast<const ztODBFwMember*>(items[k]));
    kinds.push_back(facts[k].kind);
  }
  // The records are visited in sorted order, far from the order they lie in
  // memory: each is asked for a few entries ahead.
  ztODBWalkPrefetching<ztODBPrefetchWhat::Records>(
      records.size(), [](size_t) { return true; }, [&records](size_t k) { return records[k]; },
      [&kinds](size_t k) { return kinds[k]; }, [&](size_t k) { WriteEntry(*records[k], kinds[k], written); });
  return 0;
}

int editJS::editJSArray(ztODBFwMember* member, editJSWrittenDoublons& written) {
  if (member) WriteEntry(*member, member->GetMType(), written);
  return 0;
}

void editJS::WriteEntry(const ztODBFwMember& member, int kind, editJSWrittenDoublons& written) {
  if (!m_file.IsOpen()) return;
  std::string_view fileName;
  if (member.containDoublon()) {
    // A doublon page stands in one entry only: the first member that names it.
    const VQTUnicodeString& doublon = member.getDoublonFName();
    if (!written.insert(doublon.Bytes()).second) return;
    fileName = doublon.ConvertToChar();
  } else {
    fileName = member.HtmlFileNameView();
  }
  const ztODBFramework* framework = member.GetFramework();
  if (!framework) return;

  char escaped[kEscapedMax];
  int escapedLength = EscapeFileName(fileName, escaped);
  if (escapedLength < 0) return;  // a page file name that does not escape within 255 bytes

  // An empty name gives an empty key.
  char key[kFieldCapacity];
  size_t keyLength = 0;
  std::string_view name = ShownName(member, kind);
  for (size_t i = 0; i < name.size() && i < sizeof key; ++i)
    if (KeepsInKey(static_cast<unsigned char>(name[i]))) key[keyLength++] = name[i];

  // The key holds no quote and no backslash; the framework name and the
  // escaped file name may, and are escaped for the script's string.
  VQTOutputBuffer& out = m_file.Out();
  out << "objetIdx[\"" << std::string_view(key, keyLength) << "\"]=\"../";
  VQTAppendJSString(out, framework->GetName());
  out << '/';
  VQTAppendJSString(out, std::string_view(escaped, static_cast<size_t>(escapedLength)));
  out << ".htm\";\n";
}

int editJS::closeJSStream() {
  if (!m_file.IsOpen()) return 0;
  m_file.Out() << kClosingScript;
  if (m_file.Close() != 0) {
    VQTPrintMessage("##Error while closing *indexFile\n");
    return -1;
  }
  return 0;
}

void editJS::codeName(const char* source, int sourceLength, char* destination, int destinationCapacity) {
  if (!source || !destination || sourceLength <= 0 || destinationCapacity <= 0) return;
  int out = 0;
  for (int i = 0; i < sourceLength && i < destinationCapacity; ++i) {
    unsigned char byte = static_cast<unsigned char>(source[i]);
    if (KeepsInKey(byte)) destination[out++] = static_cast<char>(byte);
  }
  destination[out] = '\0';
}

int editJS::transcode(const char* source, int sourceLength, char*& buffer, int& capacity) {
  if (!source || !buffer || capacity <= 0) return 0;
  if (sourceLength <= 0) {
    buffer[0] = '\0';
    return 0;
  }
  int position = 0;
  for (int i = 0; i < sourceLength; ++i) {
    Escape escape = EscapeOf(source[i]);
    if (position + escape.room > capacity) {
      char* grown = nullptr;
      if (capacity + escape.growth <= kFieldCapacity)
        grown = static_cast<char*>(realloc(buffer, static_cast<size_t>(capacity + escape.growth)));
      if (!grown) {
        buffer[position < capacity ? position : capacity - 1] = '\0';
        return 1;
      }
      buffer = grown;
      capacity += escape.growth;
    }
    // Invariant: position + room <= capacity, so the replacement and a NUL fit.
    memcpy(buffer + position, escape.text.data(), escape.text.size());
    position += static_cast<int>(escape.text.size());
  }
  buffer[position] = '\0';
  return 0;
}
