#pragma once

#include <string>

namespace tamrik::lua {

/// Every declared type and member, as Markdown.
std::string WriteReference();

}  // namespace tamrik::lua
