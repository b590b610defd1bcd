/*
 * Binds the channel library at run time and forwards each wrapper to the native function of the
 * same name. A wrapper's first call asks Symbol for the address, which makes Library open the
 * shared object if that has not happened yet; later calls go straight through a pointer kept in
 * the wrapper. Failures to load or to find a name are thrown as errors from the wrapper that
 * needed them. DumpHex is the exception, as it formats bytes without touching the library.
 */
#include "runtime/net/channels/yasio_ni.h"

#include <filesystem>
#include <vector>

#include <dlfcn.h>

#include "platform/base/error.h"
#include "platform/base/text.h"

namespace tamrik {
namespace {

/// The folders where the library may lie: that of the module holding this code, which is the
/// runtime's library or a program linked with the runtime, and its sibling `lib`.
std::vector<std::filesystem::path> Folders() {
  // The address of this very function tells dladdr which loaded module holds the code.
  Dl_info info{};
  std::filesystem::path module;
  if (dladdr(reinterpret_cast<const void*>(&Folders), &info) && info.dli_fname) {
    module = info.dli_fname;
  }
  std::error_code failed;
  // The name from dladdr can be one that does not lead to a file from the current folder, as for a
  // program found through PATH. The link in /proc then gives the running program instead.
  if (module.empty() || !std::filesystem::exists(module, failed)) {
    module = std::filesystem::read_symlink("/proc/self/exe", failed);
  }
  // Normal, so that a program started as `./name` looks in `../lib`, not in `./lib`.
  const auto folder = std::filesystem::absolute(module, failed).lexically_normal().parent_path();
  // For a module /app/bin/game these are /app/bin and then /app/lib; the first that yields a
  // loadable library wins.
  return {folder, folder.parent_path() / "lib"};
}

void* Library() {
  // The initialiser runs once, even with several threads calling. If it throws, the static stays
  // uninitialised, so the next call searches the folders again.
  static void* const library = [] {
    std::string reasons;
    for (const auto& folder : Folders()) {
      const auto path = folder / (std::string("lib") + YASIO_NI::LIBNAME + ".so");
      // RTLD_NOW resolves the library's own undefined functions here, so a missing one fails the
      // load rather than a later call. RTLD_LOCAL keeps its names from serving libraries loaded
      // afterwards.
      if (void* opened = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL)) return opened;
      // Read straight after the failed dlopen, as dlerror reports only the latest failure; the
      // error below then lists one reason per folder.
      reasons += fmt::format("\n  {}", dlerror());
    }
    throw Error("cannot load the channel library '{}':{}", YASIO_NI::LIBNAME, reasons);
  }();
  return library;
}

void* Symbol(const char* name) {
  void* symbol = dlsym(Library(), name);
  if (!symbol) throw Error("the channel library has no function {}", name);
  return symbol;
}

}  // namespace

// Looks the function up once, and calls it.
#define YASIO_CALL(name, ...)                                                    \
  static auto* const bound = reinterpret_cast<decltype(&::name)>(Symbol(#name)); \
  return bound(__VA_ARGS__)

// The macro takes only the type of the global function from its declaration, inside decltype, so
// nothing has to be linked against the library. The static pointer belongs to this one wrapper,
// and a lookup that throws is tried again on the next call.
void YASIO_NI::yasio_init_globals(YNIPrintDelegate print) { YASIO_CALL(yasio_init_globals, print); }
intptr_t YASIO_NI::yasio_create_service(int channels, YNIEventDelegate event) {
  YASIO_CALL(yasio_create_service, channels, event);
}
void YASIO_NI::yasio_destroy_service(intptr_t service) {
  YASIO_CALL(yasio_destroy_service, service);
}
void YASIO_NI::yasio_open(intptr_t service, int channel, int cmask) {
  YASIO_CALL(yasio_open, service, channel, cmask);
}
void YASIO_NI::yasio_close(intptr_t service, int channel) {
  YASIO_CALL(yasio_close, service, channel);
}
void YASIO_NI::yasio_close_handle(intptr_t service, intptr_t transport) {
  YASIO_CALL(yasio_close_handle, service, transport);
}
[[gnu::hot]] void YASIO_NI::yasio_write(intptr_t service, intptr_t transport, const void* bytes,
                                        int length) {
  YASIO_CALL(yasio_write, service, transport, bytes, length);
}
void YASIO_NI::yasio_write_ob(intptr_t service, intptr_t transport, intptr_t buffer) {
  YASIO_CALL(yasio_write_ob, service, transport, buffer);
}
uint32_t YASIO_NI::yasio_tcp_rtt(intptr_t transport) { YASIO_CALL(yasio_tcp_rtt, transport); }
[[gnu::hot]] void YASIO_NI::yasio_dispatch(intptr_t service, int most) {
  YASIO_CALL(yasio_dispatch, service, most);
}
int64_t YASIO_NI::yasio_bytes_transferred(intptr_t service, int channel) {
  YASIO_CALL(yasio_bytes_transferred, service, channel);
}
uint32_t YASIO_NI::yasio_connect_id(intptr_t service, int channel) {
  YASIO_CALL(yasio_connect_id, service, channel);
}
void YASIO_NI::yasio_set_option(intptr_t service, int option, const std::string& text) {
  // The text crosses as a C string, which ends at its first zero byte: "ab", a zero and "cd" would
  // arrive as "ab".
  RefuseZeroBytes(text, "a channel's option");
  YASIO_CALL(yasio_set_option, service, option, text.c_str());
}
void YASIO_NI::yasio_set_resolv_fn(intptr_t service, YNIResolvDelegate resolve) {
  YASIO_CALL(yasio_set_resolv_fn, service, resolve);
}
void YASIO_NI::yasio_set_print_fn(intptr_t service, YNIPrintDelegate print) {
  YASIO_CALL(yasio_set_print_fn, service, print);
}
intptr_t YASIO_NI::yasio_ob_new(int capacity) { YASIO_CALL(yasio_ob_new, capacity); }
void YASIO_NI::yasio_ob_release(intptr_t buffer) { YASIO_CALL(yasio_ob_release, buffer); }
void YASIO_NI::yasio_ob_write_short(intptr_t buffer, int16_t value) {
  YASIO_CALL(yasio_ob_write_short, buffer, value);
}
void YASIO_NI::yasio_ob_write_int(intptr_t buffer, int32_t value) {
  YASIO_CALL(yasio_ob_write_int, buffer, value);
}
void YASIO_NI::yasio_ob_write_bytes(intptr_t buffer, const void* bytes, int length) {
  YASIO_CALL(yasio_ob_write_bytes, buffer, bytes, length);
}
int64_t YASIO_NI::yasio_highp_time() { YASIO_CALL(yasio_highp_time); }
int64_t YASIO_NI::yasio_highp_clock() { YASIO_CALL(yasio_highp_clock); }
[[gnu::hot]] uintptr_t YASIO_NI::yasio_unwrap_ptr(intptr_t data, int offset) {
  // Written out because the macro returns the native result as it is, while this pointer has to be
  // converted to an integer first.
  static auto* const bound =
      reinterpret_cast<decltype(&::yasio_unwrap_ptr)>(Symbol("yasio_unwrap_ptr"));
  return reinterpret_cast<uintptr_t>(bound(data, offset));
}
[[gnu::hot]] int YASIO_NI::yasio_unwrap_len(intptr_t data, int offset) {
  YASIO_CALL(yasio_unwrap_len, data, offset);
}

#undef YASIO_CALL

std::string YASIO_NI::DumpHex(const void* buf, int len, std::string_view prefix) {
  std::string text;
  if (!buf) return text;
  const auto* bytes = static_cast<const unsigned char*>(buf);
  // The bytes 0A and FF with the prefix "0x" give "0x0A,0xFF,", the last comma included. A zero or
  // negative length gives the empty text.
  for (int i = 0; i < len; ++i) text += fmt::format("{}{:02X},", prefix, bytes[i]);
  return text;
}

}  // namespace tamrik
