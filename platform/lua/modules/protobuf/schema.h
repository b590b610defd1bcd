#pragma once

#include <map>
#include <memory>
#include <string>

#include <google/protobuf/descriptor.pb.h>
#include <google/protobuf/descriptor_database.h>
#include <google/protobuf/dynamic_message.h>

namespace tamrik::lua {

namespace proto = google::protobuf;

/// The message types that a state has loaded, and the well-known ones.
class Schema {
 public:
  Schema() = default;

  /// The files of `earlier` and those of a serialised descriptor set, which take the place of any
  /// of the same name. Fails unless all the new files are sound.
  Schema(const Schema& earlier, std::string_view descriptorSet);

  /// Fails for an unknown type. The message must not outlive the schema.
  std::unique_ptr<proto::Message> NewMessage(std::string_view typeName);

 private:
  struct FirstProblem final : proto::DescriptorPool::ErrorCollector {
    void AddError(const std::string& file, const std::string& element, const proto::Message*,
                  ErrorLocation, const std::string& message) override;

    std::string text;
  };

  /// By name.
  std::map<std::string, proto::FileDescriptorProto> _files;
  proto::SimpleDescriptorDatabase _loaded;
  proto::DescriptorPoolDatabase _wellKnown{*proto::DescriptorPool::generated_pool()};
  proto::MergedDescriptorDatabase _all{&_loaded, &_wellKnown};
  FirstProblem _problem;
  proto::DescriptorPool _pool{&_all, &_problem};
  proto::DynamicMessageFactory _factory{&_pool};
};

/// False if `bytes` are malformed or lack a required field.
bool Parse(std::string_view bytes, proto::Message& message);

}  // namespace tamrik::lua
