#pragma once

#include <string>
#include <string_view>

namespace tamrik {

/// A saved state of one physics world, which can be filled again and again. It stays safe to hold
/// after its world is gone; using it then is an error.
class WorldClone {
 public:
  virtual ~WorldClone() = default;

  /// Takes the world's present state and, if asked, its encoded checksum.
  virtual void Clone(bool withChecksum) = 0;

  /// Makes the world what it was, so that the same steps give the same results and the same contact
  /// events. Bodies added since leave it, bodies removed since come back and ids are handed out
  /// again from where they were; none of this raises a removal notice.
  virtual void Restore() = 0;

  /// Empty while the clone has none.
  virtual const std::string& Checksum() const = 0;

  /// The state as compressed JSON text.
  virtual std::string Serializer() const = 0;

  /// Loads what `Serializer` wrote; the empty text does nothing. A failure leaves the clone as it
  /// was.
  virtual void Deserializer(std::string_view text) = 0;
};

}  // namespace tamrik
