/*
 * Registers the line's label and outline by name with the visitor.
 */
#include "ui/ui_specifications_item.h"

#include "platform/outline.h"
#include "platform/rich_text.h"

namespace hex {

void UISpecificationsItem::Fields(FieldVisitor& v) {
  v("textUSI", textUSI);
  v("outline", outline);
}

}  // namespace hex
