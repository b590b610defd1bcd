#pragma once

#include <map>

#include "platform/base/error.h"
#include "platform/lua/value.h"

namespace tamrik {

/// A script's values by text keys, each of which can be set once.
class DynamicDictionary {
 public:
  void set(const std::string& k, lua::Value v) {
    if (!mAttributes.try_emplace(k, std::move(v)).second)
      throw Error("the key '{}' is already in the dictionary", k);
  }

  lua::Value get(const std::string& k) const {
    const auto found = mAttributes.find(k);
    return found == mAttributes.end() ? nullptr : found->second;
  }

 private:
  std::map<std::string, lua::Value> mAttributes;
};

}  // namespace tamrik
