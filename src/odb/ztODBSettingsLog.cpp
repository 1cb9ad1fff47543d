/*
 * Replays recorded settings into ztODBContext, each entry calling the setter it was recorded for.
 */
#include "odb/ztODBSettingsLog.h"

#include "odb/ztODBContext.h"

void ztODBSettingsLog::Replay() const {
  for (const Entry& e : m_entries) {
    switch (e.setting) {
      case kFooter: {
        VQTUnicodeString footer{std::string_view(e.text)};
        ztODBContext::SetHtmlFooter(footer);
        break;
      }
      // Numbers are held as long long and cast back to the type they were recorded with, so values
      // come through unchanged.
      case kInNQ: ztODBContext::SetInNQ(static_cast<int>(e.number)); break;
      case kMaskFw: ztODBContext::SetMaskFw(static_cast<unsigned int>(e.number)); break;
      case kDepth: ztODBContext::SetDepth(static_cast<int>(e.number)); break;
      case kProductID: {
        VQTUnicodeString id{std::string_view(e.text)};
        ztODBContext::SetProductID(id);
        break;
      }
    }
  }
}
