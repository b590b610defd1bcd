#pragma once

// The flat C interface of the channel library. Handles are pointer-sized numbers that the library
// hands out and checks: a handle it did not give, or one whose object is gone, is refused with a
// line to the print callback and changes nothing. Text is UTF-8 and NUL-terminated.

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#define YASIO_EXPORT __attribute__((visibility("default")))

typedef intptr_t yasio_service; /* a running service: a thread, its channels and their events */
typedef intptr_t
    yasio_transport;           /* one connection of a channel, or one peer of a datagram server */
typedef intptr_t yasio_buffer; /* an output buffer that grows as it is written */
typedef intptr_t yasio_event_data; /* a packet, valid only while its event is being delivered */

/* Any thread, any time; must not call back into the library. */
typedef void (*yasio_print_fn)(int level, const char* msg);
/* On the thread that dispatches. */
typedef void (*yasio_event_fn)(int kind, int status, int channel, yasio_transport transport,
                               yasio_event_data data);
/* On the thread that opens the channel. Writes an address of at most 63 bytes and its NUL to
   `address`; 0 when it did. */
typedef int (*yasio_resolv_fn)(const char* host, intptr_t address);

YASIO_EXPORT void yasio_init_globals(yasio_print_fn print);
/* Zero when the service cannot start; the print callback says why. */
YASIO_EXPORT yasio_service yasio_create_service(int channels, yasio_event_fn event);
/* Closes every channel and joins the thread. Events not yet delivered are dropped. */
YASIO_EXPORT void yasio_destroy_service(yasio_service service);

YASIO_EXPORT void yasio_open(yasio_service service, int channel, int kind);
YASIO_EXPORT void yasio_close(yasio_service service, int channel);
YASIO_EXPORT void yasio_close_handle(yasio_service service, yasio_transport transport);
YASIO_EXPORT void yasio_write(yasio_service service, yasio_transport transport, const void* bytes,
                              int length);
YASIO_EXPORT void yasio_write_ob(yasio_service service, yasio_transport transport,
                                 yasio_buffer buffer);
/* Microseconds, as the system measures a TCP connection; 0 for other transports. */
YASIO_EXPORT uint32_t yasio_tcp_rtt(yasio_transport transport);
/* Delivers, on this thread, at most `most` of the events that have arrived, oldest first. */
YASIO_EXPORT void yasio_dispatch(yasio_service service, int most);
/* Bytes received on the channel since the service started. */
YASIO_EXPORT int64_t yasio_bytes_transferred(yasio_service service, int channel);
/* Counts the channel's connections: 0 until the first one. */
YASIO_EXPORT uint32_t yasio_connect_id(yasio_service service, int channel);
YASIO_EXPORT void yasio_set_option(yasio_service service, int option, const char* text);
YASIO_EXPORT void yasio_set_resolv_fn(yasio_service service, yasio_resolv_fn resolve);
YASIO_EXPORT void yasio_set_print_fn(yasio_service service, yasio_print_fn print);

YASIO_EXPORT yasio_buffer yasio_ob_new(int capacity);
YASIO_EXPORT void yasio_ob_release(yasio_buffer buffer);
/* Big-endian. */
YASIO_EXPORT void yasio_ob_write_short(yasio_buffer buffer, int16_t value);
YASIO_EXPORT void yasio_ob_write_int(yasio_buffer buffer, int32_t value);
YASIO_EXPORT void yasio_ob_write_bytes(yasio_buffer buffer, const void* bytes, int length);

/* Microseconds since 1970, and of a steady clock. */
YASIO_EXPORT int64_t yasio_highp_time(void);
YASIO_EXPORT int64_t yasio_highp_clock(void);

/* The packet's bytes from `offset` on, for the thread that delivers it; zero, and 0, on any other
   thread and once the delivery has ended. */
YASIO_EXPORT const void* yasio_unwrap_ptr(yasio_event_data data, int offset);
YASIO_EXPORT int yasio_unwrap_len(yasio_event_data data, int offset);

/* Statuses other than 0 are the system's error numbers, or one of these. */
#define YASIO_ERR_UNSUPPORTED (-1) /* a channel kind that the library does not serve */
#define YASIO_ERR_NO_ENDPOINT (-2) /* no address was set, or it does not resolve */
#define YASIO_ERR_BAD_LENGTH (-3)  /* a length field below 0 or above the largest frame */
#define YASIO_ERR_END_OF_STREAM (-4)
#define YASIO_ERR_CLOSED (-5) /* closed on this side */
#define YASIO_ERR_TIMED_OUT (-6)

#ifdef __cplusplus
}
#endif
