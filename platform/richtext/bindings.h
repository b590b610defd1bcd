#pragma once

namespace tamrik::richtext {

/// Declares texts, input fields and sprite assets in the namespace `Engine`.
void DeclareTypes();

}  // namespace tamrik::richtext
