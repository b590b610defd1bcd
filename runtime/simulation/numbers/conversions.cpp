/*
 * Scales a double by 2^32 and cuts it to an integer; the negated range test also refuses NaN.
 */
#include "runtime/simulation/numbers/conversions.h"

#include "platform/base/error.h"

namespace tamrik {

fixed::Fixed FromScriptNumber(double number) {
  if (!(number >= -0x1p31 && number < 0x1p31)) {
    throw Error("{} does not fit a fixed-point number", number);
  }
  return fixed::Fixed::FromRaw(static_cast<int64_t>(number * 0x1p32));
}

}  // namespace tamrik
