/*
 * Builds message types at run time from serialised descriptors, and makes empty messages of them.
 * The constructor collects the files in a database, from which the pool builds types on demand;
 * NewMessage looks them up there.
 */
#include "platform/lua/modules/protobuf/schema.h"

#include "platform/base/error.h"

namespace tamrik::lua {

Schema::Schema(const Schema& earlier, std::string_view descriptorSet) : _files(earlier._files) {
  const proto::LogSilencer quiet;
  proto::FileDescriptorSet set;
  if (!Parse(descriptorSet, set) || set.file().empty()) throw Error("that is not a descriptor set");

  for (const auto& file : set.file()) _files[file.name()] = file;
  // Runs after the replacements, so each file name is added once.
  for (const auto& [name, file] : _files) {
    if (!_loaded.Add(file)) throw Error("{} declares a name that is taken or not valid", name);
  }
  // The pool builds a file when it is first asked for, so asking here brings errors out now rather
  // than in NewMessage.
  for (const auto& file : set.file()) {
    if (!_pool.FindFileByName(file.name())) throw Error("{}", _problem.text);
  }
}

std::unique_ptr<proto::Message> Schema::NewMessage(std::string_view typeName) {
  if (typeName.starts_with('.')) typeName.remove_prefix(1);
  const proto::Descriptor* type = _pool.FindMessageTypeByName(std::string(typeName));
  if (!type) throw Error("no message type '{}' is loaded", typeName);
  return std::unique_ptr<proto::Message>(_factory.GetPrototype(type)->New());
}

void Schema::FirstProblem::AddError(const std::string& file, const std::string& element,
                                    const proto::Message*, ErrorLocation,
                                    const std::string& message) {
  // Later problems often follow from the first, so only that is kept.
  if (text.empty()) text = fmt::format("{}: {}: {}", file, element, message);
}

bool Parse(std::string_view bytes, proto::Message& message) {
  const proto::LogSilencer quiet;
  // ParseFromArray takes an int, so the size is checked before the cast.
  return bytes.size() <= INT_MAX &&
         message.ParseFromArray(bytes.data(), static_cast<int>(bytes.size()));
}

}  // namespace tamrik::lua
