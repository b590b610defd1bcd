#pragma once

#include <string>
#include <string_view>

namespace tamrik {

/// The 16 bytes of the MD5 digest of `bytes`, for checksums that peers compare: not for secrets.
/// Any thread.
std::string Md5(std::string_view bytes);

}  // namespace tamrik
