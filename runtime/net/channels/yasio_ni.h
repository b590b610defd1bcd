#pragma once

#include <string>

#include "platform/yasio/yasio.h"

namespace tamrik {

/// The channel library, loaded on first use from beside the runtime's own library. Each function
/// is looked up by name on its first call; a library that cannot be loaded, or lacks a function,
/// fails the call.
class YASIO_NI {
 public:
  static constexpr const char* LIBNAME = "yasio";

  using YNIPrintDelegate = yasio_print_fn;
  using YNIEventDelegate = yasio_event_fn;
  using YNIResolvDelegate = yasio_resolv_fn;

  enum YEnums {
    YCM_CLIENT = 1,
    YCM_SERVER = 2,
    YCM_TCP = 4,
    YCM_UDP = 8,
    YCM_KCP = 16,
    YCM_SSL = 32,
    YCM_UDS = 64,
    YCK_TCP_CLIENT = 5,
    YCK_TCP_SERVER = 6,
    YCK_UDP_CLIENT = 9,
    YCK_UDP_SERVER = 10,
    YCK_KCP_CLIENT = 25,
    YCK_KCP_SERVER = 26,
    YCK_SSL_CLIENT = 37,
    YEK_CONNECT_RESPONSE = 1,
    YEK_CONNECTION_LOST = 2,
    YEK_PACKET = 3,
    YCF_REUSEADDR = 512,
    YCF_EXCLUSIVEADDRUSE = 1024,
    YOPT_C_REMOTE_ENDPOINT = 106,
    YOPT_C_MOD_FLAGS = 110,
    YOPT_C_KCP_CONV = 114,
  };

  static void yasio_init_globals(YNIPrintDelegate print);
  static intptr_t yasio_create_service(int channels, YNIEventDelegate event);
  static void yasio_destroy_service(intptr_t service);
  static void yasio_open(intptr_t service, int channel, int cmask);
  static void yasio_close(intptr_t service, int channel);
  static void yasio_close_handle(intptr_t service, intptr_t transport);
  static void yasio_write(intptr_t service, intptr_t transport, const void* bytes, int length);
  static void yasio_write_ob(intptr_t service, intptr_t transport, intptr_t buffer);
  static uint32_t yasio_tcp_rtt(intptr_t transport);
  static void yasio_dispatch(intptr_t service, int most);
  static int64_t yasio_bytes_transferred(intptr_t service, int channel);
  static uint32_t yasio_connect_id(intptr_t service, int channel);
  static void yasio_set_option(intptr_t service, int option, const std::string& text);
  static void yasio_set_resolv_fn(intptr_t service, YNIResolvDelegate resolve);
  static void yasio_set_print_fn(intptr_t service, YNIPrintDelegate print);
  static intptr_t yasio_ob_new(int capacity);
  static void yasio_ob_release(intptr_t buffer);
  static void yasio_ob_write_short(intptr_t buffer, int16_t value);
  static void yasio_ob_write_int(intptr_t buffer, int32_t value);
  static void yasio_ob_write_bytes(intptr_t buffer, const void* bytes, int length);
  static int64_t yasio_highp_time();
  static int64_t yasio_highp_clock();
  static uintptr_t yasio_unwrap_ptr(intptr_t data, int offset);
  static int yasio_unwrap_len(intptr_t data, int offset);

  /// Each byte as prefix, two upper-case hexadecimal digits and a comma; empty for a zero address.
  static std::string DumpHex(const void* buf, int len, std::string_view prefix = "");
};

}  // namespace tamrik
