// jsTree.js: the father and fatherLink arrays and generatedFatherClass.

#include "pages/JsTreeScript.h"

#include "framework/VQTJSString.h"
#include "framework/VQTOutputBuffer.h"
#include "odb/ztODBFramework.h"
#include "pages/ObjectHierarchy.h"

namespace {

// Written exactly as reference pages have always received it, including the
// inner call that passes two arguments (only the outermost call, made with
// level 0, resets and writes the result).
const char* const kGeneratedFatherClass =
    "var endS=\"\"; \n var outS=\"\"; \n function generatedFatherClass(myclass,myClassName,level){ \n     var "
    "fClass=null; \n     fClass=fatherLink[myclass]; \n     if(level==0){ \n         endS=\"\"; \n         "
    "outS=\"\"; \n      } \n     if(fClass!=null){ \n         level++; \n        "
    "generatedFatherClass(fClass,level); \n        outS=outS+\"<ul><li>\"+father[myclass]+\"</li>\"; \n  \t   "
    "endS=endS+\"</ul>\"; \n     } \n     if(level==1){ \n        "
    "outS=outS+\"<ul><li>\"+myClassName+\"</li></ul>\"+endS; \n        document.write(outS); \n     }     \n }";

int WriteFatherLines(ztODBClass* parent, const char* childStem, FILE* script) {
  if (!script) return 0;
  VQTOutputBuffer out(script, 4096);
  ztRFXAppendFatherLines(out, parent, childStem);
  return 0;
}

int WriteScriptEnd(FILE* script) {
  if (!script) return 0;
  VQTOutputBuffer out(script, 4096);
  ztRFXAppendTreeScriptEnd(out);
  return 0;
}

}  // namespace

void ztRFXAppendTreeScriptHead(VQTOutputBuffer& script) {
  script << "var father=new Array; \n var fatherLink=new Array; \n";
}

void ztRFXAppendFatherLines(VQTOutputBuffer& script, const ztODBClass* parent, const char* childStem) {
  if (!parent || !childStem) return;
  // The root class has no framework: its children get no lines.
  const ztODBFramework* fw = parent->GetFramework();
  const char* name = parent->GetName();
  if (!fw || !name) return;
  const char* stem = nullptr;
  parent->GetHtmlFileName(stem);
  // Inside the script string the attribute's quotes are escaped as \"; the
  // texts from the records are escaped for the string as well.
  script << "father[\"";
  VQTAppendJSString(script, childStem);
  script << "\"]=\"<a href=\\\"../";
  VQTAppendJSString(script, fw->GetName());
  script << "/";
  VQTAppendJSString(script, stem);
  script << ".htm\\\">";
  VQTAppendJSString(script, fw->GetName());
  script << ".";
  VQTAppendJSString(script, name);
  script << "</a>\"; \n";
  script << "fatherLink[\"";
  VQTAppendJSString(script, childStem);
  script << "\"]=\"";
  VQTAppendJSString(script, stem);
  script << "\"; \n";
}

void ztRFXAppendTreeScriptEnd(VQTOutputBuffer& script) { script << kGeneratedFatherClass; }

int geneJSTree(ztODBClass* parent, const char* childStem, FILE* script) {
  return WriteFatherLines(parent, childStem, script);
}

int idlGeneJSTree(ztODBClass* parent, const char* childStem, FILE* script) {
  return WriteFatherLines(parent, childStem, script);
}

int geneJSTreeEnd(FILE* script) { return WriteScriptEnd(script); }

int idlGeneJSTreeEnd(FILE* script) { return WriteScriptEnd(script); }
