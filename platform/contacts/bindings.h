#pragma once

namespace tamrik::contacts {

void DeclareTypes();

}  // namespace tamrik::contacts
