#pragma once

namespace tamrik::lua {

/// Declares the binding layer's own types, and those of `platform/base`.
void DeclareTypes();

}  // namespace tamrik::lua
