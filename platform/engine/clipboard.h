#pragma once

#include <string>

namespace tamrik::engine {

/// The clipboard: the process's own, until a window puts the desktop's in its place.
class Clipboard {
 public:
  virtual ~Clipboard() = default;

  virtual std::string Text() { return _text; }
  virtual void SetText(const std::string& text) { _text = text; }

  static Clipboard& Current() {
    static Clipboard own;
    return replacement ? *replacement : own;
  }

  static inline Clipboard* replacement = nullptr;

 private:
  std::string _text;
};

}  // namespace tamrik::engine
