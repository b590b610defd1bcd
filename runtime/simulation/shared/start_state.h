#pragma once

namespace tamrik {

/// How far a launcher has come with its two-phase start.
enum class StartState { BEHAVIOR_INITIALIZED, FIRST_UPDATE, STARTED };

}  // namespace tamrik
