#include "linkscript/editJS.h"

#include <cstdlib>
#include <cstring>
#include <string_view>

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

}  // namespace

editJS::editJS() : m_stream(nullptr), m_out(nullptr) {}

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
  m_stream = fopen(path.c_str(), "wb");
  if (!m_stream) {
    printf("Cannot open js file: %s \n", path.c_str());
    fflush(stdout);
    return -1;
  }
  m_out.Attach(m_stream);
  m_out.Append(kScriptHeader);
  return 0;
}

int editJS::editJSData(const char* dir) {
  if (!dir) return 0;
  ztODBWorkspace* ws = ztODBContext::GetWs();
  if (!ws) return 0;
  VQTListPtrztODBFwMember* members = ws->GetListOfMember();
  if (!members) return 0;
  editJSWrittenDoublons written;
  int n = members->Size();
  for (int i = 1; i <= n; ++i) {
    ztODBFwMember* member = members->Get(i);
    if (!member) continue;
    int kind = member->GetMType();
    if (kind == ztODBKindData || kind == ztODBKindMethod) continue;
    editJSArray(member, written);
  }
  return 0;
}

int editJS::editJSArray(ztODBFwMember* member, editJSWrittenDoublons& written) {
  if (!member || !m_stream) return 0;
  const char* name = member->GetName();

  const char* fileName = nullptr;
  if (member->containDoublon()) {
    // A doublon page stands in one entry only: the first member that names it.
    const VQTUnicodeString& doublon = member->getDoublonFName();
    if (written.insert(doublon.Bytes()).second) fileName = doublon.ConvertToChar();
  } else {
    member->GetHtmlFileName(fileName);
  }
  ztODBFramework* framework = member->GetFramework();
  if (!fileName || !framework) return 0;

  int length = static_cast<int>(strlen(fileName));
  int capacity = length + 1;
  char* escaped = static_cast<char*>(malloc(static_cast<size_t>(capacity)));
  if (!escaped) return 0;
  if (transcode(fileName, length + 1, escaped, capacity) == 0) {
    char key[kFieldCapacity + 1];
    key[0] = '\0';  // an empty name gives an empty key
    codeName(name, name ? static_cast<int>(strlen(name)) : 0, key, kFieldCapacity);
    m_out << "objetIdx[\"" << key << "\"]=\"../" << framework->GetName() << '/' << escaped << ".htm\";\n";
  }
  free(escaped);
  return 0;
}

int editJS::closeJSStream() {
  if (!m_stream) return 0;
  m_out.Append(kClosingScript);
  int flushed = m_out.Flush();
  m_out.Attach(nullptr);
  int closed = fclose(m_stream);
  m_stream = nullptr;
  if (flushed != 0 || closed != 0) {
    printf("##Error while closing *indexFile\n");
    fflush(stdout);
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
