#pragma once

#include <string>

#include "platform/base/files.h"

namespace tamrik::test {

/// A fresh self-signed certificate and its key, as PEM files.
class Certificate {
 public:
  /// `subject` is whom it is valid for, such as "DNS:example.test".
  explicit Certificate(const std::string& subject = "IP:127.0.0.1");

  std::filesystem::path Path() const { return _folder / "certificate.pem"; }
  std::filesystem::path KeyPath() const { return _folder / "key.pem"; }

  /// Makes it the authority that this process's clients trust.
  void Trust() const;

 private:
  TemporaryFolder _folder;
};

}  // namespace tamrik::test
