/*
 * Places groups and their texts on the symbol by adding offsets to the group's position before
 * calling DrawGroup.
 */
#include "models/common/group_text.h"

#include "models/common/model_text.h"

namespace models {

void DrawGroupAtOffset(ICOMPONENT* component, INT group, const PENDATA* pen,
                       const FILLDATA* fill, double dx, double dy) {
  const POINT2D at = component->GetGroupPosition(group);
  component->DrawGroup(group, pen, fill, NULL, at.x + dx, at.y + dy);
}

void DrawGroupText(ICOMPONENT* component, INT group, const FILLDATA* fill, const std::string& text,
                   COLORREF colour, double dx, double dy) {
  // The record only points at these characters, so the wide string must live until DrawGroup
  // returns.
  const std::wstring wide = ToWide(text);
  const TEXTDATA record = {wide.c_str(), colour};
  component->DrawGroup(group, NULL, fill, &record, dx, dy);
}

void DrawGroupTexts(ICOMPONENT* component, INT group, std::initializer_list<GroupText> texts) {
  // Read once for the whole list, so the texts share one origin and their offsets do not add up.
  const POINT2D at = component->GetGroupPosition(group);
  for (const GroupText& shown : texts) {
    DrawGroupText(component, group, NULL, shown.text, shown.colour, at.x + shown.dx,
                  at.y + shown.dy);
  }
}

}  // namespace models
