#pragma once

namespace tamrik {

/// Declares the list view, its cells, its Lua adapters and the easing curves.
void DeclareListTypes();

}  // namespace tamrik
