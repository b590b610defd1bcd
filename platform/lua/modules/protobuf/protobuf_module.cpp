/*
 * Gives scripts functions that load message types and turn tables into protobuf bytes and back.
 * They share one cell with the current schema: `load` replaces what is in it, while `encode` and
 * `decode` take the schema it holds when they are called. Either way the data passes through a
 * temporary message, which message_table fills or reads.
 */
#include <google/protobuf/io/zero_copy_stream_impl_lite.h>

#include "platform/lua/modules/modules.h"
#include "platform/lua/modules/protobuf/message_table.h"
#include "platform/lua/modules/protobuf/schema.h"

namespace tamrik::lua {
namespace {

/// The functions take it by value: a finalizer may load other types while one of them runs.
using SchemaShare = std::shared_ptr<Schema>;

int Encode(Stack stack, SchemaShare schema) {
  // The message is destroyed before the parameter `schema`, so its types outlive it even if the
  // cell has since been given another schema.
  const auto message = schema->NewMessage(stack.GetText(1));
  ReadMessage(stack, 2, *message);
  // This concerns required fields; the error lists the paths of those that are missing.
  if (!message->IsInitialized()) {
    throw Error("{} lacks {}", message->GetTypeName(), message->InitializationErrorString());
  }

  std::string bytes;
  {
    // The streams need this inner scope: the coded stream hands back its unused buffer when
    // destroyed, and until then `bytes` may have excess bytes at its end.
    proto::io::StringOutputStream target(&bytes);
    proto::io::CodedOutputStream stream(&target);
    stream.SetSerializationDeterministic(true);  // Peers may compare or hash what they encode.
    if (!message->SerializeToCodedStream(&stream)) throw Error("the message is too large");
  }
  stack.PushText(bytes);
  return 1;
}

// Malformed bytes give nil and a message: they come from outside, and are no bug of the script's.
int Decode(Stack stack, SchemaShare schema) {
  // An unknown type throws here, before the bytes are looked at; only bad bytes give nil.
  const auto message = schema->NewMessage(stack.GetText(1));
  if (Parse(stack.GetText(2), *message)) {
    PushMessage(stack, *message);
    return 1;
  }
  stack.PushNil();
  stack.PushText(fmt::format("the bytes are not a {}", message->GetTypeName()));
  return 2;
}

}  // namespace

ModuleDescription DescribeProtobufModule() {
  static constexpr ModuleMember members[] = {
      {"load(descriptorSet): boolean",
       "Adds the message types of a serialised descriptor set (the bytes a schema compiler writes "
       "with its imports included), replacing files of the same name. Gives true, or fails if a "
       "file is unsound; the types loaded before stay usable."},
      {"encode(type, table): string",
       "The message's bytes, with fields in a fixed order so that peers get the same bytes. "
       "`type` is the full name (\"game.Move\"); an enumeration may be given by number or name. "
       "Fails, naming the field, on an unknown key, a value the field cannot hold, or a missing "
       "required field."},
      {"decode(type, bytes): table?",
       "The message as a table; an unset field that can be told apart is nil unless it declares "
       "a default, any other reads as zero, empty or false. Malformed bytes give nil and the "
       "reason."},
  };
  return {"pb", members};
}

int OpenProtobufModule(lua_State* state) {
  Stack module(state);
  // Adds to the table on top of the stack, so PushTable has to come first.
  const auto add = [&](std::string_view name, std::function<int(Stack)> function) {
    module.PushText(name);
    module.PushFunction(std::move(function));
    module.SetEntry();
  };

  // A pointer to a pointer, so that the functions see the replacement that one of them makes.
  const auto current = std::make_shared<SchemaShare>(std::make_shared<Schema>());
  module.PushTable();
  // The new schema is complete before it is assigned. If its constructor throws, the cell keeps
  // the earlier one.
  add("load", [current](Stack stack) {
    *current = std::make_shared<Schema>(**current, stack.GetText(1));
    stack.PushBoolean(true);
    return 1;
  });
  add("encode", [current](Stack stack) { return Encode(stack, *current); });
  add("decode", [current](Stack stack) { return Decode(stack, *current); });
  return 1;
}

}  // namespace tamrik::lua
