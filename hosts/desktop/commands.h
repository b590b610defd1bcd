#pragma once

#include "hosts/desktop/host.h"

namespace tamrik::desktop {

void Pack(const std::filesystem::path& folder, const std::filesystem::path& output,
          std::string_view label);

// These two give what `Host::Run` gives.

/// Unless the options name a files folder, nothing is left behind.
bool Play(const std::filesystem::path& folder, HostOptions options);

/// Unless the options name a files folder, downloads are kept in the user's cache folder.
bool Launch(const std::filesystem::path& argumentsFile, HostOptions options);

}  // namespace tamrik::desktop
