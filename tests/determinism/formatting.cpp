// No fmt library is installed for the other processor. Error messages need one function of it,
// which is compiled here once rather than in every file.
#define FMT_HEADER_ONLY
#include <fmt/format.h>

std::string (*keepFormatting)(fmt::string_view, fmt::format_args) = &fmt::vformat;
