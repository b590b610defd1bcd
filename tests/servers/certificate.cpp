/*
 * Makes a key and a certificate signed with that same key, and writes both as PEM files into the
 * object's temporary folder. The constructor does all the work; `Trust` only points the process at
 * the finished file.
 */
#include "tests/servers/certificate.h"

#include <cstdlib>
#include <memory>

#include <openssl/pem.h>
#include <openssl/x509v3.h>

#include "platform/base/error.h"

namespace tamrik::test {
namespace {

// Turns a null result into an exception and otherwise ties the handle to its release function, so
// a later throw leaks nothing.
template <class Handle, class Release>
auto Own(Handle* handle, Release release) {
  if (!handle) throw Error("the test certificate cannot be made");
  return std::unique_ptr<Handle, Release>(handle, release);
}

auto CreateFile(const std::filesystem::path& path) {
  return Own(BIO_new_file(path.c_str(), "w"), BIO_free);
}

}  // namespace

Certificate::Certificate(const std::string& subject) {
  constexpr long daySeconds = 24 * 60 * 60;
  const auto key = Own(EVP_EC_gen("P-256"), EVP_PKEY_free);
  const auto certificate = Own(X509_new(), X509_free);
  X509* const x509 = certificate.get();
  X509_set_version(x509, X509_VERSION_3);
  ASN1_INTEGER_set(X509_get_serialNumber(x509), 1);
  // Valid from a day ago to a day ahead, so a small difference between clocks does not matter.
  X509_gmtime_adj(X509_getm_notBefore(x509), -daySeconds);
  X509_gmtime_adj(X509_getm_notAfter(x509), daySeconds);
  X509_set_pubkey(x509, key.get());

  X509_NAME* const name = X509_get_subject_name(x509);
  X509_NAME_add_entry_by_txt(name, "O", MBSTRING_ASC,
                             reinterpret_cast<const unsigned char*>("Tamrik tests"), -1, -1, 0);
  // An issuer equal to the subject makes it self-signed.
  X509_set_issuer_name(x509, name);
  const auto validFor =
      Own(X509V3_EXT_conf_nid(nullptr, nullptr, NID_subject_alt_name, subject.c_str()),
          X509_EXTENSION_free);
  X509_add_ext(x509, validFor.get(), -1);
  // The signature covers the fields set above, so it has to come after them.
  X509_sign(x509, key.get(), EVP_sha256());

  // The file handle lives until the end of the statement, and releasing it flushes and closes the
  // file.
  PEM_write_bio_X509(CreateFile(Path()).get(), x509);
  PEM_write_bio_PrivateKey(CreateFile(KeyPath()).get(), key.get(), nullptr, nullptr, 0, nullptr,
                           nullptr);
}

void Certificate::Trust() const { setenv("SSL_CERT_FILE", Path().c_str(), 1); }

}  // namespace tamrik::test
