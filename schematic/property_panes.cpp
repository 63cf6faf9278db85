/*
 * Holds the application's one pane pointer, null until set, without owning it.
 */
#include "schematic/property_panes.h"

namespace {

IPropertyPanes* installedPanes = nullptr;

}  // namespace

IPropertyPanes* GetPropertyPanes() { return installedPanes; }

void SetPropertyPanes(IPropertyPanes* panes) { installedPanes = panes; }
