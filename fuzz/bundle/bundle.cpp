#include "platform/packlet/format/bundle.h"

#include "fuzz/target.h"

// A server that lies in its catalog too gets any bytes past the digest.
void tamrik::fuzz::Run(std::string_view input) {
  const packlet::Bundle bundle{std::string(input)};
  for (const char* name : {"a", "b/c"}) {
    Require(bundle.Read(name) == bundle.Read(name), "an entry reads the same each time");
  }
}
