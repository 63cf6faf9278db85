// The toolkit that wxWidgets runs on, reached without its headers: the
// program builds without them, and calls the few functions it needs from
// the loaded library.
#pragma once

#include <dlfcn.h>
#include <glib-object.h>

namespace gtk_calls {

// A function of the loaded toolkit, typed by the caller.
template <typename Function>
Function Gtk(const char* name) {
  return reinterpret_cast<Function>(dlsym(RTLD_DEFAULT, name));
}

// Whether `object` is an instance of the toolkit type `type_name`.
inline bool IsA(void* object, const char* type_name) {
  // A type that is not registered yet has no instances.
  const GType type = g_type_from_name(type_name);
  return object != nullptr && type != 0 &&
         g_type_check_instance_is_a(static_cast<GTypeInstance*>(object), type) != FALSE;
}

}  // namespace gtk_calls
