#include "platform/lua/reference.h"

#include <cstdlib>

#include <gtest/gtest.h>

#include "platform/base/files.h"
#include "runtime/host/declare_types.h"
#include "tests/support/source_path.h"

namespace tamrik {
namespace {

// The page is generated from the declarations and kept in the tree, so that it can be read there.
// `scripts/reference` writes it anew.
TEST(LuaReference, TheCommittedPageDescribesTheDeclarations) {
  DeclareAllTypes();
  const std::string generated = lua::WriteReference();
  const auto path = test::SourcePath("docs/lua-reference.md");

  if (std::getenv("TAMRIK_WRITE_REFERENCE")) {
    WriteFile(path, generated);
    GTEST_SKIP() << "wrote " << path;
  }
  EXPECT_TRUE(ReadFile(path) == generated) << path << " is out of date: run scripts/reference";
}

}  // namespace
}  // namespace tamrik
