#pragma once
// ztODBContext: the settings of a run, held in statics for the whole process.
// The command line stores the output path, the entry functions register the
// workspace, "fw" elements change footer, flag, mask, depth and product
// identifier, and the page writers read them. Each run starts from the
// initial values (ResetRun), whatever an earlier run in the process set.

#include "framework/VQTUnicodeString.h"

class ztODBWorkspace;

class ztODBContext {
 public:
  ztODBContext() = delete;

  // Stores the documentation directory as typed; 1 (with a message) when it is
  // empty or 255 bytes or longer.
  static int SetOutputPath(VQTUnicodeString& path);
  static VQTUnicodeString& GetOutputPath();
  // Output path + "/_xml", built and cached on the first successful request;
  // empty while the output path is empty or longer than 248 bytes.
  static VQTUnicodeString& GetOutputXMLPath();
  // Fills `out` with the object-index directory path; -1 (with a message) when
  // the XML path is empty or longer than 244 bytes.
  static int GetOutputXMLFwIdxDir(VQTUnicodeString& out);

  static int SetHtmlStyleSheetLink(VQTUnicodeString& link);
  static VQTUnicodeString& GetHtmlStyleSheetLink();
  static int SetHtmlFooter(VQTUnicodeString& footer);
  static VQTUnicodeString& GetHtmlFooter();
  static void SetInNQ(int flag);
  static int GetInNQ();
  static void SetProductID(VQTUnicodeString& id);
  static VQTUnicodeString& GetProductID();
  // Replaces `out` with the local time as "%m-%d.%H:%M".
  static void GetDate(VQTUnicodeString& out);
  static void SetDepth(int depth);
  static int GetDepth();
  // Stores the mask only while the stored one is still 0.
  static void SetMaskFw(unsigned int mask);
  static unsigned int GetMaskFrameworks();
  static void SetWs(ztODBWorkspace* ws);
  static ztODBWorkspace* GetWs();
  static int compareUnicodeString(const VQTUnicodeString* a, const VQTUnicodeString* b);

  static const char* HtmlExtension;
  static const char* PathSeparatorString;

  // Copyright line of the default footer rebuilt while the in-house flag is on.
  static const char* const kInHouseCopyright;

  // Puts every setting back to its initial value; each entry call starts so.
  static void ResetRun();
  // The same, under the name the tests use.
  static void ResetForTests();

 private:
  static VQTUnicodeString s_OutputPath;
  static VQTUnicodeString s_OutputXMLPath;
  static VQTUnicodeString sHtmlStyleSheetLink;
  static VQTUnicodeString sproductID;
  static VQTUnicodeString s_HtmlFooter;
  static int s_InNQ;
  static int s_Depth;
  static unsigned int s_Mask;
  static ztODBWorkspace* s_Ws;
};
