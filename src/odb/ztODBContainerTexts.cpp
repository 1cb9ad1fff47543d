#include "odb/ztODBContainerTexts.h"

#include "odb/ztODBFwMember.h"

void ztODBContainerTexts::SetOnce(ztODBText& field, std::string_view bytes) {
  if (field.IsSet()) return;
  if (bytes.size() > kZtODBFieldMax) bytes = bytes.substr(0, kZtODBFieldMax);
  field.AssignShared(bytes);  // many members name the same container
}
