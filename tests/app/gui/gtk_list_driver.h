// Clicks an item of the list a native combo box shows (GTK shows it as a
// menu in a popup window of its own, which no wx window stands for). The
// toolkit's functions are looked up in the running program, as the program
// has GTK loaded.
#pragma once

#include <dlfcn.h>
#include <glib-object.h>
#include <wx/uiaction.h>

#include <cstddef>

#include "tests/app/gui/gui_test_support.h"

namespace testing_support {

namespace gtk_list {

struct Rectangle {
  int x, y, width, height;
};

template <typename Function>
Function Find(const char* name) {
  return reinterpret_cast<Function>(dlsym(RTLD_DEFAULT, name));
}

// The items of the shown menu of a combo box, in their order; empty when
// none shows. The caller frees the list.
inline GList* ShownItems() {
  const auto toplevels = Find<GList* (*)()>("gtk_window_list_toplevels");
  const auto mapped = Find<gboolean (*)(void*)>("gtk_widget_get_mapped");
  const auto child = Find<void* (*)(void*)>("gtk_bin_get_child");
  const auto children = Find<GList* (*)(void*)>("gtk_container_get_children");
  const auto menuType = Find<GType (*)()>("gtk_menu_get_type");
  if (toplevels == nullptr || mapped == nullptr || child == nullptr || children == nullptr || menuType == nullptr)
    return nullptr;
  GList* windows = toplevels();
  GList* items = nullptr;
  for (GList* window = windows; window != nullptr && items == nullptr; window = window->next) {
    if (!mapped(window->data)) continue;
    void* menu = child(window->data);
    if (menu != nullptr && G_TYPE_CHECK_INSTANCE_TYPE(menu, menuType())) items = children(menu);
  }
  g_list_free(windows);
  return items;
}

}  // namespace gtk_list

// True when a combo box's list shows.
inline bool NativeListShown() {
  GList* items = gtk_list::ShownItems();
  g_list_free(items);
  return items != nullptr;
}

// Clicks the list's item `index`; false when the list or the item does not
// show.
inline bool ClickNativeListItem(size_t index) {
  using namespace gtk_list;
  const auto allocation = Find<void (*)(void*, Rectangle*)>("gtk_widget_get_allocation");
  const auto window = Find<void* (*)(void*)>("gtk_widget_get_window");
  const auto origin = Find<int (*)(void*, int*, int*)>("gdk_window_get_origin");
  if (allocation == nullptr || window == nullptr || origin == nullptr) return false;
  GList* items = ShownItems();
  void* item = g_list_nth_data(items, static_cast<guint>(index));
  g_list_free(items);
  if (item == nullptr) return false;
  Rectangle rect{};
  allocation(item, &rect);
  int x = 0;
  int y = 0;
  origin(window(item), &x, &y);
  wxUIActionSimulator mouse;
  mouse.MouseMove(x + rect.x + rect.width / 2, y + rect.y + rect.height / 2);
  Settle();
  mouse.MouseClick();
  Settle();
  return true;
}

}  // namespace testing_support
