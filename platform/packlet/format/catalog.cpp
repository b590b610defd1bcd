/*
 * Converts catalogs between JSON text and records, and computes the digests that tie a record to
 * its bundle. Parse reads each bundle through small helpers that check one kind of value and
 * throw, and it turns whatever they throw into a single kind of error. Later code can therefore
 * use sizes, indices and paths as they stand.
 */
#include "platform/packlet/format/catalog.h"

#include <openssl/evp.h>

#include "platform/base/error.h"
#include "platform/base/files.h"
#include "platform/base/json.h"
#include "platform/base/text.h"

namespace tamrik::packlet {
namespace {

constexpr int formatVersion = 1;
constexpr size_t digestBytes = 32;

// Throws if the key is absent or its value is not an array, so an empty list must still be written
// out.
const Json::array_t& ReadList(const Json& object, const char* key) {
  return object.at(key).get_ref<const Json::array_t&>();
}

uint64_t ReadCount(const Json& value, uint64_t most, std::string_view what) {
  // Negative numbers, fractions, strings and even 2.0 are refused; the upper bound itself is
  // allowed.
  if (!value.is_number_unsigned() || value.get<uint64_t>() > most) {
    throw Error("{} is not a whole number from 0 to {}", what, most);
  }
  return value.get<uint64_t>();
}

// The digest names the bundle's file in the cache, so it must be nothing but a digest.
std::string ReadDigest(const Json& value) {
  // Digests in capitals are accepted, but are stored in lower case so that Matches can compare
  // them as text.
  std::string digest = ToLowerAscii(value.get<std::string>());
  if (digest.size() != 2 * digestBytes ||
      digest.find_first_not_of("0123456789abcdef") != digest.npos) {
    throw Error("'{}' is not a SHA-256 digest", digest);
  }
  return digest;
}

std::string ReadAssetPath(const Json& value) {
  auto path = value.get<std::string>();
  if (path.empty() || !StaysInside(path)) throw Error("'{}' is not an asset path", path);
  return path;
}

BundleEntry ReadBundle(const Json& json, size_t bundleCount) {
  BundleEntry bundle{.id = json.at("id").get<std::string>(),
                     .size = ReadCount(json.at("size"), maxContentBytes, "a bundle's size"),
                     .sha256 = ReadDigest(json.at("sha256"))};
  for (const Json& label : ReadList(json, "labels")) {
    bundle.labels.push_back(label.get<std::string>());
  }
  for (const Json& need : ReadList(json, "needs")) {
    // The count is at least 1 here, since this bundle is in the list, so the subtraction cannot
    // wrap. With 3 bundles, 0 to 2 are valid, including positions that have not been read yet.
    bundle.needs.push_back(ReadCount(need, bundleCount - 1, "a needed bundle"));
  }
  for (const Json& asset : ReadList(json, "assets")) bundle.assets.push_back(ReadAssetPath(asset));
  return bundle;
}

}  // namespace

bool BundleEntry::Matches(std::string_view bytes) const {
  // The size goes first, so that bytes of the wrong length are not hashed.
  return bytes.size() == size && Sha256(bytes) == sha256;
}

Catalog Catalog::Parse(std::string_view text) try {
  const Json json = ParseJson(text);
  // Checked before the bundles, so that a catalog of another version is reported as such and not
  // as malformed.
  if (json.at("version") != formatVersion) throw Error("its version is not {}", formatVersion);

  Catalog catalog;
  const auto& bundles = ReadList(json, "bundles");
  // One bad bundle rejects the whole catalog.
  for (const Json& bundle : bundles) catalog.bundles.push_back(ReadBundle(bundle, bundles.size()));
  return catalog;
} catch (const std::exception& failure) {
  throw Error("not a catalog: {}", failure.what());
}

std::string Catalog::Write() const {
  // An explicit array, so that a catalog without bundles is written as an empty list and not as
  // null, which ReadList would refuse.
  Json list = Json::array();
  for (const BundleEntry& bundle : bundles) {
    list.push_back({{"id", bundle.id},
                    {"size", bundle.size},
                    {"sha256", bundle.sha256},
                    {"labels", bundle.labels},
                    {"needs", bundle.needs},
                    {"assets", bundle.assets}});
  }
  return Json{{"version", formatVersion}, {"bundles", std::move(list)}}.dump(1) + '\n';
}

std::string Sha256(std::string_view bytes) {
  // The 32 raw bytes become 64 digits on return.
  std::string digest(digestBytes, '\0');
  if (!EVP_Digest(bytes.data(), bytes.size(), reinterpret_cast<unsigned char*>(digest.data()),
                  nullptr, EVP_sha256(), nullptr)) {
    throw Error("SHA-256 is not available");
  }
  return ToHex(digest);
}

}  // namespace tamrik::packlet
