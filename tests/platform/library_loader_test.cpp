/*
 * Exercises loading a shared library, looking up its symbols and moving it between loaders. A
 * failed load or lookup leaves its text in the same loader's Error(), so the tests read it from
 * there and print it when a step they depend on fails. Lookups need a successful Load() first.
 */
#include "platform/library_loader.h"

#include <gtest/gtest.h>

#include <cmath>
#include <utility>

namespace platform {
namespace {

// The C math library stands in for a model library: always present, and
// dlopen finds it by name.
constexpr const char* kMathLibrary = "libm.so.6";

TEST(LibraryLoader, MissingFileGivesTheLinkersText) {
  LibraryLoader loader;
  EXPECT_FALSE(loader.Load("/nonexistent/folder/NoSuchModel.so"));
  EXPECT_FALSE(loader.IsLoaded());
  EXPECT_NE(loader.Error().find("NoSuchModel.so"), std::string::npos) << loader.Error();
}

TEST(LibraryLoader, FindsExportedSymbols) {
  LibraryLoader loader;
  ASSERT_TRUE(loader.Load(kMathLibrary)) << loader.Error();
  // FindSymbol carries no type, so the cast must match the real signature of cos or the call is
  // undefined.
  auto cosine = reinterpret_cast<double (*)(double)>(loader.FindSymbol("cos"));
  ASSERT_NE(cosine, nullptr) << loader.Error();
  EXPECT_EQ(cosine(0.0), 1.0);
}

TEST(LibraryLoader, MissingSymbolGivesTheLinkersText) {
  LibraryLoader loader;
  ASSERT_TRUE(loader.Load(kMathLibrary)) << loader.Error();
  EXPECT_EQ(loader.FindSymbol("NoSuchSymbol"), nullptr);
  EXPECT_NE(loader.Error().find("NoSuchSymbol"), std::string::npos) << loader.Error();
}

TEST(LibraryLoader, NothingLoadedFindsNothing) {
  LibraryLoader loader;
  EXPECT_EQ(loader.FindSymbol("cos"), nullptr);
  EXPECT_FALSE(loader.Error().empty());
  // Unloading with nothing loaded counts as success.
  EXPECT_TRUE(loader.Unload());
}

TEST(LibraryLoader, MoveHandsOverTheLibrary) {
  LibraryLoader first;
  ASSERT_TRUE(first.Load(kMathLibrary)) << first.Error();
  LibraryLoader second = std::move(first);
  // The source must end up empty, so that only one loader holds the library.
  EXPECT_FALSE(first.IsLoaded());
  EXPECT_TRUE(second.IsLoaded());
  EXPECT_NE(second.FindSymbol("sin"), nullptr);
  EXPECT_TRUE(second.Unload());
  EXPECT_FALSE(second.IsLoaded());
}

}  // namespace
}  // namespace platform
