#pragma once

// Everything that can cross into and out of Lua. Include it to call Lua functions or read tables.
#include "platform/lua/binding/convert_basics.h"
#include "platform/lua/binding/convert_callback.h"
#include "platform/lua/binding/convert_collections.h"
