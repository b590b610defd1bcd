/*
 * Copies between Lua tables and protobuf messages by descriptor and reflection, so it needs no
 * generated code for a message type. Reading passes from ReadFields, which matches keys to fields,
 * through ReadField, which tells maps, repeated and single fields apart, to ReadValue, which
 * stores one value and goes back to ReadFields for a nested message. Writing takes the mirrored
 * path from PushMessage through PushElements and PushValue. A failed read can leave the message
 * partly filled, so its caller should drop it.
 */
#include "platform/lua/modules/protobuf/message_table.h"

#include <google/protobuf/message.h>

#include "platform/base/utf8.h"

namespace tamrik::lua {
namespace {

using google::protobuf::FileDescriptor;
using google::protobuf::Message;
using google::protobuf::Reflection;
using Field = google::protobuf::FieldDescriptor;

/// As deep as a reader will go.
constexpr int maxDepth = 100;
/// In place of an element's position, for a field that is not repeated.
constexpr int single = -1;

void ReadFields(Stack stack, int table, Message& message, int depth);

int ReadEnumerator(Stack stack, int index, const Field& field) {
  const auto& type = *field.enum_type();
  if (stack.KindAt(index) == Kind::Number) {
    const int number = static_cast<int>(stack.GetInteger(index, INT32_MIN, INT32_MAX));
    // Enumerations are open in proto3: with 0 and 1 declared, the number 7 is kept there, but
    // refused for a field of a proto2 file. The file that declares the field decides.
    const bool open = field.file()->syntax() == FileDescriptor::SYNTAX_PROTO3;
    if (open || type.FindValueByNumber(number)) return number;
  } else if (const auto* value = type.FindValueByName(std::string(stack.GetText(index)))) {
    return value->number();
  }
  // Reached by an unknown name as well as by an undeclared number.
  throw Mismatch(index, fmt::format("{} is not a {}", stack.GetText(index), type.full_name()));
}

std::string ReadText(Stack stack, int index, const Field& field) {
  const std::string_view text = stack.GetText(index);
  // Fields of type bytes share the C++ type of strings and come through here too; they may hold
  // any bytes, so only TYPE_STRING is checked.
  if (field.type() == Field::TYPE_STRING && !IsWellFormedUtf8(text)) {
    throw Mismatch(index, "the text is not UTF-8");
  }
  return std::string(text);
}

/// Sets the field, or adds an element to it.
void ReadValue(Stack stack, int index, Message& message, const Field& field, int depth) {
  using R = Reflection;
  const R& access = *message.GetReflection();
  // Takes the setter and the adder of one C++ type, and calls the one that fits the field. The
  // adder appends, so elements must be read in order.
  const auto put = [&](auto set, auto add, auto value) {
    (access.*(field.is_repeated() ? add : set))(&message, &field, std::move(value));
  };
  // The bounds are checked before the value is narrowed. Without them 4294967296 would be stored
  // as 0 in a uint32 field.
  const auto integer = [&](int64_t lowest = INT64_MIN, int64_t highest = INT64_MAX) {
    return stack.GetInteger(index, lowest, highest);
  };

  switch (field.cpp_type()) {
    case Field::CPPTYPE_INT32:
      return put(&R::SetInt32, &R::AddInt32, integer(INT32_MIN, INT32_MAX));
    case Field::CPPTYPE_UINT32:
      return put(&R::SetUInt32, &R::AddUInt32, integer(0, UINT32_MAX));
    case Field::CPPTYPE_INT64:
      return put(&R::SetInt64, &R::AddInt64, integer());
    case Field::CPPTYPE_UINT64:  // The upper half is negative in Lua, bit for bit.
      return put(&R::SetUInt64, &R::AddUInt64, integer());
    case Field::CPPTYPE_FLOAT:
      return put(&R::SetFloat, &R::AddFloat, stack.GetNumber(index));
    case Field::CPPTYPE_DOUBLE:
      return put(&R::SetDouble, &R::AddDouble, stack.GetNumber(index));
    case Field::CPPTYPE_BOOL:
      return put(&R::SetBool, &R::AddBool, stack.GetBoolean(index));
    case Field::CPPTYPE_ENUM:
      return put(&R::SetEnumValue, &R::AddEnumValue, ReadEnumerator(stack, index, field));
    case Field::CPPTYPE_STRING:
      return put(&R::SetString, &R::AddString, ReadText(stack, index, field));
    case Field::CPPTYPE_MESSAGE:
      // Both calls make the part exist in the message, so an empty table gives a message that is
      // set but empty, not an unset one.
      Message* part = field.is_repeated() ? access.AddMessage(&message, &field)
                                          : access.MutableMessage(&message, &field);
      return ReadFields(stack, index, *part, depth + 1);
  }
}

void ReadField(Stack stack, int index, Message& message, const Field& field, int depth) try {
  const Reflection& access = *message.GetReflection();
  if (field.is_map()) {
    stack.ForEachEntry(index, [&](int key, int value) {
      // Reflection shows a map as a repeated field of entry messages, each with a single key and a
      // single value. The entry counts as a level of its own: in a message at depth 4, a message
      // that is a map's value is read at depth 6.
      Message& entry = *access.AddMessage(&message, &field);
      ReadValue(stack, key, entry, *field.message_type()->map_key(), depth + 1);
      ReadValue(stack, value, entry, *field.message_type()->map_value(), depth + 1);
    });
  } else if (field.is_repeated()) {
    stack.ForEachElement(index, [&](int each) { ReadValue(stack, each, message, field, depth); });
  } else {
    // Which of two would win depends on Lua's order of keys, and that differs from run to run.
    const auto* choice = field.real_containing_oneof();
    // The oneof that protobuf makes up for a proto3 optional field is not a real one and is left
    // out. The check must come before ReadValue, because setting one member clears the other.
    if (choice && access.HasOneof(message, choice)) {
      throw Error("{} is given more than one of its fields", choice->full_name());
    }
    ReadValue(stack, index, message, field, depth);
  }
} catch (const Mismatch& mismatch) {
  // The innermost field that was being read puts its name to the mismatch. The Error thrown here
  // passes through the outer calls unchanged, so the name is added once.
  throw Error("{}: {}", field.full_name(), mismatch.what());
}

void ReadFields(Stack stack, int table, Message& message, int depth) {
  // The outermost message has depth 0, so 100 levels below it still pass.
  if (depth > maxDepth) throw Error("the table is nested too deeply, or holds itself");
  const auto& type = *message.GetDescriptor();
  stack.ForEachEntry(table, [&](int key, int value) {
    const std::string name(stack.GetText(key));
    // Finds the name as the schema spells it, not its JSON form: `player_id` is not found as
    // `playerId`.
    const Field* field = type.FindFieldByName(name);
    if (!field) throw Error("{} has no field '{}'", type.full_name(), name);
    ReadField(stack, value, message, *field, depth);
  });
}

void PushValue(Stack stack, const Message& message, const Field& field, int position = single) {
  using R = Reflection;
  const R& access = *message.GetReflection();
  // The position must suit the field, since reflection ends the process when a getter for single
  // fields meets a repeated one, or the reverse.
  const auto get = [&](auto getSingle, auto getElement) {
    return position == single ? (access.*getSingle)(message, &field)
                              : (access.*getElement)(message, &field, position);
  };

  switch (field.cpp_type()) {
    case Field::CPPTYPE_INT32:
      return stack.PushInteger(get(&R::GetInt32, &R::GetRepeatedInt32));
    case Field::CPPTYPE_UINT32:
      return stack.PushInteger(get(&R::GetUInt32, &R::GetRepeatedUInt32));
    case Field::CPPTYPE_INT64:
      return stack.PushInteger(get(&R::GetInt64, &R::GetRepeatedInt64));
    case Field::CPPTYPE_UINT64:
      // 18446744073709551615 comes out as -1, which ReadValue turns back into the same 64 bits.
      return stack.PushInteger(static_cast<int64_t>(get(&R::GetUInt64, &R::GetRepeatedUInt64)));
    case Field::CPPTYPE_FLOAT:
      return stack.PushNumber(get(&R::GetFloat, &R::GetRepeatedFloat));
    case Field::CPPTYPE_DOUBLE:
      return stack.PushNumber(get(&R::GetDouble, &R::GetRepeatedDouble));
    case Field::CPPTYPE_BOOL:
      return stack.PushBoolean(get(&R::GetBool, &R::GetRepeatedBool));
    case Field::CPPTYPE_ENUM:
      // Enumerations come out as numbers even if they were given by name, so an undeclared number
      // survives as well.
      return stack.PushInteger(get(&R::GetEnumValue, &R::GetRepeatedEnumValue));
    case Field::CPPTYPE_STRING:
      return stack.PushText(get(&R::GetString, &R::GetRepeatedString));
    case Field::CPPTYPE_MESSAGE:
      return PushMessage(stack, position == single
                                    ? access.GetMessage(message, &field)
                                    : access.GetRepeatedMessage(message, &field, position));
  }
}

// Leaves one table on the stack, which is empty rather than nil for a field without elements.
void PushElements(Stack stack, const Message& message, const Field& field) {
  const Reflection& access = *message.GetReflection();
  stack.PushTable();
  for (int i = 0, count = access.FieldSize(message, &field); i < count; ++i) {
    if (field.is_map()) {
      const Message& entry = access.GetRepeatedMessage(message, &field, i);
      PushValue(stack, entry, *field.message_type()->map_key());
      PushValue(stack, entry, *field.message_type()->map_value());
    } else {
      stack.PushInteger(i + 1);
      PushValue(stack, message, field, i);
    }
    stack.SetEntry();
  }
}

// Fields without presence, such as repeated ones and plain proto3 numbers, are shown whatever they
// hold. An unset field declared with a default of 3 reads as 3, but not inside a oneof: there it
// would appear beside the chosen member, and ReadField would refuse the table if it were given
// back.
bool HasValue(const Message& message, const Field& field) {
  return !field.has_presence() || message.GetReflection()->HasField(message, &field) ||
         (field.has_default_value() && !field.containing_oneof());
}

}  // namespace

// Expects an empty message: elements are appended to those it already holds, and a oneof that is
// already set counts as given twice.
void ReadMessage(Stack stack, int index, Message& message) { ReadFields(stack, index, message, 0); }

void PushMessage(Stack stack, const Message& message) {
  const auto& type = *message.GetDescriptor();
  stack.PushTable();
  // Goes by the fields the type declares, so unknown fields and extensions are not shown.
  for (int i = 0; i < type.field_count(); ++i) {
    const Field& field = *type.field(i);
    if (!HasValue(message, field)) continue;
    stack.PushText(field.name());
    // Maps count as repeated here, and PushElements tells them apart.
    field.is_repeated() ? PushElements(stack, message, field) : PushValue(stack, message, field);
    stack.SetEntry();
  }
}

}  // namespace tamrik::lua
