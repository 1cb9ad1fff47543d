#include "framework/sax/VQTExpatSAXReader.h"

#include <expat.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>

#include "framework/sax/VQTError.h"
#include "framework/sax/VQTSAXEntityNesting.h"
#include "framework/sax/VQTSAXNames.h"

namespace {

constexpr size_t kDefaultChunkSize = size_t{1} << 20;
// expat takes the length of a block as an int.
constexpr size_t kMaxChunkSize = size_t{1} << 30;

// Reads until `size` bytes are in or the end of the file; the count read, or
// -1 with errno set.
long ReadBlock(int fd, char* into, size_t size) {
  size_t done = 0;
  while (done < size) {
    ssize_t n = read(fd, into + done, size - done);
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      return -1;
    }
    done += static_cast<size_t>(n);
  }
  return static_cast<long>(done);
}

int CannotRead(int error) {
  VQTUnicodeString message("cannot read file: ");
  message.Append(std::strerror(error));
  return VQTError::VQTSetLastError(VQT_E_FAIL, message);
}

// One parse of one document: the expat parser, the handler it feeds and the
// buffers reused from one event to the next, so that delivering an event
// allocates nothing once the buffers have grown to the longest name.
class ExpatParse final : public VQTISAXLocator {
 public:
  ExpatParse(VQTISAXContentHandler* handler, bool namespaces)
      : m_handler(handler),
        m_namespaces(namespaces),
        m_attributes(VQTISAXAttributes_var::Adopt(new VQTISAXAttributes)) {}
  ~ExpatParse() override {
    if (m_parser) XML_ParserFree(m_parser);
    // A handler may keep the handle: leave it bound to nothing.
    m_attributes->Bind(nullptr, m_namespaces);
  }
  ExpatParse(const ExpatParse&) = delete;
  ExpatParse& operator=(const ExpatParse&) = delete;

  int Run(const char* path, size_t chunkSize);
  int RunBytes(const char* bytes, size_t size, size_t chunkSize);

  unsigned long GetLineNumber() const override { return XML_GetCurrentLineNumber(m_parser); }
  unsigned long GetColumnNumber() const override { return XML_GetCurrentColumnNumber(m_parser) + 1; }

 private:
  int CreateParser();
  int ParseFile(int fd, size_t chunkSize);
  int ParseBytes(const char* bytes, size_t size, size_t chunkSize);
  // The handler's start of document, the parse, its end of document.
  template <class Parse>
  int Document(Parse parse);
  // Records `text` with the current position (" at line L, column C").
  int Failure(const char* text);
  // Stops the parse for good: expat may still call a handler after the stop
  // (the end of an empty element), which is then not delivered.
  void Stop() {
    m_stopped = true;
    XML_StopParser(m_parser, XML_FALSE);
  }
  void SetElementNames(const XML_Char* name) {
    // Elements of one kind come in runs (the methods of a class): the names
    // of the previous element often serve again as they are.
    if (m_namesValid && m_lastName == name) return;
    m_namesValid = false;  // stays so if an assignment below throws
    m_lastName = name;
    VQTSAXNameParts parts = VQTSplitSAXName(name, m_namespaces);
    m_uri.Bytes().assign(parts.uri);
    m_localName.Bytes().assign(parts.local);
    VQTAssignQName(parts, m_qName);
    m_namesValid = true;
  }

  // An exception must not cross expat's C frames: it stops the parse instead.
  template <class Event>
  static void Deliver(void* userData, Event event) {
    ExpatParse* self = static_cast<ExpatParse*>(userData);
    if (self->m_stopped) return;
    try {
      if (event(*self) < 0) self->Stop();
    } catch (const std::bad_alloc&) {
      self->m_stopReason = "out of memory";
      self->Stop();
    } catch (...) {
      self->Stop();
    }
  }

  static void XMLCALL OnStartElement(void* userData, const XML_Char* name, const XML_Char** atts);
  static void XMLCALL OnEndElement(void* userData, const XML_Char* name);
  static void XMLCALL OnCharacters(void* userData, const XML_Char* chars, int length);
  static void XMLCALL OnProcessingInstruction(void* userData, const XML_Char* target, const XML_Char* data);
  static void XMLCALL OnStartNamespace(void* userData, const XML_Char* prefix, const XML_Char* uri);
  static void XMLCALL OnEndNamespace(void* userData, const XML_Char* prefix);
  static void XMLCALL OnSkippedEntity(void* userData, const XML_Char* name, int isParameterEntity);
  static void XMLCALL OnEntityDecl(void* userData, const XML_Char* name, int isParameterEntity, const XML_Char* value,
                                   int valueLength, const XML_Char* base, const XML_Char* systemId,
                                   const XML_Char* publicId, const XML_Char* notationName);

  XML_Parser m_parser = nullptr;
  VQTISAXContentHandler* m_handler;  // may be null: the document is only checked
  bool m_namespaces;
  VQTISAXAttributes_var m_attributes;
  VQTUnicodeString m_uri, m_localName, m_qName;
  std::string m_lastName;  // the reported name m_uri, m_localName and m_qName were made from
  bool m_namesValid = false;
  VQTUnicodeString m_text1, m_text2;  // processing instructions, prefix mappings, skipped entities
  VQTSAXEntityNesting m_entityNesting;
  const char* m_stopReason = nullptr;  // why the reader itself stopped the parse
  bool m_stopped = false;
};

int ExpatParse::CreateParser() {
  // The separator is a byte no name or URI can hold; a blank or '|' would
  // make expat refuse namespace URIs that contain one.
  m_parser = m_namespaces ? XML_ParserCreateNS(nullptr, kVQTNamespaceSeparator) : XML_ParserCreate(nullptr);
  if (!m_parser) return VQTError::VQTSetLastError(VQT_E_OUTOFMEMORY, "cannot create the XML parser: out of memory");
  if (m_namespaces) XML_SetReturnNSTriplet(m_parser, 1);
  // Nothing outside the file is ever read: no external entity handler is set
  // (external entities are skipped) and the external subset is never parsed.
  // expat's default protection against entity amplification stays on.
  XML_SetParamEntityParsing(m_parser, XML_PARAM_ENTITY_PARSING_NEVER);
  XML_SetUserData(m_parser, this);
  XML_SetEntityDeclHandler(m_parser, OnEntityDecl);
  if (m_handler) {
    // Events the handler does not act on are not asked of the parser.
    unsigned wanted = m_handler->EventsWanted();
    if (wanted & VQTISAXContentHandler::kStartElementEvents) XML_SetStartElementHandler(m_parser, OnStartElement);
    if (wanted & VQTISAXContentHandler::kEndElementEvents) XML_SetEndElementHandler(m_parser, OnEndElement);
    if (wanted & VQTISAXContentHandler::kCharacterEvents) XML_SetCharacterDataHandler(m_parser, OnCharacters);
    if (wanted & VQTISAXContentHandler::kOtherEvents) {
      XML_SetProcessingInstructionHandler(m_parser, OnProcessingInstruction);
      XML_SetSkippedEntityHandler(m_parser, OnSkippedEntity);
      if (m_namespaces) XML_SetNamespaceDeclHandler(m_parser, OnStartNamespace, OnEndNamespace);
    }
  }
  return VQT_S_OK;
}

int ExpatParse::Failure(const char* text) {
  VQTUnicodeString message(text ? text : "unknown parser error");
  char position[64];
  std::snprintf(position, sizeof position, " at line %lu, column %lu", GetLineNumber(), GetColumnNumber());
  message.Append(position);
  return VQTError::VQTSetLastError(VQT_E_FAIL, message);
}

// The file goes to expat in large blocks read straight into expat's own
// buffer; the block that reaches the end of the file is marked final, so a
// document cut short fails.
int ExpatParse::ParseFile(int fd, size_t chunkSize) {
  for (;;) {
    char* block = static_cast<char*>(XML_GetBuffer(m_parser, static_cast<int>(chunkSize)));
    if (!block) return Failure(XML_ErrorString(XML_GetErrorCode(m_parser)));
    long n = ReadBlock(fd, block, chunkSize);
    if (n < 0) return CannotRead(errno);
    bool last = static_cast<size_t>(n) < chunkSize;
    if (XML_ParseBuffer(m_parser, static_cast<int>(n), last ? XML_TRUE : XML_FALSE) != XML_STATUS_OK) {
      enum XML_Error code = XML_GetErrorCode(m_parser);
      return Failure(code == XML_ERROR_ABORTED && m_stopReason ? m_stopReason : XML_ErrorString(code));
    }
    if (last) return VQT_S_OK;
  }
}

// The bytes go to expat in blocks of the size a file is read in, the last
// one marked final.
int ExpatParse::ParseBytes(const char* bytes, size_t size, size_t chunkSize) {
  size_t done = 0;
  do {
    const size_t n = size - done < chunkSize ? size - done : chunkSize;
    const bool last = done + n == size;
    if (XML_Parse(m_parser, bytes + done, static_cast<int>(n), last ? XML_TRUE : XML_FALSE) != XML_STATUS_OK) {
      enum XML_Error code = XML_GetErrorCode(m_parser);
      return Failure(code == XML_ERROR_ABORTED && m_stopReason ? m_stopReason : XML_ErrorString(code));
    }
    done += n;
  } while (done < size);
  return VQT_S_OK;
}

template <class Parse>
int ExpatParse::Document(Parse parse) {
  int result = CreateParser();
  if (result >= 0 && m_handler && (m_handler->SetDocumentLocator(this) < 0 || m_handler->StartDocument() < 0))
    result = Failure(XML_ErrorString(XML_ERROR_ABORTED));
  if (result >= 0) result = parse();
  if (result >= 0 && m_handler && m_handler->EndDocument() < 0) result = Failure(XML_ErrorString(XML_ERROR_ABORTED));
  return result;
}

int ExpatParse::Run(const char* path, size_t chunkSize) {
  int fd = open(path, O_RDONLY | O_CLOEXEC);
  if (fd < 0) return CannotRead(errno);
  // A directory opens but cannot be read: told before any event.
  struct stat info;
  if (fstat(fd, &info) == 0 && S_ISDIR(info.st_mode)) {
    close(fd);
    return CannotRead(EISDIR);
  }
  int result = Document([&] { return ParseFile(fd, chunkSize); });
  close(fd);
  return result;
}

int ExpatParse::RunBytes(const char* bytes, size_t size, size_t chunkSize) {
  return Document([&] { return ParseBytes(bytes, size, chunkSize); });
}

void XMLCALL ExpatParse::OnStartElement(void* userData, const XML_Char* name, const XML_Char** atts) {
  Deliver(userData, [name, atts](ExpatParse& self) {
    self.SetElementNames(name);
    self.m_attributes->Bind(atts, self.m_namespaces);
    int r = self.m_handler->StartElement(self.m_uri, self.m_localName, self.m_qName, self.m_attributes);
    self.m_attributes->Bind(nullptr, self.m_namespaces);
    return r;
  });
}

void XMLCALL ExpatParse::OnEndElement(void* userData, const XML_Char* name) {
  Deliver(userData, [name](ExpatParse& self) {
    self.SetElementNames(name);
    return self.m_handler->EndElement(self.m_uri, self.m_localName, self.m_qName);
  });
}

void XMLCALL ExpatParse::OnCharacters(void* userData, const XML_Char* chars, int length) {
  Deliver(userData, [chars, length](ExpatParse& self) { return self.m_handler->Characters(chars, length); });
}

void XMLCALL ExpatParse::OnProcessingInstruction(void* userData, const XML_Char* target, const XML_Char* data) {
  Deliver(userData, [target, data](ExpatParse& self) {
    self.m_text1 = target;
    self.m_text2 = data;
    return self.m_handler->ProcessingInstruction(self.m_text1, self.m_text2);
  });
}

void XMLCALL ExpatParse::OnStartNamespace(void* userData, const XML_Char* prefix, const XML_Char* uri) {
  Deliver(userData, [prefix, uri](ExpatParse& self) {
    self.m_text1 = prefix;  // null (the default namespace) gives the empty prefix
    self.m_text2 = uri;     // null (an undeclared default namespace) gives the empty URI
    return self.m_handler->StartPrefixMapping(self.m_text1, self.m_text2);
  });
}

void XMLCALL ExpatParse::OnEndNamespace(void* userData, const XML_Char* prefix) {
  Deliver(userData, [prefix](ExpatParse& self) {
    self.m_text1 = prefix;
    return self.m_handler->EndPrefixMapping(self.m_text1);
  });
}

void XMLCALL ExpatParse::OnSkippedEntity(void* userData, const XML_Char* name, int isParameterEntity) {
  Deliver(userData, [name, isParameterEntity](ExpatParse& self) {
    self.m_text1.Reset();
    if (isParameterEntity) self.m_text1.Append('%');
    self.m_text1.Append(name);
    return self.m_handler->SkippedEntity(self.m_text1);
  });
}

void XMLCALL ExpatParse::OnEntityDecl(void* userData, const XML_Char* name, int isParameterEntity,
                                      const XML_Char* value, int valueLength, const XML_Char*, const XML_Char*,
                                      const XML_Char*, const XML_Char*) {
  // Only internal general entities are ever expanded into the content.
  if (isParameterEntity || !value) return;
  ExpatParse* self = static_cast<ExpatParse*>(userData);
  try {
    if (self->m_entityNesting.Declare(name, std::string_view(value, static_cast<size_t>(valueLength)))) return;
    self->m_stopReason = "entity references nested too deeply";
  } catch (...) {
    self->m_stopReason = "out of memory";
  }
  self->Stop();
}

class VQTExpatSAXReader final : public VQTISAXXMLReader {
 public:
  int SetContentHandler(const VQTISAXContentHandler_var& handler) override {
    m_handler = handler;
    return VQT_S_OK;
  }

  int SetFeature(const char* name, bool value) override {
    if (name && std::strcmp(name, VQTSAXXMLReaderOptions::NamespacesFeature) == 0) {
      m_namespaces = value;
      return VQT_S_OK;
    }
    if (name && std::strcmp(name, VQTSAXXMLReaderOptions::ValidationFeature) == 0) {
      if (!value) return VQT_S_OK;
      return VQTError::VQTSetLastError(VQT_E_NOTIMPL, "validation is not supported");
    }
    VQTUnicodeString message("unknown SAX2 feature ");
    message.Append(name ? name : "(null)");
    return VQTError::VQTSetLastError(VQT_E_NOTIMPL, message);
  }

  int SetReadChunkSize(size_t bytes) override {
    if (bytes == 0) return VQTError::VQTSetLastError(VQT_E_INVALIDARG, "read chunk size 0");
    m_chunkSize = bytes < kMaxChunkSize ? bytes : kMaxChunkSize;
    return VQT_S_OK;
  }

  int Parse(const VQTUnicodeString& path) override {
    return Guarded([&](ExpatParse& parse) { return parse.Run(path.ConvertToChar(), m_chunkSize); });
  }

  int ParseBytes(const char* bytes, size_t size) override {
    if (!bytes && size) return VQTError::VQTSetLastError(VQT_E_INVALIDARG, "no bytes to parse");
    return Guarded([&](ExpatParse& parse) { return parse.RunBytes(bytes ? bytes : "", size, m_chunkSize); });
  }

 private:
  template <class Run>
  int Guarded(Run run) {
    // The handler stays alive for the whole parse even if it drops the
    // reader's reference by registering another one from an event.
    try {
      VQTISAXContentHandler_var handler = m_handler;
      ExpatParse parse(handler.Get(), m_namespaces);
      return run(parse);
    } catch (const std::bad_alloc&) {
      return VQTError::VQTSetLastError(VQT_E_OUTOFMEMORY, "out of memory");
    } catch (...) {  // from the handler's document events
      return VQTError::VQTSetLastError(VQT_E_FAIL, "parsing aborted");
    }
  }

  VQTISAXContentHandler_var m_handler;
  bool m_namespaces = true;
  size_t m_chunkSize = kDefaultChunkSize;
};

}  // namespace

VQTISAXXMLReader* VQTCreateExpatSAXReader() { return new (std::nothrow) VQTExpatSAXReader; }
