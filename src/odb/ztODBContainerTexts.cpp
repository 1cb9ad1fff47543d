#include "odb/ztODBContainerTexts.h"

#include "odb/ztODBFwMember.h"

void ztODBContainerTexts::SetOnce(ztODBText& field, const VQTUnicodeString& value) {
  if (field.IsSet()) return;
  std::string_view bytes = value.View();
  if (bytes.size() > kZtODBFieldMax) bytes = bytes.substr(0, kZtODBFieldMax);
  field.AssignShared(bytes);  // many members name the same container
}
