#pragma once

#include <unordered_map>

#include "platform/lua/convert.h"

// Stored members: those that JSON fills and instantiation copies.
namespace tamrik::lua {

/// Fills declared types from JSON. An error names the path of members that leads to it.
class Loader {
 public:
  virtual ~Loader() = default;

  /// From an object of members by name, a list of them in their declared order, or the type's own
  /// short form. A member "type" that names a declared type is skipped.
  void LoadMembers(void* instance, const Type& type, const Json& json);

  /// Null gives null, and a text what `Resolve` makes of it. An object gives a new instance, of the
  /// type that its member "type" names if it has one.
  std::shared_ptr<void> LoadShared(const Type& type, const Json& json);

  /// The engine object that a reference names, as a `wanted`.
  virtual std::shared_ptr<Object> Resolve(const std::string& reference, const Type& wanted) = 0;

  /// The full path of the asset that a reference names, without loading it.
  virtual std::string Locate(const std::string& reference) = 0;

  // Each fails unless the JSON is of its kind.
  static bool IsNull(const Json& json);
  static bool ReadBoolean(const Json& json);
  static int64_t ReadInteger(const Json& json, int64_t lowest, int64_t highest);
  static double ReadNumber(const Json& json);
  static std::string ReadText(const Json& json);
  /// By name or by number.
  static int64_t ReadEnumerator(const Json& json, const Type& enumeration);
  static void ForEachElement(const Json& json, const std::function<void(const Json&)>& visit);
  static void ForEachMember(const Json& json,
                            const std::function<void(const std::string&, const Json&)>& visit);
};

/// Copies stored members, turning references to originals into references to their copies.
class Copier {
 public:
  void AddCopy(const Object& original, std::shared_ptr<Object> copy);

  void CopyMembers(void* to, void* from, const Type& type);

  /// The copy of an engine object if it has one, or else the object itself. A record that has
  /// stored members is copied; anything else stays shared.
  std::shared_ptr<void> Remap(const std::shared_ptr<void>& instance, const Type& type);

 private:
  std::unordered_map<const Object*, std::shared_ptr<Object>> _copies;
  std::unordered_map<const void*, std::shared_ptr<void>> _records;
};

/// `Load` fills a value from JSON; `Remap` mends the references in a value that was just copied.
template <class T>
struct Stored {};

template <class T>
concept Storable = std::is_copy_assignable_v<T> && requires {
  &Stored<T>::Load;
};

template <class T>
requires std::is_arithmetic_v<T> || Enumeration<T> || std::same_as<T, std::string>
struct Stored<T> {
  static void Load(T& value, const Json& json, Loader&) {
    if constexpr (std::same_as<T, bool>) {
      value = Loader::ReadBoolean(json);
    } else if constexpr (std::integral<T>) {
      using Limits = typename Convert<T>::Limits;
      value = static_cast<T>(Loader::ReadInteger(json, Limits::min(), Limits::max()));
    } else if constexpr (std::floating_point<T>) {
      value = static_cast<T>(Loader::ReadNumber(json));
    } else if constexpr (Enumeration<T>) {
      value = static_cast<T>(Loader::ReadEnumerator(json, TypeOf<T>()));
    } else {
      value = Loader::ReadText(json);
    }
  }
  static void Remap(T&, Copier&) {}
};

template <Instance T>
struct Stored<T> {
  static void Load(T& value, const Json& json, Loader& loader) {
    loader.LoadMembers(&value, TypeOf<T>(), json);
  }
  static void Remap(T& value, Copier& copier) {
    if constexpr (!std::is_trivially_copyable_v<T>) copier.CopyMembers(&value, &value, TypeOf<T>());
  }
};

template <class Pointee>
struct Stored<std::shared_ptr<Pointee>> {
  using T = std::remove_const_t<Pointee>;

  static void Load(std::shared_ptr<Pointee>& value, const Json& json, Loader& loader) {
    value = std::static_pointer_cast<T>(loader.LoadShared(TypeOf<T>(), json));
  }
  static void Remap(std::shared_ptr<Pointee>& value, Copier& copier) {
    value =
        std::static_pointer_cast<T>(copier.Remap(std::const_pointer_cast<T>(value), TypeOf<T>()));
  }
};

template <class T>
struct Stored<Ref<T>> {
  static void Load(Ref<T>& value, const Json& json, Loader& loader) {
    value = std::static_pointer_cast<T>(loader.LoadShared(TypeOf<T>(), json));
  }
  static void Remap(Ref<T>& value, Copier& copier) {
    value = std::static_pointer_cast<T>(copier.Remap(value.Lock(), TypeOf<T>()));
  }
};

template <Storable T>
struct Stored<std::optional<T>> {
  static void Load(std::optional<T>& value, const Json& json, Loader& loader) {
    value.reset();
    if (!Loader::IsNull(json)) Stored<T>::Load(value.emplace(), json, loader);
  }
  static void Remap(std::optional<T>& value, Copier& copier) {
    if (value) Stored<T>::Remap(*value, copier);
  }
};

template <Storable T>
requires std::is_default_constructible_v<T>
struct Stored<std::vector<T>> {
  static void Load(std::vector<T>& list, const Json& json, Loader& loader) {
    list.clear();
    Loader::ForEachElement(json, [&](const Json& item) {
      T element{};
      Stored<T>::Load(element, item, loader);
      list.push_back(std::move(element));
    });
  }
  static void Remap(std::vector<T>& list, Copier& copier) {
    if constexpr (!std::is_trivially_copyable_v<T>) {
      for (T& element : list) Stored<T>::Remap(element, copier);
    }
  }
};

template <Storable T, size_t size>
struct Stored<std::array<T, size>> {
  static void Load(std::array<T, size>& array, const Json& json, Loader& loader) {
    size_t count = 0;
    Loader::ForEachElement(json, [&](const Json& item) {
      if (count == size) throw Error("at most {} elements are allowed", size);
      Stored<T>::Load(array[count++], item, loader);
    });
  }
  static void Remap(std::array<T, size>& array, Copier& copier) {
    for (T& element : array) Stored<T>::Remap(element, copier);
  }
};

template <Map T>
requires std::same_as<typename T::key_type, std::string> && Storable<typename T::mapped_type>
struct Stored<T> {
  using Values = Stored<typename T::mapped_type>;

  static void Load(T& map, const Json& json, Loader& loader) {
    map.clear();
    Loader::ForEachMember(json, [&](const std::string& key, const Json& item) {
      Values::Load(map[key], item, loader);
    });
  }
  static void Remap(T& map, Copier& copier) {
    for (auto& entry : map) Values::Remap(entry.second, copier);
  }
};

}  // namespace tamrik::lua
