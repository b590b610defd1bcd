#pragma once

#include "tests/support/folder_tree.h"

namespace tamrik::test {

/// The scripts of the modules "m1" to "m<count>", of 10 KB each, which compress about as well as
/// code does. Each returns its number.
Files LargeGame(int count);

}  // namespace tamrik::test
