#pragma once

#include "platform/lua/stack.h"

namespace google::protobuf {
class Message;
}

namespace tamrik::lua {

/// Fills `message` from the table at `index`. Fails, naming the field, on a key that is no field
/// and on a value that its field cannot hold. An enumeration is given by number or by name.
void ReadMessage(Stack stack, int index, google::protobuf::Message& message);

/// Pushes `message` as a table. A field that can be told to be unset is then nil, unless it
/// declares a default; any other reads as zero, empty or false.
void PushMessage(Stack stack, const google::protobuf::Message& message);

}  // namespace tamrik::lua
